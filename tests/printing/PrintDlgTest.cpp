// The shared print dialog of the lists: the printer settings it hands to the
// application, the named settings and the user's last choice, label sheets
// and envelopes, each write in a short transaction of its own.
#include "clients/PartnerView.h"
#include "core/SubsystemRegistry.h"
#include "platform/db/Session.h"
#include "platform/db/Transaction.h"
#include "printing/FieldChooserPage.h"
#include "printing/LabelPageSetupDlg.h"
#include "printing/MediumDlg.h"
#include "printing/PartnerPrintDlg.h"
#include "printing/PrintHeaderDlg.h"
#include "printing/PrintSetupDlg.h"
#include "printing/RecordPrintRoute.h"
#include "printing/ReportParamsDlg.h"
#include "resources/CommandIds.h"
#include "tests/printing/RecordPrintFixture.h"
#include "tests/support/LookCheck.h"
#include "tests/support/LookTests.h"
#include "tests/support/office/ListHost.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace {

// The same number serves as the document's m_nViewKind, as Type in PrintSetting and FieldSetting,
// and as Typ in LastSetting. Media types are built on top of it, so a label sheet of the client
// list is stored with type 257, which is 1 + 256.
constexpr long kClients = 1;
constexpr long kDocuments = 8;

// Wraps a long as a 64-bit integer variant. QVariant has no constructor of its own for long, so
// passing one directly would be ambiguous between the integer overloads.
QVariant Id(long id)
{
    return QVariant::fromValue<qlonglong>(id);
}

// Controls carry their decimal number as object name, so Button(dlg, 1009) looks for the child
// named "1009". The check is an EXPECT because gtest's fatal assertions need a function returning
// void; the number sought goes into the failure text.
QPushButton* Button(QWidget& dlg, int id)
{
    auto* button = dlg.findChild<QPushButton*>(QString::number(id));
    EXPECT_NE(button, nullptr) << id;
    return button;
}

// Answers the boxes like CScriptedMessages, but first lets a probe look at
// the data file while the question waits.
class CProbingMessages : public CScriptedMessages
{
public:
    // Runs at the start of every Show, before the scripted answer is given, so it sees the state
    // the dialog is in while the user would be thinking. Left empty, the class behaves like its
    // base.
    std::function<void()> probe;
    int Show(QWidget* owner, const QString& text, const QString& caption, unsigned style) override
    {
        if (probe)
            probe();
        return CScriptedMessages::Show(owner, text, caption, style);
    }
};

} // namespace

// Fixture for the client list's print dialog. The helpers seed rows with plain SQL or the medium
// tables, and read them back as short strings, so that a test compares a whole row, NULLs
// included, in one expectation.
class PrintDlg : public PrintFixture
{
protected:
    void SetUp() override
    {
        PrintFixture::SetUp();
        // With no printer pretended, the dialog offers the PDF entry alone, whatever is installed
        // on the machine running the test. The printer object is a singleton that outlives the
        // test, so TearDown has to put -1 back.
        CAppPrinter::Instance().SetPretendPrinter(0);
        // Portrait (1) and paper 9 are the known start. Tests then look for a change to landscape
        // (2) or another paper size, which must not already be there from an earlier test.
        CAppPrinter::Instance().SetOrientationAndPaper(1, 9);
        m_doc->m_nViewKind = kClients;
        m_user = m_doc->m_nUserID;
    }
    void TearDown() override
    {
        CAppPrinter::Instance().SetPretendPrinter(-1);
        PrintFixture::TearDown();
    }

    // Inserts a setting of the client list with header and footer off and returns its ID. A null
    // `user` makes it a shared setting. FontSize is in tenths of a point, so the 120 here shows in
    // the dialog as "12 pt".
    long AddSetting(const QString& name, const QVariant& user, const QString& font = QStringLiteral("Arial"))
    {
        return Insert(
            "INSERT INTO PrintSetting (ID_User, Name, FontSize, FontName, Header, Footer, Type, Setting) "
            "VALUES (?, ?, 120, ?, 0, 0, ?, 0)",
            {user, name, font, Id(kClients)});
    }
    // Adds a row without clearing an older one for the same type, so call it once per type on an
    // empty table, and before the dialog is constructed, which is when the last choice is read.
    void SetLast(long typ, long id)
    {
        Exec("INSERT INTO LastSetting (ID_Uzivatel, ID_Setting, Typ) VALUES (?, ?, ?)",
             {Id(m_user), Id(id), Id(typ)});
    }
    // The user's last setting (or medium, with typ + 768); "<none>" without a row.
    QString Last(long typ)
    {
        const QStringList rows = Column(
            "SELECT ID_Setting FROM LastSetting WHERE ID_Uzivatel = ? AND Typ = ?", {Id(m_user), Id(typ)});
        return rows.isEmpty() ? QStringLiteral("<none>") : rows.join(',');
    }
    QStringList Settings()
    {
        // In SQL a NULL operand makes the whole || chain NULL, hence the ifnull around the two
        // columns that may be empty. A row reads like "5 1 Moje Arial 120 0 0". Ordering by ID
        // puts the setting inserted first at the front, which the tests on shared settings rely
        // on.
        return Column(
            "SELECT ID || ' ' || ifnull(ID_User, '<null>') || ' ' || ifnull(Name, '<null>') || ' ' || "
            "FontName || ' ' || FontSize || ' ' || Header || ' ' || Footer FROM PrintSetting ORDER BY ID");
    }
    // A shared "Spoločné" (Arial 12 pt, no header or footer) printing the
    // name and the town.
    long AddSharedWithFields()
    {
        const long id = AddSetting("Spoločné", QVariant());
        // Order starts at 0, so a field added later in the chooser is expected with Order 2. The
        // column name stands in brackets because ORDER is an SQL keyword.
        for (const auto& [field, name, order] : {std::tuple{257, "Názov", 0}, {289, "Mesto", 1}})
            Exec("INSERT INTO FieldSetting (ID_Field, ID_Setting, Type, DisplayName, Lenght, [Order], "
                 "NewLine, Indent) VALUES (?, ?, ?, ?, 30, ?, 0, 0)",
                 {field, Id(id), Id(kClients), QString::fromUtf8(name), order});
        return id;
    }
    // A setting's fields in order: "ID_Field DisplayName Order|...".
    QString Fields(long setting)
    {
        // Filters on the type as well as the setting, so a field row written with the right
        // setting but a wrong type is missing from the result and fails the comparison.
        return Column("SELECT ID_Field || ' ' || DisplayName || ' ' || [Order] FROM FieldSetting "
                      "WHERE ID_Setting = ? AND Type = ? ORDER BY [Order]",
                      {Id(setting), Id(kClients)})
            .join('|');
    }
    // Stores a label sheet of 2 by 3 labels for the current user and returns its ID, which is read
    // from the table object after the insert. It does not make the sheet current: that takes a
    // SetLast with kClients + LastMediumType.
    long AddLabels(const QString& name)
    {
        CLabelSheetTable table;
        table.m_ID_User = m_user;
        table.m_Name = name;
        table.m_Type = kClients + PrintMediaKind::LabelSheet;
        table.m_Sheet.nCountHorz = 2;
        table.m_Sheet.nCountVert = 3;
        table.m_Sheet.nWidth = 60;
        table.m_Sheet.nHeight = 30;
        EXPECT_EQ(table.InsertMedium(m_doc->m_session), S_OK);
        return table.m_ID;
    }
    // Stores an envelope of the current user. The width 229 and the address position 120 are read
    // back from the dialog once the envelope becomes current, so changing them here means changing
    // that test too.
    long AddEnvelope(const QString& name)
    {
        CEnvelopeTable table;
        table.m_ID_User = m_user;
        table.m_Name = name;
        table.m_Type = kClients + PrintMediaKind::Envelope;
        table.m_Sheet.nWidth = 229;
        table.m_Sheet.nHeight = 114;
        table.m_Sheet.nAddressLeft = 120;
        table.m_Sheet.strFontName = QStringLiteral("Arial");
        EXPECT_EQ(table.InsertMedium(m_doc->m_session), S_OK);
        return table.m_ID;
    }

    long m_user = 0;
};

// Runs the same edits through three ways of closing: OK, cancel and preview. Unlike the dialog of
// the page setup command, cancelling here still hands orientation, paper and copies to the
// application.
TEST_F(PrintDlg, OrientationAndPaperReachTheApplicationHoweverTheDialogCloses)
{
    const struct
    {
        const char* how;
        std::function<void(CPartnerPrintDlg&)> close;
        // The value expected in m_nEndButton: the preview button leaves its own number, while OK
        // and cancel both leave 1, so this member alone does not tell those two apart.
        int endButton;
    } cases[] = {
        {"OK", [](CPartnerPrintDlg& d) { d.accept(); }, 1},
        {"Zrušiť", [](CPartnerPrintDlg& d) { d.reject(); }, 1},
        {"Ukážka...", [](CPartnerPrintDlg& d) { Button(d, 1009)->click(); }, 1009},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        CAppPrinter& app = CAppPrinter::Instance();
        // The application's settings survive from one case to the next. Without this reset the
        // second case would start with landscape, A5 and 3 copies and would pass without the
        // dialog writing anything.
        app.SetOrientationAndPaper(1, 9);
        app.SetCopies(1);
        CPartnerPrintDlg dlg(*m_doc, false, PrintDlgFlags::NoSelection | PrintDlgFlags::NoPageNums, nullptr);
        dlg.show();
        // Without a printer installed, printing to a PDF file is the printer.
        auto* printers = dlg.findChild<QComboBox*>("1139");
        ASSERT_EQ(printers->count(), 1);
        EXPECT_EQ(printers->currentText(), CAppPrinter::PdfPrinterCaption());
        {
            // The script has to exist before the click, because the click does not return until
            // the page setup dialog it opens has been closed. The script's step edits and closes
            // that dialog in the meantime.
            CModalScript script;
            script.Then<QPageSetupDialog>([](QPageSetupDialog& page) {
                page.findChild<QRadioButton*>("landscape")->click();
                auto* sizes = page.findChild<QComboBox*>("pageSizeCombo");
                ASSERT_NE(sizes, nullptr);
                // The size is picked by its QPageSize value and not by its text, which depends on
                // the language and the Qt version.
                sizes->setCurrentIndex(sizes->findData(QVariant::fromValue(QPageSize(QPageSize::A5))));
                page.accept();
            });
            Button(dlg, 1025)->click(); // "&Vlastnosti"
        }
        // The page setup result lands in the dialog's own m_devMode first: landscape becomes 2 and
        // A5 becomes 11.
        EXPECT_EQ(dlg.m_devMode.dmOrientation, 2);
        EXPECT_EQ(dlg.m_devMode.dmPaperSize, 11);
        dlg.findChild<QSpinBox*>("1154")->setValue(3);
        // Puts the application back to portrait and paper 9, so the 2 and 11 expected after
        // closing can have come only from m_devMode.
        app.SetOrientationAndPaper(1, 9); // the dialog's copy, not the application's, counts at the end
        c.close(dlg);
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_EQ(dlg.m_nEndButton, c.endButton);
        EXPECT_EQ(app.Orientation(), 2);
        EXPECT_EQ(app.PaperSize(), 11);
        EXPECT_EQ(app.Copies(), 3);
        EXPECT_TRUE(app.PrintsToPdf());
    }
}

TEST_F(PrintDlg, MarginsComeBackInHundredthsOfAMillimetre)
{
    // That is 10, 15, 20 and 25 mm. Four different values make a swap of two sides visible as well
    // as a rounding error in the conversion to the page setup dialog and back.
    m_doc->m_rcPrintMargins = {1000, 1500, 2000, 2500};
    CPartnerPrintDlg dlg(*m_doc, false, 0, nullptr);
    dlg.show();
    // The cancelled pass comes first because the confirmed one leaves the dialog in landscape,
    // after which an orientation of 1 could no longer be expected. Turning the page must leave
    // each margin on its side.
    for (bool confirm : {false, true}) {
        CModalScript script;
        script.Then<QPageSetupDialog>([confirm](QPageSetupDialog& page) {
            page.findChild<QRadioButton*>("landscape")->click();
            confirm ? page.accept() : page.reject();
        });
        Button(dlg, 1013)->click();
        EXPECT_EQ(dlg.m_devMode.dmOrientation, confirm ? 2 : 1);
        EXPECT_EQ(m_doc->m_rcPrintMargins, (std::array<int, 4>{1000, 1500, 2000, 2500}));
    }
}

TEST_F(PrintDlg, ThePageSetupCommandsDialogWritesTheApplicationsSettingsOnOk)
{
    // Cancel first, then OK, each with a new dialog and the same edits. After cancel the
    // application still has paper 9, portrait and one copy; after OK it has paper 8, landscape and
    // two copies.
    for (bool confirm : {false, true}) {
        CAppPrinter& app = CAppPrinter::Instance();
        app.SetOrientationAndPaper(1, 9);
        app.SetCopies(1);
        CPrintSetupDlg dlg;
        dlg.show();
        auto* paper = dlg.findChild<QComboBox*>("1137");
        EXPECT_EQ(paper->currentData().toInt(), 9);
        paper->setCurrentIndex(paper->findData(8));
        dlg.findChild<QRadioButton*>("1057")->click();
        dlg.findChild<QSpinBox*>("1154")->setValue(2);
        // A click toggles, so the check on Collate() below holds only if the application starts
        // with collating off. For the same reason it is switched off again after the loop, where
        // the confirmed pass has left it on.
        dlg.findChild<QCheckBox*>("1041")->click();
        confirm ? dlg.accept() : dlg.reject();
        EXPECT_EQ(app.PaperSize(), confirm ? 8 : 9) << confirm;
        EXPECT_EQ(app.Orientation(), confirm ? 2 : 1) << confirm;
        EXPECT_EQ(app.Copies(), confirm ? 2 : 1) << confirm;
        EXPECT_EQ(app.Collate(), confirm) << confirm;
        EXPECT_TRUE(app.PrintsToPdf());
    }
    CAppPrinter::Instance().SetCollate(false);
}

TEST_F(PrintDlg, OkWithoutASavedSettingCreatesAnUnnamedOneAndRecordsIt)
{
    CPartnerPrintDlg dlg(*m_doc, false, 0, nullptr);
    dlg.show();
    // With no setting selected the dialog falls back on its own defaults. The same 10 pt appears
    // as 100 in the row that OK writes.
    EXPECT_EQ(dlg.FontSample()->text(), QStringLiteral("Courier New, 10 pt"));
    // Enter confirms nothing: the print starts by "OK" only.
    QTest::keyClick(&dlg, Qt::Key_Return);
    EXPECT_TRUE(dlg.isVisible());
    // Neither opening the dialog nor pressing Enter may create a setting; the row comes with
    // accept() alone.
    EXPECT_TRUE(Settings().isEmpty());
    dlg.accept();
    // Header on with date and page number, centred; footer off.
    const QStringList rows = Settings();
    ASSERT_EQ(rows.size(), 1);
    // The ID is the text before the first space of the row. It is needed both to build the
    // expected row and to check that LastSetting points at it.
    const long id = rows.front().section(' ', 0, 0).toLong();
    EXPECT_EQ(rows.front(), QStringLiteral("%1 %2 <null> Courier New 100 225 0").arg(id).arg(m_user));
    EXPECT_EQ(Scalar("SELECT Type FROM PrintSetting").toInt(), kClients);
    EXPECT_EQ(Last(kClients), QString::number(id));
}

// The user's choice is stored as soon as the dialog opens or another setting is picked, so
// cancelling does not undo it.
TEST_F(PrintDlg, OpeningRecordsTheSelectedSettingEvenWhenCancelled)
{
    const long mine = AddSetting("Moje", Id(m_user));
    const long other = AddSetting("Iné", Id(m_user));
    {
        CPartnerPrintDlg dlg(*m_doc, false, 0, nullptr);
        dlg.show();
        dlg.reject();
    }
    EXPECT_EQ(Last(kClients), "0") << "nothing selected yet: recorded as none";
    Exec("UPDATE LastSetting SET ID_Setting = ?", {Id(mine)});
    CPartnerPrintDlg dlg(*m_doc, false, 0, nullptr);
    dlg.show();
    EXPECT_EQ(dlg.m_boxSetting.currentText(), QStringLiteral("Moje"));
    EXPECT_EQ(dlg.FontSample()->text(), QStringLiteral("Arial, 12 pt"));
    dlg.m_boxSetting.setCurrentIndex(dlg.m_boxSetting.findText("Iné"));
    // Changing the index in code does not make a QComboBox emit activated, which is reserved for a
    // choice made by the user, so the test emits it to set off the dialog's reaction.
    emit dlg.m_boxSetting.activated(dlg.m_boxSetting.currentIndex());
    dlg.reject();
    EXPECT_EQ(Last(kClients), QString::number(other));
    // The choice replaces the row already there. Two openings and a change of setting still leave
    // a single one.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM LastSetting").toInt(), 1);
}

TEST_F(PrintDlg, HeadersAreWrittenIntoTheCurrentSetting)
{
    const long setting = AddSetting("Moje", Id(m_user));
    Exec("UPDATE PrintSetting SET Header = 226, HeaderText = 'Klienti' WHERE ID = ?", {Id(setting)});
    SetLast(kClients, setting);
    CPartnerPrintDlg dlg(*m_doc, false, 0, nullptr);
    dlg.show();
    // The cancelled pass switches the footer on too. If any of that stuck, the second pass would
    // find the footer line enabled and its click would turn the footer off, so the pair also
    // proves that cancel keeps nothing.
    for (bool confirm : {false, true}) {
        CModalScript script;
        script.Then<CPrintHeaderDlg>([confirm](CPrintHeaderDlg& headers) {
            // It opens with the setting's lines: the header right-aligned, the footer off.
            EXPECT_EQ(headers.findChild<QLineEdit*>("1010")->text(), QStringLiteral("Klienti"));
            EXPECT_FALSE(headers.findChild<QLineEdit*>("1014")->isEnabled());
            headers.findChild<QCheckBox*>("1027")->click();
            headers.findChild<QLineEdit*>("1014")->setText("Strana");
            confirm ? headers.accept() : headers.reject();
        });
        Button(dlg, 1006)->click();
    }
    // The footer was stored off, so it comes back left-aligned.
    EXPECT_EQ(
        Column("SELECT Header || ' ' || HeaderText || ' ' || Footer || ' ' || FooterText FROM PrintSetting"),
        QStringList{"226 Klienti 128 Strana"});
}

// A change to a shared setting (its font, its header or footer, its fields)
// confirmed with OK is saved as the user's own copy of it: the same name, the
// user's ID, the shared setting's fields, recorded as the user's choice. The
// shared row and its fields stay as they were; an OK that changed nothing
// writes nothing.
TEST_F(PrintDlg, AChangeToASharedSettingIsSavedAsTheUsersOwnCopy)
{
    const QString sharedFields = QStringLiteral("257 Názov 0|289 Mesto 1");
    // Each case names the button to press, the script that answers its dialog, and what the user's
    // copy should then look like. An empty `look` means that no copy may appear.
    const struct
    {
        const char* change;
        int button; // 0: none
        std::function<void(CModalScript&)> answer;
        QString look, fields; // the copy's FontName FontSize Header Footer, its fields; empty: no copy
    } cases[] = {
        {"nothing", 0, [](CModalScript&) {}, {}, {}},
        {"the font", 1002,
         [](CModalScript& script) {
             script.Then<QFontDialog>([](QFontDialog& fonts) {
                 // A size of 11 pt is expected as FontSize 110, while header and footer keep the 0
                 // of the shared setting.
                 fonts.setCurrentFont(QFont(QStringLiteral("DejaVu Serif"), 11));
                 fonts.accept();
             });
         },
         "DejaVu Serif 110 0 0", sharedFields},
        {"the footer", 1006,
         [](CModalScript& script) {
             script.Then<CPrintHeaderDlg>([](CPrintHeaderDlg& headers) {
                 headers.findChild<QCheckBox*>("1027")->click();
                 headers.accept();
             });
         },
         "Arial 120 0 128", sharedFields},
        {"the fields", 1017,
         [](CModalScript& script) {
             script.Then<CReportParamsDlg>([](CReportParamsDlg& params) {
                 CFieldChooserPage& page = *params.Page();
                 // The chosen field goes to the end of the list. The shared setting has Order 0
                 // and 1, so "261 IČO 2" is expected as the third field of the copy.
                 SelectRow(page.OfferedList(), QStringLiteral("IČO"));
                 page.OnChoose();
                 params.accept();
             });
         },
         "Arial 120 0 0", sharedFields + QStringLiteral("|261 IČO 2")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        // Every case begins with empty tables, as a copy left by the one before would stand in for
        // the shared setting. The rows that refer to a setting are removed ahead of the settings
        // themselves.
        Exec("DELETE FROM FieldSetting");
        Exec("DELETE FROM LastSetting");
        Exec("DELETE FROM PrintSetting");
        const long shared = AddSharedWithFields();
        SetLast(kClients, shared);
        const QStringList before = Settings();
        CPartnerPrintDlg dlg(*m_doc, false, 0, nullptr);
        dlg.show();
        if (c.button != 0) {
            CModalScript script;
            c.answer(script);
            Button(dlg, c.button)->click();
        }
        dlg.accept();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        const QStringList rows = Settings();
        // Fatal on purpose: below, front() is taken as the shared row and back() as the copy,
        // which holds because the rows are sorted by ID and the copy is inserted later.
        ASSERT_EQ(rows.size(), c.look.isEmpty() ? 1 : 2);
        EXPECT_EQ(rows.front(), before.front()) << "the shared row as it was";
        EXPECT_EQ(Fields(shared), sharedFields);
        if (c.look.isEmpty()) {
            EXPECT_EQ(Last(kClients), QString::number(shared));
            continue;
        }
        const long copy = rows.back().section(' ', 0, 0).toLong();
        EXPECT_EQ(rows.back(), QStringLiteral("%1 %2 Spoločné %3").arg(copy).arg(m_user).arg(c.look));
        EXPECT_EQ(Fields(copy), c.fields);
        EXPECT_EQ(Last(kClients), QString::number(copy));
        // The box must have moved on to the copy's ID while showing the same name. The name alone
        // would not tell the two settings apart.
        EXPECT_EQ(dlg.m_boxSetting.m_nID, copy);
        EXPECT_EQ(dlg.m_boxSetting.currentText(), QStringLiteral("Spoločné"));
    }
}

// Once the user has a copy of a shared setting, every later change goes into
// it: "&Zmeniť" keeping the name asks nothing. The copy stands in the box for
// the shared one, now and when the dialog opens again: the name is listed once.
TEST_F(PrintDlg, LaterChangesToASharedSettingGoToTheUsersOneCopy)
{
    const long shared = AddSharedWithFields();
    SetLast(kClients, shared);
    const QString sharedRow = Settings().front();
    // Builds a script step that picks the given face at 12 pt. The face is captured by value since
    // the step runs later, inside the click.
    const auto pickFont = [](const QString& face) {
        return [face](QFontDialog& fonts) {
            fonts.setCurrentFont(QFont(face, 12));
            fonts.accept();
        };
    };
    long copy = 0;
    {
        CPartnerPrintDlg dlg(*m_doc, false, 0, nullptr);
        dlg.show();
        {
            CModalScript script;
            script.Then<QFontDialog>(pickFont(QStringLiteral("DejaVu Serif")));
            Button(dlg, 1002)->click();
        }
        // The copy is made when the font dialog is confirmed, not when the print dialog closes, so
        // its ID is known here and the reject() below does not take it back.
        copy = dlg.m_nSettingID;
        ASSERT_NE(copy, shared);
        EXPECT_EQ(dlg.m_boxSetting.count(), 1);
        EXPECT_EQ(dlg.m_boxSetting.m_nID, copy);
        dlg.reject();
    }
    CPartnerPrintDlg dlg(*m_doc, false, 0, nullptr);
    dlg.show();
    EXPECT_EQ(dlg.m_boxSetting.count(), 1);
    // The second dialog selects the copy by itself, from what the first one stored, although that
    // one was cancelled.
    EXPECT_EQ(dlg.m_nSettingID, copy);
    EXPECT_EQ(dlg.FontSample()->text(), QStringLiteral("DejaVu Serif, 12 pt"));
    {
        CScriptedMessages boxes; // none may come
        CModalScript script;
        // The steps are used in the order they were added, so they have to match the order of the
        // two clicks below: the font first, then the fields.
        script.Then<QFontDialog>(pickFont(QStringLiteral("DejaVu Sans Mono")));
        script.Then<CReportParamsDlg>([](CReportParamsDlg& params) {
            EXPECT_EQ(params.NameEdit()->text(), QStringLiteral("Spoločné"));
            SelectRow(params.Page()->OfferedList(), QStringLiteral("IČO"));
            params.Page()->OnChoose();
            params.accept();
        });
        Button(dlg, 1002)->click();
        Button(dlg, 1017)->click();
    }
    dlg.accept();
    // Two rows in total: the shared one unchanged, and the copy under the same ID as before, with
    // the new font. A second copy would show up as a third row.
    EXPECT_EQ(Settings(),
              (QStringList{sharedRow,
                           QStringLiteral("%1 %2 Spoločné DejaVu Sans Mono 120 0 0").arg(copy).arg(m_user)}));
    EXPECT_EQ(Fields(copy), QStringLiteral("257 Názov 0|289 Mesto 1|261 IČO 2"));
    EXPECT_EQ(Fields(shared), QStringLiteral("257 Názov 0|289 Mesto 1"));
    EXPECT_EQ(Last(kClients), QString::number(copy));
    EXPECT_EQ(dlg.m_boxSetting.count(), 1);
}

// A copy whose fields cannot be written is not made at all.
TEST_F(PrintDlg, ACopyOfASharedSettingIsWrittenWithItsFieldsOrNotAtAll)
{
    const long shared = AddSharedWithFields();
    SetLast(kClients, shared);
    const QStringList before = Settings();
    CPartnerPrintDlg dlg(*m_doc, false, 0, nullptr);
    dlg.show();
    // Set only now, because AddSharedWithFields itself inserts into FieldSetting. From here on the
    // copy's PrintSetting row can still be written, but its fields cannot, which is the point
    // where a half-made copy would arise.
    FailInsertsInto("FieldSetting", "disk plný");
    CScriptedMessages boxes;
    boxes.Expect("disk plný");
    CModalScript script;
    script.Then<QFontDialog>([](QFontDialog& fonts) {
        fonts.setCurrentFont(QFont(QStringLiteral("DejaVu Serif"), 11));
        fonts.accept();
    });
    Button(dlg, 1002)->click();
    boxes.VerifyAllUsed();
    EXPECT_EQ(Settings(), before);
    EXPECT_EQ(Fields(shared), QStringLiteral("257 Názov 0|289 Mesto 1"));
    // The two rows are the shared setting's own fields, so nothing was left behind under the ID of
    // a copy that does not exist.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM FieldSetting").toInt(), 2);
    EXPECT_EQ(Last(kClients), QString::number(shared));
    // Both the stored choice and the open dialog must stay on the shared setting. Pointing at the
    // ID of the rolled back copy would leave them without a row.
    EXPECT_EQ(dlg.m_nSettingID, shared);
    EXPECT_EQ(dlg.m_boxSetting.count(), 1);
}

TEST_F(PrintDlg, NewOntoAnExistingNameAnsweredNoChangesNoRow)
{
    AddSetting("Adresy", Id(m_user));
    const long current = AddSetting("Telefóny", Id(m_user), "Verdana");
    SetLast(kClients, current);
    CPartnerPrintDlg dlg(*m_doc, false, 0, nullptr);
    dlg.show();
    // Taken after the dialog is open, so that the comparison covers just what the "new" button
    // does.
    const QStringList before = Settings();
    CScriptedMessages boxes;
    boxes.Expect("Položka s daným menom už existuje", mb::IDNO);
    CModalScript script;
    script.Then<CReportParamsDlg>([](CReportParamsDlg& params) {
        params.NameEdit()->setText("Adresy");
        params.accept();
    });
    Button(dlg, 1464)->click();
    EXPECT_EQ(Settings(), before);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM FieldSetting").toInt(), 0);
    EXPECT_EQ(dlg.m_nSettingID, current);
    // The current setting has a font other than the helper's default Arial, so a dialog that had
    // loaded "Adresy" despite the refusal would show it here.
    EXPECT_EQ(dlg.m_strFontName, QStringLiteral("Verdana"));
}

// Answering yes writes the edited setting's values into the one that already has the name:
// "Adresy" goes from Arial to Verdana and becomes current, while the stored row of "Telefóny"
// stays as it was.
TEST_F(PrintDlg, RenamingOntoAnotherNameAnsweredYesWritesThatSetting)
{
    const long other = AddSetting("Adresy", Id(m_user), "Arial");
    const long edited = AddSetting("Telefóny", Id(m_user), "Verdana");
    SetLast(kClients, edited);
    CPartnerPrintDlg dlg(*m_doc, false, 0, nullptr);
    dlg.show();
    // The row is kept as text and found again by name, so any changed column would break the
    // comparison below.
    const QString editedRow = Settings().filter(QStringLiteral("Telefóny")).join('|');
    CScriptedMessages boxes;
    boxes.Expect("Položka s daným menom už existuje", mb::IDYES);
    CModalScript script;
    script.Then<CReportParamsDlg>([](CReportParamsDlg& params) {
        EXPECT_EQ(params.NameEdit()->text(), QStringLiteral("Telefóny"));
        params.NameEdit()->setText("Adresy");
        params.accept();
    });
    Button(dlg, 1017)->click();
    EXPECT_EQ(Settings().filter(QStringLiteral("Telefóny")).join('|'), editedRow);
    EXPECT_EQ(Scalar("SELECT FontName FROM PrintSetting WHERE ID = ?", {Id(other)}).toString(), "Verdana");
    EXPECT_EQ(dlg.m_nSettingID, other);
    EXPECT_EQ(dlg.m_boxSetting.findText("Telefóny"), -1);
    EXPECT_EQ(Last(kClients), QString::number(other));
}

TEST_F(PrintDlg, DeletingTheLastSettingEmptiesTheBox)
{
    const long only = AddSetting("Jediné", Id(m_user));
    SetLast(kClients, only);
    // Gives the setting one field row, so the final count also shows that deleting a setting takes
    // its fields along.
    Exec("INSERT INTO FieldSetting (ID_Field, ID_Setting, Type) VALUES (257, ?, ?)",
         {Id(only), Id(kClients)});
    CPartnerPrintDlg dlg(*m_doc, false, 0, nullptr);
    dlg.show();
    ASSERT_TRUE(Button(dlg, 1022)->isEnabled());
    CScriptedMessages boxes;
    boxes.Expect("Chcete naozaj vymazať", mb::IDYES);
    Button(dlg, 1022)->click();
    EXPECT_EQ(dlg.m_boxSetting.count(), 0);
    EXPECT_EQ(dlg.m_nSettingID, 0);
    // Changing and deleting both need a setting to act on, so the two buttons go grey once the box
    // is empty.
    EXPECT_FALSE(Button(dlg, 1017)->isEnabled());
    EXPECT_FALSE(Button(dlg, 1022)->isEnabled());
    // The sum is 0 only when both tables are empty, so one query covers the setting and its
    // fields.
    EXPECT_EQ(
        Scalar("SELECT (SELECT COUNT(*) FROM PrintSetting) + (SELECT COUNT(*) FROM FieldSetting)").toInt(),
        0);
}

TEST_F(PrintDlg, DeleteQuestionsWaitOutsideAnyTransaction)
{
    const long setting = AddSetting("Jediné", Id(m_user));
    SetLast(kClients, setting);
    const long labels = AddLabels("Štítky");
    // The last medium makes the label sheet current, so the medium's delete button has something
    // to ask about. The setting's row and this one lie side by side because their Typ differs.
    SetLast(kClients + LastMediumType, labels);
    CPartnerPrintDlg dlg(*m_doc, false, 0, nullptr);
    dlg.show();
    const QStringList before = Settings();

    // A second connection to the same data file plays another user. Within the dialog's own
    // session a lock held by it would not be noticed.
    CSession other;
    other.Open(DataFile());
    CProbingMessages boxes;
    int otherWrote = 0;
    boxes.probe = [&] {
        // The counter moves only once the transaction has been opened, so it counts locks
        // obtained; nothing is really written. The rollback frees the file again before the dialog
        // goes on. With one question per button the total has to be 2.
        CTransaction t(other, CTransaction::LockWait::Brief); // kDbLocked while the question holds the lock
        ++otherWrote;
        t.Rollback();
    };
    // Both questions are answered with no, which lets the last two checks confirm that asking
    // alone deletes nothing.
    boxes.Expect("Chcete naozaj vymazať", mb::IDNO).Expect("Chcete naozaj vymazať", mb::IDNO);
    Button(dlg, 1022)->click();
    Button(dlg, 1029)->click();
    EXPECT_EQ(otherWrote, 2);
    EXPECT_EQ(Settings(), before);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Label").toInt(), 1);
}

TEST_F(PrintDlg, MediaAreOfferedForClientsAndContactsOnly)
{
    // Kinds 1 and 2 may use labels and envelopes, 3 and 8 may not. Button 1465 is off for all
    // four, since no medium is in use when the dialog opens.
    for (long type : {kClients, 2L, 3L, kDocuments}) {
        m_doc->m_nViewKind = static_cast<int>(type);
        CPartnerPrintDlg dlg(*m_doc, false, 0, nullptr);
        dlg.show();
        EXPECT_EQ(dlg.findChild<QCheckBox*>("1215")->isEnabled(), type <= 2) << type;
        EXPECT_FALSE(Button(dlg, 1465)->isEnabled()) << type;
    }
}

TEST_F(PrintDlg, UncheckingMediaDeletesTheLastMediumRow)
{
    const long labels = AddLabels("Štítky");
    SetLast(kClients + LastMediumType, labels);
    {
        CPartnerPrintDlg dlg(*m_doc, false, 0, nullptr);
        dlg.show();
        auto* media = dlg.findChild<QCheckBox*>("1215");
        EXPECT_TRUE(media->isChecked());
        media->click();
        // The row goes at the click and not when the dialog closes, so the reject() further down
        // cannot bring the medium back.
        EXPECT_EQ(Last(kClients + LastMediumType), "<none>");
        EXPECT_TRUE(Button(dlg, 1013)->isEnabled());
        dlg.reject();
    }
    // This dialog is never shown: whether media are in use is already settled in the constructor,
    // from the row in LastSetting.
    CPartnerPrintDlg next(*m_doc, false, 0, nullptr);
    EXPECT_EQ(next.m_bUseMedia, 0);
}

TEST_F(PrintDlg, CheckingMediaWithoutAnyOffersTheKindAndCancelLeavesThemOff)
{
    CPartnerPrintDlg dlg(*m_doc, false, 0, nullptr);
    dlg.show();
    auto* media = dlg.findChild<QCheckBox*>("1215");
    {
        CModalScript script;
        script.Then<CMediumDlg>([](CMediumDlg& kind) { kind.reject(); });
        media->click();
    }
    // Cancelling the choice of kind has to undo the tick that the click has just set, otherwise
    // media would be on with none to print on.
    EXPECT_FALSE(media->isChecked());
    EXPECT_EQ(dlg.m_bUseMedia, 0);
    EXPECT_FALSE(Button(dlg, 1465)->isEnabled());

    // Labels chosen and set up: a new sheet of the client list becomes current.
    CModalScript script;
    script.Then<CMediumDlg>([](CMediumDlg& kind) { kind.accept(); });
    // The second dialog opens from the first one's OK, all within the one click on the check box,
    // so both steps must be in the script beforehand.
    script.Then<CLabelPageSetupDlg>([](CLabelPageSetupDlg& setup) {
        setup.findChild<QLineEdit*>("1183")->setText("Adresné štítky");
        setup.findChild<QLineEdit*>("1182")->setText("7");
        setup.findChild<QLineEdit*>("1155")->setText("4");
        setup.accept();
    });
    media->click();
    EXPECT_TRUE(media->isChecked());
    EXPECT_FALSE(dlg.m_bEnvelope);
    ASSERT_NE(dlg.m_nMediumID, 0);
    // Of the values typed in, the 4 arrives as Width here and the 7 as CountVert in the Label row
    // below. The other numbers are those the setup dialog offered. A sheet is thus spread over two
    // tables, PrintMedia and Label.
    EXPECT_EQ(Column("SELECT ID_User || ' ' || Name || ' ' || Type || ' ' || PageLeftMargin || ' ' || "
                     "PageTopMargin || ' ' || Width || ' ' || Height FROM PrintMedia"),
              QStringList{QStringLiteral("%1 Adresné štítky 257 5 5 4 10").arg(m_user)});
    EXPECT_EQ(
        Column("SELECT LeftMargin || ' ' || TopMargin || ' ' || RightMargin || ' ' || BottomMargin || ' ' "
               "|| PitchHorz || ' ' || PitchVert || ' ' || CountHorz || ' ' || CountVert FROM Label"),
        QStringList{"10 10 70 40 60 30 2 7"});
    EXPECT_EQ(Last(kClients + LastMediumType), QString::number(dlg.m_nMediumID));
    EXPECT_TRUE(Button(dlg, 1029)->isEnabled());
}

TEST_F(PrintDlg, DeletingALabelSheetMakesTheFirstRemainingEnvelopeCurrent)
{
    const long labels = AddLabels("A štítky");
    const long envelope = AddEnvelope("B obálka");
    SetLast(kClients + LastMediumType, labels);
    CPartnerPrintDlg dlg(*m_doc, false, 0, nullptr);
    dlg.show();
    ASSERT_EQ(dlg.m_boxMedium.currentText(), QStringLiteral("A štítky"));
    CScriptedMessages boxes;
    boxes.Expect("Chcete naozaj vymazať", mb::IDYES);
    Button(dlg, 1029)->click();
    EXPECT_TRUE(dlg.m_bEnvelope);
    EXPECT_EQ(dlg.m_nMediumID, envelope);
    // The sizes must be loaded from the envelope's stored data along with its ID; a dialog that
    // switched the ID alone would go on with wrong measurements.
    EXPECT_EQ(dlg.m_envelope.nWidth, 229);
    EXPECT_EQ(dlg.m_envelope.nAddressLeft, 120);
    EXPECT_EQ(Last(kClients + LastMediumType), QString::number(envelope));
    // The one row left is the envelope's in PrintMedia. The deleted sheet has to be gone from both
    // PrintMedia and Label.
    EXPECT_EQ(Scalar("SELECT (SELECT COUNT(*) FROM Label) + (SELECT COUNT(*) FROM PrintMedia)").toInt(), 1);
    EXPECT_TRUE(dlg.findChild<QCheckBox*>("1215")->isChecked());
}

TEST_F(PrintDlg, ADatabaseErrorIsShownAndTheDialogKeepsItsValues)
{
    CPartnerPrintDlg dlg(*m_doc, false, 0, nullptr);
    dlg.show();
    // Set after opening, so the dialog starts normally and the failure strikes the insert that OK
    // makes for a new unnamed setting.
    FailInsertsInto("PrintSetting", "disk plný");
    CScriptedMessages boxes;
    boxes.Expect("disk plný");
    dlg.accept();
    EXPECT_TRUE(dlg.isVisible()) << "the dialog stays";
    EXPECT_EQ(boxes.Shown().front().style & mb::IconMask, mb::ICONERROR);
    EXPECT_EQ(dlg.m_nSettingID, 0);
    // The "0" dates from the opening of the dialog. The failed OK must not have recorded an ID for
    // a setting that was never stored.
    EXPECT_EQ(Last(kClients), "0");
}

// Two users of a new office and its shared "Základná zostava": A's change to
// it is A's copy, which stands for it in A's box (the name listed once), also
// where A's last choice still names the shared one. "Vymazať" on it deletes
// the copy with its fields; A has the shared layout again, in the dialog and
// on paper, and B prints as before.
class SharedLayoutCopy : public RecordPrintFixture
{
protected:
    void SetUp() override
    {
        RecordPrintFixture::SetUp();
        CAppPrinter::Instance().SetPretendPrinter(0);
        // The list is printed for real in this fixture, so record printing is registered before
        // any view is asked to print.
        RegisterRecordPrinting(CSubsystemRegistry::Instance());
        QFile starter(QStringLiteral(":/office/starter.sql"));
        ASSERT_TRUE(starter.open(QIODevice::ReadOnly));
        // The starter script supplies the shared layout with its fields, so the test works on the
        // data a new office gets and not on rows of its own making.
        Session().ExecuteScript(QString::fromUtf8(starter.readAll()));
        m_doc->m_nViewKind = kClients;
    }
    void TearDown() override
    {
        CAppPrinter::Instance().SetPretendPrinter(-1);
        RecordPrintFixture::TearDown();
    }

    // The client list printed at once by `user`: its pages as drawn at 40 dpi.
    std::vector<QImage> PrintedPages(CPartnerView& clients, long user, const QString& name)
    {
        RequireLookTest();
        m_doc->m_nUserID = user;
        const QString file = m_tmp.filePath(name + QStringLiteral(".pdf"));
        {
            CScriptedMessages boxes;
            boxes.ExpectFile(file);
            EXPECT_TRUE(clients.OnCmdMsg(cmd::FilePrintDirect));
        }
        // Waits for the conversion to finish, so the images are complete when the folder is
        // listed.
        QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("40"),
                                                       QStringLiteral("-png"), file, m_tmp.filePath(name)});
        std::vector<QImage> pages;
        const QDir dir(m_tmp.path());
        // The tool writes names such as "b-before-1.png" and pads the page numbers with zeros to
        // equal width, so sorting by name gives the order of the pages.
        for (const QString& png : dir.entryList({name + QStringLiteral("-*.png")}, QDir::Files, QDir::Name))
            pages.emplace_back(dir.filePath(png));
        // Two empty page lists would compare as equal, so a print or a conversion that produced
        // nothing has to fail here.
        EXPECT_FALSE(pages.empty()) << name.toStdString();
        return pages;
    }
};

LOOK_TEST_F(SharedLayoutCopy, DeletingTheUsersCopyGivesTheSharedLayoutBackAndLeavesItToTheOthers)
{
    auto clients = ShownList<CPartnerView>(*m_doc);
    const long userA = m_doc->m_nUserID;
    // Any other ID will do for B: a user without settings of their own prints with the shared
    // layout.
    const long userB = userA + 1;
    const QString shipped = QString::fromUtf8("Základná zostava");
    const long shared =
        Scalar("SELECT ID FROM PrintSetting WHERE Name = ? AND Type = ?", {shipped, Id(kClients)}).toInt();
    // The first half returns the setting's own row and the second its fields, so both parameters
    // take the same ID. Comparing the whole list later shows a change in either part.
    const QString sharedRows = QStringLiteral("SELECT IFNULL(ID_User, 0) || ' ' || Name || ' ' || FontName "
                                              "|| ' ' || FontSize || ' ' || Header FROM "
                                              "PrintSetting WHERE ID = ? UNION ALL SELECT ID_Field || ' ' || "
                                              "DisplayName || ' ' || Lenght || ' ' || "
                                              "[Order] FROM FieldSetting WHERE ID_Setting = ? AND Type = 1");
    const QStringList sharedBefore = Column(sharedRows, {Id(shared), Id(shared)});
    // More than one row means that there is at least one field besides the setting itself; without
    // fields the later comparison would say nothing about them.
    ASSERT_GT(sharedBefore.size(), 1);
    // The reference for all later prints is taken before A has a copy, when only the shared layout
    // exists.
    const std::vector<QImage> printedByB = PrintedPages(*clients, userB, QStringLiteral("b-before"));

    for (bool lastOnShared : {false, true}) {
        SCOPED_TRACE(lastOnShared ? "A's last choice names the shared layout"
                                  : "A's last choice is the copy");
        // Needed on the second pass, as the prints at the end of the first leave the document on
        // user B.
        m_doc->m_nUserID = userA;
        long copy = 0;
        {
            CPartnerPrintDlg dlg(*m_doc, false, 0, nullptr);
            dlg.show();
            CModalScript script;
            script.Then<QFontDialog>([](QFontDialog& fonts) {
                fonts.setCurrentFont(QFont(QStringLiteral("DejaVu Serif"), 12));
                fonts.accept();
            });
            Button(dlg, 1002)->click();
            copy = dlg.m_nSettingID;
            ASSERT_NE(copy, shared);
            EXPECT_EQ(dlg.m_boxSetting.count(), 1);
            EXPECT_EQ(dlg.m_boxSetting.currentText(), shipped);
            ExpectNothingCut(&dlg, QStringLiteral("print-dialog-own-copy"));
            dlg.accept();
        }
        // In this pass the stored choice is turned back to the shared layout while the copy
        // exists. The dialog opened next must still come up with the copy.
        if (lastOnShared)
            Exec("UPDATE LastSetting SET ID_Setting = ? WHERE ID_Uzivatel = ? AND Typ = ?",
                 {Id(shared), Id(userA), Id(kClients)});
        CPartnerPrintDlg dlg(*m_doc, false, 0, nullptr);
        dlg.show();
        EXPECT_EQ(dlg.m_boxSetting.count(), 1);
        EXPECT_EQ(dlg.m_nSettingID, copy);
        EXPECT_EQ(dlg.FontSample()->text(), QStringLiteral("DejaVu Serif, 12 pt"));
        {
            CScriptedMessages boxes;
            boxes.Expect("Chcete naozaj vymazať", mb::IDYES);
            Button(dlg, 1022)->click();
            boxes.VerifyAllUsed();
        }
        EXPECT_EQ(Column(sharedRows, {Id(shared), Id(shared)}), sharedBefore);
        // After deletion A owns no setting at all, and the copy's fields are gone too. The second
        // pass depends on it, since its font change has to create a new copy again.
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM PrintSetting WHERE ID_User = ?", {Id(userA)}).toInt(), 0);
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM FieldSetting WHERE ID_Setting = ?", {Id(copy)}).toInt(), 0);
        EXPECT_EQ(dlg.m_boxSetting.count(), 1);
        EXPECT_EQ(dlg.m_boxSetting.currentText(), shipped);
        EXPECT_EQ(dlg.m_nSettingID, shared);
        // The shared layout's font has to be loaded as soon as the copy is deleted, in the dialog
        // that is still open and not just at its next opening.
        EXPECT_EQ(dlg.FontSample()->text(), QStringLiteral("DejaVu Sans, 10 pt"));
        EXPECT_EQ(Scalar("SELECT ID_Setting FROM LastSetting WHERE ID_Uzivatel = ? AND Typ = ?",
                         {Id(userA), Id(kClients)})
                      .toInt(),
                  shared);
        dlg.reject();
        // A's pages are compared with B's earlier ones: both users now print from the same shared
        // layout, so the images must match pixel for pixel.
        EXPECT_TRUE(PrintedPages(*clients, userA, QStringLiteral("a-after-%1").arg(lastOnShared)) ==
                    printedByB);
        EXPECT_TRUE(PrintedPages(*clients, userB, QStringLiteral("b-after-%1").arg(lastOnShared)) ==
                    printedByB);
    }
    // Gives the document back its first user, since the last print was made as B.
    m_doc->m_nUserID = userA;
}
