/*
 * Offers the client list's filter boxes and turns the stored values into an SQL condition. The
 * boxes and Condition share only the positions in the value array, so both must change together.
 */
#include "codelists/PartnerBar.h"

#include "codelists/FormaBox.h"
#include "codelists/VztahBox.h"
#include "codelists/ZameranieBox.h"
#include "core/TessaroDoc.h"

CPartnerBar::CPartnerBar(CTessaroDoc& doc, QWidget* parent)
    : CClientFilterBar(doc, doc.ListFilter(ViewKind::Partner).barValues, parent)
{
    setObjectName(QStringLiteral("108"));
    AddAutorBox(QStringLiteral("Autor:"));
    AddCodeBox(QStringLiteral("Forma:"), "1048", new CFormaBox, 2);
    AddCodeBox(QStringLiteral("Zameranie:"), "1089", new CZameranieBox, 3);
    AddCodeBox(QStringLiteral("Vzťah:"), "1099", new CVztahBox, 4);
}

QString CPartnerBar::Condition(std::span<const int> v)
{
    // Each number is a value's index: 3 stored at index 2 stands for Partner.ID_Forma = 3. Index 0
    // is a switch and takes no number.
    static const ConditionPart kParts[] = {
        {0, "(Spisy2Klient.Klient = True And Spisy2Klient.Typ = 1) "},
        {1, "Partner.ID_Autor = %ld "},
        {2, "Partner.ID_Forma = %ld "},
        {3, "Partner.ID IN (SELECT Zameranie.ID_Partner FROM Zameranie WHERE Zameranie.ID_ZamCis = %ld) "},
        {4, "Partner.ID IN (SELECT Vztah.ID_Partner FROM Vztah WHERE Vztah.ID_VztahCis = %ld) "},
    };
    return JoinCondition(v, kParts);
}
