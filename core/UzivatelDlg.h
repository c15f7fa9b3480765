#pragma once
#include "core/RecordFields.h"
#include "platform/ui/Dialog.h"

class CTessaroDoc;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// One user's name, group and password. The stored password is a hash and is
// never shown: the password fields start empty, and empty means unchanged.
class CUzivatelDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CUzivatelDlg(CTessaroDoc* pDoc, QWidget* parent = nullptr);

    QString m_strMeno;
    QString m_strPriezvisko;
    // A new password as typed (lower case); empty keeps the stored one.
    QString m_strHeslo;
    QString m_strPotvrdenie;
    long m_nSkupina = 0;
    // The stored hash the dialog was opened with; empty for a new user, who must give a password.
    QString m_strHesloPovodne;
    // The user edited, 0 for a new one: his own hash is no other user's.
    long m_nID = 0;
    CTessaroDoc* m_pDoc;

    QLineEdit* MenoEdit() const { return m_editMeno; }
    QLineEdit* PriezviskoEdit() const { return m_editPriezvisko; }
    QLineEdit* HesloEdit() const { return m_editHeslo; }
    QLineEdit* PotvrdenieEdit() const { return m_editPotvrdenie; }
    QComboBox* SkupinaCombo() const { return m_comboSkupina; }
    QPushButton* OkButton() const { return m_btnOK; }
    QLabel* PasswordBlockedNote() const { return m_labelBlocked; }

    void OnSelChangeSkupina();
    // The members as the caller loaded them from user m_nID's row: OK then
    // writes only what was changed here, asking where another workstation
    // changed the same field, and closes only once it is written. Without
    // it (a new user) OK writes nothing. Raises CAppError.
    void RememberLoaded();

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    // 1 when another user has this password, 0 when none, -1 on a database error (reported).
    int PasswordTaken(const QString& password);
    bool IsAdministrator() const;
    // Disables and empties both password fields, with a note why.
    void BlockPasswordFields();
    RecordRow Row();
    // Writes the loaded user's changes and a new password; false with nothing written.
    bool SaveUser();
    // The user as the retry question names them.
    QString SavedWhat() const;
    QString UserName() const;

    QLineEdit* m_editMeno;
    QLineEdit* m_editPriezvisko;
    QComboBox* m_comboSkupina;
    QLineEdit* m_editHeslo;
    QLineEdit* m_editPotvrdenie;
    QPushButton* m_btnOK;
    QLabel* m_labelBlocked;
    CRecordSnapshot m_snapshot;
};
