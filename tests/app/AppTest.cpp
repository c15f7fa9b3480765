#include "app/TessaroApp.h"
#include "core/AboutDlg.h"
#include "platform/print/AppPrinter.h"

#include <gtest/gtest.h>

namespace {

TEST(TessaroApp, AboutBoxAndPrinterHelpers)
{
    CAboutDlg about;
    about.show();
    EXPECT_TRUE(about.VersionText().startsWith("Vestoria ver. "));
    EXPECT_EQ(about.VersionText().count('.'), 3 + 1) << about.VersionText().toStdString();

    CTessaroApp app;
    CAppPrinter& printer = CAppPrinter::Instance();
    printer.SetPretendPrinter(0);
    EXPECT_EQ(app.SetPaperSize(9), QSize(0, 0));
    app.SetPrinterOrientation(2, 11);
    EXPECT_EQ(printer.Orientation(), 1) << "without a printer nothing changes";

    printer.SetPretendPrinter(1);
    EXPECT_EQ(app.SetPaperSize(9), QSize(210, 297));
    EXPECT_EQ(app.SetPaperSize(11), QSize(148, 210));
    app.SetPrinterOrientation(2, 9);
    EXPECT_EQ(printer.Orientation(), 2);
    EXPECT_EQ(printer.PageLayout().orientation(), QPageLayout::Landscape);
    printer.SetPretendPrinter(-1);
}

} // namespace
