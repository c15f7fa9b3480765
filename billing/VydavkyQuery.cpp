/*
 * Supplies the SELECT over the bare expense row and binds its 18 columns by position, without
 * joins. The SELECT, the Column calls and kVydavkyColumns keep one order; a change to one needs
 * the same change in the others. The first eight columns are all IDs, hence the loop.
 */
#include "billing/VydavkyQuery.h"

QString CVydavkyAccessor::GetDefaultCommand()
{
    static const QString text = QStringLiteral(
        "SELECT ID, ID_Partner, ID_Kontakt, ID_Projekt, ID_Dokument, ID_Diar, ID_Posta, ID_Autor, Zapisane, "
        "Uhradene, Nazov, Suma, DPH, ID_Mena, Kurz, ID_Druh, Fakturovat, Poznamka FROM Vydavky");
    return text;
}

void CVydavkyAccessor::DescribeColumns(CColumnMap& map)
{
    map.SetPattern(AccessorPattern::B);
    for (long* id : {&m_ID, &m_ID_Partner, &m_ID_Kontakt, &m_ID_Projekt, &m_ID_Dokument, &m_ID_Diar,
                     &m_ID_Posta, &m_ID_Autor})
        map.Column(*id);
    map.Column(m_Zapisane);
    map.Column(m_Uhradene);
    map.Column(m_Nazov, 1024);
    map.Column(m_Suma);
    map.Column(m_DPH, DbType::R4);
    map.Column(m_ID_Mena);
    map.Column(m_Kurz, DbType::R4);
    map.Column(m_ID_Druh);
    map.Column(m_Fakturovat, DbType::Bool);
    map.Column(m_Poznamka, 1024);
}
