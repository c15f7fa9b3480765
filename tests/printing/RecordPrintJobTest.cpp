// The record print job: the stream its writers fill on the worker thread,
// the layout of the records on pages, and the passes of print and preview.
#include "tests/printing/RecordPrintFixture.h"
#include "tests/support/DateCases.h"
#include "tests/support/LookTests.h"

#include <QCoreApplication>
#include <QPageSize>
#include <QPdfWriter>

#include <map>

namespace {

constexpr int kClients = 1;
constexpr int kContacts = 2;

// The order does the nesting: 0x182 opens the contact persons of a client, 0x204 is their surname,
// 0x287 opens the phones of that contact person, and 0x706 is a phone's number. The two fields
// that open a sub-list have no width, as they print no value of their own.
const std::vector<FieldDef> kClientWithContacts = {{0x101, "Názov", 40},
                                                   {0x182, "Kontakty", 0},
                                                   {0x204, "Priezvisko", 30},
                                                   {0x287, "Telefóny", 0},
                                                   {0x706, "Telefón", 30}};

} // namespace

class RecordStream : public RecordPrintFixture
{
};

TEST_F(RecordStream, WritersGiveTheLinesAndRecordEnds)
{
    struct Case
    {
        const char* what;
        int listType;
        std::vector<FieldDef> fields;
        const char* where;
        const char* order;
        // In address mode a record is a single entry, 0:0, holding the whole address block; the
        // chosen fields play no part in it.
        bool address;
        // A field without a value still gives an entry with one blank in it. A client without
        // contact persons gives such an entry for each field of the sub-list, and for the nested
        // phone list itself (2:135).
        QStringList expected;
    };
    // In the first case 'Bystrý' has no phone and gives no phone entry, while 'Malý' gives two. A
    // phone is number, blank and extension, so '0905 111' without an extension ends in a blank. A
    // record that has only sub-list fields and none of its own table is dropped, its end mark
    // included, so that case expects an empty stream.
    const std::vector<Case> cases = {
        {"client with contact persons and their phones; a client without contact persons",
         kClients,
         kClientWithContacts,
         "",
         "Partner.Nazov",
         false,
         {"1:1=Alfa", "2:4=Bystrý", "2:4=Malý", "7:6=02/555 12", "7:6=0905 111 ", "|", "1:1=Beta",
          "2:4= ", "2:135= ", "7:6= ", "|"}},
        {"contact persons with and without employer",
         kContacts,
         {{0x204, "Priezvisko"}, {0x281, "Zamestnávateľ", 0}, {0x101, "Názov"}},
         "",
         "Kontakt.Priezvisko, Kontakt.Meno",
         false,
         {"2:4=Bystrý", "1:1=Alfa", "|", "2:4=Čech", "1:1= ", "|", "2:4=Malý", "1:1=Alfa", "|"}},
        {"only sub-list fields: every record dropped",
         kClients,
         {{0x182, "Kontakty", 0}, {0x204, "Priezvisko"}},
         "",
         "Partner.Nazov",
         false,
         {}},
        {"an empty list", kClients, kClientWithContacts, "Partner.ID = -1", "", false, {}},
        {"a list type without writer", 3, kClientWithContacts, "", "", false, {}},
        {"the author's name and code, a date",
         kClients,
         {{0x101, "Názov"}, {0x107, "Dátum"}, {0x189, "Autor", 0}, {0x902, "Priezvisko"}, {0x903, "Kód"}},
         "Partner.ID = 1",
         "",
         false,
         {"1:1=Alfa", "1:7=05.03.2024", "9:2=Kováč", "9:3=JK", "|"}},
        {"a client's attributes and e-mail addresses",
         kClients,
         {{0x101, "Názov"},
          {0x18B, "Zameranie", 0},
          {0xB01, "Názov"},
          {0xB02, "Anotácia"},
          {0xB03, "Popis"},
          {0x191, "E-mail", 0},
          {0x1104, "Adresa"}},
         "Partner.ID = 1",
         "",
         false,
         {"1:1=Alfa", "11:1=Právo", "11:2=obchodné", "11:3=hlavné", "17:4=alfa@alfa.sk", "|"}},
        {"a contact person's documents, attributes and e-mail addresses",
         kContacts,
         {{0x204, "Priezvisko"},
          {0x284, "Dokumenty", 0},
          {0x402, "Číslo"},
          {0x28E, "Styky", 0},
          {0xE01, "Názov"},
          {0xE03, "Popis"},
          {0x291, "E-mail", 0},
          {0x1104, "Adresa"}},
         "Kontakt.ID = 11",
         "",
         false,
         {"2:4=Malý", "4:2=D-2", "14:1=Osobne", "14:3=obed", "17:4=maly@alfa.sk", "|"}},
        {"a client's documents",
         kClients,
         {{0x101, "Názov"}, {0x184, "Dokumenty", 0}, {0x402, "Číslo"}},
         "Partner.ID = 1",
         "",
         false,
         {"1:1=Alfa", "4:2=D-2", "|"}},
        {"documents with their client and contact person",
         8,
         {{0x402, "Číslo"},
          {0x401, "Názov"},
          {0x403, "Šanón"},
          {0x405, "Dátum"},
          {0x406, "Druh"},
          {0x481, "Klient", 0},
          {0x101, "Názov"},
          {0x482, "Kontakt", 0},
          {0x204, "Priezvisko"}},
         "",
         "Dokument.Cislo",
         false,
         {"4:2=D-1", "4:1=Výpoveď", "4:3= ", "4:5= ", "4:6=0", "1:1= ", "2:4= ", "|", "4:2=D-2",
          "4:1=Zmluva o dielo", "4:3=Zmluvy", "4:5=05.03.2024", "4:6=1", "1:1=Alfa", "2:4=Malý", "|"}},
        {"a contact person's address block with salutation and title",
         kContacts,
         {{0x204, "Priezvisko"}},
         "Kontakt.ID = 11",
         "",
         true,
         {"0:0=Pán\r\nIng. Malý Peter\r\nKrátka 3\r\n  ", "|"}},
        {"address blocks for labels (a NULL legal form leaves a blank)",
         kClients,
         kClientWithContacts,
         "",
         "Partner.Nazov",
         true,
         {"0:0=Alfa s.r.o.\r\nHlavná 1\r\n811 01  Bratislava", "|", "0:0=Beta \r\n\r\n  Žilina", "|"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Replaces the last setting of this list type, so the cases do not see each other's
        // fields.
        SetFields(c.listType, c.fields);
        auto job = StartJob(c.listType, QString::fromUtf8(c.where), QString::fromUtf8(c.order), c.address);
        // Waits until the worker has finished, so the whole stream is compared and not a part of
        // it.
        const QByteArray stream = job->WaitForStream();
        EXPECT_EQ(Entries(stream), c.expected);
        // The author's row also holds the password; it must not get into the stream in any case,
        // least of all in the one that prints the author.
        EXPECT_FALSE(stream.contains("TAJNE"));
        QString text;
        if (c.expected.isEmpty()) {
            // With nothing written, the first read must already report the end instead of waiting
            // for a record.
            EXPECT_EQ(job->ReadNextRecord(text), DB_S_ENDOFROWSET);
        }
    }
}

TEST_F(RecordStream, RecordsReadBackAsTextWithoutTrailingLineBreak)
{
    SetFields(kContacts, {{0x204, "Priezvisko"}, {0x203, "Meno"}});
    auto job = StartJob(kContacts, QString(), QStringLiteral("Kontakt.Priezvisko"));
    QStringList records;
    QString text;
    // Reads while the worker may still be writing. The loop also ends on an error, so the check
    // after it asks once more and wants the plain end of the rowset.
    while (job->ReadNextRecord(text) == S_OK)
        records << text;
    // The values of a record are joined by CR LF in the order of the fields, with no line break
    // after the last.
    EXPECT_EQ(records, QStringList({"Bystrý\r\nIvan", "Čech\r\nEva", "Malý\r\nPeter"}));
    EXPECT_EQ(job->ReadNextRecord(text), DB_S_ENDOFROWSET);
}

TEST_F(RecordStream, SubListFieldsGetTheFirstLineFlag)
{
    SetFields(kClients, kClientWithContacts);
    auto job = StartJob(kClients, QString(), QStringLiteral("Partner.Nazov"));
    // The flags are looked at only after the worker is done.
    job->WaitForStream();
    const CPrintFieldList& f = job->Fields();
    // The indexes follow kClientWithContacts: 0 is the client's name, 2 the first value of the
    // contact persons, 4 the first value of the phones. SetFields stored no new line and no
    // indent, so the flag and the indent of 10 come from the job: without them a sub-list would
    // run on in its parent's line.
    EXPECT_FALSE(f[0]->m_bNewLine);
    EXPECT_TRUE(f[2]->m_bNewLine);
    EXPECT_EQ(f[2]->m_nIndent, 10);
    EXPECT_TRUE(f[4]->m_bNewLine);
}

// ---------------------------------------------------------------------------

class RecordLayout : public RecordPrintFixture
{
protected:
    void SetUp() override
    {
        RecordPrintFixture::SetUp();
        m_page = QImage(2480, 3508, QImage::Format_RGB32); // A4 at 300 dpi
        // 300 dots per inch are 300 / 0.0254 = 11811 dots per metre. Widths in millimetres and
        // font heights are turned into pixels by this, so it has to match the size of the image.
        m_page.setDotsPerMeterX(11811);
        m_page.setDotsPerMeterY(11811);
    }
    // A print base over a job of the list, set up for the page image.
    CRecordPrintJob* Begin(CTestPrint& print, int listType, const QString& where = QString(),
                           bool address = false)
    {
        auto job = StartJob(listType, where, QStringLiteral("Partner.Nazov"), address);
        // Taken before the job is moved into the print base, so that a test can call the job
        // directly; it stays valid as long as print does.
        CRecordPrintJob* p = job.get();
        // The job has to be there before BeginPrinting, which prepares the page for it.
        print.SetJob(std::move(job));
        print.BeginPrinting(m_page, false);
        return p;
    }
    static QStringList Texts(const PrintLineList& cells)
    {
        QStringList out;
        // Captions are the bold cells; the star tells a caption from a value with the same text.
        for (const PrintLine& c : cells)
            out << (c.bold ? QStringLiteral("*") : QString()) + c.text;
        return out;
    }
    QImage m_page;
};

TEST_F(RecordLayout, GroupsGetCaptionsAndAnAllEmptyGroupGoes)
{
    SetFields(kClients, {{0x101, "Názov", 40}, {0x182, "Kontakty", 0}, {0x204, "Priezvisko", 30}});
    CTestPrint print(kClients);
    CRecordPrintJob* job = Begin(print, kClients);
    const int H = print.Context()->m_nLineHeight;

    PrintLineList cells;
    // The line is counted from 1 and is passed in and out: after the call it is the first free
    // line below the record.
    int line = 1;
    ASSERT_EQ(job->LayoutNextRecord(line, 100, cells, kClients), S_OK);
    // Four printed lines: the client on 1, the caption on 2, the two contact persons on 3 and 4.
    // The next free line is therefore 5.
    EXPECT_EQ(Texts(cells), QStringList({"Alfa", "*Priezvisko", "Bystrý", "Malý"}));
    EXPECT_EQ(line, 5);
    // The caption row lies between the client and its contact persons, one line each.
    EXPECT_EQ(cells[1].rc.top(), cells[0].rc.top() + H);
    EXPECT_EQ(cells[2].rc.top(), cells[1].rc.top() + H);
    EXPECT_EQ(cells[3].rc.top(), cells[2].rc.top() + H);

    cells.clear();
    ASSERT_EQ(job->LayoutNextRecord(line, 100, cells, kClients), S_OK);
    // The stream has a blank surname for 'Beta', but a group with nothing but blanks is left out
    // together with its caption, so the record takes one line and the counter goes from 5 to 6.
    EXPECT_EQ(Texts(cells), QStringList({"Beta"}));
    EXPECT_EQ(line, 6);
    cells.clear();
    EXPECT_EQ(job->LayoutNextRecord(line, 100, cells, kClients), DB_S_ENDOFROWSET);
}

// A record of several printed lines splits between two of them, never inside
// one: the first line that does not fit goes with the rest of the record onto
// the next page (a group's caption row with the group's first line of
// values), where the rest starts on the page's first line with its indents
// and columns.
TEST_F(RecordLayout, ARecordLongerThanThePageGoesOnOnTheNext)
{
    SetFields(kClients,
              {{0x101, "Názov", 40}, {0x182, "Kontakty", 0}, {0x204, "Priezvisko", 30}, {0x203, "Meno", 30}});
    // The whole record where it fits: each cell's place, relative to the record's top.
    std::map<QString, QPoint> whole;
    {
        // This print and its job serve only to measure; the cases below each start a new one, so
        // each begins with the first record again.
        CTestPrint print(kClients);
        CRecordPrintJob* job = Begin(print, kClients);
        PrintLineList cells;
        int line = 1;
        ASSERT_EQ(job->LayoutNextRecord(line, 100, cells, kClients), S_OK);
        ASSERT_EQ(Texts(cells),
                  QStringList({"Alfa", "*Priezvisko", "*Meno", "Bystrý", "Ivan", "Malý", "Peter"}));
        // Keyed by the text, which works because the seven texts of this record are all different.
        for (const PrintLine& c : cells)
            whole[c.text] = c.rc.topLeft() - cells[0].rc.topLeft();
    }
    const struct
    {
        int line, lastLine;
        QStringList here, next;
    } cases[] = {
        {1, 5, {"Alfa", "*Priezvisko", "*Meno", "Bystrý", "Ivan", "Malý", "Peter"}, {"Beta"}},
        {1, 4, {"Alfa", "*Priezvisko", "*Meno", "Bystrý", "Ivan"}, {"Malý", "Peter"}},
        {1, 3, {"Alfa"}, {"*Priezvisko", "*Meno", "Bystrý", "Ivan", "Malý", "Peter"}},
        {50, 50, {}, {"Alfa", "*Priezvisko", "*Meno", "Bystrý", "Ivan", "Malý", "Peter"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lastLine);
        CTestPrint print(kClients);
        CRecordPrintJob* job = Begin(print, kClients);
        const int H = print.Context()->m_nLineHeight;
        PrintLineList cells;
        int line = c.line;
        // The result is S_OK even when nothing fitted: the record is not lost, it is kept for the
        // next call.
        ASSERT_EQ(job->LayoutNextRecord(line, c.lastLine, cells, kClients), S_OK);
        EXPECT_EQ(Texts(cells), c.here);
        EXPECT_LE(line, c.lastLine);
        // The counter must have moved by the lines the cells cover. The 1 is added because the
        // bottom of a QRect is its last row of pixels, top + height - 1.
        EXPECT_EQ(line,
                  c.line + (cells.empty() ? 0 : (cells.back().rc.bottom() + 1 - cells[0].rc.top()) / H));

        // The next page: from its first line on.
        cells.clear();
        line = 1;
        ASSERT_EQ(job->LayoutNextRecord(line, 100, cells, kClients), S_OK);
        EXPECT_EQ(Texts(cells), c.next);
        // In the first case the next page begins with 'Beta', which was not measured in whole.
        if (c.next.size() < 2)
            continue;
        EXPECT_EQ(cells[0].rc.top(), H * 1 + print.Context()->m_nTopY);
        // Where the record's top would be if its first part stood above this page. Measured from
        // there, each remaining cell has to be where it is in the undivided record, which covers
        // columns, indents and line distances together.
        const QPoint origin = cells[0].rc.topLeft() - whole[cells[0].text];
        for (const PrintLine& cell : cells)
            EXPECT_EQ(cell.rc.topLeft() - origin, whole[cell.text]) << cell.text.toStdString();
    }
}

// A long text grows its cell by whole lines, and the record's next printed
// line starts below it, not below the shorter cell beside it.
TEST_F(RecordLayout, ALongTextGrowsItsCellByWholeLines)
{
    // Three copies of a long sentence for a cell 30 mm wide, so it takes several lines whatever
    // the exact font.
    Exec(QStringLiteral("UPDATE Partner SET Ine = ? WHERE ID = 1"),
         {QStringLiteral("Dlhá poznámka, ktorá sa do úzkej bunky nezmestí na jeden riadok").repeated(3)});
    SetFields(kClients, {{0x108, "Iné", 30}, {0x101, "Názov", 40}, {0x121, "Mesto", 40}});
    // 289 is 0x121, the town. It gets its new line only now, because SetFields stores 0 for all
    // the fields.
    Exec(QStringLiteral("UPDATE FieldSetting SET NewLine = 1 WHERE ID_Field = 289"));
    CTestPrint print(kClients);
    CRecordPrintJob* job = Begin(print, kClients, QStringLiteral("Partner.ID = 1"));
    const int H = print.Context()->m_nLineHeight;
    PrintLineList cells;
    int line = 1;
    ASSERT_EQ(job->LayoutNextRecord(line, 100, cells, kClients), S_OK);
    // The long text is left out of the comparison; only the two short cells beside and below it
    // are named.
    ASSERT_EQ(Texts(cells).mid(1), QStringList({"Alfa", "Bratislava"}));
    EXPECT_GT(cells[0].rc.height(), H);
    EXPECT_EQ(cells[0].rc.height() % H, 0);
    EXPECT_EQ(cells[1].rc.height(), H);
    // The town starts below the tall first cell. Placed below the name, which is one line high, it
    // would be printed over the long text.
    EXPECT_EQ(cells[2].rc.top(), cells[0].rc.top() + cells[0].rc.height());
    // The start line, the lines of the tall cell, and one more for the town.
    EXPECT_EQ(line, 1 + cells[0].rc.height() / H + 1);
}

TEST_F(RecordLayout, HeaderAndFooterTakeTwoLines)
{
    SetFields(kClients, {{0x101, "Názov", 40}});
    CTestPrint plain(kClients);
    // No job is set for either print: the number of lines on a page comes from the page and the
    // options alone.
    plain.BeginPrinting(m_page, false);
    CTestPrint banded(kClients);
    banded.m_options.header.bOn = true;
    banded.m_options.footer.bOn = true;
    banded.BeginPrinting(m_page, false);
    EXPECT_EQ(plain.Context()->m_nLinesPerPage - banded.Context()->m_nLinesPerPage, 2);
}

TEST_F(RecordLayout, AFieldNotInTheMapEndsThePrintout)
{
    // Address lines carry field 0, which no chosen field is.
    SetFields(kClients, {{0x101, "Názov", 40}});
    CTestPrint print(kClients);
    // The last argument turns address mode on, which gives entries of field 0 for a setting that
    // holds only field 0x101.
    print.SetJob(StartJob(kClients, QString(), QString(), true));
    QPdfWriter pdf(m_tmp.filePath(QStringLiteral("a.pdf")));
    // The pass must come to an end with its one page instead of reading on for a field it can
    // place. The list of pages then has a single entry, record 0.
    EXPECT_EQ(print.PrintPass(pdf, false), 1);
    EXPECT_TRUE(print.Context()->m_bEnd);
    EXPECT_EQ(print.Context()->m_arrPageRecords, std::vector<unsigned>({0u}));
}

TEST(ListPrintTexts, DatePageAndReversedLines)
{
    // The day as the lists write it, whatever the system's language.
    const QString date = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    // The arguments are the switch for the date, the switch for the page number and the number
    // itself; the comma appears only when both parts do.
    EXPECT_EQ(CListPrintBase::DatePageText(true, true, 3), QStringLiteral("Dátum: ") + date + ", Strana: 3");
    EXPECT_EQ(CListPrintBase::DatePageText(false, true, 3), QStringLiteral("Strana: 3"));
    EXPECT_EQ(CListPrintBase::DatePageText(true, false, 3), QStringLiteral("Dátum: ") + date);
    EXPECT_EQ(CListPrintBase::DatePageText(false, false, 3), QString());
    // The lines change places but not their contents, and the CR LF stays between them, with none
    // added at either end.
    EXPECT_EQ(CListPrintBase::ReverseLines("Pán\r\nIng. Malý Peter\r\nHlavná 1"),
              QStringLiteral("Hlavná 1\r\nIng. Malý Peter\r\nPán"));
    EXPECT_EQ(CListPrintBase::ReverseLines("jeden riadok"), QStringLiteral("jeden riadok"));
}

// A cell's lines: a text that fits the cell and the room given after it
// stays on one line, blanks and all; a longer one breaks at blanks within
// the cell's width; a word wider than the cell runs on into the room and
// breaks only where it would pass it (without room, at the cell's edge, as
// labels have it); what is left of a broken word goes on with the words after it.
LOOK_TEST(ListPrintTexts, AWordWiderThanItsCellRunsOnIntoTheRoomAfterIt)
{
    // Only the device's font metrics are needed, so whatever the writer puts out is thrown away.
    QPdfWriter pdf(QStringLiteral("/dev/null"));
    pdf.setResolution(1200);
    const QFont font(QStringLiteral("DejaVu Sans Mono"), 10);
    const double c = QFontMetricsF(font, &pdf).horizontalAdvance(QLatin1Char('0'));
    // Widths are given in characters of a fixed-width font. The cells have half a character to
    // spare, so 6.5 surely holds six characters and surely not seven, however the pixels are
    // rounded.
    const auto chars = [&](double n) { return static_cast<int>(c * n); }; // every character as wide
    // '45595330' has 8 characters. A cell of 6.5 with 2 of room holds it whole; with 1 it breaks
    // after the seventh, at 7.5; without room after the sixth. 'ab cd ef' is as long but has
    // blanks: with 2 of room it does not fit in 7.5, so it breaks to the cell's own 5.5 and not to
    // the room. In the last case 'ka' and 'spoločnosť' would fit on one line, but the line break
    // in the text keeps them apart.
    const struct
    {
        const char* text;
        double cell, room; // characters
        QStringList lines;
    } cases[] = {
        {"45595330", 6.5, 0, {"455953", "30"}},
        {"45595330", 6.5, 2, {"45595330"}},
        {"45595330", 6.5, 1, {"4559533", "0"}},
        {"45595330", 8.5, 0, {"45595330"}},
        {"IČO 45595330", 6.5, 2, {"IČO", "45595330"}},
        {"915 01", 5.5, 1, {"915 01"}},
        {"915 01", 5.5, 0, {"915", "01"}},
        {"ab cd ef", 5.5, 3, {"ab cd ef"}},
        {"ab cd ef", 5.5, 2, {"ab cd", "ef"}},
        {"ab\r\ncd ef", 3.5, 2, {"ab", "cd ef"}},
        {"123456789 a", 6.5, 1, {"1234567", "89 a"}},
        {"123456789 a", 6.5, 0, {"123456", "789 a"}},
        {"Ťažkostrojárska\r\nspoločnosť", 12.5, 1, {"Ťažkostrojárs", "ka", "spoločnosť"}},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(QStringLiteral("%1 in %2 + %3")
                         .arg(QString::fromUtf8(t.text))
                         .arg(t.cell)
                         .arg(t.room)
                         .toStdString());
        EXPECT_EQ(CellTextLines(QString::fromUtf8(t.text), font, &pdf, chars(t.cell), chars(t.room)),
                  t.lines);
        if (t.room == 0) {
            // Without the last argument the room must be 0, which callers that leave it out depend
            // on.
            EXPECT_EQ(CellTextLines(QString::fromUtf8(t.text), font, &pdf, chars(t.cell)), t.lines);
        }
    }
}

// ---------------------------------------------------------------------------

class RecordPasses : public RecordPrintFixture
{
protected:
    // Runs one pass into a PDF file of its own and returns the text read back from it; the number
    // of pages goes to pages if the caller wants it.
    QString Pass(CTestPrint& print, const QString& name, bool preview, int* pages = nullptr)
    {
        const QString file = m_tmp.filePath(name);
        {
            // The writer lives in a block of its own, so it is destroyed and the file complete
            // before pdftotext opens it.
            QPdfWriter pdf(file);
            pdf.setPageSize(QPageSize(QPageSize::A4));
            pdf.setResolution(300);
            const int n = print.PrintPass(pdf, preview);
            if (pages)
                *pages = n;
        }
        return PdfText(file);
    }
};

LOOK_TEST_F(RecordPasses, EveryPassGivesTheSamePages)
{
    // Makes 'Klient č. 100' to 'Klient č. 249', in addition to 'Alfa' and 'Beta'.
    AddClients(150);
    SetFields(kClients, kClientWithContacts);
    CTestPrint print(kClients);
    print.m_options.font = QFont(QStringLiteral("DejaVu Sans"), 10);
    print.m_options.header = {QStringLiteral("Partneri"), 1, true, false, true};
    print.m_options.footer = {QStringLiteral("Päta"), 0, true, false, true};
    // One job serves all three passes, so each pass has to go back to the first record of the
    // stream; going on where the last one stopped would give an empty document.
    print.SetJob(StartJob(kClients, QString(), QStringLiteral("Partner.Nazov")));

    int pages1 = 0, pages2 = 0, pages3 = 0;
    const QString first = Pass(print, "p1.pdf", true, &pages1);
    const QString second = Pass(print, "p2.pdf", true, &pages2);
    const QString printed = Pass(print, "p3.pdf", false, &pages3);
    // At least three pages, so that there are page breaks for the passes to agree on.
    EXPECT_GT(pages1, 2);
    EXPECT_EQ(pages2, pages1);
    EXPECT_EQ(pages3, pages1);
    EXPECT_EQ(second, first);
    EXPECT_EQ(printed, first);
    EXPECT_TRUE(first.contains(QStringLiteral("Klient č. 249")));
    EXPECT_TRUE(first.contains(QStringLiteral("Šťastný")));
    // The last page carries the total as its number, so a pass that repeats or skips a page number
    // fails here.
    EXPECT_TRUE(first.contains(QStringLiteral("Strana: %1").arg(pages1)));
    // Every client and contact person once: none lost or repeated at a page break.
    EXPECT_EQ(first.count(QStringLiteral("Klient č. ")), 150);
    EXPECT_EQ(first.count(QStringLiteral("Šťastný")), 150);
}

LOOK_TEST_F(RecordPasses, AWorkerErrorIsShownOnceAfterThePass)
{
    SetFields(kClients, kClientWithContacts);
    CScriptedMessages boxes;
    CTestPrint print(kClients);
    // A condition on a column that does not exist makes the worker's query fail after the job was
    // started.
    print.SetJob(StartJob(kClients, QStringLiteral("NoSuchColumn = 1")));
    Pass(print, "e.pdf", true);
    // The pass itself must not open a box, since it runs in the middle of painting; the message
    // waits for the event loop.
    EXPECT_TRUE(boxes.Shown().empty());
    // Scripted only now, just before the events are processed that bring the box up.
    boxes.Expect(QStringLiteral("NoSuchColumn"));
    QCoreApplication::processEvents();
    // A second pass over the same failed job; the count below shows that it did not bring the
    // message again.
    Pass(print, "e2.pdf", true);
    QCoreApplication::processEvents();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    // The mask 0xF0 takes the icon out of the box's style and leaves the buttons aside.
    EXPECT_EQ(boxes.Shown()[0].style & 0xF0, mb::ICONERROR);
}

TEST_F(RecordPasses, ClosingWhileTheWorkerFormatsStopsIt)
{
    // So many clients that the worker should still be busy when the first record has been read.
    AddClients(3000);
    SetFields(kClients, kClientWithContacts);
    auto job = StartJob(kClients, QString(), QStringLiteral("Partner.Nazov"));
    QString text;
    // The first record proves that the worker is running; without it the job could be destroyed
    // before the worker had begun.
    ASSERT_EQ(job->ReadNextRecord(text), S_OK);
    job.reset(); // waits for the worker, which stops after its record
    // Getting here is the result: a worker that did not stop would hold up the destructor.
    SUCCEED();
}

// ---------------------------------------------------------------------------

class RecordKinds : public RecordPrintFixture
{
protected:
    // Every field a list offers, each sub-list followed by the values of its table.
    std::vector<FieldDef> Offered(int table)
    {
        // Ordered by number, the fields of the table itself come first and the sub-lists, above
        // 128, after them. That order is needed because the values after a sub-list field belong
        // to that sub-list.
        const QString sql =
            QStringLiteral("SELECT ID_Field FROM Fields WHERE ID_Table = ? ORDER BY ID_Field");
        std::vector<FieldDef> out;
        for (const QString& f : Column(sql, {table})) {
            const int n = f.toInt();
            // A number above 128 names the sub-list's table: 130 in table 1 gives the id 0x182 and
            // is followed by the fields of table 2. Sub-lists inside that sub-list are left out,
            // so the nesting stops at one level.
            out.push_back({table << 8 | n, "F", n > 128 ? 0 : 30});
            if (n > 128)
                for (const QString& s : Column(sql, {n - 128}))
                    if (s.toInt() <= 128)
                        out.push_back({(n - 128) << 8 | s.toInt(), "F"});
        }
        return out;
    }
    // A value in every column the writers read.
    void FillEveryColumn()
    {
        // The moments are day numbers with a fraction: 45356.375 is 05.03.2024 at 09:00 and
        // 45355.25 the day before at 06:00. Some values are NULL and some empty, because both have
        // to come out as a blank. Phones and e-mail addresses with Subjekt 2 join those with
        // Subjekt 3 in the seeded rows; both belong to contact persons.
        for (const char* sql : {
                 "UPDATE Partner SET Nazov1 = 'Alfa obchod', Interne_cislo = '17', ICO = '123', DIC = '456', "
                 "Okres = 'BA I', Stat = 'SR', www = 'alfa.sk', Ine = 'stály klient' WHERE ID = 1",
                 "INSERT INTO Funkcia (ID, Nazov) VALUES (501, 'konateľ')",
                 "UPDATE Kontakt SET Datum = 45000, ID_Funkcia = 501, Oddelenie = 'právne', Popis = 'tichý', "
                 "www = 'maly.sk', Ine = 'iné', Mesto = 'Nitra', PSC = '949 01', Okres = 'NR', Stat = 'SR', "
                 "ID_Autor = 501 WHERE ID = 11",
                 "UPDATE Dokument SET ID_Autor = 501, Poznamka = 'podpísaná' WHERE ID = 1",
                 "INSERT INTO Kategoria (ID, Nazov) VALUES (501, 'Súd')",
                 "INSERT INTO Diar (ID, ID_UdalostTyp, ID_Partner, ID_Kontakt, ID_Autor, ID_Vybavuje, "
                 "ID_Kategoria, Zaciatok, Koniec, Upozornenie, Vybavene, Popis, Nazov, Miesto) VALUES "
                 "(1, 3, 1, 11, 501, 501, 501, 45356.375, 45356.5, 45355.25, NULL, 'pojednávanie', "
                 "'Súd Alfa', 'Krajský súd')",
                 "INSERT INTO Vztah_ciselnik (ID, Nazov, Anotacia) VALUES (501, 'Dodávateľ', NULL)",
                 "INSERT INTO Vztah (ID_Partner, ID_VztahCis, Popis) VALUES (1, 501, 'tovar')",
                 "INSERT INTO Zvlastnosti_partnera_ciselnik (ID, Nazov, Anotacia) VALUES (501, 'Platí', "
                 "'včas')",
                 "INSERT INTO Zvlastnosti_partnera (ID_Partner, ID_ZvlParCis, Popis) VALUES (1, 501, NULL)",
                 "INSERT INTO Odbornost_ciselnik (ID, Nazov, Anotacia) VALUES (501, 'Dane', 'DPH')",
                 "INSERT INTO Odbornost (ID_Kontakt, ID_OdborCis, Popis) VALUES (11, 501, 'audit')",
                 "INSERT INTO Zvlastnosti_kontaktu_ciselnik (ID, Nazov, Anotacia) VALUES (501, 'Fajčiar', "
                 "'')",
                 "INSERT INTO Zvlastnosti_kontaktu (ID_Kontakt, ID_ZvlKonCis, Popis) VALUES (11, 501, 'áno')",
                 "INSERT INTO Telefon (ID, ID_Typ, ID_Subjekt, Subjekt, Cislo, Klapka) VALUES "
                 "(3, 1, 1, 1, '02/111', '5'), (4, 3, 1, 1, '02/112', NULL), (5, 2, 11, 2, '0911 2', '')",
                 "INSERT INTO Email (ID_Subjekt, Subjekt, email) VALUES (11, 2, 'peter@alfa.sk')",
             })
            Exec(QString::fromUtf8(sql));
    }
};

// Each list with every field it offers: the lines, joined by "; ".
TEST_F(RecordKinds, EveryFieldOfEveryListGivesItsLines)
{
    // Has to run before the jobs start, as they read these rows.
    FillEveryColumn();
    struct Case
    {
        // The list type and its table are different numbers for two of the lists: documents are
        // list 8 on table 4, and the diary is list 10 on table 5.
        int listType;
        int table;
        const char* where;
        const char* expected;
    };
    // The fields of a phone depend on its row: 7:6 has each phone, 7:4 only those of type 2, 7:5
    // only those of type 3, and 7:2 and 7:3 are filled for a client's phones and blank for a
    // contact person's. The e-mail fields work alike: 17:4 has each address, 17:2 and 17:3 only a
    // client's. In the first list 'Bystrý' comes before 'Malý' and has little more than a name, so
    // his lines show the blanks of empty columns.
    const Case cases[] = {
        {1, 1, "Partner.ID = 1",
         "1:1=Alfa; 1:2=s.r.o.; 1:3=Alfa obchod; 1:4=17.; 1:5=123; 1:6=456; 1:7=05.03.2024; "
         "1:8=stály klient; 1:32=Hlavná 1; 1:33=Bratislava; 1:34=811 01; 1:35=BA I; 1:36=SR; "
         "1:37=alfa.sk; 2:1= ; 2:2= ; 2:3=Ivan; 2:4=Bystrý; 2:5= ; 2:6= ; 2:7= ; 2:8= ; 2:9= ; 2:32= ; "
         "2:33= ; 2:34= ; 2:35= ; 2:36= ; 2:37= ; 2:1=Pán; 2:2=Ing.; 2:3=Peter; 2:4=Malý; "
         "2:5=15.03.2023; 2:6=konateľ; 2:7=právne; 2:8=tichý; 2:9=iné; 2:32=Krátka 3; 2:33=Nitra; "
         "2:34=949 01; 2:35=NR; 2:36=SR; 2:37=maly.sk; 4:1=Zmluva o dielo; 4:2=D-2; 4:3=Zmluvy; "
         "4:4=podpísaná; 4:5=05.03.2024; 4:6=1; 5:1=Stretnutie; 5:2=Súd; 5:3=05.03.2024  09:00:00; "
         "5:4=05.03.2024  12:00:00; 5:5= ; 5:6=04.03.2024  06:00:00; 5:7=Súd Alfa; 5:8=Krajský súd; "
         "5:9=pojednávanie; 7:2=02/111 5; 7:3=02/111 5; 7:4= ; 7:5= ; 7:6=02/111 5; 7:2=02/112 ; "
         "7:3=02/112 ; 7:4= ; 7:5=02/112 ; 7:6=02/112 ; 9:1=Ján; 9:2=Kováč; 9:3=JK; 11:1=Právo; "
         "11:2=obchodné; 11:3=hlavné; 12:1=Dodávateľ; 12:2= ; 12:3=tovar; 13:1=Platí; 13:2=včas; "
         "13:3= ; 17:2=alfa@alfa.sk; 17:3=alfa@alfa.sk; 17:4=alfa@alfa.sk; |"},
        {2, 2, "Kontakt.ID = 11",
         "2:1=Pán; 2:2=Ing.; 2:3=Peter; 2:4=Malý; 2:5=15.03.2023; 2:6=konateľ; 2:7=právne; "
         "2:8=tichý; 2:9=iné; 2:32=Krátka 3; 2:33=Nitra; 2:34=949 01; 2:35=NR; 2:36=SR; 2:37=maly.sk; "
         "1:1=Alfa; 1:2=s.r.o.; 1:3=Alfa obchod; 1:4=17.; 1:5=123; 1:6=456; 1:7=05.03.2024; "
         "1:8=stály klient; 1:32=Hlavná 1; 1:33=Bratislava; 1:34=811 01; 1:35=BA I; 1:36=SR; "
         "1:37=alfa.sk; 4:1=Zmluva o dielo; 4:2=D-2; 4:3=Zmluvy; 4:4=podpísaná; 4:5=05.03.2024; 4:6=1; "
         "5:1=Stretnutie; 5:2=Súd; 5:3=05.03.2024  09:00:00; 5:4=05.03.2024  12:00:00; 5:5= ; "
         "5:6=04.03.2024  06:00:00; 5:7=Súd Alfa; 5:8=Krajský súd; 5:9=pojednávanie; 7:2= ; 7:3= ; "
         "7:4= ; 7:5= ; 7:6=02/555 12; 7:2= ; 7:3= ; 7:4=0905 111 ; 7:5= ; 7:6=0905 111 ; 7:2= ; 7:3= ; "
         "7:4=0911 2 ; 7:5= ; 7:6=0911 2 ; 9:1=Ján; 9:2=Kováč; 9:3=JK; 14:1=Osobne; 14:2=raz ročne; "
         "14:3=obed; 15:1=Dane; 15:2=DPH; 15:3=audit; 16:1=Fajčiar; 16:2= ; 16:3=áno; 17:2= ; 17:3= ; "
         "17:4=maly@alfa.sk; 17:2= ; 17:3= ; 17:4=peter@alfa.sk; |"},
        {8, 4, "Dokument.ID = 1",
         "4:1=Zmluva o dielo; 4:2=D-2; 4:3=Zmluvy; 4:4=podpísaná; 4:5=05.03.2024; 4:6=1; 1:1=Alfa; "
         "1:2=s.r.o.; 1:3=Alfa obchod; 1:4=17.; 1:5=123; 1:6=456; 1:7=05.03.2024; 1:8=stály klient; "
         "1:32=Hlavná 1; 1:33=Bratislava; 1:34=811 01; 1:35=BA I; 1:36=SR; 1:37=alfa.sk; 2:1=Pán; "
         "2:2=Ing.; 2:3=Peter; 2:4=Malý; 2:5=15.03.2023; 2:6=konateľ; 2:7=právne; 2:8=tichý; "
         "2:9=iné; 2:32=Krátka 3; 2:33=Nitra; 2:34=949 01; 2:35=NR; 2:36=SR; 2:37=maly.sk; 9:1=Ján; "
         "9:2=Kováč; 9:3=JK; |"},
        {10, 5, "Diar.ID = 1",
         "5:1=Stretnutie; 5:2=Súd; 5:3=05.03.2024  09:00:00; 5:4=05.03.2024  12:00:00; 5:5= ; "
         "5:6=04.03.2024  06:00:00; 5:7=Súd Alfa; 5:8=Krajský súd; 5:9=pojednávanie; 1:1=Alfa; "
         "1:2=s.r.o.; 1:3=Alfa obchod; 1:4=17.; 1:5=123; 1:6=456; 1:7=05.03.2024; 1:8=stály klient; "
         "1:32=Hlavná 1; 1:33=Bratislava; 1:34=811 01; 1:35=BA I; 1:36=SR; 1:37=alfa.sk; 2:1=Pán; "
         "2:2=Ing.; 2:3=Peter; 2:4=Malý; 2:5=15.03.2023; 2:6=konateľ; 2:7=právne; 2:8=tichý; "
         "2:9=iné; 2:32=Krátka 3; 2:33=Nitra; 2:34=949 01; 2:35=NR; 2:36=SR; 2:37=maly.sk; 9:1=Ján; "
         "9:2=Kováč; 9:3=JK; 18:1=Ján; 18:2=Kováč; 18:3=JK; |"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.listType);
        SetFields(c.listType, Offered(c.table));
        auto job = StartJob(c.listType, QString::fromUtf8(c.where));
        // Joined into one text, the order of the lines is compared as well as their contents.
        EXPECT_EQ(Entries(job->WaitForStream()).join(QStringLiteral("; ")), QString::fromUtf8(c.expected));
    }
}

// A client's day and an item's moments pad a short year with blanks; the
// moments keep their seconds; no day is a blank line.
TEST_F(RecordKinds, DatesPadAShortYearWithBlanks)
{
    // Also adds the diary item with ID 1 that the loop changes below.
    FillEveryColumn();
    SetFields(1, Offered(1));
    // The cases give an empty text for no day, while the stream has a single blank in its place.
    const auto blankIfEmpty = [](const char* text) {
        return *text ? QString::fromUtf8(text) : QStringLiteral(" ");
    };
    for (const StoredDateCase& c : StoredDateCases()) {
        SCOPED_TRACE(c.name);
        // The same stored value goes into both columns, so that one job shows how a client's day
        // and an item's moment are written.
        Exec(QStringLiteral("UPDATE Partner SET Datum = ? WHERE ID = 1"), {c.stored});
        Exec(QStringLiteral("UPDATE Diar SET Zaciatok = ? WHERE ID = 1"), {c.stored});
        // A new job for each value, since a job reads the rows when it is started; the fields set
        // above stay valid for all of them.
        auto job = StartJob(1, QStringLiteral("Partner.ID = 1"));
        const QStringList entries = Entries(job->WaitForStream());
        // The list must contain the whole entry exactly, so a missing pad blank or a time after
        // the day fails the check.
        EXPECT_TRUE(entries.contains(QStringLiteral("1:7=") + blankIfEmpty(c.date)));
        EXPECT_TRUE(entries.contains(QStringLiteral("5:3=") + blankIfEmpty(c.blankYearSeconds)))
            << entries.join(QStringLiteral("; ")).toStdString();
    }
}
