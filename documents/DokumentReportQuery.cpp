/*
 * Supplies the document list's export and report with one flat row per document, joined with
 * binder, author, client, contact and case file. Columns are matched by position: the SELECT list,
 * the Column calls and the Col enum hold the same 23 entries in the same order, so a new column
 * must go into all three at the same place. IsNull is asked with the enum, hence a shift would
 * test the wrong column.
 */
#include "documents/DokumentReportQuery.h"

#include "platform/sys/Format.h"
#include "platform/sys/TextUtil.h"

void CDokumentReportRecord::DescribeColumns(CColumnMap& map)
{
    map.SetPattern(AccessorPattern::C, true);
    map.Column(m_ID);
    map.Column(m_Cislo, 51);
    map.Column(m_Nazov, 151);
    map.Column(m_SanonNazov, 51);
    map.Column(m_AutorPriezvisko, 51);
    map.Column(m_AutorMeno, 51);
    map.Column(m_Datum, DbType::Date);
    map.Column(m_Druh);
    map.Column(m_JeSubor, DbType::Bool);
    map.Column(m_Dolezity, DbType::Bool);
    map.Column(m_Tajny, DbType::Bool);
    map.Column(m_Poznamka, 1024);
    map.Column(m_PartnerNazov, 51);
    map.Column(m_FormaNazov, 51);
    map.Column(m_PartnerMesto, 51);
    map.Column(m_KontaktPriezvisko, 51);
    map.Column(m_KontaktMeno, 51);
    map.Column(m_TitulNazov, 51);
    map.Column(m_SpisPrefix, 51);
    map.Column(m_SpisCislo);
    map.Column(m_SpisPostfix, 51);
    map.Column(m_SpisRok);
    map.Column(m_SpisVec, 251);
}

QString CDokumentReportRecord::SpisText() const
{
    // The case file is there when its row is: its number is never NULL.
    if (IsNull(colSpisCislo) && IsNull(colSpisRok))
        return QString();
    // A NULL prefix or postfix counts as empty text.
    const auto text = [this](int col, const QString& value) { return IsNull(col) ? QString() : value; };
    // Prefix "S", number 12, postfix "A" and year 2020 give "S12A/2020"; if just one of number and
    // year is NULL, it prints as 0.
    QString s = FormatC(QStringLiteral("%s%ld%s/%d"),
                        {text(colSpisPrefix, m_SpisPrefix), qint64(IsNull(colSpisCislo) ? 0 : m_SpisCislo),
                         text(colSpisPostfix, m_SpisPostfix), int(IsNull(colSpisRok) ? 0 : m_SpisRok)});
    // Trimming first leaves exactly one blank before the subject: "S12A/2020 Lease".
    if (!IsNull(colSpisVec) && !m_SpisVec.isEmpty())
        s = TrimRight(s) + QStringLiteral(" ") + m_SpisVec;
    return TrimRight(s);
}

// Left joins keep a document that lacks a client, contact, case file, author or binder; its joined
// columns are then NULL. Forma and Titul hang on Partner and Kontakt, so they have to be joined
// after them.
CDokumentReportQuery::CDokumentReportQuery()
{
    // The list query's tables, so that its search and bar conditions apply here too.
    m_strSQL = QStringLiteral(
        "SELECT Dokument.ID, Dokument.Cislo, Dokument.Nazov, Sanon.Nazov, Autor.Priezvisko, Autor.Meno, "
        "Dokument.Datum, Dokument.Druh, Dokument.JeSubor, Dokument.Dolezity, Dokument.Tajny, "
        "Dokument.Poznamka, Partner.Nazov, Forma.Nazov, Partner.Mesto, Kontakt.Priezvisko, Kontakt.Meno, "
        "Titul.Nazov, Spisy.Prefix, Spisy.Cislo, Spisy.Postfix, Spisy.Rok, Spisy.Vec "
        "FROM ((((((Dokument LEFT JOIN Partner ON Dokument.ID_Partner = Partner.ID) "
        "LEFT JOIN Kontakt ON Dokument.ID_Kontakt = Kontakt.ID) "
        "LEFT JOIN Spisy ON Dokument.ID_Projekt = Spisy.ID) "
        "LEFT JOIN Uzivatel AS Autor ON Dokument.ID_Autor = Autor.ID) "
        "LEFT JOIN Sanon ON Dokument.ID_Sanon = Sanon.ID) "
        "LEFT JOIN Forma ON Partner.ID_Forma = Forma.ID) "
        "LEFT JOIN Titul ON Kontakt.ID_Titul = Titul.ID");
}
