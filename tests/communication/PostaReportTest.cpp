// The communication list's reports: the builder the template's type marker
// names, items without an address left out of the address reports, labels n
// across with the last row padded, posting-sheet pages of fifteen rows, the
// owner's address parts only while the stored address is still it, and
// every value escaped.
#include "clients/Adresa.h"
#include "communication/PostaView.h"
#include "core/ReportTemplate.h"
#include "core/SqlHelpers.h"
#include "core/SubsystemRegistry.h"
#include "tests/communication/PostaFixture.h"
#include "tests/support/FakeShell.h"
#include "tests/support/ScriptedMessages.h"

namespace {

// Adds nothing but the inherited constructors, so the tests run the behaviour of CPostaView
// itself.
class CReportView : public CPostaView
{
public:
    using CPostaView::CPostaView;
};

class PostaReport : public PostaFixture
{
protected:
    // The base fixture runs first because the view is built on m_doc, and the view kind is set
    // before the view exists. The query is replaced only after OnInitialUpdate, so the tests' own
    // filter and order are the ones in force when a report is made.
    void SetUp() override
    {
        PostaFixture::SetUp();
        m_doc->m_nViewKind = ViewKind::Posta;
        m_view = std::make_unique<CReportView>(*m_doc);
        m_view->OnInitialUpdate();
        // Only the rows each test adds (ID > 100), in their order.
        m_view->m_query.m_strWhere = QStringLiteral("Posta.ID > 100 ");
        m_view->m_query.m_strOrderBy = QStringLiteral("Posta.ID");
    }
    void TearDown() override
    {
        // The view goes before the document it lists.
        m_view.reset();
        PostaFixture::TearDown();
    }

    // Items 101.. with these addresses (a null QString: NULL), dated one day apart from 45000.
    void AddItems(const QStringList& addresses)
    {
        // Index 0 becomes ID 101, number C1, date 45000; index 1 becomes 102, C2, 45001. A null
        // QString is stored as NULL and "" as an empty text, so both kinds of missing address can
        // be tested.
        for (qsizetype i = 0; i < addresses.size(); ++i)
            Exec(QStringLiteral(
                     "INSERT INTO Posta (ID, Cislo, Nazov, Datum, Adresa) VALUES (?, ?, 'x', ?, ?)"),
                 {qlonglong(101 + i), QStringLiteral("C%1").arg(i + 1), 45000.0 + double(i),
                  addresses[i].isNull() ? QVariant() : QVariant(addresses[i])});
    }
    static QStringList Numbered(int n)
    {
        QStringList out;
        for (int i = 1; i <= n; ++i)
            out << QStringLiteral("A%1").arg(i);
        return out;
    }

    // Writes the template, prints it and returns the text of the file handed to the shell. The
    // shell keeps the files of earlier runs, so the count is taken beforehand; without it a
    // refused report would return the previous run's text.
    QString Run(const QString& file, const QByteArray& text, const COleDate& od = {},
                const COleDate& doo = {})
    {
        m_office.WriteFile(QStringLiteral("Sablony/") + file, text);
        const qsizetype before = m_shell.files.size();
        m_view->PrintReport(file, od, doo);
        if (m_shell.files.size() == before)
            return QStringLiteral("(no report)");
        return m_shell.LastFileText();
    }

    static COleDate Day(int y, int m, int d)
    {
        COleDate date;
        date.SetDate(y, m, d);
        return date;
    }

    CFakeShell m_shell;
    std::unique_ptr<CReportView> m_view;
};

// H and T stand for the text around the block and come out once, while block 1 is repeated for
// each addressed item. The type marker stays in the output; the block's own markers do not.
const QByteArray kEnvelope = "H<!--//[Typ=Obalka]-->\r\n<!--//1 {-->[#ADRESA#]<!--//1 }-->T";
// The number of #ADRESA# tags in the block sets how many labels go across, here three.
const QByteArray kLabels = "<!--//[Typ=Stitky]--><!--//1 {-->(#ADRESA#|#ADRESA#|#ADRESA#)<!--//1 }-->T";
// Block 1 opens a page, block 2 is one row and block 3 closes the page. A page runs from the
// opening marker of block 1 up to the closing marker of block 3, so the other markers reappear in
// the output with every page or row.
const QByteArray kSheet = "H<!--//[Typ=Podaci harok]--><!--//1 {-->P<!--//1 }-->s<!--//2 {-->"
                          "[#NAZOV#|#ULICA#|#PSC#|#MESTO#]<!--//2 }-->e<!--//3 {-->/P<!--//3 }-->T";

TEST_F(PostaReport, EnvelopesSkipItemsWithoutAnAddressAndEscapeTheRest)
{
    // The four items are dated 45000 to 45003. The NULL and the empty address are both skipped,
    // and a line break inside an address becomes <br> after the escaping. With 45000 as the
    // to-date only the first item is left, as the other addressed one is dated 45003.
    AddItems({QStringLiteral("<script>x</script>\r\nNitra"), QString(), QStringLiteral(""),
              QStringLiteral("Beta & spol.")});
    EXPECT_EQ(Run(QStringLiteral("o.htm"), kEnvelope),
              QStringLiteral("H<!--//[Typ=Obalka]-->[&lt;script&gt;x&lt;/script&gt;<br>Nitra][Beta &amp; "
                             "spol.]T"));
    // The window takes whole days: a to-date keeps its day to its last second.
    EXPECT_EQ(Run(QStringLiteral("o.htm"), kEnvelope, {}, COleDate(45000.0)),
              QStringLiteral("H<!--//[Typ=Obalka]-->[&lt;script&gt;x&lt;/script&gt;<br>Nitra]T"));
}

TEST_F(PostaReport, LabelsFillRowsNAcrossAndPadTheLastRow)
{
    QStringList addresses = Numbered(7);
    // Eight items now give seven labels: A3 moves up into the first row, and the third row holds
    // A7 and two empty slots.
    addresses.insert(2, QString()); // no label slot for an item without an address
    AddItems(addresses);
    EXPECT_EQ(Run(QStringLiteral("s.htm"), kLabels),
              QStringLiteral("<!--//[Typ=Stitky]-->(A1|A2|A3)(A4|A5|A6)(A7||)T"));
}

TEST_F(PostaReport, ALabelBlockOfMoreThanTenOrNoAddressGivesItsMessageAndNoReport)
{
    // Both items have an address, so a missing report can only come from the template's block and
    // not from an empty list.
    AddItems(Numbered(2));
    const struct
    {
        const char* what;
        QByteArray block;
        const char* message;
    } cases[] = {
        {"eleven", QByteArray("#ADRESA#").repeated(11), "viac ako 10 štítkov"},
        {"none", "(#NAZOV#)", "nemá značku \"#ADRESA#\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new message script for each case ties the expected text to that case's run.
        CScriptedMessages msgs;
        msgs.Expect(QString::fromUtf8(c.message));
        EXPECT_EQ(
            Run(QStringLiteral("s.htm"), "<!--//[Typ=Stitky]--><!--//1 {-->" + c.block + "<!--//1 }-->"),
            QStringLiteral("(no report)"));
        msgs.VerifyAllUsed();
    }
}

TEST_F(PostaReport, PostingSheetPagesHoldFifteenRowsAndTheLastIsPadded)
{
    const QString pageHead = QStringLiteral("<!--//1 {-->P<!--//1 }-->s");
    const QString pageTail = QStringLiteral("<!--//2 }-->e<!--//3 {-->/P");
    const QString empty = QStringLiteral("<!--//2 {-->[|||]");
    // The addresses here are free text without an owner, so the whole text goes into the first
    // column and the other three stay empty.
    auto line = [](int i) -> QString { return QStringLiteral("<!--//2 {-->[A%1|||]").arg(i); };
    auto page = [&](int from, int to) -> QString {
        QString out = pageHead;
        for (int i = from; i <= to; ++i)
            out += line(i);
        // Pads up to fifteen rows: page(16, 16) has one line and gets fourteen empty ones, page(1,
        // 15) gets none.
        for (int i = to - from + 1; i < 15; ++i)
            out += empty;
        return out + pageTail;
    };
    const QString head = QStringLiteral("H<!--//[Typ=Podaci harok]-->");
    const QString tail = QStringLiteral("<!--//3 }-->T");

    // Exactly fifteen items must fill one page without starting an empty second one.
    AddItems(Numbered(15));
    EXPECT_EQ(Run(QStringLiteral("p.htm"), kSheet), QString(head + page(1, 15) + tail));
    // Item 116 is the sixteenth row and opens the second page. Item 117 has no address and takes
    // no row, so the padding stays at fourteen.
    Exec(QStringLiteral("INSERT INTO Posta (ID, Nazov, Datum, Adresa) VALUES (116, 'x', 45020, 'A16'),"
                        " (117, 'bez adresy', 45021, NULL)"));
    EXPECT_EQ(Run(QStringLiteral("p.htm"), kSheet), QString(head + page(1, 15) + page(16, 16) + tail));
    // With no addressed item: the head and the tail.
    m_view->m_query.m_strWhere = QStringLiteral("Posta.ID = 117");
    EXPECT_EQ(Run(QStringLiteral("p.htm"), kSheet), QString(head + tail));
}

// Item 101 stores the partner's current address and is split into name, street, postcode and town.
// Item 102 has text added to it by hand, no longer matches, and goes whole and escaped into the
// first column. Item 103 does the same check against a contact's private address.
TEST_F(PostaReport, PostingSheetSplitsTheOwnersCurrentAddressOnly)
{
    CAdresa adresa(*m_doc);
    const QString partner = adresa.GetPartnerAddress(1);
    const QString own = adresa.GetKontaktAddress(11, true);
    // An empty address would drop the items from the sheet, and the comparison with the stored
    // text would prove nothing.
    ASSERT_FALSE(partner.isEmpty());
    Exec(QStringLiteral(
             "INSERT INTO Posta (ID, Nazov, Datum, ID_AdrPartner, ID_AdrKontakt, Privat, Adresa) VALUES"
             " (101, 'x', 45000, 1, 0, 0, ?), (102, 'x', 45000, 1, 0, 0, ?),"
             " (103, 'x', 45000, 1, 11, -1, ?)"),
         {QVariant(partner), QVariant(partner + QStringLiteral(" <ručne>")), QVariant(own)});
    const QString out = Run(QStringLiteral("p.htm"), kSheet);
    EXPECT_TRUE(out.contains(QStringLiteral("[Alfa s.r.o.|Hlavná 1|94901|Nitra]"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("[") + ReportText(partner + QStringLiteral(" <ručne>")) +
                             QStringLiteral("|||]")))
        << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("|Krátka 3|"))) << out.toStdString();
}

TEST_F(PostaReport, TheListReportShowsEveryItemWithItsJoinedTexts)
{
    m_view->m_query.m_strWhere = QStringLiteral("Posta.ID IN (1, 2)");
    // This template has no type marker and gives the plain list. Only the part between the two B1
    // markers is filled in, so the #CISLO# before it stays as written. Item 2 has no linked rows
    // and must still appear, with empty texts between its separators.
    const QString out = Run(QStringLiteral("z.htm"),
                            "<p>#CISLO#</p><!--[B1]-->#CISLO#|#NAZOV#|#DRUH#|#DORUC_SPOSOB#|#PARTNER#|"
                            "#PARTNER_FORMA#|#PARTNER_MESTO#|#KONTAKT_PRIEZVISKO#|#KONTAKT_MENO#|"
                            "#KONTAKT_TITUL#|#SPIS#|#DATUM#|#DORUCENE#|#POSTOVNE#;<!--[B1]-->T");
    EXPECT_EQ(out, QStringLiteral("<p>#CISLO#</p>P1/x|Plná|List|Doporučene|Alfa|s.r.o.|Nitra|Malý|Peter|||"
                                  "15.03.2023|16.03.2023|1.50;|Prázdna||||||||||||;T"));
}

TEST_F(PostaReport, ADatabaseErrorGivesTheBoxAndNoReport)
{
    AddItems(Numbered(1));
    // The column does not exist, so the query itself fails although there is an item to print.
    m_view->m_query.m_strWhere = QStringLiteral("Posta.Chyba = 1");
    CScriptedMessages msgs;
    msgs.Expect(QStringLiteral("PostaView"));
    EXPECT_EQ(Run(QStringLiteral("o.htm"), kEnvelope), QStringLiteral("(no report)"));
    msgs.VerifyAllUsed();
}

// Run calls PrintReport directly; this test goes through Print and the registered dialog instead.
// CanPrint is false until that dialog is registered.
TEST_F(PostaReport, PrintOffersRegisterTenAndMakesOnlyReportsOfTheList)
{
    AddItems(Numbered(2));
    m_office.WriteFile(QStringLiteral("Sablony/o.htm"), kEnvelope);
    EXPECT_FALSE(m_view->CanPrint());
    std::vector<int> registers;
    std::optional<ReportChoice> choice;
    CSubsystemRegistry::Instance().RegisterExtension(
        PrintJobDialog{[&](CTessaroDoc&, int reg) -> std::optional<ReportChoice> {
            registers.push_back(reg);
            return choice;
        }});
    EXPECT_TRUE(m_view->CanPrint());
    choice = ReportChoice{1, QStringLiteral("o.htm"), {}, {}};
    m_view->Print();
    choice.reset();
    m_view->Print();
    // Neither a choice whose first value is 1 nor a cancelled dialog makes a file. The same
    // template with 0 does, and the dialog was asked for register 10 all three times.
    EXPECT_TRUE(m_shell.files.isEmpty());
    choice = ReportChoice{0, QStringLiteral("o.htm"), {}, {}};
    m_view->Print();
    EXPECT_EQ(registers, (std::vector<int>{10, 10, 10}));
    EXPECT_EQ(m_shell.files.size(), 1);
}

} // namespace
