// Printed lists as a user sees them in the preview: the client list with its
// contact persons as a sub-list under header and footer, a label sheet, an
// envelope and the planning list. The pages are read back from PDF; with
// VESTORIA_SHOTS set to a folder, each preview is also written there as a
// PNG and each printout as a PDF.
#include "clients/PartnerView.h"
#include "planning/DiarView.h"
#include "printing/PartnerPrintDlg.h"
#include "printing/RecordPrintRoute.h"
#include "tests/printing/PdfPages.h"
#include "tests/printing/RecordPrintFixture.h"
#include "tests/support/DateCases.h"
#include "tests/support/LookTests.h"
#include "tests/support/Shots.h"

#include <QApplication>
#include <QDir>
#include <QPrintPreviewDialog>
#include <QPrinter>

// Each test builds a view on the document from the base fixture, wraps it in a CRecordListPrint
// and fills a CPartnerPrintDlg's fields directly, without showing the dialog. TakeOptions then
// hands these settings to the print object, so it has to come after the last field is set and
// before Look or GetNextRecordText.
class RecordPrintLook : public RecordPrintFixture
{
protected:
    // The base SetUp comes first because the inserts need its database. The pretend printer is set
    // on the CAppPrinter singleton, so it is shared state that outlasts the fixture object until
    // TearDown replaces it.
    void SetUp() override
    {
        RecordPrintFixture::SetUp();
        CAppPrinter::Instance().SetPretendPrinter(0);
        Exec(QString::fromUtf8("INSERT INTO Kategoria (ID, Nazov) VALUES (501, 'Súd')"));
        // Zaciatok counts days, with the time as a fraction: 45356.375 is 5 March 2024, and 0.375
        // of 24 hours makes 09:00. Kluc repeats the whole-day part, 45356. The first row points to
        // category 501, inserted above, while the second keeps 0 in both references.
        Exec(QString::fromUtf8(
            "INSERT INTO Diar (ID, Nazov, Miesto, Zaciatok, ID_Kategoria, ID_Vybavuje, Kluc) VALUES "
            "(1, 'Pojednávanie vo veci Ďurčo', 'Krajský súd Žilina', 45356.375, 501, 501, 45356),"
            "(2, 'Porada s klientom', 'Kancelária', 45357.5, 0, 0, 45357)"));
    }
    void TearDown() override
    {
        CAppPrinter::Instance().SetPretendPrinter(-1);
        RecordPrintFixture::TearDown();
    }

    // The printout's text (PDF read back); the preview's picture when asked for.
    QString Look(CRecordListPrint& print, const QString& name)
    {
        const QString folder = ShotsFolder();
        // NoPrintedWordPassesTheRightMargin builds this same path to open the PDF again, so the
        // two expressions must stay alike. A name used twice would overwrite the earlier output.
        const QString pdf = folder.isEmpty() ? m_tmp.filePath(name + ".pdf") : folder + "/" + name + ".pdf";
        if (!folder.isEmpty()) {
            QPrinter printer(QPrinter::HighResolution);
            CAppPrinter::Instance().SetUpPrinter(printer);
            QPrintPreviewDialog preview(&printer);
            // The preview draws nothing by itself: it emits paintRequested when it needs its
            // pages, so the connection must exist before show(). Capturing print by reference is
            // fine because the dialog ends with this block, before print does.
            QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                             [&print](QPrinter* p) { print.PrintPass(*p, true); });
            preview.resize(900, 1000);
            preview.show();
            // Pending show, layout and paint events have to run before grab(), or the picture
            // could miss the rendered pages.
            QApplication::processEvents();
            preview.grab().save(folder + "/" + name + ".png");
        }
        // The PDF gets a printer of its own, apart from the preview's. With a folder set, the same
        // print object therefore goes through a preview pass first and must still print completely
        // afterwards.
        QPrinter printer(QPrinter::HighResolution);
        CAppPrinter::Instance().SetUpPrinter(printer, pdf);
        print.PrintTo(printer);
        // The file is read while printer is still alive, so PrintTo must have finished the PDF by
        // the time it returns.
        return PdfText(pdf);
    }
};

LOOK_TEST_F(RecordPrintLook, ClientListWithContactPersons)
{
    // Enough clients to run past one page; the check for "Strana: 2" below depends on that.
    AddClients(60);
    SetFields(1, {{0x101, "Názov", 60},
                  {0x121, "Mesto", 40},
                  {0x182, "Kontaktné osoby", 0},
                  {0x204, "Priezvisko", 40},
                  {0x203, "Meno", 30},
                  {0x287, "Telefóny", 0},
                  {0x706, "Telefón", 40}});
    m_doc->m_nViewKind = 1;
    CPartnerView view(*m_doc);
    view.OnInitialUpdate();
    CRecordListPrint print(view, *RecordPrintKindOf(1));
    CPartnerPrintDlg dlg(*m_doc, false, 0);
    dlg.m_logFont = QFont(QStringLiteral("DejaVu Sans"), 10);
    dlg.m_dlgHeader.m_bHeader = 1;
    dlg.m_dlgHeader.m_bHeaderDate = 1;
    dlg.m_dlgHeader.m_bHeaderPage = 1;
    dlg.m_dlgHeader.m_bFooter = 1;
    dlg.m_dlgHeader.m_bFooterPage = 1;
    dlg.m_dlgHeader.m_strFooter = QStringLiteral("Advokátska kancelária Žltý & spol.");
    print.TakeOptions(dlg);
    const QString text = Look(print, "record-print-clients");
    EXPECT_TRUE(text.contains(QStringLiteral("Partneri"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Strana: 2")));
    EXPECT_TRUE(text.contains(QStringLiteral("Šťastný")));
    EXPECT_TRUE(text.contains(QStringLiteral("Advokátska kancelária Žltý & spol.")));
    EXPECT_TRUE(text.contains(QStringLiteral("Bratislava")));
}

LOOK_TEST_F(RecordPrintLook, LabelsAndEnvelope)
{
    SetFields(1, {{0x101, "Názov", 60}});
    m_doc->m_nViewKind = 1;
    CPartnerView view(*m_doc);
    view.OnInitialUpdate();
    // View and columns are shared, but the print object and dialog are new for each medium, so no
    // option carries over from the one before.
    for (int medium : {0, 1, 2}) { // labels, envelope, turned envelope
        const bool envelope = medium > 0;
        CRecordListPrint print(view, *RecordPrintKindOf(1));
        CPartnerPrintDlg dlg(*m_doc, false, 0);
        dlg.m_logFont = QFont(QStringLiteral("DejaVu Sans"), 10);
        dlg.m_bUseMedia = 1;
        dlg.m_bEnvelope = envelope;
        // Pitch counts from one label's edge to the next, so 66 less the width of 64 leaves a gap
        // of 2. The third column ends at 7 + 2 * 66 + 64 = 203 and the eighth row at 15 + 7 * 34 +
        // 33 = 286.
        CLabelSheet& s = dlg.m_tblLabel.m_Sheet;
        s.nCountHorz = 3;
        s.nCountVert = 8;
        s.nLeftOffset = 7;
        s.nTopOffset = 15;
        s.nPitchHorz = 66;
        s.nPitchVert = 34;
        s.nWidth = 64;
        s.nHeight = 33;
        s.nInnerLeft = 3;
        s.nInnerTop = 3;
        CEnvelopeSheet& e = dlg.m_envelope;
        e.nWidth = 200;
        e.nHeight = 100;
        e.nLeftOffset = 5;
        e.nTopOffset = 5;
        e.nAddressLeft = 120;
        e.nAddressTop = 60;
        e.nRetAddressLeft = 10;
        e.nRetAddressTop = 10;
        e.nReturnAddress = -1;
        e.nRotation = medium == 2 ? -1 : 0;
        e.strAddress = QStringLiteral("Advokátska kancelária\r\nŠtúrova 5\r\n010 01  Žilina");
        e.strFontName = QStringLiteral("DejaVu Sans");
        e.nFontSize = 90;
        print.TakeOptions(dlg);
        const char* names[] = {"record-print-labels", "record-print-envelope",
                               "record-print-envelope-turned"};
        const QString text = Look(print, QString::fromLatin1(names[medium]));
        // This postcode is not in the return address set above, so it has to come from a client
        // record. "Žilina" occurs in the return address too.
        EXPECT_TRUE(text.contains(QStringLiteral("811 01"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Žilina")));
        if (medium == 1) {
            EXPECT_TRUE(text.contains(QStringLiteral("Štúrova 5")));
        }
    }
}

LOOK_TEST_F(RecordPrintLook, PlanningList)
{
    SetFields(10, {{0x503, "Začiatok", 35},
                   {0x507, "Názov", 55},
                   {0x508, "Miesto", 40},
                   {0x592, "Vybavuje", 0},
                   {0x1202, "Vybavuje", 25}});
    m_doc->m_nViewKind = 10;
    CDiarView view(*m_doc);
    view.OnInitialUpdate();
    CRecordListPrint print(view, *RecordPrintKindOf(10));
    CPartnerPrintDlg dlg(*m_doc, false, 0);
    dlg.m_logFont = QFont(QStringLiteral("DejaVu Sans"), 10);
    dlg.m_dlgHeader.m_bHeader = 1;
    dlg.m_dlgHeader.m_bHeaderDate = 1;
    dlg.m_dlgHeader.m_bHeaderPage = 1;
    print.TakeOptions(dlg);
    const QString text = Look(print, "record-print-planning");
    EXPECT_TRUE(text.contains(QStringLiteral("Úkon/Plánovanie"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Pojednávanie vo veci Ďurčo")));
    EXPECT_TRUE(text.contains(QStringLiteral("05.03.2024")));
    // The surname is in none of the Diar texts inserted in SetUp; it has to be reached through the
    // ID_Vybavuje reference.
    EXPECT_TRUE(text.contains(QStringLiteral("Kováč")));

    // A record's text for labels: the default options, one line each.
    QString record;
    // The category appears here though it is not among the columns set above, so this text follows
    // the options and not the column list. The index counts from 0: the two rows are 0 and 1, and
    // 2 gives the end-of-rowset code.
    ASSERT_EQ(print.GetNextRecordText(0, record), S_OK);
    EXPECT_EQ(record, QStringLiteral(
                          "05.03.2024 09:00\r\nPojednávanie vo veci Ďurčo\r\nSúd\r\nKrajský súd Žilina\r\n"));
    EXPECT_EQ(print.GetNextRecordText(2, record), DB_S_ENDOFROWSET);
}

// The planning list with the shipped layout's columns and the contact's
// surname after them, at 10 to 14 pt, and with a category column wide
// enough to reach past the right margin: a column that would pass the
// margin ends there, its values wrapping inside it; one that cannot start
// before the margin is left out. No word passes the right margin.
LOOK_TEST_F(RecordPrintLook, NoPrintedWordPassesTheRightMargin)
{
    Exec(QString::fromUtf8("INSERT INTO Kategoria (ID, Nazov) VALUES (502, 'Rokovanie mimo kancelárie')"));
    Exec(QString::fromUtf8(
        "INSERT INTO Diar (ID, Nazov, Miesto, Zaciatok, ID_Kategoria, ID_Kontakt, Kluc) VALUES "
        "(3, 'Obhliadka nehnuteľnosti', 'Nové Mesto nad Váhom', 45358.5, 502, 12, 45358)"));
    // Gives the first record a contact as well, so the surname column has more than the new row's
    // value to print.
    Exec(QStringLiteral("UPDATE Diar SET ID_Kontakt = 11 WHERE ID = 1"));
    m_doc->m_nViewKind = 10;
    CDiarView view(*m_doc);
    view.OnInitialUpdate();
    // The margin is in hundredths of a millimetre, 2540 to the inch, and PDF positions are in
    // points, 72 to the inch. A margin of 2540 would give 72 points.
    const double rightMargin = m_doc->m_rcPrintMargins[2] * 72.0 / 2540; // points
    for (int category : {22, 40}) {
        // By the set widths the category column starts at 35 + 55 + 35 = 125 mm and ends at 147 or
        // 165 mm, which is where the surname column would begin.
        SetFields(10, {{0x503, "Začiatok", 35},
                       {0x507, "Názov", 55},
                       {0x508, "Miesto", 35},
                       {0x502, "Kategória", category},
                       {0x582, "Kontakt", 0},
                       {0x204, "Priezvisko", 40}});
        for (int points : {10, 12, 14}) {
            SCOPED_TRACE(QStringLiteral("Kategória %1 mm, %2 pt").arg(category).arg(points).toStdString());
            CRecordListPrint print(view, *RecordPrintKindOf(10));
            CPartnerPrintDlg dlg(*m_doc, false, 0);
            dlg.m_logFont = QFont(QStringLiteral("DejaVu Sans"), points);
            dlg.m_dlgHeader.m_bHeader = 1;
            dlg.m_dlgHeader.m_bHeaderPage = 1;
            print.TakeOptions(dlg);
            const QString name = QStringLiteral("planning-right-margin-%1-%2").arg(category).arg(points);
            // The returned text is not needed; the call is made for the PDF it leaves behind,
            // which is read again below with the position of each word.
            Look(print, name);
            const QString folder = ShotsFolder();
            const std::vector<PdfWord> words =
                PdfWords(folder.isEmpty() ? m_tmp.filePath(name + ".pdf") : folder + "/" + name + ".pdf");
            // Without any words the loop below would check nothing and the test would pass.
            ASSERT_FALSE(words.empty());
            QString text;
            for (const PdfWord& w : words) {
                text += w.text;
                // Half a point of tolerance absorbs rounding in the positions.
                EXPECT_LE(w.right, w.pageWidth - rightMargin + 0.5)
                    << "\"" << w.text.toStdString() << "\" ends at " << w.right << " of " << w.pageWidth;
            }
            // The values of the columns that start before the margin print whole.
            for (const char* value : {"Pojednávanie", "Ďurčo", "Nové", "Váhom", "Súd"})
                EXPECT_TRUE(text.contains(QString::fromUtf8(value))) << value;
            if (category == 40 && points == 10) {
                // The words were joined without blanks, so the value is found whether it stands on
                // one line or wraps over several.
                EXPECT_TRUE(text.contains(QString::fromUtf8("Rokovaniemimokancelárie")))
                    << text.toStdString();
            }
        }
    }
}

// A label's diary lines: the start with its time, the end, the day done and
// the reminder as days, a short year padded with blanks.
TEST_F(RecordPrintLook, ADiaryLabelPadsAShortYearWithBlanks)
{
    m_doc->m_nViewKind = 10;
    CDiarView view(*m_doc);
    view.OnInitialUpdate();
    CPartnerPrintDlg dlg(*m_doc, false, 0);
    // Four option bits, and four lines expected below. The record's title is filled but not
    // expected, so these options replace the default selection seen in PlanningList.
    dlg.m_nSettingOptions = (1L << 0) | (1L << 9) | (1L << 7) | (1L << 6);
    for (const StoredDateCase& c : StoredDateCases()) {
        SCOPED_TRACE(c.name);
        // There is no WHERE, so both rows get the value and record 0 fits whichever comes first.
        // All four columns hold the same number, so any difference between the printed lines comes
        // from formatting alone.
        Exec(QStringLiteral("UPDATE Diar SET Zaciatok = ?, Koniec = ?, Vybavene = ?, Upozornenie = ?"),
             {c.stored, c.stored, c.stored, c.stored});
        CRecordListPrint print(view, *RecordPrintKindOf(10));
        print.TakeOptions(dlg);
        QString record;
        ASSERT_EQ(print.GetNextRecordText(0, record), S_OK);
        const QString day = QString::fromUtf8(c.date) + QStringLiteral("\r\n");
        EXPECT_EQ(record, QString::fromUtf8(c.blankYearTime) + QStringLiteral("\r\n") + day + day + day);
    }
}
