/*
 * One test shows the about box for its version text, then drives the application's paper and
 * orientation helpers and reads the results back from the shared printer instance.
 */
#include "app/TessaroApp.h"
#include "core/AboutDlg.h"
#include "platform/print/AppPrinter.h"
#include "resources/CommandIds.h"

#include <gtest/gtest.h>

namespace {

TEST(TessaroApp, AboutBoxAndPrinterHelpers)
{
    CAboutDlg about;
    about.show();
    EXPECT_TRUE(about.VersionText().startsWith("Vestoria ver. "));
    // One dot belongs to "ver.", the other three stand inside the version number.
    EXPECT_EQ(about.VersionText().count('.'), 3 + 1) << about.VersionText().toStdString();

    CTessaroApp app;
    CAppPrinter& printer = CAppPrinter::Instance();
    // Without a printer installed, printing goes to a PDF file: the paper
    // still has its size.
    printer.SetPretendPrinter(0);
    printer.SetPrinterName(QStringLiteral("Neexistuje"));
    EXPECT_TRUE(printer.PrintsToPdf());
    // Sizes come back in millimetres, upright.
    EXPECT_EQ(app.SetPaperSize(9), QSize(210, 297));
    EXPECT_EQ(app.SetPaperSize(11), QSize(148, 210));
    EXPECT_EQ(printer.PaperSize(), 11);
    app.SetPrinterOrientation(2, 9);
    EXPECT_EQ(printer.Orientation(), 2);
    EXPECT_EQ(printer.PageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(printer.PageLayout().pageSize().id(), QPageSize::A4);
    app.SetPrinterOrientation(1, 9);
    EXPECT_TRUE(app.HandlesCommand(cmd::PageSetup)) << "the application's print setup";
    // The instance is shared, so a pretence left at 0 would carry over into later tests of the
    // same process.
    printer.SetPretendPrinter(-1);
}

} // namespace
