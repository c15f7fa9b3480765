// The filter bars of the two lists, their exports into the workbook, and the
// lists in the main window: bars shown with their list, Print grey.
#include "clients/ClientsRegistration.h"
#include "clients/KontaktBar.h"
#include "codelists/AutorBox.h"
#include "codelists/PartnerBar.h"
#include "codelists/SimpleTableBox.h"
#include "frame/MainFrame.h"
#include "resources/CommandIds.h"
#include "tests/clients/ClientListFixture.h"
#include "tests/support/ExportedWorkbook.h"
#include "tests/support/LookTests.h"
#include "tests/support/RecordedExport.h"
#include "tests/support/Shots.h"

#include <QCheckBox>
#include <QRegularExpression>

namespace {

using Bars = ClientListFixture;

// The recorded export's data rows, each as its cells joined by "|".
QStringList ExportedRows(const QStringList& calls)
{
    QStringList rows;
    for (const QString& call : calls)
        if (call.front().isDigit())
            (call.contains(QLatin1Char('*')) ? rows.emplace_back() : rows.back()) +=
                call.section(QLatin1Char(' '), 1) + QLatin1Char('|');
    return rows;
}

using Export = ClientListFixture;

TEST_F(Bars, FillAfterTheLoginAndStoreWhatTheUserPicks)
{
    {
        // Built with the main window, before the data file is open: empty boxes.
        CTessaroDoc before;
        CPartnerBar early(before, nullptr);
        EXPECT_EQ(early.AutorBox()->count(), 0);
        EXPECT_EQ(early.CodeBox(0)->count(), 0);
    }
    OpenDocument(); // the boxes read through the program's one document

    std::vector<CUpdateHint> hints;
    m_doc->AddViewListener([&](const CUpdateHint& h) { hints.push_back(h); });
    m_doc->ListFilter(ViewKind::Partner).barValues = {1, 501, 0, 501, 0};
    CPartnerBar bar(*m_doc, nullptr);
    EXPECT_EQ(bar.AutorBox()->count(), 0);
    bar.ShowValues();
    EXPECT_TRUE(bar.KlientCheck()->isChecked());
    EXPECT_GT(bar.AutorBox()->count(), 2);
    EXPECT_EQ(bar.AutorBox()->currentData().toLongLong(), 501);
    EXPECT_EQ(bar.CodeBox(1)->currentData().toLongLong(), 501); // focus
    EXPECT_EQ(bar.CodeBox(0)->currentIndex(), 0);               // form: the empty item

    // The empty first item removes its part; a box without a selection stores 0, not -1.
    bar.CodeBox(1)->setCurrentIndex(0);
    bar.AutorBox()->setCurrentIndex(-1);
    bar.KlientCheck()->setChecked(false);
    bar.CodeBox(2)->setCurrentIndex(1);
    bar.OnChange();
    EXPECT_EQ(m_doc->ListFilter(ViewKind::Partner).barValues, (std::vector<int>{0, 0, 0, 0, 501}));
    ASSERT_EQ(hints.size(), 1u);
    EXPECT_EQ(hints[0].m_nCode, UpdateHint::DeletedMany);
    EXPECT_EQ(CPartnerBar::Condition(m_doc->ListFilter(ViewKind::Partner).barValues),
              QStringLiteral(
                  " (Partner.ID IN (SELECT Vztah.ID_Partner FROM Vztah WHERE Vztah.ID_VztahCis = 501) ) "));

    // 109's refill: a code-list row added since the last fill appears, the choice kept.
    Exec(QStringLiteral("INSERT INTO Vztah_ciselnik (ID, Nazov) VALUES (502, 'Nový')"));
    const int before2 = bar.CodeBox(2)->count();
    RegisterClients(CSubsystemRegistry::Instance());
    CSubsystemRegistry::Instance().FilterBar(FrameBar::PartnerBar)->refill(&bar);
    EXPECT_EQ(bar.CodeBox(2)->count(), before2 + 1);
    EXPECT_EQ(bar.CodeBox(2)->currentData().toLongLong(), 501);

    // The contact bar: values client, author, contact kind, specialisation, trait.
    CKontaktBar kontakt(*m_doc, nullptr);
    kontakt.ShowValues();
    kontakt.CodeBox(0)->setCurrentIndex(1); // Styky
    kontakt.OnChange();
    EXPECT_EQ(m_doc->ListFilter(ViewKind::Kontakt).barValues, (std::vector<int>{0, 0, 501, 0, 0}));
}

TEST_F(Export, ChosenColumnsOfEveryRowFromRowFiveWithoutRepeats)
{
    auto& table = m_doc->Layout(ListGroup::Partner).exportColumns;
    for (auto& e : table)
        e.order = 0;
    table[17].order = 2; // account/code
    table[9].order = 1;  // contact with title
    auto view = std::make_unique<CRecordedExport<CPartnerView>>(*m_doc);
    view->OnInitialUpdate();
    view->Export();
    const QString h9 = table[9].caption, h17 = table[17].caption;
    // Clients without contact or account give empty rows and are left out.
    EXPECT_EQ(view->calls, QStringList({"title Zoznam klientov", "head* " + h9, "head " + h17,
                                        "5* Malý Peter Ing.", "5 123/1100", "6* Malý Peter Ing.",
                                        "6 456/1100", "7* Veľký Ing.", "7 ", "autofit", "show"}));

    // The contact alone: the second account's row repeats the first and is skipped.
    table[17].order = 0;
    view->calls.clear();
    view->Export();
    EXPECT_EQ(view->calls, QStringList({"title Zoznam klientov", "head* " + h9, "5* Malý Peter Ing.",
                                        "6* Veľký Ing.", "autofit", "show"}));

    // With the bar's condition of the last requery: only client 3 (no contact) — nothing written.
    m_doc->ListFilter(ViewKind::Partner).barValues = {1, 0, 0, 0, 0};
    view->Requery();
    view->calls.clear();
    view->Export();
    EXPECT_EQ(view->calls, QStringList({"title Zoznam klientov", "head* " + h9, "autofit", "show"}));

    // Nothing chosen: nothing written.
    table[9].order = 0;
    view->calls.clear();
    view->Export();
    EXPECT_TRUE(view->calls.isEmpty());
}

// The client export comes by contact person (none first), then by the
// client's numbers, bank accounts and attributes: neither the data file's
// order nor the list's (by name).
TEST_F(Export, ClientRowsComeByContactPersonThenAccount)
{
    Exec("INSERT INTO Kontakt (ID, ID_Partner, Priezvisko, Meno) VALUES (14, 4, 'Adamec', 'Ján'), "
         "(15, 5, 'Adamec', 'Ivan')");
    auto& table = m_doc->Layout(ListGroup::Partner).exportColumns;
    for (auto& e : table)
        e.order = 0;
    table[0].order = 1;  // name
    table[9].order = 2;  // contact with title
    table[17].order = 3; // account/code
    auto view = std::make_unique<CRecordedExport<CPartnerView>>(*m_doc);
    view->OnInitialUpdate();
    view->Export();
    const QStringList rows = ExportedRows(view->calls);
    EXPECT_EQ(rows, QStringList({"Čierny s.r.o.|||", "Chrobák|Adamec Ivan||", "Hruška|Adamec Ján||",
                                 "Novák s.r.o.|Malý Peter Ing.|123/1100|",
                                 "Novák s.r.o.|Malý Peter Ing.|456/1100|", "Novak|Veľký Ing.||"}));
}

// Contacts come as their export sorts them (by work phone, then employer),
// neither in the data file's order nor in the list's.
TEST_F(Export, ContactRowsComeByWorkPhoneThenEmployer)
{
    Exec("INSERT INTO Partner (ID, Nazov) VALUES (31, 'Zeta'), (32, 'Alfa'), (33, 'Čaro'), (34, 'Hron')");
    Exec("INSERT INTO Kontakt (ID, ID_Partner, Priezvisko) VALUES (21, 31, 'Adam'), (22, 32, 'Bobok'), "
         "(23, 33, 'Cibula'), (24, 34, 'Dano')");
    auto& table = m_doc->Layout(ListGroup::Kontakt).exportColumns;
    for (auto& e : table)
        e.order = 0;
    table[0].order = 1; // surname
    table[9].order = 2; // employer
    auto view = std::make_unique<CRecordedExport<CKontaktView>>(*m_doc);
    m_doc->ListFilter(ViewKind::Kontakt).search = QStringLiteral("Kontakt.ID IN (21, 22, 23, 24)");
    view->OnInitialUpdate();
    view->ToggleFilter();
    view->Export();
    const QStringList rows = ExportedRows(view->calls);
    EXPECT_EQ(rows, QStringList({"Bobok|Alfa|", "Cibula|Čaro|", "Dano|Hron|", "Adam|Zeta|"}));
}

TEST_F(Export, RowsRepeatOnlyCellByCell)
{
    // Two clients whose cells run together into the same text are two rows.
    Exec("INSERT INTO Partner (ID, Nazov, Mesto) VALUES (6, 'ab', 'c'), (7, 'a', 'bc')");
    auto& table = m_doc->Layout(ListGroup::Partner).exportColumns;
    for (auto& e : table)
        e.order = 0;
    table[0].order = 1; // name
    table[8].order = 2; // town
    auto view = std::make_unique<CRecordedExport<CPartnerView>>(*m_doc);
    view->OnInitialUpdate();
    view->Export();
    for (const char* cell : {"^\\d+\\* ab$", "^\\d+ c$", "^\\d+\\* a$", "^\\d+ bc$"})
        EXPECT_EQ(view->calls.filter(QRegularExpression(QString::fromLatin1(cell))).size(), 1)
            << cell << ": " << view->calls.join(QStringLiteral(" | ")).toStdString();
}

// The whole way into a workbook the user gets: the written file read back.
// Identifiers keep their leading zeros and nothing is read as a formula.
TEST_F(Export, TheWorkbookHoldsTheListAsTextCells)
{
    Exec("INSERT INTO Partner (ID, Nazov, Mesto, ICO, DIC, PSC) VALUES "
         "(8, '=1+1', '''007', '00123456', '2020123456', '01001'), (9, 'Ďurčová <&>', '@x', '1234', NULL, "
         "'010 01')");
    Exec("INSERT INTO Telefon (ID, ID_Typ, ID_Subjekt, Subjekt, Cislo) VALUES (81, 1, 8, 1, '0905123456')");
    auto& table = m_doc->Layout(ListGroup::Partner).exportColumns;
    for (auto& e : table)
        e.order = 0;
    const int chosen[] = {0, 8, 3, 4, 7, 10}; // name, town, IČO, DIČ, PSČ, telephone
    for (int i = 0; i < static_cast<int>(std::size(chosen)); ++i)
        table[static_cast<size_t>(chosen[i])].order = i + 1;
    auto view = std::make_unique<CChosenExport<CPartnerView>>(*m_doc);
    view->OnInitialUpdate();
    const auto sheet = ExportedWorkbook(*view);
    ASSERT_TRUE(sheet.valid);
    std::map<QString, QString> texts;
    for (const auto& [address, cell] : sheet.cells) {
        EXPECT_FALSE(cell.formula) << address.toStdString();
        EXPECT_EQ(cell.type, QStringLiteral("s")) << address.toStdString();
        texts[address] = cell.text;
    }
    EXPECT_EQ(texts["A1"], QStringLiteral("Zoznam klientov"));
    EXPECT_EQ(texts["A3"], table[0].caption);
    EXPECT_EQ(texts["B3"], table[8].caption);
    EXPECT_EQ(texts["C3"], table[3].caption);
    QStringList rows;
    for (int row = 5; texts.count("A" + QString::number(row)); ++row) {
        QStringList cells;
        for (const char* column : {"A", "B", "C", "D", "E", "F"})
            cells << texts[QLatin1String(column) + QString::number(row)];
        rows << cells.join(" | ");
    }
    EXPECT_TRUE(rows.contains(QStringLiteral("=1+1 | 007 | 00123456 | 2020123456 | 01001 | 0905123456")))
        << rows.join("; ").toStdString();
    EXPECT_TRUE(rows.contains(QStringLiteral("Ďurčová <&> | @x | 1234 |  | 010 01 | ")))
        << rows.join("; ").toStdString();
}

TEST_F(Export, AllTwentyEightContactColumns)
{
    auto& table = m_doc->Layout(ListGroup::Kontakt).exportColumns;
    for (size_t i = 0; i < table.size(); ++i)
        table[i].order = static_cast<int>(table.size() - i); // the last field first
    auto view = std::make_unique<CRecordedExport<CKontaktView>>(*m_doc);
    view->OnInitialUpdate();
    m_doc->ListFilter(ViewKind::Kontakt).search = QStringLiteral("Kontakt.ID = 11");
    view->OnInitialUpdate(); // the stored search, then on
    view->ToggleFilter();
    view->Export();
    QStringList heads, cells;
    for (const QString& c : view->calls) {
        if (c.startsWith(QStringLiteral("head")))
            heads << c;
        else if (c.startsWith(QStringLiteral("5")))
            cells << c.mid(c.indexOf(QLatin1Char(' ')) + 1);
    }
    ASSERT_EQ(heads.size(), 28);
    EXPECT_EQ(heads.front(), QStringLiteral("head* Iné"));
    EXPECT_EQ(heads.back(), QStringLiteral("head Priezvisko"));
    // Contact 11 has one specialisation and one contact kind: one row, the
    // fields from the last to the first, texts passed as they are.
    const QStringList expected = {"=1+1",         "",       "ústredňa 1", "",       "fax 1",      "0907 3",
                                  "0905 111",     "",       "Daňová",     "Osobne", "<&>",        "'007",
                                  "konateľ",      "p@m.sk", "02/111",     "",       "Bratislava", "Hlavná 1",
                                  "Novák s.r.o.", "033/1",  "",           "Trnava", "",           "Pán",
                                  "Kováč Ján",    "Ing.",   "Peter",      "Malý"};
    EXPECT_EQ(cells, expected);
}

LOOK_TEST_F(Bars, ListsInTheMainWindowShowTheirBarAndKeepPrintGrey)
{
    RegisterClients(CSubsystemRegistry::Instance());
    m_doc->m_nViewKind = ViewKind::Partner;
    m_doc->ListFilter(ViewKind::Partner).barValues = {0, 501, 0, 0, 0};
    auto frame = std::make_unique<CMainFrame>(m_doc.get());
    // Built before the login: the bar's boxes are still empty.
    auto* bar = dynamic_cast<CClientFilterBar*>(frame->FilterBarWidget(FrameBar::PartnerBar));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->AutorBox()->count(), 0);
    frame->InitialUpdateFrame();
    frame->SwitchView(ViewKind::Partner, false);
    auto* view = dynamic_cast<CPartnerView*>(frame->RightView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Ids(*view), (std::vector<long>{3, 1}));
    EXPECT_GT(bar->AutorBox()->count(), 0);
    EXPECT_EQ(bar->AutorBox()->currentData().toLongLong(), 501);
    EXPECT_TRUE(frame->IsControlBarVisible(FrameBar::PartnerBar));
    EXPECT_EQ(frame->PaneText(1), QStringLiteral("Počet položiek : 2/5"));
    EXPECT_TRUE(m_doc->IsRecordCommandEnabled(cmd::Export));
    EXPECT_FALSE(m_doc->IsRecordCommandEnabled(cmd::Print));

    m_doc->m_nViewKind = ViewKind::Kontakt;
    frame->SwitchView(ViewKind::Kontakt, false);
    EXPECT_FALSE(frame->IsControlBarVisible(FrameBar::PartnerBar));
    EXPECT_TRUE(frame->IsControlBarVisible(FrameBar::KontaktBar));
    ASSERT_NE(dynamic_cast<CKontaktView*>(frame->RightView()), nullptr);
    EXPECT_TRUE(m_doc->IsRecordCommandEnabled(cmd::Export));
    EXPECT_FALSE(m_doc->IsRecordCommandEnabled(cmd::Print));
    // Either bar leaves the window narrow enough for a 1024-pixel screen.
    EXPECT_LE(frame->minimumSizeHint().width(), 1000);
    frame.reset();
}

} // namespace

namespace {

// A look at both lists in the main window: VESTORIA_SHOTS names the folder the
// pictures go to; without it there is nothing to look at.
TEST_F(Bars, Pictures)
{
    const QString folder = ShotsFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "VESTORIA_SHOTS not set";
    RegisterClients(CSubsystemRegistry::Instance());
    ShowAll(m_doc->Layout(ListGroup::Partner).columns, -1);
    m_doc->Layout(ListGroup::Partner).columns[8].flag = 2; // "Mesto" descending
    ShowAll(m_doc->Layout(ListGroup::Kontakt).columns, 0);
    m_doc->ListFilter(ViewKind::Partner).barValues = {0, 501, 501, 0, 0};
    m_doc->m_nViewKind = ViewKind::Partner;
    auto frame = std::make_unique<CMainFrame>(m_doc.get());
    frame->resize(1280, 600);
    frame->InitialUpdateFrame();
    frame->SwitchView(ViewKind::Partner, false);
    frame->show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(frame->grab().save(folder + QStringLiteral("/klienti.png")));
    m_doc->m_nViewKind = ViewKind::Kontakt;
    frame->SwitchView(ViewKind::Kontakt, false);
    QCoreApplication::processEvents();
    EXPECT_TRUE(frame->grab().save(folder + QStringLiteral("/kontakty.png")));
}

} // namespace
