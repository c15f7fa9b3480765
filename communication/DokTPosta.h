#pragma once
#include "core/DbQuery.h"
#include "frame/ListPageDlg.h"
#include "frame/RecordDlg.h"
#include "platform/db/AccessorRecord.h"

// One item of a communication item that carries a document: the item's
// document, the communication item with its number, subject and date, and
// its author's name.
class CDokTPostaRecord : public CAccessorRecord
{
public:
    long m_ID_Dokument = 0;
    long m_PostaID = 0;
    QString m_Cislo;
    QString m_Nazov;
    double m_Datum = 0;
    QString m_Priezvisko;
    QString m_Meno;

    enum Col
    {
        colID_Dokument,
        colPostaID,
        colCislo,
        colNazov,
        colDatum,
        colPriezvisko,
        colMeno
    };

protected:
    void DescribeColumns(CColumnMap& map) override;
};

class CDokTPostaQuery : public CDbQuery<CDokTPostaRecord>
{
public:
    CDokTPostaQuery();
};

// The "Pošta " tab of the document dialog: the communication items that
// carry the document, once per item that names it, oldest first. It only
// lists them and opens the chosen one; the document dialog creates new ones
// and has the page load again.
class CDokTPosta : public CListPageDlg, public IPageButtons
{
    Q_OBJECT
public:
    explicit CDokTPosta(CTessaroDoc& doc, QWidget* parent = nullptr);
    ~CDokTPosta() override;

    // The selected communication item in its dialog; the list is not loaded again.
    void OnChange() override;
    void OnSearch() override {}
    CRecordDlg::ButtonStates PageButtonStates() const override;

    // The document listed: the document dialog's record.
    long DokumentId() const;
    CDokTPostaQuery& ListQuery() { return m_query; }

protected:
    std::span<const ListPageColumn> Columns() const override;
    CRowset& Query() override { return m_query; }
    void OpenQuery() override;
    QString CellText(int column) override;

private:
    CDokTPostaQuery m_query;
};
