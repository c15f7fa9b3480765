#pragma once
#include "documents/DokumentListQuery.h"
#include "documents/DokumentMailing.h"
#include "documents/DokumentReportQuery.h"
#include "frame/RecordListView.h"

// What one column of the document list (kinds 0 to 9) or its export (0 to
// 12) shows; the column tables of the document are indexed by it.
enum class DocumentColumnKind : int
{
    Cislo = 0,
    Nazov,
    Sanon,
    Autor,
    Datum,
    Druh,
    Subor,
    Klient,
    Kontakt,
    Spis,
    Dolezity, // export only
    Tajny,    // export only
    Poznamka  // export only
};

// The document list (view kind 8): every document that passes the document
// bar and the applied search, with the columns the user chose.
class CDokumentView : public CQueryListView<CDokumentListQuery, CDokumentReportQuery>
{
public:
    CDokumentView(CTessaroDoc& doc, QWidget* pParent = nullptr);

    // The base's first display, then the sent kinds of the popup menu.
    void OnInitialUpdate() override;

    // The report of the list's rows within the dates (each may be null), in the list's order.
    void PrintReport(const QString& strSubor, const COleDate& dtOd, const COleDate& dtDo) override;

    // Popup commands 101 to 201: a kind sent through the mail client mails
    // the selected documents' files, any other starts a communication item with them.
    void OnKindCommand(int id);
    void SendByEmail();
    void NewPostaWithDocuments(long druhId);

    // The sent kinds read at the first display.
    std::vector<DocumentKindEntry> m_kinds;

    // The list cell of a kind for a row of the list query; trailing blanks cut.
    static QString FieldTextOf(const CDokumentListRecord& r, int nKind);
    // The export cell of a kind for a row of the report query; trailing blanks cut.
    static QString ExportTextOf(const CDokumentReportRecord& r, int nKind);

protected:
    // The selected rows, in list order, with the authors the rows show.
    std::vector<SelectedDocument> SelectedDocuments();

    std::vector<int> FieldColumns(int nField) const override;
    QString DefaultOrderBy() const override { return QStringLiteral("Dokument.Cislo"); }
    const char* SourceName() const override { return "DokumentView"; }

    QString IdColumn() const override { return QStringLiteral("Dokument.ID"); }
    QString BuildBarCondition() override;
};
