#pragma once
#include "core/ColumnLayouts.h"
#include "platform/ui/Dialog.h"

#include <span>

class CTessaroDoc;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// Chooses which columns of a list or an export appear and in which order: the
// hidden columns in alphabetical order on the left, the shown ones in their
// order on the right, buttons to move columns across and to reorder the shown
// ones. Each variant below edits one of the document's sixteen column tables;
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

// The eight list layouts (opened by the document's column commands), each over
// its table of the document given.
class CPartnerColumnsDlg : public CColumnTableDlg
{
public:
    explicit CPartnerColumnsDlg(CTessaroDoc& doc, QWidget* pParent = nullptr);
};
class CKontaktColumnsDlg : public CColumnTableDlg
{
public:
    explicit CKontaktColumnsDlg(CTessaroDoc& doc, QWidget* pParent = nullptr);
};
class CProjektColumnsDlg : public CColumnTableDlg
{
public:
    explicit CProjektColumnsDlg(CTessaroDoc& doc, QWidget* pParent = nullptr);
};
class CDokumentColumnsDlg : public CColumnTableDlg
{
public:
    explicit CDokumentColumnsDlg(CTessaroDoc& doc, QWidget* pParent = nullptr);
};
class CDiarColumnsDlg : public CColumnTableDlg
{
public:
    explicit CDiarColumnsDlg(CTessaroDoc& doc, QWidget* pParent = nullptr);
};
class CPostaColumnsDlg : public CColumnTableDlg
{
public:
    explicit CPostaColumnsDlg(CTessaroDoc& doc, QWidget* pParent = nullptr);
};
class CVydavkyColumnsDlg : public CColumnTableDlg
{
public:
    explicit CVydavkyColumnsDlg(CTessaroDoc& doc, QWidget* pParent = nullptr);
};
class CFakturyColumnsDlg : public CColumnTableDlg
{
public:
    explicit CFakturyColumnsDlg(CTessaroDoc& doc, QWidget* pParent = nullptr);
};

// The eight export layouts (opened by the lists' exports).
class CPartnerExportColumnsDlg : public CColumnTableDlg
{
public:
    explicit CPartnerExportColumnsDlg(CTessaroDoc& doc, QWidget* pParent = nullptr);
};
class CKontaktExportColumnsDlg : public CColumnTableDlg
{
public:
    explicit CKontaktExportColumnsDlg(CTessaroDoc& doc, QWidget* pParent = nullptr);
};
class CProjektExportColumnsDlg : public CColumnTableDlg
{
public:
    explicit CProjektExportColumnsDlg(CTessaroDoc& doc, QWidget* pParent = nullptr);
};
class CDokumentExportColumnsDlg : public CColumnTableDlg
{
public:
    explicit CDokumentExportColumnsDlg(CTessaroDoc& doc, QWidget* pParent = nullptr);
};
class CDiarExportColumnsDlg : public CColumnTableDlg
{
public:
    explicit CDiarExportColumnsDlg(CTessaroDoc& doc, QWidget* pParent = nullptr);
};
class CPostaExportColumnsDlg : public CColumnTableDlg
{
public:
    explicit CPostaExportColumnsDlg(CTessaroDoc& doc, QWidget* pParent = nullptr);
};
class CVydavkyExportColumnsDlg : public CColumnTableDlg
{
public:
    explicit CVydavkyExportColumnsDlg(CTessaroDoc& doc, QWidget* pParent = nullptr);
};
class CFakturyExportColumnsDlg : public CColumnTableDlg
{
public:
    explicit CFakturyExportColumnsDlg(CTessaroDoc& doc, QWidget* pParent = nullptr);
};
