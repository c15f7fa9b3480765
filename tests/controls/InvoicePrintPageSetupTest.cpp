// The HTML print service of the invoices: the page setup kept for the
// workstation (used by the next print and the next start), and the print
// dialog with the step that runs between its confirmation and the printer.
#include "controls/HtmlCtrl.h"
#include "platform/print/PageSetupStore.h"
#include "platform/sys/AppSettings.h"
#include "tests/support/LookTests.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/Shots.h"

#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class InvoicePrintPageSetup : public ::testing::Test
{
protected:
    void SetUp() override { RegistrySettings()->remove(QStringLiteral("PageSetup")); }
    void TearDown() override { RegistrySettings()->remove(QStringLiteral("PageSetup")); }

    QTemporaryDir m_dir;
};

LOOK_TEST_F(InvoicePrintPageSetup, AChangedLayoutIsUsedByTheNextPrintAndSurvivesARestart)
{
    {
        CHtmlCtrl html;
        CModalScript script;
        // Cancelled: nothing is kept.
        script.Then<QPageSetupDialog>([](QPageSetupDialog& d) { d.reject(); });
        script.Then<QPageSetupDialog>([](QPageSetupDialog& d) {
            auto* landscape = d.findChild<QRadioButton*>(QStringLiteral("landscape"));
            auto* top = d.findChild<QDoubleSpinBox*>(QStringLiteral("topMargin"));
            ASSERT_TRUE(landscape && top);
            // With VESTORIA_SHOTS set to a folder, the dialog as it shows, for a look.
            if (const QString folder = ShotsFolder(); !folder.isEmpty())
                d.grab().save(folder + QStringLiteral("/PageSetupDlg.png"));
            landscape->click();
            top->setValue(top->value() + 15);
            d.accept();
        });
        EXPECT_FALSE(html.ExecPageSetup());
        EXPECT_TRUE(RegistrySettings()->childGroups().indexOf(QStringLiteral("PageSetup")) < 0);
        EXPECT_TRUE(html.ExecPageSetup());
    }
    // A fresh read of the settings, as at the next start.
    const auto settings = RegistrySettings();
    EXPECT_TRUE(settings->value(QStringLiteral("PageSetup/Landscape")).toBool());
    const QPageLayout kept = CPageSetupStore::Load(QPageLayout());
    ASSERT_TRUE(kept.isValid());
    EXPECT_EQ(kept.orientation(), QPageLayout::Landscape);

    // Another control (the next print) prints on that page.
    CHtmlCtrl next;
    next.WriteHtml(QStringLiteral("<p>Strana naležato</p>"));
    QPrinter& printer = next.Printer();
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_NEAR(printer.pageLayout().margins(QPageLayout::Millimeter).top(),
                kept.margins(QPageLayout::Millimeter).top(), 0.01);
    const QString pdf = m_dir.filePath(QStringLiteral("naležato.pdf"));
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    ASSERT_TRUE(next.PrintTo(printer));
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        GTEST_SKIP() << "pdfinfo missing";
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished(10000));
    const QString out = QString::fromUtf8(info.readAllStandardOutput());
    // A4 turned: wider than high.
    EXPECT_TRUE(out.contains(QStringLiteral("841.89 x 595.276")) || out.contains(QStringLiteral("842 x 595")))
        << out.toStdString();
}

TEST_F(InvoicePrintPageSetup, TheStepBeforePrintingRunsOnlyAfterTheDialogWasConfirmed)
{
    CHtmlCtrl html;
    html.WriteHtml(QStringLiteral("<p>Text</p>"));
    const QString pdf = m_dir.filePath(QStringLiteral("out.pdf"));
    int calls = 0;
    bool answer = false;
    auto before = [&] {
        ++calls;
        return answer;
    };
    auto confirm = [&](const QString& file) {
        return [file](QPrintDialog& d) {
            if (auto* name = d.findChild<QLineEdit*>(QStringLiteral("filename")))
                name->setText(file);
            d.printer()->setOutputFileName(file);
            d.accept();
        };
    };
    html.Printer().setOutputFormat(QPrinter::PdfFormat);
    html.Printer().setOutputFileName(pdf);
    CScriptedMessages messages;
    CModalScript script;
    script.Then<QPrintDialog>([](QPrintDialog& d) { d.reject(); });
    EXPECT_FALSE(html.ExecPrint(before));
    EXPECT_EQ(calls, 0);

    // Refused: the printer gets nothing.
    script.Then<QPrintDialog>(confirm(pdf));
    EXPECT_FALSE(html.ExecPrint(before));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(QFile::exists(pdf));

    answer = true;
    script.Then<QPrintDialog>(confirm(pdf));
    EXPECT_TRUE(html.ExecPrint(before));
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(QFile::exists(pdf));
}

} // namespace
