/*
 * Reads and writes whole rows of Faktura through one SELECT and a matching list of buffers. The
 * SELECT, the column calls and the table definition behind the status indexes all describe the
 * same 45 columns, so a column added to one has to be added to the others at the same place.
 */
#include "billing/FakturaQuery.h"

QString CFakturaAccessor::GetDefaultCommand()
{
    static const QString text = QStringLiteral(
        "SELECT ID, Cislo, Dan_plnenie, Datum1, Datum2, ID_Dodavatel, Dodavatel, Dodavatel_banka, Dodavatel_DIC, "
        "Dodavatel_ICO, Dodavatel_mesto, Dodavatel_pobocka, Dodavatel_PSC, Dodavatel_ucet, Dodavatel_ulica, DPH, "
        "ID_Forma_uhrady, ID_Spis, ID_KS, Odberatel, Odberatel_DIC, Odberatel_ICO, Postfix, Prefix, Rok, "
        "Splatnost, Vec, Vybavuje, Vystavene, Zmluvna_odmena, ID_Mena, Kurz, Storno, ID_Vybavuje, Ukony, Rezia, "
        "Vydavky, DPH_Sadzba, ID_Druh, Dodavatel_ICDPH, Odberatel_ICDPH, Cislo2, ID_FaktMena, Kurz2, Mnozstvo2 "
        "FROM Faktura");
    return text;
}

void CFakturaAccessor::DescribeColumns(CColumnMap& map)
{
    map.SetPattern(AccessorPattern::B);
    // The key comes first, on its own accessor; the columns after it are what an update or insert
    // through accessor 1 writes.
    map.Column(m_ID);
    map.Column(m_Cislo);
    map.Column(m_Dan_plnenie);
    map.Column(m_Datum1);
    map.Column(m_Datum2);
    map.Column(m_ID_Dodavatel);
    map.Column(m_Dodavatel, 251);
    map.Column(m_Dodavatel_banka, 51);
    map.Column(m_Dodavatel_DIC, 21);
    map.Column(m_Dodavatel_ICO, 21);
    map.Column(m_Dodavatel_mesto, 51);
    map.Column(m_Dodavatel_pobocka, 51);
    map.Column(m_Dodavatel_PSC, 11);
    map.Column(m_Dodavatel_ucet, 51);
    map.Column(m_Dodavatel_ulica, 51);
    // The flag members are shorts, like m_Rok, so the type is named to have them bound as yes/no
    // columns and not as numbers.
    map.Column(m_DPH, DbType::Bool);
    map.Column(m_ID_Forma_uhrady);
    map.Column(m_ID_Spis);
    map.Column(m_ID_KS);
    map.Column(m_Odberatel, 1024);
    map.Column(m_Odberatel_DIC, 21);
    map.Column(m_Odberatel_ICO, 21);
    map.Column(m_Postfix, 31);
    map.Column(m_Prefix, 31);
    map.Column(m_Rok);
    map.Column(m_Splatnost);
    map.Column(m_Vec, 1024);
    map.Column(m_Vybavuje, 101);
    map.Column(m_Vystavene);
    map.Column(m_Zmluvna_odmena);
    map.Column(m_ID_Mena);
    map.Column(m_Kurz);
    map.Column(m_Storno, DbType::Bool);
    map.Column(m_ID_Vybavuje);
    // The three flags stand next to each other in the SELECT in just this order, which the loop
    // has to keep.
    for (short* b : {&m_Ukony, &m_Rezia, &m_Vydavky})
        map.Column(*b, DbType::Bool);
    // Kept a double: a rate like 20.5 must read back as 20.5.
    map.Column(m_DPH_Sadzba);
    map.Column(m_ID_Druh);
    map.Column(m_Dodavatel_ICDPH, 21);
    map.Column(m_Odberatel_ICDPH, 21);
    map.Column(m_Cislo2, 31);
    map.Column(m_ID_FaktMena);
    map.Column(m_Kurz2);
    map.Column(m_Mnozstvo2);
}
