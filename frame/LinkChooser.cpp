/*
 * Lets the user pick a client, a contact or a case file and turns the choice into a line of text.
 * ChooseLink shows a sheet with a page for each kind allowed, takes the chosen ID and passes it to
 * Describe, which reads the record again through the query for that kind. The result code 1, 2 or
 * 3 ties the two together: it is the page's position plus one and selects the query.
 */
#include "frame/LinkChooser.h"

#include "core/TessaroDoc.h"
#include "core/queries/KontaktPickQuery.h"
#include "core/queries/PartnerPickQuery.h"
#include "core/queries/SpisyListQuery.h"
#include "frame/SuvisPage.h"
#include "frame/SuvisSheet.h"
#include "platform/sys/Format.h"
#include "platform/ui/MessageService.h"

namespace {

// Opens a query for one record; false when no row can be fetched.
template <class Query> bool ReadOne(CTessaroDoc& doc, Query& query, const QString& where)
{
    query.m_strWhere = where;
    query.Open(doc.m_session, doc.m_propsRowset);
    return query.MoveFirst() == S_OK;
}

} // namespace

bool CLinkChooser::Describe(CTessaroDoc& doc, int nResult, long nID, QString& strDescription,
                            QString& strName)
{
    const auto id = static_cast<long long>(nID);
    try {
        switch (nResult) {
        case 1: {
            CPartnerPickQuery q;
            if (!ReadOne(doc, q, FormatC(QStringLiteral("Partner.ID = %ld"), {id})))
                return false;
            // The legal form brings its own comma, so a client without one leaves no gap: "Klient:
            // Alfa, s.r.o., IČO: ..." against "Klient: Alfa, IČO: ...".
            const QString forma = q.m_ID_Forma != 0 ? QStringLiteral(", ") + q.m_FormaNazov : QString();
            strDescription = FormatC(QStringLiteral("Klient: %s%s, IČO: %s, DIČ: %s"),
                                     {q.m_Nazov, forma, q.m_ICO, q.m_DIC});
            strName = q.m_Nazov;
            return true;
        }
        case 2: {
            CKontaktPickQuery q;
            if (!ReadOne(doc, q, FormatC(QStringLiteral("Kontakt.ID = %ld"), {id})))
                return false;
            strDescription =
                FormatC(QStringLiteral("Obcan: %s %s %s, %s %s  %s, %s"),
                        {q.m_TitulNazov, q.m_Meno, q.m_Priezvisko, q.m_Ulica, q.m_Mesto, q.m_PSC, q.m_Stat});
            strName = q.m_Priezvisko;
            return true;
        }
        case 3: {
            CSpisyListQuery q;
            if (!ReadOne(doc, q, FormatC(QStringLiteral("Spisy.ID = %ld"), {id})))
                return false;
            // Prefix "A", number 12, an empty postfix and year 2005 give "Spis: A12/2005", then
            // the mark and the subject. strName is left alone here.
            strDescription = FormatC(
                QStringLiteral("Spis: %s%ld%s/%d %s %s"),
                {q.m_Prefix, static_cast<long long>(q.m_Cislo), q.m_Postfix, q.m_Rok, q.m_Znacka, q.m_Vec});
            return true;
        }
        default:
            return false;
        }
    } catch (const CAppError& e) {
        ShowErrorBox(nullptr, e.Description(), __FILE__, __LINE__);
        return false;
    }
}

int CLinkChooser::ChooseLink(long& nID, QString& strDescription)
{
    // Cleared first, so that each early return of 0 leaves both outputs empty.
    nID = 0;
    strDescription.clear();

    CSuvisSheet sheet(QStringLiteral("Výber súvisu"), false, nullptr, 0);
    CSuvisPage* pages[3] = {nullptr, nullptr, nullptr};
    // The order of the rows is fixed, as it yields the result code. The bits are 1, 2 and 4 but
    // the codes 1, 2 and 3: m_nKinds = 5 fills pages 0 and 2, and a choice on the latter returns
    // 3.
    const struct
    {
        long bit;
        unsigned caption;
        int kind;
    } kinds[3] = {{KindPartner, 258, SuvisKindPartner},
                  {KindKontakt, 260, SuvisKindKontakt},
                  {KindSpis, 259, SuvisKindSpis}};
    for (int i = 0; i < 3; ++i) {
        if (!(m_nKinds & kinds[i].bit))
            continue;
        pages[i] = new CSuvisPage(kinds[i].caption);
        pages[i]->m_nKind = kinds[i].kind;
        sheet.AddPage(pages[i]);
    }
    if (sheet.DoModal() != mb::IDOK)
        return 0;

    int result = 0;
    long chosen = 0;
    // If several pages hold a choice, the first one wins.
    for (int i = 0; i < 3 && !result; ++i) {
        if (pages[i] && pages[i]->m_nChosenId != 0) {
            result = i + 1;
            chosen = pages[i]->m_nChosenId;
        }
    }
    if (!result)
        return 0;
    // Works on copies, so a failed read changes neither the outputs nor m_strName. The name starts
    // from the old value because Describe does not set it for a case file.
    QString description;
    QString name = m_strName;
    if (!Describe(m_doc, result, chosen, description, name))
        return 0;
    nID = chosen;
    strDescription = description;
    m_strName = name;
    return result;
}
