// The one template reader of the reports: names kept inside Sablony/, the
// file read as UTF-8 and joined without line ends, the cutting at block
// markers with its message, the one-pass filling, the date windows and the
// file-error message of a report that cannot be written.
#include "core/ReportTemplate.h"
#include "core/Utilities.h"
#include "tests/support/FakeShell.h"
#include "tests/support/FullDisk.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/office/OfficeFixture.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <vector>

namespace {

const QString B1 = QStringLiteral("<!--[B1]-->");
const QString B2 = QStringLiteral("<!--[B2]-->");
const QString B3 = QStringLiteral("<!--[B3]-->");
const QString B4 = QStringLiteral("<!--[B4]-->");

// Each marker appears twice, once before and once after its block's rows, in the order the cut
// looks for them. Eight markers give nine segments.
std::vector<QString> CaseMarkers()
{
    return {B1, B1, B2, B2, B3, B3, B4, B4};
}

// One cut and its outcome. An empty segments list means that the cut must fail with a message, so
// a successful cut into empty parts has to be written as a list of empty strings.
struct CutCase
{
    const char* what;
    QString text;
    std::vector<QString> markers;
    QStringList segments; // empty: the marker message
    QString missing;      // the marker the message names
};

TEST(ReportTemplate, CutsAtTheMarkersOrNamesTheOneMissing)
{
    // The search only goes forward. In the out-of-order case both B1 markers are found behind the
    // B2 pair, and no B2 follows them, so B2 is reported although the text contains it twice. With
    // a single B1 the second search fails, and the message names the same marker.
    const std::vector<CutCase> cases = {
        {"two markers", "H" + B1 + "row" + B1 + "T", {B1, B1}, {"H", "row", "T"}, {}},
        {"empty parts", B1 + B1, {B1, B1}, {"", "", ""}, {}},
        {"one marker", "H" + B1 + "row", {B1, B1}, {}, B1},
        {"none", "plain", {B1, B1}, {}, B1},
        {"eight case markers",
         "h" + B1 + "u" + B1 + "su" + B2 + "v" + B2 + "sv" + B3 + "p" + B3 + "sp" + B4 + "z" + B4 + "t",
         CaseMarkers(),
         {"h", "u", "su", "v", "sv", "p", "sp", "z", "t"},
         {}},
        {"case marker missing",
         "h" + B1 + "u" + B1 + "su" + B2 + "v" + B2 + "sv" + B3 + "p" + B3 + "sp" + B4 + "z",
         CaseMarkers(),
         {},
         B4},
        {"out of order", "h" + B2 + "v" + B2 + B1 + "u" + B1 + B3 + B3 + B4 + B4, CaseMarkers(), {}, B2},
    };
    for (const CutCase& c : cases) {
        SCOPED_TRACE(c.what);
        CScriptedMessages msgs;
        if (c.segments.isEmpty())
            msgs.Expect(QStringLiteral("Vzor zostavy \"v.htm\" nemá značku \"%1\".").arg(c.missing));
        const auto cut = CutReportTemplate(nullptr, QStringLiteral("v.htm"), c.text, c.markers);
        // value_or turns an unexpected failure into a readable mismatch with "(none)"; reading an
        // empty optional directly would be undefined.
        if (c.segments.isEmpty())
            EXPECT_FALSE(cut.has_value());
        else
            EXPECT_EQ(cut.value_or(QStringList{QStringLiteral("(none)")}), c.segments);
        msgs.VerifyAllUsed();
    }
}

// Filling is one pass over the template. The text #MENA# inside the value of #NAZOV# therefore
// stays as it is, although #MENA# has a value of its own. Markup characters in the value are
// escaped and its line end becomes <br>.
TEST(ReportTemplate, FillsEveryPlaceholderOnceWithEscapedValues)
{
    const ReportValue values[] = {
        {QStringLiteral("#NAZOV#"), ReportText(QStringLiteral("<b>A&B</b> #MENA#\r\nO'Neil \"x\""))},
        {QStringLiteral("#MENA#"), ReportText(QStringLiteral("EUR"), false)},
        {QStringLiteral("#ICO#"), ReportText(QString())},
    };
    // The end of the template holds the edge cases. An empty value leaves nothing, an unknown name
    // stays as written, and in ##MENA# the first # starts no known name, so it is kept and the
    // result is #EUR.
    EXPECT_EQ(FillPlaceholders(QStringLiteral("<td>#NAZOV#</td><td>#NAZOV#|#MENA#|#ICO#|#INE#|##MENA#</td>"),
                               values),
              QStringLiteral(
                  "<td>&lt;b&gt;A&amp;B&lt;/b&gt; #MENA#<br>O&#39;Neil &quot;x&quot;</td>"
                  "<td>&lt;b&gt;A&amp;B&lt;/b&gt; #MENA#<br>O&#39;Neil &quot;x&quot;|EUR||#INE#|#EUR</td>"));
}

// The window's end is written as 23:59:59, so a row from any time of the last day still passes.
// The date literals put the month first: 03/01/2004 is the first of March. An unset end drops its
// half of the condition, and with both unset there is no condition at all.
TEST(ReportTemplate, DateWindowsAndTheReportWhere)
{
    COleDate from;
    from.SetDate(2004, 3, 1);
    COleDate to;
    to.SetDate(2004, 12, 31);
    const COleDate none;
    const QString col = QStringLiteral("Partner.Datum");
    EXPECT_EQ(ReportDateWindow(col, none, none), QString());
    EXPECT_EQ(ReportDateWindow(col, from, none), QStringLiteral("(#03/01/2004 0:0:0# <= Partner.Datum) "));
    EXPECT_EQ(ReportDateWindow(col, none, to), QStringLiteral("(Partner.Datum <= #12/31/2004 23:59:59#) "));
    EXPECT_EQ(
        ReportDateWindow(col, from, to),
        QStringLiteral("(#03/01/2004 0:0:0# <= Partner.Datum AND Partner.Datum <= #12/31/2004 23:59:59#) "));
    // Joining the two conditions needs the brackets. AND binds tighter than OR, so without them A
    // = 1 OR B = 2 AND (W) would let rows with A = 1 through whatever their date. When one side is
    // empty the other is used without brackets.
    EXPECT_EQ(ReportWhere(QStringLiteral("A = 1  "), QString()), QStringLiteral("A = 1"));
    EXPECT_EQ(ReportWhere(QString(), QStringLiteral("(W) ")), QStringLiteral("(W) "));
    EXPECT_EQ(ReportWhere(QStringLiteral("A = 1 OR B = 2 "), QStringLiteral("(W) ")),
              QStringLiteral("(A = 1 OR B = 2) AND (W) "));
}

class ReportFiles : public ::testing::Test
{
protected:
    COffice m_office;
    // The reader gets the office folder with its closing slash and looks in Sablony/ below it.
    QString Dir() const { return m_office.Path() + QLatin1Char('/'); }
};

TEST_F(ReportFiles, OnlyAPlainNameInsideSablonyIsRead)
{
    // Holds a byte order mark and both kinds of line end. The mark must vanish and the lines are
    // joined with nothing between them, so "jeden" and "dva" become "jedendva".
    m_office.WriteFile(QStringLiteral("Sablony/a.htm"),
                       "\xEF\xBB\xBF<p>jeden\r\ndva</p>\n<p>Žltý kôň</p>\r\n");
    // This file really exists outside the template folder, so "../x.htm" fails because of the name
    // and not for want of a file.
    m_office.WriteFile(QStringLiteral("x.htm"), "outside");
    EXPECT_EQ(ReadReportTemplate(nullptr, Dir(), QStringLiteral("a.htm")).value_or(QString()),
              QStringLiteral("<p>jedendva</p><p>Žltý kôň</p>"));
    // Paths with either kind of slash, an absolute path, an empty name and a plain name without a
    // file all end in the same message and no text.
    for (const char* name : {"../x.htm", "/etc/passwd", "a/b.htm", "..\\x.htm", "", "chýba.htm"}) {
        SCOPED_TRACE(name);
        CScriptedMessages msgs;
        msgs.Expect(QStringLiteral("sa nepodarilo otvoriť."));
        EXPECT_FALSE(ReadReportTemplate(nullptr, Dir(), QString::fromUtf8(name)).has_value());
        msgs.VerifyAllUsed();
    }
}

// A report that cannot be written is not opened; the message names its own
// file (not a pattern) and the system's reason, and no file is left of it:
// a folder that cannot hold it, a disk too full for all of it.
TEST_F(ReportFiles, AReportThatCannotBeWrittenIsSaidSoAndNotOpened)
{
    CFakeShell shell;
    // 64 * 1024 = 65536 filler characters, enough for the small disk of the second case to run out
    // while the report is being written.
    const QString report = QStringLiteral("<p>%1</p>").arg(QString(64 * 1024, QLatin1Char('x')));
    struct Case
    {
        const char* name;
        QString folder;
        const char* said; // after the file's name
    };
    // The folder's parent is a plain file, so this case fails when the report is created, whereas
    // the full disk lets it be created and fails on writing. The two have different messages.
    std::vector<Case> cases = {{"a file where the folder should be",
                                m_office.File(QStringLiteral("missing/deeper")),
                                "\" sa nepodarilo vytvoriť: časť cesty nie je priečinok"}};
    QFile::remove(m_office.File(QStringLiteral("missing")));
    m_office.WriteFile(QStringLiteral("missing"), "a file where the folder should be");
    // Mounting a small disk needs root (the CI runs as root).
    const CFullDisk disk(256 * 1024);
    // Where no disk can be mounted, the loop below runs with the first case alone.
    if (disk.Mounted()) {
        // The folder is made before the disk is filled, while there is still room for it.
        ASSERT_TRUE(QDir().mkpath(disk.File(QStringLiteral("tmp"))));
        disk.Fill(16 * 1024);
        cases.push_back({"a full disk", disk.File(QStringLiteral("tmp")),
                         "\" sa nepodarilo zapísať: na disku nie je miesto"});
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetAppTempFolder(c.folder);
        CScriptedMessages msgs;
        // The file's name is a number not known beforehand, so no text is given here and the
        // message is matched by a pattern below.
        msgs.Expect(QString());
        EXPECT_FALSE(OpenReport(nullptr, report));
        msgs.VerifyAllUsed();
        ASSERT_EQ(msgs.Shown().size(), 1u);
        // Folder and reason are escaped, as their dots and slashes must be taken literally; only
        // the digits of the name are left open. The match starts at the beginning of the message.
        const QRegularExpression said(
            QStringLiteral("^Súbor \"") + QRegularExpression::escape(QDir::toNativeSeparators(c.folder)) +
            QStringLiteral("/\\d+\\.doc") + QRegularExpression::escape(QString::fromUtf8(c.said)));
        EXPECT_TRUE(said.match(msgs.Shown()[0].text).hasMatch()) << msgs.Shown()[0].text.toStdString();
        EXPECT_TRUE(shell.files.isEmpty());
    }
    // A folder that doesn't exist lists as empty as well, which is the outcome expected for the
    // first case. Hidden files count too, so a leftover under a hidden name would be found.
    for (const auto& c : cases)
        EXPECT_EQ(QDir(c.folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList())
            << "nothing left of the report in " << c.name;

    // Points the program back to a usable folder, so that the same call now succeeds and later
    // code doesn't write to the full disk.
    SetAppTempFolder(m_office.File(QStringLiteral("tmp")));
    EXPECT_TRUE(OpenReport(nullptr, QStringLiteral("<p>Čučoriedka</p>")));
    // One file in total: this report was opened, and neither of the failed ones reached the shell.
    ASSERT_EQ(shell.files.size(), 1);
    EXPECT_TRUE(shell.files[0].endsWith(QStringLiteral(".doc")));
    QFile file(shell.files[0]);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), QStringLiteral("<p>Čučoriedka</p>"));
}

} // namespace
