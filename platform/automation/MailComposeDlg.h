#pragma once
#include "platform/automation/MailItem.h"
#include "platform/ui/Dialog.h"

class CMailSession;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

// "Nová správa": the user finishes and sends a prepared mail. Attachments
// are read into memory when added. "Odoslať" sends through the session and
// files the copy; the dialog stays open on a bad recipient or a refusal, so
// nothing typed is lost. Built over a stored mail it shows that mail, read
// only, and takes nothing new.
class CMailComposeDlg : public CDialog
{
    Q_OBJECT
public:
    CMailComposeDlg(CMailSession& session, const CMailDraft& draft, QWidget* parent = nullptr);
    CMailComposeDlg(const CMailItem& item, QWidget* parent = nullptr);

    // The entry ID of the mail sent (after IDOK).
    const QString& SentEntryID() const { return m_strSentEntryID; }

protected:
    void OnOK() override;
    void OnCancel() override;

private:
    void Build(bool readOnly);
    void OnAdd();
    void OnRemove();
    void AddAttachmentRow(const QString& name);

    CMailSession* m_pSession = nullptr;
    CMailDraft m_draft;
    QString m_strSentEntryID;
    bool m_bSending = false;

    QLineEdit* m_editTo = nullptr;
    QLineEdit* m_editSubject = nullptr;
    QPlainTextEdit* m_editBody = nullptr;
    QListWidget* m_listAttachments = nullptr;
    QPushButton* m_btnAdd = nullptr;
    QPushButton* m_btnRemove = nullptr;
    QPushButton* m_btnSend = nullptr;
    QPushButton* m_btnCancel = nullptr;
};
