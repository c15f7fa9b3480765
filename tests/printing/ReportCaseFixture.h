/*
 * Gives report tests a seeded office database, a registered report engine and a fake shell through
 * which the finished report is read back. Set-up empties the shared subsystem registry, registers
 * printing and then opens the document; tear-down empties the registry again. A test can store a
 * template with `WriteTemplate`, run a report and take its text from `LastReport`, which reads the
 * last file the shell was given. `Leftovers` then shows which placeholders were not replaced in
 * that text.
 */
#pragma once
// Case files of the four agendas with acts, expenses, advance invoices,
// parties and detail rows, and the case report engine registered as the
// program registers it.
#include "cases/ProjektView.h"
#include "core/ReportTemplate.h"
#include "core/SubsystemRegistry.h"
#include "core/ViewKind.h"
#include "printing/PrintingRegistration.h"
#include "tests/support/FakeShell.h"
#include "tests/support/office/OfficeFixture.h"

#include <QFile>
#include <QRegularExpression>

// The placeholders a report still holds.
inline QStringList Leftovers(const QString& text)
{
    QStringList found;
    // Matches a capital letter followed by capitals, digits or underscores between two # signs, so
    // #SUD1# counts and #sud# does not. Matches do not overlap: in #A#B# only #A# is found,
    // because its closing sign is already used up. Repeated placeholders are listed each time.
    static const QRegularExpression placeholder(QStringLiteral("#[A-Z][A-Z0-9_]*#"));
    for (auto it = placeholder.globalMatch(text); it.hasNext();)
        found << it.next().captured();
    return found;
}

class ReportCaseFixture : public COfficeFixture
{
protected:
    // The rows cover the edge cases of sums and dates. Of the diary entries of case 1, one lasts
    // an hour and a half, one runs past midnight, one ends before it starts and one has no end;
    // the fees 100.26 and -100.26 cancel out. The expenses share the amount 100 but vary `DPH` and
    // `Kurz` over set, zero and NULL. The payments 60 and 40 add up to 100 on invoice 1.
    QString DataScript() const override
    {
        // Returns an SQL expression, not a value: SQLite computes the days since 30 December 1899,
        // with the time as a fraction. 2004-03-01 gives 38047, and 10:00 on that day adds about
        // 0.4167. It must therefore go into the script without quotes.
        auto day = [](const char* when) {
            return QStringLiteral("julianday('%1') - julianday('1899-12-30')").arg(QString::fromLatin1(when));
        };
        // Each `arg` call binds only to the literal just before it, so the numbering starts anew
        // in each piece: %1 is 5 March among the expenses but 2 March among the invoices.
        return QStringLiteral(
                   "INSERT INTO Forma (ID, Nazov) VALUES (501, 's.r.o.');"
                   "INSERT INTO Titul (ID, Nazov) VALUES (501, 'Ing.');"
                   "INSERT INTO Partner (ID, Nazov, ID_Forma, Ulica, PSC, Mesto, Stat, Nazov1, ICO, DIC, "
                   "ICDPH) VALUES "
                   "(1, 'Alfa', 501, 'Hlavná 1', '81101', 'Bratislava', 'SR', 'OR BA I', '123', NULL, 'SK1'),"
                   "(2, 'Beta', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);"
                   "INSERT INTO Kontakt (ID, Priezvisko, Meno, ID_Titul, Ulica, PSC, Mesto, Stat) VALUES "
                   "(1, 'Ďurica', 'Eva', 501, 'Nová 2', '94901', 'Nitra', 'SR');"
                   // 1 criminal, 2 civil, 3 commercial, 4 citizens, 5 without an agenda.
                   "INSERT INTO Spisy (ID, Cislo, ID_Druh, Prefix, Postfix, Rok, Vec) VALUES "
                   "(1, 7, 1, 'T', NULL, 2004, 'Krádež'), (2, 8, 2, NULL, '-S', 2004, 'Náhrada'),"
                   "(3, 9, 3, NULL, NULL, 2005, 'Zmluva'), (4, 10, 4, NULL, NULL, 2005, 'Dedičstvo'),"
                   "(5, 11, NULL, NULL, NULL, 2005, 'Bez agendy');"
                   "INSERT INTO Spisy2Klient (ID_Spis, ID_Klient, Typ, Klient, ID_Vztah) VALUES "
                   "(1, 1, 1, -1, NULL), (2, 1, 1, -1, 1), (2, 2, 1, 0, 1), (3, 2, 1, -1, NULL), (3, 1, 2, "
                   "0, 3),"
                   "(4, 1, 2, -1, NULL);"
                   "INSERT INTO Spisy_trestne (ID_Spis, Policia, Sud1, Vazba1) VALUES (1, 'OR PZ', 'Okresný "
                   "súd', ") +
               day("2004-03-01") +
               QStringLiteral(");"
                              "INSERT INTO Spisy_sporova (ID_Spis, Sud4) VALUES (2, 'Krajský súd');"
                              "INSERT INTO Diar (ID, ID_Projekt, Zaciatok, Koniec, Nazov, Podla, Odmena, "
                              "DPH, Rezia) VALUES ") +
               QStringLiteral("(1, 1, %1, %2, 'Porada', 'zmluvy', 100.26, 20, NULL),"
                              "(2, 1, %3, %4, 'Pojednávanie', NULL, -100.26, 20, NULL),"
                              "(3, 1, %5, %6, NULL, NULL, NULL, 20, 150),"
                              "(4, 1, %7, NULL, 'List', NULL, 10, NULL, 0),"
                              "(5, 2, %7, NULL, 'Iný spis', NULL, 99, NULL, NULL);")
                   .arg(day("2004-03-01 10:00"), day("2004-03-01 11:30"), day("2004-03-02 08:00"),
                        day("2004-03-03 10:05"), day("2004-03-03 12:00"), day("2004-03-03 10:30"),
                        day("2004-04-01 09:00")) +
               QStringLiteral("INSERT INTO Vydavky (ID, ID_Projekt, Uhradene, Nazov, Suma, DPH, Kurz) VALUES "
                              "(1, 1, %1, 'Kolok', 100, 20, NULL),"
                              "(2, 1, %2, 'Preklad', 100, -5, 30.5),"
                              "(3, 1, %1, 'Cestovné', 100, NULL, NULL),"
                              "(4, 1, %2, 'Poštovné', 100, 0, 0),"
                              "(5, 1, NULL, 'Parkovné', 100, NULL, 30.5);")
                   .arg(day("2004-03-05"), day("2004-03-02")) +
               QStringLiteral(
                   "INSERT INTO Faktura (ID, ID_Spis, ID_Druh, Prefix, Cislo2, Postfix, Rok, Vystavene, "
                   "Zmluvna_odmena, Kurz, DPH, DPH_Sadzba) VALUES "
                   "(1, 1, 2, 'Z', '7', NULL, 0, %1, 100, 1, 1, 20),"
                   "(2, 1, 2, 'Z', '8', '/', 2004, %2, NULL, NULL, NULL, NULL),"
                   "(3, 1, 1, 'F', '1', NULL, 2004, %1, 500, 1, 1, 20);"
                   "INSERT INTO Faktura_body (ID_Faktura, Druh, Suma, DPH, Rezia) VALUES (1, 1, 50, 20, 10);"
                   "INSERT INTO Faktura_uhrada (ID_Faktura, Ciastka) VALUES (1, 60), (1, 40);")
                   .arg(day("2004-03-02"), day("2004-05-01"));
    }

    void SetUp() override
    {
        COfficeFixture::SetUp();
        // The registry is shared by the process, so whatever an earlier test registered is dropped
        // before printing is added.
        CSubsystemRegistry::Instance().Clear();
        RegisterPrinting(CSubsystemRegistry::Instance());
        OpenDocument();
    }
    void TearDown() override
    {
        CSubsystemRegistry::Instance().Clear();
        COfficeFixture::TearDown();
    }

    // The text of the report opened last.
    QString LastReport() const
    {
        // A marker text is returned in place of an empty string, so a failed comparison shows
        // whether no report was opened or its file could not be read. The check also keeps
        // `last()` from being called on an empty list.
        if (m_shell.files.isEmpty())
            return QStringLiteral("(no report)");
        QFile file(m_shell.files.last());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll())
                                              : QStringLiteral("(unreadable)");
    }

    void WriteTemplate(const QString& name, const QString& text)
    {
        // The name is relative to the Sablony folder of the test office. The text is written as
        // UTF-8, the encoding `LastReport` reads reports in.
        m_office.WriteFile(QStringLiteral("Sablony/") + name, text.toUtf8());
    }

    // The test framework builds a new fixture object for each test, so reports opened by an
    // earlier test are not seen here.
    CFakeShell m_shell;
};
