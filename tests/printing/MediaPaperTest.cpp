// The paper of a label sheet or an envelope is its own: kept with it in the
// data file as its setup showed it, taken by every print onto it whatever
// printed before or after a restart, never taken by a plain list; a sheet
// whose labels the paper cannot all hold is refused, never printed short.
#include "clients/PartnerView.h"
#include "core/SubsystemRegistry.h"
#include "printing/EnvelopePageSetupDlg.h"
#include "printing/LabelPageSetupDlg.h"
#include "printing/MediumDlg.h"
#include "printing/PartnerPrintDlg.h"
#include "printing/RecordPrintRoute.h"
#include "resources/CommandIds.h"
#include "tests/printing/PdfPages.h"
#include "tests/printing/RecordPrintFixture.h"
#include "tests/support/LookTests.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/Shots.h"
#include "tests/support/WidgetInput.h"
#include "tests/support/office/ListHost.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <set>

namespace {

constexpr double kPt = 72.0 / 25.4; // points per millimetre
constexpr int kClients = 30;        // more than a sheet of 3 x 8 holds

// The size of each page of a PDF in whole millimetres.
std::vector<QSize> PdfPageSizesMm(const QString& file)
{
    RequireLookTest();
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                        QStringLiteral("100000"), file});
    p.waitForFinished(30000);
    static const QRegularExpression kSize(QStringLiteral("^Page\\s+\\d+ size:\\s*([\\d.]+) x ([\\d.]+) pts"),
                                          QRegularExpression::MultilineOption);
    std::vector<QSize> sizes;
    for (auto it = kSize.globalMatch(QString::fromUtf8(p.readAllStandardOutput())); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        sizes.emplace_back(qRound(m.captured(1).toDouble() / kPt), qRound(m.captured(2).toDouble() / kPt));
    }
    return sizes;
}

// The pages of a PDF that are not of `mm`, described (empty when every one is).
QString OtherPages(const QString& file, QSize mm)
{
    const std::vector<QSize> sizes = PdfPageSizesMm(file);
    if (sizes.empty())
        return QStringLiteral("no pages");
    for (size_t i = 0; i < sizes.size(); ++i)
        if (sizes[i] != mm)
            return QStringLiteral("page %1 is %2 x %3 mm")
                .arg(i + 1)
                .arg(sizes[i].width())
                .arg(sizes[i].height());
    return {};
}

QPushButton* Button(QWidget& dlg, int id)
{
    return dlg.findChild<QPushButton*>(QString::number(id));
}

QCheckBox* MediaCheck(CPartnerPrintDlg& dlg)
{
    return dlg.findChild<QCheckBox*>(QStringLiteral("1215"));
}

// Replaces a field's text by typing.
void Type(QWidget& dlg, int id, const QString& text)
{
    auto* edit = dlg.findChild<QLineEdit*>(QString::number(id));
    ASSERT_NE(edit, nullptr) << id;
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// Chooses a paper of a medium's setup by its code.
void PickPaper(CMediaPageSetupDlg& setup, int code)
{
    QComboBox* paper = setup.PaperBox();
    const int i = paper->findData(code);
    ASSERT_GE(i, 0) << code;
    paper->setCurrentIndex(i);
    emit paper->activated(i);
}

// A label sheet or an envelope as stored in the data file.
struct StoredMedium
{
    const char* name;
    bool envelope;
    int width, height;                // envelope; a sheet's label
    int across, down, pitchH, pitchV; // a sheet's counts and pitches
    const char* paper;                // the kept columns, "NULL, NULL" stored before
};

} // namespace

class MediaPaper : public RecordPrintFixture
{
protected:
    void SetUp() override
    {
        RecordPrintFixture::SetUp();
        CAppPrinter& app = CAppPrinter::Instance();
        app.SetPretendPrinter(0);
        app.SetOrientationAndPaper(1, 9);
        RegisterRecordPrinting(CSubsystemRegistry::Instance());
        SetFields(1, {{0x101, "Názov", 60}});
        // Beside Alfa and Beta: Klient01 ... with their addresses.
        Exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                            "INSERT INTO Partner (Nazov, Ulica, PSC, Mesto) SELECT printf('Klient%02d', i), "
                            "'Hlavná ' || i, '811 01', 'Bratislava' FROM n")
                 .arg(kClients - 2));
        m_doc->m_nViewKind = 1;
        m_clients = ShownList<CPartnerView>(*m_doc);
    }
    void TearDown() override
    {
        m_clients.reset();
        CAppPrinter::Instance().SetOrientationAndPaper(1, 9);
        CAppPrinter::Instance().SetPretendPrinter(-1);
        RecordPrintFixture::TearDown();
    }

    // The names of the clients, as every list and medium prints them.
    static QStringList ClientNames()
    {
        QStringList names{QStringLiteral("Alfa"), QStringLiteral("Beta")};
        for (int i = 1; i <= kClients - 2; ++i)
            names << QStringLiteral("Klient%1").arg(i, 2, 10, QLatin1Char('0'));
        return names;
    }

    // The clients whose name does not print whole on its page, described.
    static QStringList MissingClients(const QString& file)
    {
        const std::vector<QSize> sizes = PdfPageSizesMm(file);
        std::set<QString> printed;
        for (const PdfWord& w : PdfWords(file)) {
            if (w.page < 1 || static_cast<size_t>(w.page) > sizes.size())
                continue;
            const QSize page = sizes[static_cast<size_t>(w.page - 1)];
            if (w.left >= 0 && w.top >= 0 && w.right <= page.width() * kPt + 1 &&
                w.bottom <= page.height() * kPt + 1)
                printed.insert(w.text);
        }
        QStringList missing;
        for (const QString& name : ClientNames())
            if (!printed.count(name))
                missing << name;
        return missing;
    }

    // Ctrl+P on the client list: `act` works the print dialog and ends it,
    // `more` answers the windows it opens; the print, if any, goes to `file`,
    // else a message containing `box` is expected. The messages shown.
    std::vector<CScriptedMessages::Box> PrintDialog(const std::function<void(CPartnerPrintDlg&)>& act,
                                                    const QString& file = QString(),
                                                    const std::function<void(CModalScript&)>& more = {},
                                                    const QString& box = QString())
    {
        CScriptedMessages boxes;
        if (!file.isEmpty())
            boxes.ExpectFile(file);
        if (!box.isEmpty())
            boxes.Expect(box);
        {
            CModalScript script;
            script.Then<CPartnerPrintDlg>(act);
            if (more)
                more(script);
            EXPECT_TRUE(m_clients->OnCmdMsg(cmd::FilePrint));
        }
        return boxes.Shown();
    }

    // A print onto the medium of this name from the dialog (media switched on).
    // `refusal`: no print, a message containing it instead. The messages shown.
    std::vector<CScriptedMessages::Box> PrintOnto(const QString& medium, const QString& file,
                                                  const QString& refusal = QString())
    {
        return PrintDialog(
            [medium](CPartnerPrintDlg& dlg) {
                if (!MediaCheck(dlg)->isChecked())
                    MediaCheck(dlg)->click();
                Pick(&dlg.m_boxMedium, medium);
                dlg.accept();
            },
            refusal.isEmpty() ? file : QString(), {}, refusal);
    }

    // The plain list from the dialog (media switched off).
    void PrintList(const QString& file, bool landscape = false)
    {
        PrintDialog(
            [landscape](CPartnerPrintDlg& dlg) {
                if (MediaCheck(dlg)->isChecked())
                    MediaCheck(dlg)->click();
                if (landscape)
                    Button(dlg, 1025)->click(); // "&Vlastnosti"
                dlg.accept();
            },
            file,
            [landscape](CModalScript& script) {
                if (landscape)
                    script.Then<QPageSetupDialog>([](QPageSetupDialog& page) {
                        page.findChild<QRadioButton*>("landscape")->click();
                        page.accept();
                    });
            });
    }

    // A new medium set up from the print dialog, which is then left.
    void NewMedium(bool envelope, const std::function<void(CMediaPageSetupDlg&)>& setUp)
    {
        PrintDialog(
            [](CPartnerPrintDlg& dlg) {
                if (MediaCheck(dlg)->isChecked())
                    MediaCheck(dlg)->click();
                MediaCheck(dlg)->click(); // no medium yet: the kind is asked
                dlg.reject();
            },
            QString(),
            [envelope, setUp](CModalScript& script) {
                script.Then<CMediumDlg>([envelope](CMediumDlg& kind) {
                    for (QRadioButton* r : kind.findChildren<QRadioButton*>())
                        if (r->text() == (envelope ? QStringLiteral("Obálka") : QStringLiteral("Štítky")))
                            r->click();
                    kind.accept();
                });
                if (envelope)
                    script.Then<CEnvelopePageSetupDlg>([setUp](CEnvelopePageSetupDlg& s) { setUp(s); });
                else
                    script.Then<CLabelPageSetupDlg>([setUp](CLabelPageSetupDlg& s) { setUp(s); });
            });
    }

    // Where a print goes: the folder for pictures a person looks at, if one is named.
    // Stores the medium as the only one, shared by the office.
    void Store(const StoredMedium& m)
    {
        Exec(QStringLiteral("DELETE FROM PrintMedia"));
        Exec(QStringLiteral("DELETE FROM LastSetting WHERE Typ = 769"));
        const long id = Insert(QStringLiteral("INSERT INTO PrintMedia (ID_User, Name, Type, PageLeftMargin, "
                                              "PageTopMargin, Width, Height) VALUES (0, ?, ?, 0, 0, ?, ?)"),
                               {QString::fromUtf8(m.name), m.envelope ? 513 : 257, m.envelope ? m.width : 5,
                                m.envelope ? m.height : 4});
        if (m.envelope)
            Exec(
                QStringLiteral("INSERT INTO Envelope (AdressLeft, AddressTop, ReturnAddress, RetAddressLeft, "
                               "RetAddressTop, Orientation, Rotation, FontName, FontSize, ID_Address, ID) "
                               "VALUES (?, ?, 0, 5, 5, 1, 0, 'DejaVu Sans', 100, 0, ?)"),
                {m.width / 2, m.height / 2, QVariant::fromValue<qlonglong>(id)});
        else
            Exec(QStringLiteral(
                     "INSERT INTO Label (LeftMargin, TopMargin, RightMargin, BottomMargin, PitchHorz, "
                     "PitchVert, CountHorz, CountVert, ID) VALUES (5, 4, ?, ?, ?, ?, ?, ?, ?)"),
                 {m.pitchH, m.pitchV, m.width, m.height, m.across, m.down,
                  QVariant::fromValue<qlonglong>(id)});
        Exec(QStringLiteral("UPDATE PrintMedia SET (PaperSize, PaperOrientation) = (%1)")
                 .arg(QString::fromLatin1(m.paper)));
    }

    QString Pdf(const QString& name) const
    {
        const QString folder = ShotsFolder();
        return (folder.isEmpty() ? m_tmp.path() : folder) + QStringLiteral("/paper-") + name +
               QStringLiteral(".pdf");
    }

    std::unique_ptr<CPartnerView> m_clients;
};

// An A4 sheet of 3 x 8 labels of 70 x 37 mm set up "A4, Na výšku"; the
// client list printed on A4 landscape; then the sheet: every client's
// label, on A4 upright, however the list printed.
LOOK_TEST_F(MediaPaper, AfterALandscapeListEveryClientGetsALabelOnTheSheetsUprightPaper)
{
    NewMedium(false, [](CMediaPageSetupDlg& setup) {
        auto& s = static_cast<CLabelPageSetupDlg&>(setup);
        EXPECT_EQ(setup.PaperBox()->currentData().toInt(), 9);
        EXPECT_TRUE(setup.PortraitRadio()->isChecked());
        Type(s, 1183, QStringLiteral("A4 3 x 8"));
        for (const auto& [id, value] : std::initializer_list<std::pair<int, const char*>>{{1175, "0"},
                                                                                          {1176, "0"},
                                                                                          {1178, "70"},
                                                                                          {1179, "37"},
                                                                                          {1213, "70"},
                                                                                          {1211, "37"},
                                                                                          {1180, "3"},
                                                                                          {1182, "8"},
                                                                                          {1155, "5"},
                                                                                          {1157, "5"},
                                                                                          {1156, "4"},
                                                                                          {1158, "4"}})
            Type(s, id, QString::fromLatin1(value));
        ASSERT_TRUE(s.OkButton()->isEnabled());
        s.OkButton()->click();
    });
    ASSERT_EQ(Scalar("SELECT COUNT(*) FROM Label").toInt(), 1);

    PrintList(Pdf("list-landscape"), true);
    EXPECT_EQ(OtherPages(Pdf("list-landscape"), QSize(297, 210)), QString());

    PrintOnto(QStringLiteral("A4 3 x 8"), Pdf("labels"));
    EXPECT_EQ(OtherPages(Pdf("labels"), QSize(210, 297)), QString());
    EXPECT_EQ(PdfPageCount(Pdf("labels")), 2);
    EXPECT_EQ(MissingClients(Pdf("labels")), QStringList());
}

// A DL envelope set up "Na šírku": the list printed after it is on A4
// upright; after a restart (the printer settings back at their defaults)
// the envelopes print on DL landscape, one a client, and the list after
// them on A4 upright again.
LOOK_TEST_F(MediaPaper, AnEnvelopePrintsOnItsOwnPaperAfterARestartAndAListAfterItOnA4)
{
    NewMedium(true, [](CMediaPageSetupDlg& setup) {
        auto& e = static_cast<CEnvelopePageSetupDlg&>(setup);
        Type(e, 1183, QStringLiteral("DL"));
        PickPaper(e, 27);
        e.LandscapeRadio()->click();
        Type(e, 1213, QStringLiteral("220"));
        Type(e, 1211, QStringLiteral("110"));
        Type(e, 1216, QStringLiteral("110"));
        Type(e, 1218, QStringLiteral("50"));
        e.accept();
    });
    ASSERT_EQ(Scalar("SELECT COUNT(*) FROM Envelope").toInt(), 1);

    PrintList(Pdf("list-after-setup"));
    EXPECT_EQ(OtherPages(Pdf("list-after-setup"), QSize(210, 297)), QString());

    CAppPrinter::Instance().SetOrientationAndPaper(1, 9); // a restart
    PrintOnto(QStringLiteral("DL"), Pdf("envelopes"));
    EXPECT_EQ(OtherPages(Pdf("envelopes"), QSize(220, 110)), QString());
    EXPECT_EQ(PdfPageCount(Pdf("envelopes")), kClients);
    EXPECT_EQ(MissingClients(Pdf("envelopes")), QStringList());

    PrintList(Pdf("list-after-envelopes"));
    EXPECT_EQ(OtherPages(Pdf("list-after-envelopes"), QSize(210, 297)), QString());
}

// Media stored before each kept its paper, and one that keeps it: printed
// from the dialog while the list's own paper is A4 landscape. A sheet
// prints on A4 upright, an envelope on the standard envelope paper of its
// size (landscape when wider than high), a kept paper as kept; a sheet
// whose labels that paper cannot all hold is refused with a message that
// names the paper and the sheet, and nothing prints.
LOOK_TEST_F(MediaPaper, EachMediumPrintsOnItsPaperAndASheetThePaperCannotHoldIsRefused)
{
    const struct
    {
        StoredMedium medium;
        QSize page; // the paper printed on; empty: refused
    } cases[] = {
        {{"štítky 2 x 3", false, 60, 30, 2, 3, 70, 40, "NULL, NULL"}, {210, 297}},
        {{"obálka C6", true, 162, 114, 0, 0, 0, 0, "NULL, NULL"}, {162, 114}},
        {{"obálka DL na výšku", true, 110, 220, 0, 0, 0, 0, "NULL, NULL"}, {110, 220}},
        {{"obálka C5", true, 229, 162, 0, 0, 0, 0, "NULL, NULL"}, {229, 162}},
        {{"obálka C4", true, 324, 229, 0, 0, 0, 0, "NULL, NULL"}, {324, 229}},
        {{"štítky 4 x 5", false, 70, 40, 4, 5, 70, 40, "NULL, NULL"}, {}},
        {{"štítky 4 x 5 na šírku", false, 70, 40, 4, 5, 70, 40, "9, 2"}, {297, 210}},
        {{"obálka A5", true, 210, 148, 0, 0, 0, 0, "11, 2"}, {210, 148}},
    };
    CAppPrinter::Instance().SetOrientationAndPaper(2, 9);
    for (const auto& c : cases) {
        const QString name = QString::fromUtf8(c.medium.name);
        SCOPED_TRACE(name.toStdString());
        Store(c.medium);
        const QString file = Pdf(QStringLiteral("medium-%1").arg(&c - cases));
        if (!c.page.isEmpty()) {
            PrintOnto(name, file);
            EXPECT_EQ(OtherPages(file, c.page), QString());
            EXPECT_EQ(MissingClients(file), QStringList());
            continue;
        }
        const auto shown = PrintOnto(name, file, QStringLiteral("A4 na výšku"));
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_TRUE(shown[0].text.contains(name)) << shown[0].text.toStdString();
        EXPECT_FALSE(QFile::exists(file));
    }
}

// A sheet kept on A4 upright, previewed and turned landscape in the preview
// window: its lower labels would fall off, so the preview says which paper
// and sheet and shows a blank page until it is turned back.
TEST_F(MediaPaper, APreviewTurnedSoThatLabelsFallOffShowsNoPageAndSaysWhy)
{
    Store({"A4 3 x 8", false, 70, 37, 3, 8, 70, 37, "9, 1"});
    Exec(QStringLiteral(
             "INSERT INTO LastSetting (ID_Uzivatel, ID_Setting, Typ) SELECT ?, ID, 769 FROM PrintMedia"),
         {QVariant::fromValue<qlonglong>(m_doc->m_nUserID)});
    CScriptedMessages boxes;
    boxes.Expect(QStringLiteral("A4 na šírku"));
    std::vector<int> pageCounts;
    {
        CModalScript script;
        script.Then<QPrintPreviewDialog>([&pageCounts](QPrintPreviewDialog& preview) {
            auto* pages = preview.findChild<QPrintPreviewWidget*>();
            pageCounts.push_back(pages->pageCount());
            pages->setLandscapeOrientation();
            pageCounts.push_back(pages->pageCount());
            pages->setPortraitOrientation();
            pageCounts.push_back(pages->pageCount());
            preview.reject();
        });
        EXPECT_TRUE(m_clients->OnCmdMsg(cmd::FilePrintPreview));
    }
    EXPECT_EQ(pageCounts, (std::vector<int>{2, 1, 2}));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_TRUE(boxes.Shown()[0].text.contains(QStringLiteral("„A4 3 x 8“")))
        << boxes.Shown()[0].text.toStdString();
}
