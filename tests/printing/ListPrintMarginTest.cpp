// A printed list's columns at the right margin: a column the margin would
// squeeze below what its caption and its values' words need is left out, as
// one that starts past the margin is, and before the print or its preview the
// user is told which chosen fields the paper cannot hold, to print anyway or
// to go back to the print dialog.
#include "clients/PartnerView.h"
#include "planning/DiarView.h"
#include "printing/PartnerPrintDlg.h"
#include "printing/RecordPrintRoute.h"
#include "resources/CommandIds.h"
#include "tests/printing/PdfPages.h"
#include "tests/printing/RecordPrintFixture.h"
#include "tests/support/LookTests.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/Shots.h"
#include "tests/support/office/ListHost.h"

#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>

#include <set>

class ListPrintMargin : public RecordPrintFixture
{
protected:
    void SetUp() override
    {
        RecordPrintFixture::SetUp();
        CAppPrinter::Instance().SetPretendPrinter(0);
        RegisterRecordPrinting(CSubsystemRegistry::Instance());
        Exec(QString::fromUtf8("INSERT INTO Kategoria (ID, Nazov) VALUES (501, 'Súd'), (502, 'Porada')"));
        Exec(QString::fromUtf8("INSERT INTO Udalost_Typ (ID, Nazov) VALUES (501, 'Pojednávanie')"));
    }
    void TearDown() override
    {
        CAppPrinter::Instance().SetOrientationAndPaper(1, 9);
        CAppPrinter::Instance().SetPretendPrinter(-1);
        RecordPrintFixture::TearDown();
    }

    // n planning entries, two a day from 4 March 2024, an hour long, every
    // third one done, every other one with a name that wraps in its column.
    void AddEntries(int n)
    {
        CCommand cmd(Session());
        cmd.Prepare(QString::fromUtf8(
                        "WITH RECURSIVE k(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM k WHERE i + 1 < ?1) "
                        "INSERT INTO Diar (Nazov, Miesto, Zaciatok, Koniec, Vybavene, ID_Kategoria, "
                        "ID_UdalostTyp, ID_Kontakt, Kluc) SELECT "
                        "CASE WHEN i % 2 THEN 'Pojednávanie vo veci Ďurčo' ELSE 'Porada' END, "
                        "'Krajský súd Žilina', 45355 + i / 2 + 0.375 + i % 2 * 0.25, "
                        "45355 + i / 2 + 0.375 + 1.0 / 24 + i % 2 * 0.25, "
                        "CASE WHEN i % 3 = 0 THEN 45355 + i / 2 + 0.5 END, 501 + i % 2, 501, 11, "
                        "45355 + i / 2 FROM k"),
                    CCommand::kNative);
        cmd.Bind(1, n);
        cmd.Execute();
    }

    // A PDF of the list as the user's print of it writes it: the print
    // answers the question on chosen fields the paper cannot hold with Áno
    // when `question` names some; nothing else is asked but the file.
    QString Printed(CRecordListPrint& print, const QString& name, const QString& question)
    {
        const QString folder = ShotsFolder();
        const QString file = (folder.isEmpty() ? m_tmp.path() : folder) + "/" + name + ".pdf";
        CScriptedMessages boxes;
        if (!question.isEmpty())
            boxes.Expect(question, mb::IDYES);
        boxes.ExpectFile(file);
        EXPECT_TRUE(print.Print());
        boxes.VerifyAllUsed();
        return file;
    }

    // The gap a printed list leaves between two columns, in millimetres:
    // the left margin and an average character of the list's font.
    double GapMm(int points) const
    {
        QPrinter printer(QPrinter::HighResolution);
        CAppPrinter::Instance().SetUpPrinter(printer);
        const double averageChar =
            QFontMetrics(QFont(QStringLiteral("DejaVu Sans"), points), &printer).averageCharWidth();
        return m_doc->m_rcPrintMargins[0] / 100.0 + averageChar * 25.4 / printer.logicalDpiX();
    }

    // The list's print options as the dialog gives them, the header (under
    // which the column headings print) switched on.
    void TakeOptions(CRecordListPrint& print)
    {
        CPartnerPrintDlg dlg(*m_doc, false, 0);
        dlg.m_dlgHeader.m_bHeader = 1;
        print.TakeOptions(dlg);
    }

    static QString Question(const QString& fields, bool plural, bool portrait)
    {
        return (plural ? QString::fromUtf8("Na papier sa nezmestia polia: ")
                       : QString::fromUtf8("Na papier sa nezmestí pole: ")) +
               fields +
               (portrait ? QString::fromUtf8(".\n\nPomôže užšie pole, pole na novom riadku alebo papier na "
                                             "šírku.\n\nTlačiť aj tak?")
                         : QString::fromUtf8(".\n\nPomôže užšie pole alebo pole na novom riadku.\n\n"
                                             "Tlačiť aj tak?"));
    }
};

// The planning list on A4 landscape with Začiatok, Názov, Miesto, Kategória,
// Typ udalosti, Vybavené and Koniec, Názov as wide as leaves Koniec 4, 12 or
// 25 of its 35 mm before the right margin: with 4 or 12 mm Koniec is left out
// (the question names it), the print as long as the same list without it and
// every caption whole; with 25 mm it prints, each date and time whole.
LOOK_TEST_F(ListPrintMargin, AColumnTheMarginWouldSqueezeIsLeftOutAndNamed)
{
    AddEntries(120);
    CAppPrinter::Instance().SetOrientationAndPaper(2, 9);
    m_doc->m_nViewKind = 10;
    CDiarView view(*m_doc);
    view.OnInitialUpdate();
    const double right = 297 - m_doc->m_rcPrintMargins[2] / 100.0;
    const double gap = GapMm(10);
    for (int room : {4, 12, 25}) {
        SCOPED_TRACE(QStringLiteral("Koniec %1 mm before the margin").arg(room).toStdString());
        // Začiatok, Miesto, Kategória, Typ udalosti and Vybavené take 152 mm.
        const int name = static_cast<int>(right - m_doc->m_rcPrintMargins[0] / 100.0 - 152 - 6 * gap - room);
        std::vector<FieldDef> fields = {{0x503, "Začiatok", 35},     {0x507, "Názov", name},
                                        {0x508, "Miesto", 35},       {0x502, "Kategória", 22},
                                        {0x501, "Typ udalosti", 25}, {0x505, "Vybavené", 35}};
        SetFields(10, fields);
        int without = 0;
        {
            CRecordListPrint print(view, *RecordPrintKindOf(10));
            TakeOptions(print);
            without = PdfPageCount(Printed(print, QStringLiteral("landscape-%1-without").arg(room), {}));
        }
        fields.push_back({0x504, "Koniec", 35});
        SetFields(10, fields);
        const bool leftOut = room < 35 / 2;
        CRecordListPrint print(view, *RecordPrintKindOf(10));
        TakeOptions(print);
        const QString file = Printed(print, QStringLiteral("landscape-%1").arg(room),
                                     leftOut ? Question("Koniec", false, false) : QString());
        const int pages = PdfPageCount(file);
        const std::vector<PdfWord> words = PdfWords(file);
        ASSERT_FALSE(words.empty());

        // The headings: each word one of a caption's, each caption whole or left out.
        std::set<QString> captionWords, printedCaptions;
        for (const FieldDef& f : fields)
            for (const QString& w : QString::fromUtf8(f.name).split(QLatin1Char(' ')))
                captionWords.insert(w);
        const PdfWord first = *std::find_if(words.begin(), words.end(), [](const PdfWord& w) {
            return w.text == QString::fromUtf8("Začiatok");
        });
        const PdfWord* koniec = nullptr;
        for (const PdfWord& w : words) {
            if (w.page != 1 || std::abs(w.top - first.top) > 0.5)
                continue;
            EXPECT_TRUE(captionWords.contains(w.text))
                << "\"" << w.text.toStdString() << "\" in the headings";
            printedCaptions.insert(w.text);
            if (w.text == QStringLiteral("Koniec"))
                koniec = &w;
        }
        EXPECT_EQ(printedCaptions.size(), captionWords.size() - (leftOut ? 1 : 0));
        EXPECT_EQ(koniec == nullptr, leftOut);
        if (leftOut) {
            EXPECT_EQ(pages, without);
        } else {
            // Koniec's values: each date and time whole, nothing printed past the margin.
            static const QRegularExpression kWhole(
                QStringLiteral("^(\\d\\d\\.\\d\\d\\.\\d{4}|\\d\\d:\\d\\d:\\d\\d)$"));
            int values = 0;
            for (const PdfWord& w : words) {
                if (w.left < koniec->left - 0.5 || w.text == QStringLiteral("Koniec"))
                    continue;
                ++values;
                EXPECT_TRUE(kWhole.match(w.text).hasMatch())
                    << "\"" << w.text.toStdString() << "\" in Koniec";
                EXPECT_LE(w.right, w.pageWidth - m_doc->m_rcPrintMargins[2] * 72.0 / 2540 + 0.5);
            }
            EXPECT_EQ(values, 2 * 120);
            EXPECT_LE(pages, 2 * without);
        }
    }
}

// The planning layout a new office ships with the contact's Priezvisko, Meno
// and Titul added, on A4 upright: the print dialog's OK, its "Ukážka...", the
// direct print and the preview first ask whether to print without them. Nie
// goes (back) to the print dialog and prints nothing; Áno prints, or shows
// the preview.
LOOK_TEST_F(ListPrintMargin, FieldsThePaperCannotHoldAreNamedBeforeThePrint)
{
    MakeNewOffice();
    Exec(QString::fromUtf8(
        "INSERT INTO FieldSetting "
        "(ID_Field, ID_Setting, Type, DisplayName, Lenght, \"Order\", NewLine, Indent) SELECT f.ID, "
        "PrintSetting.ID, 10, f.Name, f.Length, f.Position, 0, 0 FROM PrintSetting, "
        "(SELECT 1410 AS ID, 'Kontakt' AS Name, 0 AS Length, 5 AS Position "
        "UNION ALL SELECT 516, 'Priezvisko', 40, 6 UNION ALL SELECT 515, 'Meno', 30, 7 "
        "UNION ALL SELECT 514, 'Titul', 15, 8) AS f "
        "WHERE PrintSetting.Type = 10 AND PrintSetting.ID_User = 0"));
    AddEntries(6);
    m_doc->m_nViewKind = 10;
    auto planning = ShownList<CDiarView>(*m_doc);
    const QString question = Question(QStringLiteral("Priezvisko, Meno, Titul"), true, true);

    const struct
    {
        unsigned id;
        bool fromDialog; // the print dialog's OK (or its "Ukážka..." for the preview)
        bool preview;
    } runs[] = {{cmd::FilePrint, true, false},
                {cmd::FilePrint, true, true},
                {cmd::FilePrintDirect, false, false},
                {cmd::Preview, false, true}};
    for (const auto& run : runs) {
        for (int answer : {mb::IDNO, mb::IDYES}) {
            SCOPED_TRACE(QStringLiteral("command %1%2, %3")
                             .arg(run.id)
                             .arg(run.preview && run.fromDialog ? " (Ukážka...)" : "")
                             .arg(answer == mb::IDYES ? "Áno" : "Nie")
                             .toStdString());
            const QString file = m_tmp.filePath(
                QStringLiteral("contact-%1-%2-%3.pdf").arg(run.id).arg(run.preview).arg(answer));
            int dialogs = 0, previews = 0;
            {
                CScriptedMessages boxes;
                CModalScript script;
                const auto leave = [&](CPartnerPrintDlg& dlg) {
                    ++dialogs;
                    if (run.preview)
                        dlg.findChild<QPushButton*>(QString::number(CPartnerPrintDlg::kPreviewButton))
                            ->click();
                    else
                        dlg.accept();
                };
                if (run.fromDialog)
                    script.Then<CPartnerPrintDlg>(leave);
                if (answer == mb::IDNO) {
                    // Back in the dialog, which the user closes.
                    script.Then<CPartnerPrintDlg>([&](CPartnerPrintDlg& dlg) {
                        ++dialogs;
                        dlg.reject();
                    });
                    script.Never<QPrintPreviewDialog>();
                } else if (run.preview) {
                    script.Then<QPrintPreviewDialog>([&](QPrintPreviewDialog& preview) {
                        ++previews;
                        preview.reject();
                    });
                    if (run.fromDialog) // the dialog again after the preview
                        script.Then<CPartnerPrintDlg>([&](CPartnerPrintDlg& dlg) {
                            ++dialogs;
                            dlg.reject();
                        });
                }
                boxes.Expect(question, answer);
                if (answer == mb::IDYES && !run.preview)
                    boxes.ExpectFile(file);
                EXPECT_TRUE(planning->OnCmdMsg(run.id));
                boxes.VerifyAllUsed();
                ASSERT_EQ(boxes.Shown().size(), 1u);
                EXPECT_EQ(boxes.Shown()[0].text, question);
                EXPECT_EQ(boxes.Shown()[0].style & (mb::TypeMask | mb::IconMask),
                          mb::YESNO | mb::ICONQUESTION);
            }
            EXPECT_EQ(dialogs,
                      (run.fromDialog ? 1 : 0) + (answer == mb::IDNO || (run.preview && run.fromDialog)));
            EXPECT_EQ(previews, answer == mb::IDYES && run.preview ? 1 : 0);
            EXPECT_EQ(QFile::exists(file), answer == mb::IDYES && !run.preview);
            if (QFile::exists(file)) {
                const QString text = PdfText(file);
                for (const char* s : {"Začiatok", "Kategória", "Pojednávanie", "Krajský"})
                    EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();
            }
        }
    }
}

// Fields the paper holds on a line of their own are asked about by no one,
// on A4 upright: the client list's shipped columns with its contact persons'
// names (each person on a new line, as that sub-list prints), and the
// planning list's with the contact's name on a new line of the layout.
LOOK_TEST_F(ListPrintMargin, FieldsOnALineOfTheirOwnPrintWithoutAQuestion)
{
    const std::vector<FieldDef> clientColumns = {{0x101, "Názov", 48},
                                                 {0x105, "IČO", 18},
                                                 {0x120, "Ulica", 35},
                                                 {0x122, "PSČ", 14},
                                                 {0x121, "Mesto", 25}};
    const struct
    {
        int kind;
        std::vector<FieldDef> fields;
        long newLine; // a field the layout starts on a new line (0: none)
        QStringList printed;
    } cases[] = {
        {1,
         [&] {
             auto f = clientColumns;
             f.insert(f.end(), {{0x182, "Kontakty", 0}, {0x204, "Priezvisko", 30}, {0x203, "Meno", 22}});
             return f;
         }(),
         0,
         {"Alfa", "Bratislava", "Malý", "Peter", "Bystrý", "Ivan"}},
        {10,
         {{0x503, "Začiatok", 35},
          {0x507, "Názov", 55},
          {0x508, "Miesto", 35},
          {0x502, "Kategória", 22},
          {0x582, "Kontakt", 0},
          {0x204, "Priezvisko", 40},
          {0x203, "Meno", 30},
          {0x202, "Titul", 15}},
         0x204,
         {"Pojednávanie", "Malý", "Peter", "Ing."}},
    };
    AddEntries(4);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        SetFields(c.kind, c.fields);
        if (c.newLine != 0)
            Exec(QStringLiteral("UPDATE FieldSetting SET NewLine = 1 WHERE ID_Field = ? AND ID_Setting = "
                                "(SELECT ID_Setting FROM LastSetting WHERE Typ = ?)"),
                 {QVariant::fromValue<qlonglong>(c.newLine), c.kind});
        m_doc->m_nViewKind = c.kind;
        std::unique_ptr<CListViewEx> view;
        if (c.kind == 1)
            view = std::make_unique<CPartnerView>(*m_doc);
        else
            view = std::make_unique<CDiarView>(*m_doc);
        view->OnInitialUpdate();
        CRecordListPrint print(*view, *RecordPrintKindOf(c.kind));
        TakeOptions(print);
        const QString text = PdfText(Printed(print, QStringLiteral("own-line-%1").arg(c.kind), {}));
        for (const QString& s : c.printed)
            EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
    }
}
