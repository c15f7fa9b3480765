/*
 * Sets up a small office database and an open document for the tests derived from it, and lets
 * them put invoices and payments straight into the tables without going through a dialog.
 * DataScript supplies the fixed rows, and SetUp then opens the document, turns VAT on and
 * registers the payment pages. Invoice returns the ID that Pay needs for its payments. Counter
 * reads the receipt series back, which is how the tests tell whether a number was issued.
 */
#pragma once
// The office of the payment and receipt tests: two users, two case files,
// two VAT rates, the receipt series at PD17/2026 and the receipt template,
// with the invoice dialog's payment pages registered.
#include "billing/FaktUhradaPage.h"
#include "billing/FakturaDlg.h"
#include "core/SubsystemRegistry.h"
#include "platform/db/Command.h"
#include "platform/sys/OleDate.h"
#include "tests/support/ModalScript.h"
#include "tests/support/office/OfficeFixture.h"

#include <functional>

class CPaymentFixture : public COfficeFixture
{
protected:
    // These two must stay equal to the Spisy IDs inserted by DataScript.
    static constexpr long kSpis = 7;
    static constexpr long kOtherSpis = 8;

    QString DataScript() const override
    {
        // The rates are deleted first so that the two inserted here are the whole list. The series
        // is set by an UPDATE, which changes nothing unless row 1 is already there.
        return QStringLiteral(
            "INSERT INTO Uzivatel (ID, Priezvisko, Meno) VALUES (1, 'Admin', 'Adam'), (2, 'Novák', 'Ján');"
            "INSERT INTO Spisy (ID, Cislo, Rok, ID_Druh) VALUES (7, 1, 2026, 2), (8, 2, 2026, 2);"
            "DELETE FROM DPH;"
            "INSERT INTO DPH (ID, Nazov, Sadzba) VALUES (1, 'Základná', 19), (2, 'Znížená', 10);"
            "UPDATE DokladPokladna SET Prefix = 'PD', Cislo = 17, Postfix = '', Rok = 2026 WHERE ID = 1;");
    }
    void SetUp() override
    {
        // The base set-up and OpenDocument come first, because m_doc is used right after them.
        COfficeFixture::SetUp();
        OpenDocument();
        m_doc->m_bDph = 1;
        RegisterPaymentPages(CSubsystemRegistry::Instance());
    }

    // QVariant has no constructor for long and the call would be ambiguous, so IDs are passed as
    // qlonglong.
    static QVariant Id(long id) { return QVariant::fromValue<qlonglong>(id); }

    // An invoice row of `druh` in case `spis`, numbered prefix, cislo, "", 2026.
    long Invoice(int druh, long spis, const char* prefix, long cislo, double fee = 0, bool dph = false)
    {
        const double day = OleFromDate(QDate(2026, 3, 2));
        // The rate written on the invoice is 20, apart from the 19 and 10 of the DPH table. The
        // flag DPH is stored as -1 for yes, and payment falls due 14 days after issue, on 16 March
        // 2026.
        Exec(QStringLiteral("INSERT INTO Faktura (ID_Druh, ID_Spis, Prefix, Cislo, Cislo2, Postfix, Rok, "
                            "Vystavene, Dan_plnenie, Splatnost, Zmluvna_odmena, Kurz, DPH, DPH_Sadzba, "
                            "Odberatel, Odberatel_ICO, Dodavatel, ID_Vybavuje) "
                            "VALUES (?, ?, ?, ?, ?, '', 2026, ?, ?, ?, ?, 1, ?, 20, 'Ďateľ s.r.o.', '8765', "
                            "'AK Šťastná', 2)"),
             {druh, Id(spis), QString::fromUtf8(prefix), Id(cislo), QString::number(cislo), day, day,
              day + 14, fee, dph ? -1 : 0});
        return Scalar(QStringLiteral("SELECT MAX(ID) FROM Faktura")).toLongLong();
    }
    // An empty voucher and an advance of 0 are stored as NULL. The date is fixed at 5 March 2026
    // with no time of day.
    void Pay(long invoice, int typ, double amount, const QString& doklad = QString(), long zaloha = 0)
    {
        Exec(QStringLiteral("INSERT INTO Faktura_uhrada (ID_Faktura, Typ, Ciastka, Doklad, ID_Zaloha, Datum) "
                            "VALUES (?, ?, ?, ?, ?, ?)"),
             {Id(invoice), typ, amount, doklad.isEmpty() ? QVariant() : QVariant(doklad),
              zaloha != 0 ? Id(zaloha) : QVariant(), OleFromDate(QDate(2026, 3, 5))});
    }
    // The number the next receipt will get: 17 at the start, 18 after one has been issued.
    long Counter()
    {
        return Scalar(QStringLiteral("SELECT Cislo FROM DokladPokladna WHERE ID = 1")).toLongLong();
    }
};
