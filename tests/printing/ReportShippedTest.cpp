// The report templates the program ships: their markers and placeholders,
// lines that join without gluing words, their catalogue rows added once by
// the data file's upgrade, their copy into an office, and each of them filled
// from a generated office.
#include "clients/KontaktView.h"
#include "clients/PartnerView.h"
#include "core/OfficeTemplates.h"
#include "core/RowReferenceChecks.h"
#include "core/SchemaMigration.h"
#include "platform/db/Command.h"
#include "platform/db/DataSource.h"
#include "platform/db/Session.h"
#include "tests/printing/ReportCaseFixture.h"
#include "tests/support/Shots.h"

#include <QDir>
#include <QRegularExpression>
#include <QTextBrowser>

namespace {

// The section markers of the list and case reports; invoices and the planning
// statement cut their templates at markers of their own.
constexpr const char* kBlockMarkers = R"(<!--\[B[1-4]\]-->)";
// A regular expression like the one above, so the square brackets are escaped. Invoices repeat
// this one marker instead of numbering their blocks.
constexpr const char* kInvoiceMarkers = R"(<!--\[BX\]-->)";
// Matches a pair such as <!--//1 {--> and <!--//1 }-->, where the digit names the block and the
// brace tells its start from its end. A complete block therefore counts as two.
constexpr const char* kStatementMarkers = R"(<!--//\d [{}]-->)";

// What one shipped template must contain. The marker count is the number of matches of
// markerPattern in the whole file, not the number of blocks.
struct Shipped
{
    const char* file;
    int markers; // of the list and case reports: 2 list, 8 case report
    QStringList placeholders;
    // An entry that gives no pattern is counted by the list and case markers. Templates cut at
    // other markers must name their pattern, or the count would be made with the wrong one.
    const char* markerPattern = kBlockMarkers;
};

// Turns "CISLO VEC" into "#CISLO#" and "#VEC#". The split keeps empty parts, so names must be
// parted by exactly one space: a double space would add "##" to the list. Where a literal runs
// over several lines, each piece but the last has to end with its space, or two names would merge
// into one.
QStringList Words(const char* list)
{
    QStringList out;
    for (const QString& w : QString::fromLatin1(list).split(QLatin1Char(' ')))
        out << QLatin1Char('#') + w + QLatin1Char('#');
    return out;
}

// Shared by the general case report and the four agenda reports, which add their own head fields
// to it. It must stay above kShipped: objects in one source file are built from top to bottom, and
// kShipped copies this list while it is being built.
const QStringList kCaseCommon =
    Words("CISLO ZNACKA PREVZATE UKONCENE VEC POZNAMKA MENA DATUM1 DATUM2 D_U T_U POLOZKA_U PODLA_U CENA_U "
          "DP_U DPH_U "
          "SPOLU_U SUCET1_U SUCET2_U SUCET3_U D_V POLOZKA_V CENA_V DP_V DPH_V SPOLU_V SUCET1_V SUCET2_V "
          "SUCET3_V D_P "
          "POLOZKA_P SPOLU_P SUCET3_P D_Z POLOZKA_Z ZALOHA ZAPLATENE SUCET1_Z SUCET2_Z");

// Used for three templates that differ in file but take the same fields. Like the list above, it
// has to be built before kShipped.
const QStringList kInvoice =
    Words("CISLO VYSTAVENE PLNENIE SPLATNOST DDA DDA_ICO DDA_DIC DDA_ICDPH DDA_UCET ODBERATEL ODB_ICO ODB_DIC "
          "FORMA KS VEC VYBAVUJE NAZOV_UKONU ODMENA REZIA NAZOV_VYDAVKU VYDAVOK SPOLU DPH SDPH SUMA ZALOHA "
          "PREPOCET KURZ");

// One entry for each file in the template resource folder. A template added to the resources needs
// its entry here, since the first test compares the number of files with the size of this table.
// The names must match the files exactly, as they are also used to read the resource and to look
// for the copy in an office.
const Shipped kShipped[] = {
    {"ZoznamKlientov.htm", 2,
     Words("NAZOV FORMA INTERNE_C NAZOV_1 ICO DIC ULICA PSC MESTO KONTAKT_MENO KONTAKT_PRIEZVISKO "
           "KONTAKT_TITUL "
           "TELEFON MOBIL FAX USTREDNA MAIL")},
    {"ZoznamKontaktov.htm", 2,
     Words("PRIEZVISKO MENO TITUL OSLOVENIE ULICA MESTO PSC PARTNER FORMA PARTNER_ULICA PARTNER_MESTO "
           "PARTNER_PSC "
           "TELEFON_1_CISLO TELEFON_2_CISLO MOBIL_1_CISLO MOBIL_2_CISLO FAX_1_CISLO FAX_2_CISLO "
           "USTREDNA_1_CISLO "
           "USTREDNA_2_CISLO MAIL")},
    {"ZoznamSpisov.htm", 2, Words("CISLO DRUH PREVZATE UKONCENE VEC ZNACKA KLIENT")},
    {"Spis.htm", 8, kCaseCommon},
    {"SpisTrestny.htm", 8,
     kCaseCommon +
         Words("KLIENT POLICIA PROKURATURA SUD1 SUD2 SUD3 VAZBA_TEXT CK1 CK2 CK3 CK4 E VAZBA ROZH1 ROZH2 "
               "ROZH3 PPLAT1 PPLAT2 PPLAT3 VYK1 VYK2 VYK3")},
    {"SpisSporovy.htm", 8,
     kCaseCommon +
         Words("SUD1 SUD2 SUD3 SUD4 SUD5 CK1 CK2 CK3 CK4 E ROZH1 ROZH2 ROZH3 ROZH4 ROZH5 PPLAT1 PPLAT2 "
               "PPLAT3 PPLAT4 PPLAT5 VYK1 VYK2 VYK3 VYK4 VYK5 NAVRHOVATEL ODPORCA")},
    {"SpisNesporObch.htm", 8, kCaseCommon + Words("KLIENT ZAKLADATEL ZASTUPCA")},
    {"SpisNesporObcan.htm", 8, kCaseCommon + Words("KLIENT UCASTNIK")},
    {"Faktura.htm", 22, kInvoice, kInvoiceMarkers},
    {"ZalohovaFaktura.htm", 22, kInvoice, kInvoiceMarkers},
    {"Trovy.htm", 22, kInvoice, kInvoiceMarkers},
    {"ZoznamUkonov.htm", 2,
     Words("TYP KATEGORIA ZACIATOK KONIEC HODINY VYBAVENE UPOZORNIT VYBAVUJE AUTOR NAZOV PARTNER KONTAKT SPIS "
           "MIESTO")},
    {"VyuctovanieUkonov.htm", 10, Words("SPIS KLIENT VEC MENA DATUM1 DATUM2 D T UKON POPIS PODLA ODMENA SPOLU"),
     kStatementMarkers},
    {"ZoznamFaktur.htm", 2,
     Words("CISLO OBDOBIE K_UHRADE VYSTAVENE SPLATNOST DRUH SPIS UHRADENE ODBERATEL DATUM1 DATUM2 K_UHRADE_S "
           "UHRADENE_S SALDO")},
    {"ZoznamVydavkov.htm", 2,
     Words("NAZOV MENA DRUH POZNAMKA PARTNER PARTNER_FORMA KONTAKT_PRIEZVISKO KONTAKT_MENO KONTAKT_TITUL SPIS "
           "ZAPISANE UHRADENE SUMA DPH KURZ CELKOM CELKOM_SK")},
    {"Obalky.htm", 2, Words("ADRESA"), kStatementMarkers},
    {"Stitky.htm", 2, Words("ADRESA"), kStatementMarkers},
    {"PodaciHarok.htm", 6, Words("NAZOV ULICA PSC MESTO"), kStatementMarkers},
    {"ZoznamKomunikacie.htm", 2,
     Words("CISLO NAZOV DATUM DRUH DORUC_SPOSOB DORUCENE POSTOVNE PARTNER PARTNER_FORMA PARTNER_MESTO "
           "KONTAKT_PRIEZVISKO KONTAKT_MENO KONTAKT_TITUL SPIS")},
    {"ZoznamDokumentov.htm", 2,
     Words("CISLO NAZOV SANON PARTNER FORMA KONTAKT_PRIEZVISKO KONTAKT_MENO KONTAKT_TITUL SPIS DATUM DRUH")},
    {"PrijmovyDoklad.htm", 2,
     Words("KANCELARIA KANCELARIA_ICO KANCELARIA_DIC KANCELARIA_ICDPH CISLO DATUM PRIJATE PRIJATE_ICO "
           "PRIJATE_DIC PRIJATE_ICDPH SUMA SDPH DPH SUMA_S_DPH SLOVOM UCEL VYHOTOVIL")},
};

// Reads a template out of the program's resources as UTF-8. A file that can't be opened gives an
// empty string, which the caller's check for empty text reports.
QString Resource(const char* file)
{
    QFile f(QStringLiteral(":/office/Sablony/") + QString::fromLatin1(file));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Checks the raw templates without filling them. The reader drops line ends when it loads a
// template, so the rule on how lines end belongs to the files themselves: a line that broke off
// inside a sentence would be joined to the next with no space between the words.
TEST(ReportShipped, TemplatesHoldTheirMarkersAndPlaceholdersAndJoinCleanly)
{
    // Catches a template that was added or removed without its table entry, which the loop below,
    // going by the table, could not notice.
    EXPECT_EQ(QDir(QStringLiteral(":/office/Sablony")).entryList(QDir::Files).size(), std::size(kShipped));
    for (const Shipped& s : kShipped) {
        SCOPED_TRACE(s.file);
        const QString text = Resource(s.file);
        // An unreadable template ends the test here; the checks below would otherwise fail once
        // per placeholder and bury the cause.
        ASSERT_FALSE(text.isEmpty());
        EXPECT_TRUE(text.contains(QStringLiteral("charset=utf-8")));
        EXPECT_EQ(text.count(QRegularExpression(QString::fromLatin1(s.markerPattern))), s.markers);
        for (const QString& p : s.placeholders)
            EXPECT_TRUE(text.contains(p)) << p.toStdString();
        // A line ends at a tag or a style rule: joining the lines glues no two words.
        for (const QString& line : text.split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts))
            EXPECT_TRUE(line.endsWith(QLatin1Char('>')) || line.endsWith(QLatin1Char('}')))
                << line.toStdString();
    }
}

// The catalogue rows of the shipped templates: (Druh, Register, Subor).
QStringList CatalogueRows(CSession& session)
{
    CCommand cmd(session);
    // The fixed order makes the result independent of the order in which the rows were inserted,
    // so a new data file and an upgraded one can be compared with the same list. Register 10
    // follows 9 in the expected rows, so the sort goes by number.
    cmd.Prepare(QStringLiteral("SELECT Druh, Register, Subor FROM Zostavy ORDER BY Register, Druh, Subor"),
                CCommand::kNative | CCommand::kReadOnly);
    QStringList rows;
    // Each row becomes one string such as "1 3 Spis.htm", meaning Druh 1, Register 3 and the file.
    // The row's Nazov is not read, so a different title makes no difference to the comparison.
    while (cmd.Step())
        rows << QStringLiteral("%1 %2 %3")
                    .arg(cmd.Value(0).toString(), cmd.Value(1).toString(), cmd.Value(2).toString());
    return rows;
}

// Runs the catalogue through both ways of getting it: a schema created from nothing, and an old
// data file brought up to date. Comparing whole lists catches a missing row as well as a doubled
// one.
TEST(ReportShipped, TheCatalogueGetsEachRowOnceOnANewAndAnOldDataFile)
{
    // The same file may stand under several registers: ZoznamSpisov.htm is listed for 3 to 7 and
    // ZoznamFaktur.htm for 12 to 15. A row is told apart by all three parts, not by the file
    // alone.
    const QStringList expected = {
        "0 1 ZoznamKlientov.htm", "0 2 ZoznamKontaktov.htm", "0 3 ZoznamSpisov.htm",
        "1 3 Spis.htm",           "0 4 ZoznamSpisov.htm",    "1 4 SpisTrestny.htm",
        "0 5 ZoznamSpisov.htm",   "1 5 SpisSporovy.htm",     "0 6 ZoznamSpisov.htm",
        "1 6 SpisNesporObch.htm", "0 7 ZoznamSpisov.htm",    "1 7 SpisNesporObcan.htm",
        "0 8 ZoznamDokumentov.htm",  "0 9 VyuctovanieUkonov.htm", "0 9 ZoznamUkonov.htm",  "0 10 Obalky.htm",
        "0 10 PodaciHarok.htm",      "0 10 Stitky.htm",       "0 10 ZoznamKomunikacie.htm",
        "0 11 ZoznamVydavkov.htm",   "0 12 ZoznamFaktur.htm", "0 13 ZoznamFaktur.htm",
        "0 14 ZoznamFaktur.htm",     "0 15 ZoznamFaktur.htm",
    };
    // The office, the source and the session are declared in this order so that they are destroyed
    // in reverse, the session before the source it was opened on and both before the office that
    // holds the file.
    COffice office;
    CDataSource source;
    source.Create(office.File(QStringLiteral("Vestoria.db")));
    CSession session;
    session.Open(source);
    CSchemaMigration::CreateSchema(session);
    EXPECT_EQ(CatalogueRows(session), expected);

    // An office from before the steps (without their column nor the checks of links), which
    // had registered the client list itself.
    RemoveRowReferenceChecks(session);
    // Rebuilds the old state by hand. The catalogue is emptied but for one row that has the client
    // list's file under a title of the office's own, the version number is set back so that the
    // later steps run again, and the column is dropped.
    session.ExecuteScript(QStringLiteral("DELETE FROM Zostavy; INSERT INTO Zostavy (Druh, Nazov, Register, "
                                         "Subor) VALUES (0, 'Moji klienti', 1, "
                                         "'ZoznamKlientov.htm'); UPDATE SchemaVersion SET Version = 2;"
                                         "ALTER TABLE Faktura_uhrada DROP COLUMN ID_Zaloha"));
    // Migrating twice shows that the upgrade can be repeated: the second run finds the data file
    // up to date and must not add the rows again.
    CSchemaMigration::Migrate(session);
    CSchemaMigration::Migrate(session);
    // The office's own client list row must take the place of the shipped one. If the upgrade went
    // by title, "0 1 ZoznamKlientov.htm" would be here twice.
    EXPECT_EQ(CatalogueRows(session), expected);
}

// Adds nothing to the case fixture; it gives the test below a suite name that belongs with the
// other tests of shipped templates.
class ReportShippedOffice : public ReportCaseFixture
{
};

// Opening the document is what copies the templates, so the test closes it, prepares the folder
// and opens it again. Files that are missing get added, and one that already exists keeps its
// content.
TEST_F(ReportShippedOffice, AnOpenedOfficeGetsTheTemplatesItLacksAndKeepsItsOwn)
{
    // Closed before the folder is touched, so that the opening below is a real one and meets the
    // folder as prepared here.
    m_doc.reset();
    QDir(m_office.File(QStringLiteral("Sablony"))).removeRecursively();
    // The folder now holds a single file, under the name of a shipped template but with other
    // content. An upgrade that overwrote files would show in the last check.
    m_office.WriteFile(QStringLiteral("Sablony/Spis.htm"), "vlastný");
    OpenDocument();
    const QStringList files = QDir(m_office.File(QStringLiteral("Sablony"))).entryList(QDir::Files);
    for (const Shipped& s : kShipped)
        EXPECT_TRUE(files.contains(QString::fromLatin1(s.file))) << s.file;
    QFile own(m_office.File(QStringLiteral("Sablony/Spis.htm")));
    ASSERT_TRUE(own.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(own.readAll()), QStringLiteral("vlastný"));
}

// A generated office: the shipped templates filled from its rows.
class ReportShippedDemo : public COfficeFixture
{
protected:
    // The generator must run before the document is opened, so that the document opens on the
    // generated rows. The fixed seed, client count and date are there to give the same office in
    // each run. If generating fails, the assertion ends SetUp and the test body is not run.
    void SetUp() override
    {
        COfficeFixture::SetUp();
        ASSERT_TRUE(RunDemoData({QStringLiteral("--seed"), QStringLiteral("7"), QStringLiteral("--clients"),
                                 QStringLiteral("30"), QStringLiteral("--date"), QStringLiteral("2025-06-16"),
                                 m_office.Path()}));
        // Emptied first, so that nothing registered by an earlier test is still there to answer,
        // then only printing is registered.
        CSubsystemRegistry::Instance().Clear();
        RegisterPrinting(CSubsystemRegistry::Instance());
        OpenDocument();
    }
    // Clears the shared registry before the base fixture goes, so that later tests don't find this
    // test's registrations.
    void TearDown() override
    {
        CSubsystemRegistry::Instance().Clear();
        COfficeFixture::TearDown();
    }

    // Reads the file most recently handed to the shell. With no file yet the name is empty,
    // opening fails and the result is an empty string.
    QString LastReport() const
    {
        QFile file(m_shell.files.isEmpty() ? QString() : m_shell.files.last());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // Renders the report as a word processor would show its HTML, when pictures are asked for.
    static void Shoot(const QString& html, const QString& name)
    {
        // An empty folder name means that no pictures were asked for, and the report is not
        // rendered at all.
        const QString folder = ShotsFolder();
        if (folder.isEmpty())
            return;
        QTextBrowser browser;
        browser.setHtml(html);
        // A fixed size keeps pictures of different runs comparable; a report longer than this is
        // cut at the window's lower edge.
        browser.resize(1100, 900);
        browser.show();
        EXPECT_TRUE(browser.grab().save(QDir(folder).filePath(name)));
    }

    // Takes the place of the system's shell and collects the paths of the files to be opened, so a
    // report can be read back and no other program starts.
    CFakeShell m_shell;
};

// Fills the shipped templates with generated data through the views' own commands: first the case
// reports for a selected row, then three list reports. Each result must carry its title and have
// no placeholder left.
TEST_F(ReportShippedDemo, EachShippedReportFillsEveryPlaceholderAndKeepsSlovakLetters)
{
    // The kind is set on the document before the view is created. This view stays in use to the
    // end, for the six case reports and then for the list of cases.
    m_doc->m_nViewKind = ViewKind::Spisy;
    CProjektView caseList(*m_doc, ViewKind::Spisy);
    caseList.OnInitialUpdate();

    // The case reports: of each agenda the case with the most acts.
    const struct
    {
        int agenda;
        const char* file;
        const char* title;
    } cases[] = {
        {1, "SpisTrestny.htm", "Spis - trestná vec"},
        {2, "SpisSporovy.htm", "Spis - sporová vec"},
        {3, "SpisNesporObch.htm", "Spis - nesporová obchodná vec"},
        {4, "SpisNesporObcan.htm", "Spis - nesporová vec občana"},
        {1, "Spis.htm", "Výdavky s DPH"},
        {2, "Spis.htm", "Zálohové faktúry"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // The case with the most acts gives the fullest report. The left join keeps cases without
        // acts in the running with a count of 0, and the ID settles ties, so the choice is the
        // same in each run.
        const QVariant id =
            Scalar(QStringLiteral("SELECT Spisy.ID FROM Spisy LEFT JOIN Diar ON Diar.ID_Projekt = "
                                  "Spisy.ID WHERE Spisy.ID_Druh = ? GROUP BY Spisy.ID "
                                  "ORDER BY COUNT(Diar.ID) DESC, Spisy.ID LIMIT 1"),
                   {c.agenda});
        // A generated office without any case of this agenda ends the test here, before a null ID
        // is turned into 0 and searched for.
        ASSERT_FALSE(id.isNull());
        // The case's row selected in the list of all case files, as the user picks it.
        caseList.SetItemState(-1, 0, LVIS_SELECTED);
        // The list is searched by record ID, because the position of a row depends on the sorting.
        // The order in the condition matters: MoveToItem makes the row current, and only then does
        // CurrentRecordId speak of that row.
        for (int row = 0; row < caseList.GetItemCount(); ++row)
            if (caseList.MoveToItem(row) == row && caseList.CurrentRecordId() == id.toLongLong())
                caseList.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
        const qsizetype before = m_shell.files.size();
        caseList.PrintSelectedReport(QString::fromLatin1(c.file), {}, {});
        // Exactly one new file per call. Without this check, a report that failed to open would
        // leave LastReport returning the one before.
        ASSERT_EQ(m_shell.files.size(), before + 1);
        const QString report = LastReport();
        EXPECT_TRUE(report.contains(QString::fromUtf8(c.title)));
        EXPECT_EQ(Leftovers(report), QStringList());
        // chopped(4) removes ".htm". The agenda is part of the name because Spis.htm is printed
        // twice: it gives Spis-1.png and Spis-2.png, where the bare name would overwrite the first
        // picture.
        Shoot(report, QStringLiteral("%1-%2.png").arg(QString::fromLatin1(c.file).chopped(4)).arg(c.agenda));
    }

    // The list reports through the lists' report commands, each list as it opens.
    m_doc->m_nViewKind = ViewKind::Partner;
    CPartnerView partners(*m_doc);
    partners.OnInitialUpdate();
    partners.PrintReport(QStringLiteral("ZoznamKlientov.htm"), {}, {});
    m_doc->m_nViewKind = ViewKind::Kontakt;
    CKontaktView contacts(*m_doc);
    contacts.OnInitialUpdate();
    contacts.PrintReport(QStringLiteral("ZoznamKontaktov.htm"), {}, {});
    // One row is still selected from the loop above, yet the list report must hold all rows; the
    // count below checks that.
    caseList.PrintReport(QStringLiteral("ZoznamSpisov.htm"), {}, {});
    // Six case reports and three lists make nine files. The check protects the indexing below,
    // which would otherwise run past the end of the list.
    ASSERT_EQ(m_shell.files.size(), std::size(cases) + 3);
    // Must stand in the order in which the lists were printed above, since a report is found by
    // its position alone.
    const struct
    {
        const char* title;
        CListViewEx* view;
    } reports[] = {
        {"Zoznam klientov", &partners}, {"Zoznam kontaktov", &contacts}, {"Zoznam spisov", &caseList}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(reports[i].title);
        // The six case reports come first, so the lists are files 6, 7 and 8.
        QFile file(m_shell.files[qsizetype(std::size(cases)) + i]);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString report = QString::fromUtf8(file.readAll());
        EXPECT_TRUE(report.contains(QString::fromLatin1(reports[i].title)));
        // A data row opens with <tr><td> and nothing else in these templates may, heading rows
        // included, or the count would exceed the number of rows in the view.
        EXPECT_EQ(report.count(QStringLiteral("<tr><td>")), reports[i].view->GetItemCount());
        EXPECT_EQ(Leftovers(report), QStringList());
        Shoot(report, QString::fromLatin1(reports[i].title).replace(QLatin1Char(' '), QLatin1Char('-')) +
                          QStringLiteral(".png"));
    }
}

} // namespace
