#pragma once
#include "clients/TelefonEmailItems.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <map>
#include <utility>
#include <vector>

class CDataExchange;
class CFaceComboBox;
class COwnerDrawListCtrl;
class CTessaroDoc;
class QLineEdit;
class QListWidget;
class QPushButton;

// The phones and e-mail addresses of one owner (`Subjekt` and ID) as two
// in-memory lists with their states, written back when the host's owner
// saves. One implementation for the address page and the employer page; the
// host names itself in the error boxes and decides whether adding a phone
// reloads its controls.
class CTelefonEmailPanel : public QWidget
{
public:
    struct Host
    {
        const char* source;                   // the error boxes' source file
        std::function<bool(bool)> updateData; // the host page's data exchange
        bool bReloadAfterAddPhone = true;     // the address page reloads its controls
    };

    CTelefonEmailPanel(CTessaroDoc& doc, Host host, QWidget* parent = nullptr);

    // When the host opens: the phone types reloaded, the type box and the lists set up.
    void Init();
    // Part of the host's data exchange; the loading direction refills both lists.
    void Exchange(CDataExchange* pDX);
    void FillPhones();
    void FillEmails();

    long LoadPhones(int subjekt, long ownerId);
    long LoadEmails(int subjekt, long ownerId);
    long SavePhones(int subjekt, long ownerId);
    long SaveEmails(int subjekt, long ownerId);
    // The rows the last saves wrote are stored now.
    void OnSaveCommitted();

    void OnAddPhone();
    void OnChangePhone();
    void OnDeletePhone();
    void OnDial();
    void OnAddEmail();
    void OnChangeEmail();
    void OnDeleteEmail();

    std::vector<TelefonItem> m_Telefony;
    std::vector<EmailItem> m_Emaily;
    std::map<long, QString> m_TypNazvy;
    QString m_strCislo;
    QString m_strEmail;

    CFaceComboBox* TypBox() const { return m_comboTyp; }
    QLineEdit* CisloEdit() const { return m_editCislo; }
    COwnerDrawListCtrl* PhoneList() const { return m_listTelefon; }
    QLineEdit* EmailEdit() const { return m_editEmail; }
    QListWidget* EmailList() const { return m_listEmail; }
    QPushButton* Button(int id) const;

private:
    void ReloadTypes();
    void SizeColumns();
    int SelectedPhoneRow() const;
    void EnablePhoneButtons(bool rows);
    void EnableEmailButtons(bool rows);
    void Report(const QString& description, int line);

    CTessaroDoc& m_doc;
    Host m_host;
    CFaceComboBox* m_comboTyp;
    QLineEdit* m_editCislo;
    COwnerDrawListCtrl* m_listTelefon;
    QPushButton* m_btnAddPhone;
    QPushButton* m_btnChangePhone;
    QPushButton* m_btnDeletePhone;
    QPushButton* m_btnDial;
    QLineEdit* m_editEmail;
    QListWidget* m_listEmail;
    QPushButton* m_btnAddEmail;
    QPushButton* m_btnChangeEmail;
    QPushButton* m_btnDeleteEmail;
    // IDs of the rows the last saves inserted, by index, until the owner commits.
    std::vector<std::pair<size_t, long>> m_aInsertedPhones;
    std::vector<std::pair<size_t, long>> m_aInsertedEmails;
    bool m_bPhonesWritten = false;
    bool m_bEmailsWritten = false;
};
