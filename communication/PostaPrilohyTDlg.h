#pragma once
#include "communication/PostaRecord.h"
#include "frame/PageDlg.h"
#include "frame/RecordDlg.h"

#include <utility>
#include <vector>

class CAutorBox;
class COwnerDrawListCtrl;
class CTessaroDoc;
class QLineEdit;

// The "Obsah " page of a communication item (template 268): its documents and
// free-text items, held in memory with their states until the item is saved.
// Each list row carries the index of its entry; a deleted entry keeps its
// place in the array with state Deleted.
class CPostaPrilohyTDlg : public CPageDlg, public IPageButtons
{
    Q_OBJECT
public:
    explicit CPostaPrilohyTDlg(CTessaroDoc& doc, QWidget* parent = nullptr);
    ~CPostaPrilohyTDlg() override;

    // CRecordPage
    long Load(const PageOwner& owner) override;
    long Save(const PageOwner& owner) override;
    void OnSaveCommitted() override;
    void ShowValues() override { Fill(); }
    bool IsEmpty() const override { return m_bEmpty; }
    void OnNew() override;
    void OnChange() override { OnShow(); }
    void OnDelete() override;
    // IPageButtons
    CRecordDlg::ButtonStates PageButtonStates() const override;

    void Fill();
    void AddEntry(long autorId, const QString& autor, long dokumentId, const QString& nazov);
    void AddEntries(const CPostaPolozkaArray& entries);
    void OnAddDocument();
    void OnNewDocument();
    void OnShow();

    CPostaPolozkaArray m_aEntries;
    bool m_bEmpty = true;

    COwnerDrawListCtrl* List() const { return m_pList; }
    // The entry of the selected row; -1 none.
    int SelectedEntry() const;

protected:
    bool OnInitDialog() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int AppendRow(size_t entry);
    void SelectRow(int row);
    void SizeColumns();
    void ShowEntry(int row);

    CTessaroDoc& m_doc;
    COwnerDrawListCtrl* m_pList;
    // The entries the last Save inserted, with their new IDs, until the commit.
    std::vector<std::pair<size_t, long>> m_aInserted;
};

// "Položka" (template 203): the name and author of a free-text item.
class CPostaPolozkaDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CPostaPolozkaDlg(CTessaroDoc& doc, QWidget* parent = nullptr);

    QString m_strNazov;
    long m_nAutorId = 0; // in: the stored item's author (0: the logged-in user); out: the chosen one
    QString m_strAutor;

    QLineEdit* NameEdit() const { return m_editNazov; }
    CAutorBox* AutorBox() const { return m_boxAutor; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CTessaroDoc& m_doc;
    QLineEdit* m_editNazov;
    CAutorBox* m_boxAutor;
};
