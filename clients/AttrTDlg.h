#pragma once
#include "clients/AttrKinds.h"
#include "clients/AttrRecord.h"
#include "frame/PageDlg.h"

#include <vector>

class CTessaroDoc;
class CAttrEdDlg;
class QListWidget;
class QPlainTextEdit;

// One attribute list of a client or contact person on its owner's tab: the
// rows stay in memory with their states until the owner saves. The list's
// item data are indexes into m_aRecords, so every lookup goes through them.
class CAttrTDlg : public CPageDlg
{
    Q_OBJECT
public:
    CAttrTDlg(CTessaroDoc& doc, AttrList list, QWidget* parent = nullptr);

    // CRecordPage
    long Load(const PageOwner& owner) override;
    long Save(const PageOwner& owner) override;
    void OnSaveCommitted() override;
    void ShowValues() override;
    bool IsEmpty() const override { return m_bEmpty; }
    void OnNew() override;
    void OnChange() override;
    void OnDelete() override;

    void FillList();
    void OnSelChangeList();

    int RightsArea() const { return m_kind.nRightsArea; }

    std::vector<AttrRecord> m_aRecords;
    QString m_strAnotacia;
    QString m_strPopis;
    bool m_bEmpty = true;
    bool m_bRefillOnUpdate = false;

    QListWidget* List() const { return m_list; }
    QPlainTextEdit* AnotaciaBox() const { return m_boxAnotacia; }
    QPlainTextEdit* PopisBox() const { return m_boxPopis; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // The list's edit dialog (each instance its own class).
    virtual CAttrEdDlg* NewEdDlg();
    CTessaroDoc& Doc() const { return m_doc; }

private:
    int SelectedRecord() const;
    void SelectRow(int row);
    void QuietUpdate();
    void ShowRecord(const AttrRecord& record);

    CTessaroDoc& m_doc;
    AttrList m_eList;
    const AttrKind& m_kind;
    QListWidget* m_list;
    QPlainTextEdit* m_boxAnotacia;
    QPlainTextEdit* m_boxPopis;
    // IDs of the rows the last Save inserted, by index, until the owner commits.
    std::vector<std::pair<size_t, long>> m_aInserted;
    // The last Save wrote every change; cleared by a load or the commit.
    bool m_bWritten = false;
};
