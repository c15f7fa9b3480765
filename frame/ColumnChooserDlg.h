#pragma once
#include "core/ColumnLayouts.h"
#include "core/ViewKind.h"
#include "platform/ui/Dialog.h"

#include <span>

class CTessaroDoc;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// Chooses which columns of a list or an export appear and in which order: the
// hidden columns in alphabetical order on the left, the shown ones in their
// order on the right, buttons to move columns across and to reorder the shown
// ones. Each variant edits one of the document's column tables (two per ListGroup);
// nothing is written before OK.
class CColumnChooserDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CColumnChooserDlg(QWidget* pParent = nullptr);
    ~CColumnChooserDlg() override;

    // The buttons' actions (">>", "<<", up, down) and their enabling.
    void OnAdd();
    void OnRemove();
    void OnUp();
    void OnDown();
    void UpdateButtons();

    QListWidget* Available() const { return m_lbAvailable; }
    QListWidget* Chosen() const { return m_lbChosen; }
    QPushButton* AddButton() const { return m_btnAdd; }
    QPushButton* RemoveButton() const { return m_btnRemove; }
    QPushButton* UpButton() const { return m_btnUp; }
    QPushButton* DownButton() const { return m_btnDown; }
    QPushButton* OkButton() const { return m_btnOk; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    // Each variant fills the lists from its table and writes them back.
    virtual void FillLists() {}
    // Returns the number of chosen columns.
    virtual int ApplyOrder() { return 0; }

    // Adds to the available list at its place in the Slovak alphabet.
    void AddAvailable(const QString& strCaption, int nEntry);
    void AddChosen(const QString& strCaption, int nEntry);

    QListWidget* m_lbChosen;
    QListWidget* m_lbAvailable;
    QPushButton* m_btnDown;
    QPushButton* m_btnUp;

private:
    QPushButton* m_btnAdd;
    QPushButton* m_btnRemove;
    QPushButton* m_btnOk;
};

// A variant over one column table of the document. Rule O writes the order
// only (export tables); rule W also makes the first shown column the
// ascending sort column (a newly shown column keeps width 0: the list sizes it
// to its heading).
class CColumnTableDlg : public CColumnChooserDlg
{
    Q_OBJECT
public:
    enum Rule
    {
        RuleO,
        RuleW
    };

    CColumnTableDlg(QWidget* pParent, const QString& strCaption, std::span<ColumnEntry> table, Rule rule);

protected:
    void FillLists() override;
    int ApplyOrder() override;

private:
    QString m_strCaption;
    std::span<ColumnEntry> m_table;
    Rule m_rule;
};

// The chooser of a ListGroup's list layout (opened by the group's column
// command) or of its export layout (opened by its lists' export), titled by
// the group. The list layout's rule is W; the export's is the group's.
class CLayoutChooserDlg : public CColumnTableDlg
{
public:
    enum Table
    {
        List,
        Export
    };

    CLayoutChooserDlg(CTessaroDoc& doc, int group, Table table, QWidget* pParent = nullptr);
    // Runs the chooser; true on OK. False for a number that is no ListGroup.
    static bool Run(CTessaroDoc& doc, int group, Table table, QWidget* pParent = nullptr);
};

// The chooser of one group by its type.
template <int Group, CLayoutChooserDlg::Table T> class CGroupChooserDlg : public CLayoutChooserDlg
{
public:
    explicit CGroupChooserDlg(CTessaroDoc& doc, QWidget* pParent = nullptr)
        : CLayoutChooserDlg(doc, Group, T, pParent)
    {
    }
};

using CPartnerColumnsDlg = CGroupChooserDlg<ListGroup::Partner, CLayoutChooserDlg::List>;
using CDiarColumnsDlg = CGroupChooserDlg<ListGroup::Diar, CLayoutChooserDlg::List>;
using CFakturyColumnsDlg = CGroupChooserDlg<ListGroup::Faktury, CLayoutChooserDlg::List>;
using CKontaktExportColumnsDlg = CGroupChooserDlg<ListGroup::Kontakt, CLayoutChooserDlg::Export>;
using CProjektExportColumnsDlg = CGroupChooserDlg<ListGroup::Spisy, CLayoutChooserDlg::Export>;
using CPostaExportColumnsDlg = CGroupChooserDlg<ListGroup::Posta, CLayoutChooserDlg::Export>;
