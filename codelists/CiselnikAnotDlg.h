#pragma once
#include "codelists/CodeListRecords.h"
#include "platform/ui/Dialog.h"

#include <vector>

class QListWidget;
class QPlainTextEdit;
class QPushButton;

// An annotated code list edited in memory: the names on the left, the
// selected item's annotation (read only) on the right; items are added and
// changed in the item dialog. The caller fills m_aRecords before the run and
// writes them back by state after OK.
class CCiselnikAnotDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CCiselnikAnotDlg(const QString& strCaption, QWidget* parent = nullptr);

    void OnNew();
    void OnChange();
    void OnDelete();
    void OnSelChange();

    std::vector<CodeListRecord> m_aRecords;
    QString m_strCaption;
    QString m_strAnotacia;
    bool m_bEmpty = false;

    QListWidget* List() const { return m_list; }
    QPlainTextEdit* AnnotationBox() const { return m_boxAnotacia; }
    QPushButton* ChangeButton() const { return m_btnChange; }
    QPushButton* DeleteButton() const { return m_btnDelete; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void EnableEditButtons(bool on);
    // The record of the selected row; -1 when no row is selected.
    int SelectedRecord() const;

    QListWidget* m_list;
    QPlainTextEdit* m_boxAnotacia;
    QPushButton* m_btnNew;
    QPushButton* m_btnChange;
    QPushButton* m_btnDelete;
    QPushButton* m_btnOk;
};
