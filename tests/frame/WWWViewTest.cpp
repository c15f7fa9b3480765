/*
 * Checks which start page the view picks from the [www] url entry of the ini, and that a web
 * address shown there can be clicked. A table of ini texts is run first, with a new view for each,
 * comparing the start kind and a piece of the visible text. Then one view is really shown on
 * screen, its link is found in the text document and clicked with the mouse, and the fake shell
 * tells which address was asked for.
 */
#include "frame/WWWView.h"
#include "tests/support/FakeShell.h"
#include "tests/support/office/OfficeFixture.h"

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

// Clicks the link with that address as the user would.
void ClickLink(QTextBrowser& browser, const QString& href)
{
    QTextDocument* doc = browser.document();
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().isAnchor() && fragment.charFormat().anchorHref() == href) {
                QTextCursor cursor(doc);
                // The middle of the fragment keeps the click off the link's edges: a fragment at
                // position 10 with length 30 gives position 25.
                cursor.setPosition(fragment.position() + fragment.length() / 2);
                const QPoint at = browser.cursorRect(cursor).center();
                // cursorRect() gives viewport coordinates, so the click must go to the viewport
                // and not to the browser itself.
                QTest::mouseClick(browser.viewport(), Qt::LeftButton, {}, at);
                return;
            }
        }
    }
    ADD_FAILURE() << "no link " << href.toStdString();
}

TEST(WWWView, StartPageFromTheIni)
{
    using Kind = CWWWView::StartKind;
    COffice office;
    office.WriteFile(QStringLiteral("uvod.html"), "<p>Úvod našej kancelárie</p>");
    const QString absolute = office.File(QStringLiteral("uvod.html"));
    struct Case
    {
        QString ini; // without the key when empty
        Kind kind;
        QString shows;
    };
    // Section and key are written in both cases, and the same page is given as a relative name, an
    // absolute path and a file URL.
    const Case cases[] = {
        {QString(), Kind::BuiltIn, QStringLiteral("Kde začať")},
        {QStringLiteral("[www]\nurl=\n"), Kind::BuiltIn, QStringLiteral("Kde začať")},
        {QStringLiteral("[WWW]\nURL=uvod.html\n"), Kind::File, QStringLiteral("Úvod našej kancelárie")},
        {"[www]\nurl=" + absolute + "\n", Kind::File, QStringLiteral("Úvod našej kancelárie")},
        {"[www]\nurl=" + QUrl::fromLocalFile(absolute).toString() + "\n", Kind::File,
         QStringLiteral("Úvod našej kancelárie")},
        {QStringLiteral("[www]\nurl=https://www.kancelaria.sk/uvod\n"), Kind::WebLink,
         QStringLiteral("https://www.kancelaria.sk/uvod")},
        {QStringLiteral("[www]\nurl=chyba.html\n"), Kind::NotFound, QStringLiteral("sa nepodarilo otvoriť")},
        {QStringLiteral("[www]\nurl=javascript:alert(1)\n"), Kind::NotFound,
         QStringLiteral("sa nepodarilo otvoriť")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ini.toStdString());
        // Drops the ini of the previous case, otherwise a case with empty text would read the old
        // one.
        QFile::remove(office.IniPath());
        if (!c.ini.isEmpty())
            office.WriteFile(QStringLiteral("Vestoria.ini"), c.ini.toUtf8());
        CWWWView view;
        view.OnInitialUpdate();
        EXPECT_EQ(view.m_nStartKind, c.kind);
        EXPECT_TRUE(view.toPlainText().contains(c.shows)) << view.toPlainText().toStdString();
    }

    // The web address is a link that opens in the browser; the view stays.
    CFakeShell shell;
    office.WriteFile(QStringLiteral("Vestoria.ini"), "[www]\nurl=https://www.kancelaria.sk/uvod\n");
    CWWWView view;
    view.resize(600, 400);
    view.OnInitialUpdate();
    view.show();
    // The click needs a laid-out, visible window for its position to fall on the link.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    ClickLink(view, QStringLiteral("https://www.kancelaria.sk/uvod"));
    EXPECT_EQ(shell.urls, QStringList{"https://www.kancelaria.sk/uvod"});
    EXPECT_EQ(view.m_nStartKind, Kind::WebLink);
}

} // namespace
