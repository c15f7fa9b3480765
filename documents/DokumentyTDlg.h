#pragma once
#include "documents/DokumentListQuery.h"
#include "documents/DokumentMailing.h"
#include "frame/ListPageDlg.h"

#include <QString>

class CYearMonthFilter;
class QLabel;
class QMenu;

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

    // Popup commands 101 to 201 on the selected rows: a kind sent through
    // the mail client mails their files to addresses the user picks among
    // the owner's, any other starts a communication item with them; the
    // owner dialog's client and contact stay current afterwards.
    void OnKindCommand(int id);
    void SendByEmail();
    void NewPostaWithDocuments(long druhId);

    // The sent kinds read when the page opens.
    std::vector<DocumentKindEntry> m_kinds;
    // The popup of the last right click on a row, while it exists.
    QMenu* PopupMenu() const { return m_pPopup; }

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
    void OnRClick(int row, const QPoint& ptGlobal);
    std::vector<SelectedDocument> SelectedDocuments();

    CDokumentListQuery m_query;
    CYearMonthFilter* m_pFilter;
    QLabel* m_pCount;
    QMenu* m_pPopup = nullptr;
};
