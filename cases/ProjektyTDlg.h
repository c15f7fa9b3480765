#pragma once
#include "core/queries/SpisyListQuery.h"
#include "frame/ListPageDlg.h"

#include <QString>

// The "Spisy " tab of a client subject or a contact person: the case files in
// which the record is a party (a client subject's through its contact persons
// too), newest first. New, shown and deleted cases go through the case dialog.
class CProjektyTDlg : public CListPageDlg
{
    Q_OBJECT
public:
    // `kontakt`: the owner is a contact person, else a client subject.
    CProjektyTDlg(CTessaroDoc& doc, bool kontakt, QWidget* parent = nullptr);
    ~CProjektyTDlg() override;

    void OnNew() override;
    void OnChange() override;
    void OnDelete() override;
    void OnSearch() override;

    // The page's own search condition, within the owner; lives with the page.
    QString m_strSearch;

protected:
    std::span<const ListPageColumn> Columns() const override;
    CRowset& Query() override { return m_query; }
    void OpenQuery() override;
    QString CellText(int column) override;

private:
    int OwnerContext() const;
    // Runs a nested case dialog and lists the owner's cases again: the
    // nested dialog's context names the case's client, not the owner.
    template <class Run> bool Nested(Run run);

    bool m_bKontakt;
    CSpisyListQuery m_query;
};
