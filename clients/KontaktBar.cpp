/*
 * Builds the contact list's filter bar and turns its stored values into a WHERE condition. Each
 * box is added with the index of its value, and Condition uses the same indexes, so the two must
 * change together.
 */
#include "clients/KontaktBar.h"

#include "codelists/OdbornostBox.h"
#include "codelists/StykyBox.h"
#include "codelists/ZvlKonBox.h"
#include "core/TessaroDoc.h"

namespace {

// Stored values: client flag, author, contact kind, specialisation, trait.
enum : int
{
    kStyky = 2,
    kOdbornost = 3,
    kZvlKon = 4
};

} // namespace

CKontaktBar::CKontaktBar(CTessaroDoc& doc, QWidget* parent)
    : CClientFilterBar(doc, doc.ListFilter(ViewKind::Kontakt).barValues, parent)
{
    setObjectName(QStringLiteral("110"));
    AddAutorBox(QStringLiteral("Autor :"));
    AddCodeBox(QStringLiteral("Styky :"), "1190", new CStykyBox, kStyky);
    AddCodeBox(QStringLiteral("Odbornosti :"), "1191", new COdbornostBox, kOdbornost);
    AddCodeBox(QStringLiteral("Zvláštnosti :"), "1192", new CZvlKonBox, kZvlKon);
}

QString CKontaktBar::Condition(std::span<const int> v)
{
    // The order here is that of the condition's text, not of the indexes. The subqueries keep a
    // person with several matching entries to one row. The first part names Spisy2Klient directly
    // and needs that table in the list's query.
    static const ConditionPart kParts[] = {
        {0, "(Spisy2Klient.Klient = True And Spisy2Klient.Typ = 2) "},
        {1, "Kontakt.ID_Autor = %ld "},
        {kOdbornost, "Kontakt.ID IN (SELECT Odbornost.ID_Kontakt FROM Odbornost WHERE "
                     "Odbornost.ID_OdborCis = %ld) "},
        {kStyky, "Kontakt.ID IN (SELECT Styky.ID_Kontakt FROM Styky WHERE Styky.ID_StykyCis = %ld) "},
        {kZvlKon, "Kontakt.ID IN (SELECT Zvlastnosti_kontaktu.ID_Kontakt FROM Zvlastnosti_kontaktu WHERE "
                  "Zvlastnosti_kontaktu.ID_ZvlKonCis = %ld) "},
    };
    return JoinCondition(v, kParts);
}
