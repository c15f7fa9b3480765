/*
 * Declares the form that PromptWithDialog opens when a session finds no sufficient account. It
 * works on its own copy of the account, which reaches the saved settings only through OnOK.
 */
#pragma once
#include "platform/automation/MailAccount.h"
#include "platform/ui/Dialog.h"

// Forward declarations are enough, because the class holds nothing but pointers to these widgets.
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QSpinBox;

// "Nastavenie pošty": the user's mail account. Passwords are never shown:
// a field left empty keeps the stored one.
class CMailSettingsDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CMailSettingsDlg(QWidget* parent = nullptr);

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    // Call it after setting the combo boxes in code too: an index that does not change sends no
    // signal.
    void UpdateControls();
    bool Refuse(QWidget* field, const QString& text);

    // Loaded by the constructor and replaced in OnOK once the new account is saved.
    CMailAccount m_account;
    // The widgets belong to their Qt parents and are freed with the dialog, so none is deleted by
    // hand.
    QComboBox* m_comboStore = nullptr;
    QGroupBox* m_groupMaildir = nullptr;
    QLineEdit* m_editMaildirInbox = nullptr;
    QLineEdit* m_editMaildirSent = nullptr;
    QGroupBox* m_groupImap = nullptr;
    QLineEdit* m_editImapHost = nullptr;
    QSpinBox* m_spinImapPort = nullptr;
    QComboBox* m_comboImapSecurity = nullptr;
    QLineEdit* m_editImapUser = nullptr;
    QLineEdit* m_editImapPassword = nullptr;
    QLineEdit* m_editImapSent = nullptr;
    QCheckBox* m_checkServerFilesSent = nullptr;
    QComboBox* m_comboTransport = nullptr;
    QGroupBox* m_groupSmtp = nullptr;
    QLineEdit* m_editSmtpHost = nullptr;
    QSpinBox* m_spinSmtpPort = nullptr;
    QComboBox* m_comboSmtpSecurity = nullptr;
    QLineEdit* m_editSmtpUser = nullptr;
    QLineEdit* m_editSmtpPassword = nullptr;
    QLineEdit* m_editSendmail = nullptr;
    QLineEdit* m_editFromName = nullptr;
    QLineEdit* m_editFromAddress = nullptr;
};
