#pragma once
#include "codelists/CodeListRecords.h"
#include "platform/ui/Dialog.h"

#include <functional>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// A code list of names edited in memory: an input line with "Pridať" above
// the list, "Zmeniť" (a one-line dialog) and "Vymazať" beside it. The caller
// fills m_aRecords before the run and writes them back by state after OK.
class CCiselnikDlg : public CDialog
{
    Q_OBJECT
public:
    CCiselnikDlg(const QString& strLabel, int nMaxLen, QWidget* parent = nullptr);

    void OnChangeNazov();
    void OnAdd();
    void OnChange();
    void OnDelete();
    // The record the list row at `pos` shows (the p-th record not deleted);
    // m_aRecords.size() when there is none.
    size_t RecordIndex(int pos) const;

    // Asked before a row is deleted (pNewName null) or renamed: a text refuses
    // the change and is shown to the user; an empty one lets it go ahead.
    std::function<QString(const CodeListRecord& record, const QString* pNewName)> m_fnRefuseChange;

    std::vector<CodeListRecord> m_aRecords;
    QString m_strNazov;
    QString m_strLabel;
    bool m_bEmpty = false;
    int m_nMaxLen;

    QListWidget* List() const { return m_list; }
    QLineEdit* NameEdit() const { return m_editNazov; }
    QPushButton* AddButton() const { return m_btnAdd; }
    QPushButton* ChangeButton() const { return m_btnChange; }
    QPushButton* DeleteButton() const { return m_btnDelete; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void EnableEditButtons(bool on);
    // Shows the refusal of a change and returns true when m_fnRefuseChange refuses it.
    bool RefusedChange(const CodeListRecord& record, const QString* pNewName);

    QLabel* m_label;
    QLineEdit* m_editNazov;
    QPushButton* m_btnAdd;
    QListWidget* m_list;
    QPushButton* m_btnChange;
    QPushButton* m_btnDelete;
};
