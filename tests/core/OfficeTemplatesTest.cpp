// The office's report templates: any account of the office's group may put a
// link in a template's place, leading to a file of its own, or a pipe, on
// which a report would wait. The start puts the shipped template there
// instead, a report never reads through a link, and a template the start
// cannot restore is named with the system's reason.
#include "core/OfficeTemplates.h"
#include "core/ReportTemplate.h"
#include "platform/sys/OfficeFile.h"
#include "platform/sys/SystemCause.h"
#include "tests/support/OutsideFile.h"
#include "tests/support/PipeInPlace.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/office/OfficeFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// Never waits on a pipe in the file's place: reads as empty.
QByteArray ReadAll(const QString& path)
{
    QFile f;
    return OpenOfficeFile(f, path) == OfficeFileOpen::Opened ? f.readAll() : QByteArray();
}

class OfficeTemplates : public COfficeFixture
{
protected:
    QString Sablona(const QString& name) const
    {
        return SablonyDir(m_office.Path() + QLatin1Char('/'), name);
    }
};

TEST_F(OfficeTemplates, TheStartPutsTheShippedTemplateInPlaceOfALinkOrAPipe)
{
    const QString path = Sablona(QStringLiteral("Spis.htm"));
    QFile resource(QStringLiteral(":/office/Sablony/Spis.htm"));
    ASSERT_TRUE(resource.open(QIODevice::ReadOnly));
    const QByteArray shipped = resource.readAll();
    ASSERT_FALSE(shipped.isEmpty());
    std::optional<CPipeInPlace> pipe;
    const struct
    {
        const char* name;
        std::function<void(const COutsideFile&)> place;
        QByteArray after; // empty: the shipped one
    } cases[] = {
        {"a link to a readable file",
         [&](const COutsideFile& outside) { ASSERT_TRUE(outside.LinkFrom(path)); },
         {}},
        {"a link leading nowhere",
         [&](const COutsideFile& outside) {
             ASSERT_TRUE(QFile::link(outside.Beside(QStringLiteral("nic.htm")), path));
         },
         {}},
        {"a named pipe",
         [&](const COutsideFile&) {
             pipe.emplace(path);
             ASSERT_TRUE(pipe->Made());
         },
         {}},
        {"nothing", [&](const COutsideFile&) {}, {}},
        {"the office's own template",
         [&](const COutsideFile&) { m_office.WriteFile(QStringLiteral("Sablony/Spis.htm"), "náš"); }, "náš"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const COutsideFile outside("tajné <!--[B1]-->");
        QFile::remove(path);
        c.place(outside);
        {
            CScriptedMessages none;
            OpenDocument();
        }
        EXPECT_TRUE(QFileInfo(path).isFile() && !QFileInfo(path).isSymLink());
        EXPECT_EQ(ReadAll(path), c.after.isEmpty() ? shipped : c.after);
        EXPECT_EQ(outside.Changed(), "");
        EXPECT_FALSE(QFileInfo::exists(outside.Beside(QStringLiteral("nic.htm"))));
        EXPECT_EQ(outside.FoundIn(m_office.Path()), QStringList());
        m_doc.reset();
        pipe.reset();
    }
}

// A link or a pipe put there after the start, in place of a shipped template
// or of one of the office's own, is refused with a box naming it and saying
// what stands there.
TEST_F(OfficeTemplates, AReportNeverReadsATemplateThroughALinkOrAPipe)
{
    OpenDocument();
    for (const QString& name : {QStringLiteral("Spis.htm"), QStringLiteral("Vlastna.htm")}) {
        SCOPED_TRACE(name.toStdString());
        {
            const COutsideFile outside("tajné <!--[B1]-->");
            ASSERT_TRUE(outside.LinkFrom(Sablona(name)));
            CScriptedMessages messages;
            messages.Expect(Sablona(name) + QStringLiteral("\" je symbolický odkaz"));
            EXPECT_EQ(ReadReportTemplate(nullptr, m_doc->m_strAppDir, name), std::nullopt);
            messages.VerifyAllUsed();
            EXPECT_EQ(outside.Changed(), "");
        }
        const CPipeInPlace pipe(Sablona(name));
        ASSERT_TRUE(pipe.Made());
        CScriptedMessages messages;
        messages.Expect(Sablona(name) + QStringLiteral("\" nie je obyčajný súbor"));
        EXPECT_EQ(ReadReportTemplate(nullptr, m_doc->m_strAppDir, name), std::nullopt);
        messages.VerifyAllUsed();
        EXPECT_TRUE(pipe.IsThere());
    }
}

// Sablony/ placed by the administrator where this account may not write: the
// program starts, and says which templates it could not put there and why,
// in Slovak.
TEST_F(OfficeTemplates, TheStartNamesTheTemplatesItCouldNotRestoreAndWhy)
{
    ASSERT_TRUE(QDir(m_office.File(QStringLiteral("Sablony"))).removeRecursively());
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/sys"), m_office.File(QStringLiteral("Sablony"))));
    QTemporaryFile probe(Sablona(QStringLiteral("Spis.htm.XXXXXX")));
    ASSERT_FALSE(probe.open());
    const QString why = SystemCauseText(probe.errorString());
    ASSERT_NE(why, probe.errorString());
    ASSERT_FALSE(why.isEmpty());
    CScriptedMessages messages;
    messages.Expect(QStringLiteral("Vzory zostáv sa nepodarilo obnoviť"));
    OpenDocument();
    messages.VerifyAllUsed();
    ASSERT_EQ(messages.Shown().size(), 1u);
    const QStringList lines = messages.Shown()[0].text.split(QLatin1Char('\n'));
    EXPECT_TRUE(lines.contains(Sablona(QStringLiteral("Spis.htm")) + QStringLiteral(": ") + why))
        << messages.Shown()[0].text.toStdString();
}

} // namespace
