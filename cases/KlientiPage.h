#pragma once
#include "core/queries/SpisyListQuery.h"
#include "frame/ListPageDlg.h"

#include <QString>

// The parties of a case file ("Účastníci " / "Klient(i) "): client subjects
// and contact persons with their relation to the case. The links are written
// at once; the persons themselves are edited in their own dialogs.
class CKlientiPage : public CListPageDlg
{
    Q_OBJECT
public:
    CKlientiPage(CTessaroDoc& doc, int druh, QWidget* parent = nullptr);
    ~CKlientiPage() override;

    // One Spisy2Klient row; false after the error box (nothing inserted).
    static bool AddClient(CTessaroDoc& doc, long spisId, int typ, long klientId, long vztahId, bool klient);
    // A row's client flag and relation rewritten, the list read again and
    // row `row` selected; false after the error box.
    bool UpdateRelation(int row, long id, bool klient, long vztahId);

    void OnNew() override;
    void OnChange() override;
    void OnDelete() override;
    void OnSearch() override {}

    // The texts of a party as the list shows them (also for the tests).
    static QString NameText(const CSpisyListQuery& q);
    static QString PlaceText(const CSpisyListQuery& q);
    static QString RelationText(const CSpisyListQuery& q);

protected:
    std::span<const ListPageColumn> Columns() const override;
    CRowset& Query() override { return m_query; }
    void OpenQuery() override;
    QString CellText(int column) override;

private:
    // The writes of the page change the case: its edit right (add for a new case).
    bool MayWrite() const;
    void ReloadAt(int row);
    // The notice that another workstation removed the party, then ReloadAt.
    void ReportRemoved(int row);

    int m_nDruh;
    CSpisyListQuery m_query;
};
