/*
 * Sets up the filter boxes for clients and turns the chosen values into an SQL condition, where a
 * value of 0 means no restriction.
 */
#include "clients/PartnerBar.h"

#include "codelists/FormaBox.h"
#include "codelists/VztahBox.h"
#include "codelists/ZameranieBox.h"
#include "core/TessaroDoc.h"
#include "platform/sys/Format.h"

CPartnerBar::CPartnerBar(CTessaroDoc& doc, QWidget* parent)
    : CClientFilterBar(doc, doc.m_PartnerBarValues, parent)
{
    setObjectName(QStringLiteral("108"));
    AddAutorBox(QStringLiteral("Autor:"));
    // The last argument is the box's index among the values that Condition reads, so 2 here is
    // v[2].
    AddCodeBox(QStringLiteral("Forma:"), "1048", new CFormaBox, 2);
    AddCodeBox(QStringLiteral("Zameranie:"), "1089", new CZameranieBox, 3);
    AddCodeBox(QStringLiteral("Vzťah:"), "1099", new CVztahBox, 4);
}

// Needs at least five values. With only v[1] = 7 and v[2] = 3 set, the result asks for
// Partner.ID_Autor = 7 and Partner.ID_Forma = 3, joined by AND inside one pair of brackets.
QString CPartnerBar::Condition(std::span<const int> v)
{
    QStringList parts;
    // Usable only in a query that joins Spisy2Klient.
    if (v[0])
        parts << QStringLiteral("(Spisy2Klient.Klient = True And Spisy2Klient.Typ = 1) ");
    if (v[1])
        parts << FormatC(QStringLiteral("Partner.ID_Autor = %ld "), {v[1]});
    if (v[2])
        parts << FormatC(QStringLiteral("Partner.ID_Forma = %ld "), {v[2]});
    // A subquery instead of a join, so a client with several Zameranie rows is not repeated.
    if (v[3])
        parts << FormatC(QStringLiteral("Partner.ID IN (SELECT Zameranie.ID_Partner FROM Zameranie WHERE "
                                        "Zameranie.ID_ZamCis = %ld) "),
                         {v[3]});
    if (v[4])
        parts << FormatC(
            QStringLiteral(
                "Partner.ID IN (SELECT Vztah.ID_Partner FROM Vztah WHERE Vztah.ID_VztahCis = %ld) "),
            {v[4]});
    return parts.isEmpty()
               ? QString()
               : QStringLiteral(" (") + parts.join(QStringLiteral(" AND ")) + QStringLiteral(") ");
}
