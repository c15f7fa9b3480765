/*
 * Serves several tables with one select builder and one binding routine, both steered by a
 * SuvisTable entry. SelectOf and DescribeTable must list the same columns in the same order and
 * test `numbered` alike, or values land in the wrong fields.
 */
#include "frame/SuvisOwnedQuery.h"

#include "core/TessaroDoc.h"

// A planning item's name has a shorter buffer than the others'.
const SuvisTable kSuvisDokument{
    .name = "Dokument", .contextSlot = OwnerLinkIds::CurrentDokumentId, .numbered = true};
const SuvisTable kSuvisDiar{.name = "Diar", .nameBytes = 101, .contextSlot = OwnerLinkIds::CurrentDiarId};
const SuvisTable kSuvisPosta{.name = "Posta", .contextSlot = OwnerLinkIds::CurrentPostaId};

QString CSuvisOwnedRecord::SelectOf(const SuvisTable& table)
{
    const QString t = QString::fromLatin1(table.name);
    QString sql = QStringLiteral("SELECT %1.ID, %1.Nazov, %1.ID_Partner, %1.ID_Kontakt, %1.ID_Projekt, "
                                 "Partner.Nazov, Forma.Nazov, Partner.Ulica, Partner.Mesto, Partner.PSC, "
                                 "Partner.Stat")
                      .arg(t);
    QString from = t;
    if (table.numbered) {
        // The extra columns go last, so the first eleven positions are the same for every table.
        sql += QStringLiteral(", %1.Cislo, Sanon.Nazov").arg(t);
        // The binder join is wrapped as the left operand of the client join; an unnumbered table
        // such as Diar stands there by its bare name.
        from = QStringLiteral("(%1 LEFT JOIN Sanon ON %1.ID_Sanon = Sanon.ID)").arg(t);
    }
    return sql + QStringLiteral(" FROM %1 LEFT JOIN (Partner LEFT JOIN Forma ON Partner.ID_Forma = Forma.ID) "
                                "ON %2.ID_Partner = Partner.ID")
                     .arg(from, t);
}

void CSuvisOwnedRecord::DescribeTable(CColumnMap& map, const SuvisTable& table)
{
    map.SetPattern(AccessorPattern::C, true);
    map.Column(m_ID);
    map.Column(m_Nazov, table.nameBytes);
    map.Column(m_ID_Partner);
    map.Column(m_ID_Kontakt);
    map.Column(m_ID_Projekt);
    map.Column(m_PartnerNazov, 51);
    map.Column(m_FormaNazov, 51);
    map.Column(m_PartnerUlica, 51);
    map.Column(m_PartnerMesto, 51);
    map.Column(m_PartnerPSC, 51);
    map.Column(m_PartnerStat, 51);
    // Without `numbered` the select ends after eleven columns, and these two fields stay unbound.
    if (table.numbered) {
        map.Column(m_Cislo, 51);
        map.Column(m_SanonNazov, 51);
    }
}
