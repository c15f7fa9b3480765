/*
 * Supplies the invoice lists with their SELECT and the buffers its rows are read into. Both
 * methods describe the same twenty columns and must stay in step with the Col enum, since binding
 * goes by position.
 */
#include "billing/FakturaListQuery.h"

QString CFakturaListAccessor::GetDefaultCommand()
{
    // The LEFT JOINs keep an invoice that has no lines, payments or case file; the columns from
    // those tables then come back NULL.
    static const QString text = QStringLiteral(
        "SELECT Faktura.ID,\tFaktura.Prefix, Faktura.Cislo, Faktura.Postfix, Faktura.Rok, Faktura.Datum1, "
        "Faktura.Datum2,\tFakturaSuma.SumaSk,\tFaktura.Vystavene, "
        "Faktura.Splatnost, FakturaUhrady.SumOfCiastka,\tSpisy.Prefix, Spisy.Cislo, Spisy.Postfix, "
        "Spisy.Rok, "
        "Spisy.Znacka,\tFaktura.ID_Druh, Faktura.Cislo2, Faktura.Odberatel, Faktura.DPH "
        "FROM (((Faktura LEFT JOIN FakturaBody ON Faktura.ID = FakturaBody.ID_Faktura) "
        "LEFT JOIN FakturaSuma ON Faktura.ID = FakturaSuma.ID_Faktura) "
        "LEFT JOIN FakturaUhrady ON Faktura.ID = FakturaUhrady.ID_Faktura) "
        "LEFT JOIN Spisy ON Faktura.ID_Spis = Spisy.ID");
    return text;
}

void CFakturaListAccessor::DescribeColumns(CColumnMap& map)
{
    map.SetPattern(AccessorPattern::C, true);
    map.Column(m_ID);
    map.Column(m_Prefix, 31);
    map.Column(m_Cislo);
    map.Column(m_Postfix, 31);
    map.Column(m_Rok);
    map.Column(m_Datum1, DbType::Date);
    map.Column(m_Datum2, DbType::Date);
    // Eighth in the SELECT, so it receives FakturaSuma.SumaSk despite its different name.
    map.Column(m_KUhrade);
    map.Column(m_Vystavene, DbType::Date);
    map.Column(m_Splatnost, DbType::Date);
    map.Column(m_SumOfCiastka);
    map.Column(m_SpisPrefix, 31);
    map.Column(m_SpisCislo);
    map.Column(m_SpisPostfix, 31);
    map.Column(m_SpisRok);
    map.Column(m_SpisZnacka, 51);
    map.Column(m_ID_Druh);
    map.Column(m_Cislo2, 31);
    map.Column(m_Odberatel, 1024);
    map.Column(m_DPH, DbType::Bool);
}
