/*
 * Tests the HTML control in its two uses: as a page whose links start actions, and as a widget
 * that replaces a dialog's placeholder and prints. In the first test real mouse clicks go to the
 * links; app links must arrive at OnAppCmd, web links at a fake shell, and the page itself must
 * stay the same. In the second the control takes over the placeholder's name and place, then
 * prints to a PDF without being shown, and the text is read back from that file.
 */
#include "controls/HtmlCtrl.h"
#include "tests/support/FakeShell.h"
#include "tests/support/LookTests.h"
#include "tests/support/TempOffice.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Keeps the commands in the order in which they arrive instead of carrying them out.
class CRecordingCtrl : public CHtmlCtrl
{
public:
    void OnAppCmd(const QString& strCmd) override { commands << strCmd; }
    QStringList commands;
};

// Clicks the link with that address as the user would.
void ClickLink(QTextBrowser& browser, const QString& href)
{
    QTextDocument* doc = browser.document();
    // A click needs a point on the screen, so the text is searched block by block and fragment by
    // fragment for the link. The first one with that address is used.
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().isAnchor() && fragment.charFormat().anchorHref() == href) {
                QTextCursor cursor(doc);
                // The middle of the link's text, so that the click cannot fall on its edge.
                // cursorRect counts from the viewport, which is why the click goes there and not
                // to the browser itself.
                cursor.setPosition(fragment.position() + fragment.length() / 2);
                const QPoint at = browser.cursorRect(cursor).center();
                QTest::mouseClick(browser.viewport(), Qt::LeftButton, {}, at);
                return;
            }
        }
    }
    // Reports the missing link without ending the test, so the later links are still clicked.
    ADD_FAILURE() << "no link " << href.toStdString();
}

TEST(HtmlCtrl, AppLinksReachOnAppCmdWebLinksOpenInTheBrowser)
{
    // Created before the clicks, so that it is there to record the addresses and files that would
    // be opened.
    CFakeShell shell;
    CRecordingCtrl ctrl;
    ctrl.resize(500, 300);
    ctrl.WriteHtml(QStringLiteral("<p><a href=\"app:NovaFaktura\">nová faktúra</a></p>"
                                  "<p><a href=\"APP:Tlac?Kopie=2\">tlač</a></p>"
                                  "<p><a href=\"https://www.kancelaria.sk/cennik\">cenník</a></p>"
                                  "<p><a href=\"mailto:info@kancelaria.sk\">pošta</a></p>"));
    ctrl.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ctrl));
    const QString before = ctrl.toHtml();

    ClickLink(ctrl, QStringLiteral("app:NovaFaktura"));
    ClickLink(ctrl, QStringLiteral("APP:Tlac?Kopie=2"));
    ClickLink(ctrl, QStringLiteral("https://www.kancelaria.sk/cennik"));
    ClickLink(ctrl, QStringLiteral("mailto:info@kancelaria.sk"));

    // The scheme is recognised in upper case too and is cut off, while the rest stays whole:
    // "APP:Tlac?Kopie=2" arrives as "Tlac?Kopie=2". Of the four links only the web address reaches
    // the shell's list; the mailto link adds nothing to either list.
    EXPECT_EQ(ctrl.commands, (QStringList{"NovaFaktura", "Tlac?Kopie=2"}));
    EXPECT_EQ(shell.urls, QStringList{"https://www.kancelaria.sk/cennik"});
    EXPECT_TRUE(shell.files.isEmpty());
    EXPECT_EQ(ctrl.toHtml(), before) << "no link navigated away";
}

LOOK_TEST(HtmlCtrl, TakesTheStaticsPlaceAndPrintsHidden)
{
    // Declared before the control, so it is destroyed after it. The other way round the dialog
    // would delete its child, which lives on the stack.
    QWidget dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* placeholder = new QLabel(&dialog);
    // The control's number is looked up as an object name, so the label carries it as text.
    placeholder->setObjectName(QStringLiteral("1575"));
    layout->addWidget(placeholder);
    CHtmlCtrl html;
    // No label is named 1574, so the call fails and the real placeholder is still there for the
    // next one.
    EXPECT_FALSE(html.CreateFromStatic(1574, &dialog, false));
    ASSERT_TRUE(html.CreateFromStatic(1575, &dialog, false));
    // The label is gone, and the control has its name and its place in the layout.
    EXPECT_EQ(dialog.findChild<QLabel*>(), nullptr);
    EXPECT_EQ(dialog.findChild<CHtmlCtrl*>(QStringLiteral("1575")), &html);
    EXPECT_EQ(layout->indexOf(&html), 0);
    // The control keeps its space while hidden, so the rest of the dialog does not move.
    EXPECT_TRUE(html.sizePolicy().retainSizeWhenHidden());

    html.WriteHtml(QStringLiteral("<h1>Faktúra č. 2026/15</h1><p>Žltý kôň úpel ďábelské ódy.</p>"));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("faktura.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    ASSERT_TRUE(html.PrintTo(printer));
    ASSERT_TRUE(QFile::exists(pdf));
    // Reading the text back needs an outside program. The checks up to here, that printing
    // succeeds and the file exists, hold without it.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext missing";
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(10000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    // The accented letters must survive as text in the PDF, not just as shapes.
    EXPECT_TRUE(text.contains(QStringLiteral("Faktúra č. 2026/15"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Žltý kôň úpel ďábelské ódy."))) << text.toStdString();
    // No page number added under the text.
    EXPECT_FALSE(text.split(QLatin1Char('\n')).contains(QStringLiteral("1"))) << text.toStdString();
}

} // namespace
