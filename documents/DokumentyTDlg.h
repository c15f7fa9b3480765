#pragma once
#include "documents/DokumentListQuery.h"
#include "frame/ListPageDlg.h"

#include <QString>

class CYearMonthFilter;
class QLabel;

// The "Dokumenty " tab of the client, contact and case-file dialogs: the
// owner's documents month by month, newest first. Documents are written by
// the document dialog or deleted by the page, at once.
class CDokumentyTDlg : public CListPageDlg
{
    Q_OBJECT
public:
    explicit CDokumentyTDlg(CTessaroDoc& doc, QWidget* parent = nullptr);
    ~CDokumentyTDlg() override;

    void OnNew() override;
    void OnChange() override;
    void OnDelete() override;
    void OnSearch() override;

    // The owner and search part of the WHERE, without the period.
    QString OwnerWhere() const;

    QString m_strSearch;

    CYearMonthFilter* Filter() const { return m_pFilter; }
    QLabel* CountLabel() const { return m_pCount; }
    CDokumentListQuery& ListQuery() { return m_query; }

protected:
    bool OnInitDialog() override;
    std::span<const ListPageColumn> Columns() const override;
    CRowset& Query() override { return m_query; }
    void OpenQuery() override;
    QString CellText(int column) override;

private:
    void FillYears();

    CDokumentListQuery m_query;
    CYearMonthFilter* m_pFilter;
    QLabel* m_pCount;
};
