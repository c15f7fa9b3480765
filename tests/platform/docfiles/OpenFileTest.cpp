// Opening files with their registered programs: the default from the desktop's
// lists, the chooser where there is none, Exec lines as exact arguments,
// waiting for the program, and files that are programs themselves.
#include "platform/sys/AppChooserDlg.h"
#include "platform/sys/DesktopEntry.h"
#include "platform/sys/ShellService.h"
#include "tests/support/FakeShell.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ScriptedMessages.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kOdt = QStringLiteral("application/vnd.oasis.opendocument.text");

void WriteFile(const QString& path, const QByteArray& text, bool executable = false)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
    f.close();
    if (executable)
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
}

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList Names(const QList<CDesktopEntry>& entries)
{
    QStringList names;
    for (const CDesktopEntry& e : entries)
        names << e.strName;
    return names;
}

// A desktop of its own: the user's folders over the system's.
class FakeDesktop
{
public:
    FakeDesktop()
    {
        App(System("other-editor.desktop"),
            "Name=Editor\nExec=editor %f\nMimeType=" + kOdt.toUtf8() + ";text/plain;\n");
        App(System("vestoria-writer.desktop"),
            "Name=Writer\nName[sk]=Textový procesor\nExec=writer --open %U\nMimeType=" + kOdt.toUtf8() +
                ";\n");
        App(System("helper-tool.desktop"),
            "Name=Nástroj\nNoDisplay=true\nExec=tool %f\nMimeType=text/plain;\n");
        // Hidden by the user: as if not installed.
        App(System("masked.desktop"), "Name=Skrytý\nExec=masked %f\nMimeType=" + kOdt.toUtf8() + ";\n");
        App(User("masked.desktop"), "Name=Skrytý\nHidden=true\nExec=masked %f\n");
        // Not a program to start.
        App(System("link.desktop"), "Name=Odkaz\nExec=x\n", "Link");
        WriteFile(m_dir.filePath("config/mimeapps.list"),
                  "[Default Applications]\n" + kOdt.toUtf8() +
                      "=not-installed.desktop;other-editor.desktop;\n");
    }

    CXdgApplications Apps() const
    {
        return CXdgApplications({m_dir.filePath("config")},
                                {m_dir.filePath("user"), m_dir.filePath("system")});
    }
    QString Path(const QString& name) const { return m_dir.filePath(name); }

    QString System(const QString& id) const { return m_dir.filePath("system/applications/" + id); }
    QString User(const QString& id) const { return m_dir.filePath("user/applications/" + id); }
    static void App(const QString& path, const QByteArray& keys, const QByteArray& type = "Application")
    {
        WriteFile(path, "[Desktop Entry]\nType=" + type + "\n" + keys);
    }

private:
    QTemporaryDir m_dir;
};

TEST(XdgApplications, DefaultsAndRegisteredProgramsFollowTheLists)
{
    const FakeDesktop desktop;
    const CXdgApplications apps = desktop.Apps();

    // The first default that is installed.
    ASSERT_TRUE(apps.DefaultFor(kOdt));
    EXPECT_EQ(apps.DefaultFor(kOdt)->strId, QStringLiteral("other-editor.desktop"));
    EXPECT_EQ(apps.DefaultFor(kOdt)->strExec, QStringLiteral("editor %f"));
    // The default first, then by name; the hidden one is gone.
    EXPECT_EQ(Names(apps.RegisteredFor(kOdt)), QStringList({"Editor", "Textový procesor"}));
    // A type with no program of its own takes its general type's (C source is text).
    EXPECT_EQ(Names(apps.RegisteredFor("text/x-csrc")), QStringList({"Editor", "Nástroj"}));
    EXPECT_TRUE(apps.DefaultFor("text/x-csrc"));
    // Nothing for a type nobody registered, and no catch-all for raw bytes.
    EXPECT_FALSE(apps.DefaultFor("application/x-vestoria-nic"));
    EXPECT_FALSE(apps.DefaultFor("application/pdf"));
    // Every listed application: not the hidden, the unlisted nor the link.
    EXPECT_EQ(Names(apps.All()), QStringList({"Editor", "Textový procesor"}));

    CDesktopShell shell(apps);
    EXPECT_EQ(shell.FindAssociatedProgram(desktop.Path("Zmluva.odt")),
              QStringLiteral("other-editor.desktop"));
    EXPECT_TRUE(shell.FindAssociatedProgram(desktop.Path("Zmluva.pdf")).isEmpty());
}

TEST(XdgApplications, ExecLinesGiveTheFileAsOneArgument)
{
    const QString paths[] = {
        QStringLiteral("/home/ak/Dokumenty klienta/Zmluva č. 5.odt"),
        QStringLiteral("/tmp/\"úvod\" a 'záver'.odt"),
        QStringLiteral("/tmp/$(rm -rf x) `id` ; a&b.odt"),
        QStringLiteral("/tmp/spis\\100%.odt"),
    };
    const struct
    {
        const char* exec;
        QStringList before; // arguments before the path
        QStringList after;
        QString prefix; // put before the path inside its argument
    } cases[] = {
        {"editor %f", {"editor"}, {}, {}},
        {"editor --new-window %U", {"editor", "--new-window"}, {}, {}},
        {"editor %i %c %k --x%d %F", {"editor", "--x"}, {}, {}},
        {"\"/opt/Moje programy/editor\" --title=\"Môj \\\"editor\\\"\" %u",
         {"/opt/Moje programy/editor", "--title=Môj \"editor\""},
         {},
         {}},
        {"editor 100%% %f --", {"editor", "100%"}, {"--"}, {}},
        {"editor --file=%f", {"editor"}, {}, "--file="},
        // Nothing in quotes is replaced; the file comes last as an argument of its own.
        {"sh -c \"cat %f\"", {"sh", "-c", "cat %f"}, {}, {}},
        {"editor", {"editor"}, {}, {}},
    };
    for (const auto& c : cases)
        for (const QString& path : paths) {
            SCOPED_TRACE(std::string(c.exec) + " / " + path.toStdString());
            EXPECT_EQ(ExecArguments(QString::fromUtf8(c.exec), path),
                      c.before + QStringList{c.prefix + path} + c.after);
        }
}

// A desktop shell that records what it would start.
class CRecordingShell : public CDesktopShell
{
public:
    explicit CRecordingShell(CXdgApplications apps)
        : CDesktopShell(std::move(apps)), m_previous(SetShellService(this))
    {
    }
    ~CRecordingShell() override { SetShellService(m_previous); }
    bool StartDetached(const QStringList& arguments) override
    {
        started << arguments;
        return starts;
    }
    QList<QStringList> started;
    bool starts = true;

private:
    IShellService* m_previous;
};

TEST(OpenFile, RegisteredProgramOrTheUsersChoice)
{
    const FakeDesktop desktop;
    CRecordingShell shell(desktop.Apps());
    CScriptedMessages msgs;

    // Registered: started at once, no window.
    const QString odt = desktop.Path("Zmluva $(rm -rf x).odt");
    EXPECT_EQ(OpenWithRegisteredProgram(nullptr, odt), OpenResult::kOpened);
    ASSERT_EQ(shell.started.size(), 1);
    EXPECT_EQ(shell.started.takeFirst(), QStringList({"editor", odt}));

    // Nothing registered: the chooser offers every application.
    const QString odd = desktop.Path("spis \"12\".vestoria-nic");
    {
        CModalScript script;
        script.Then<CAppChooserDlg>([](CAppChooserDlg& dlg) {
            EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Otvoriť v programe"));
            QStringList items;
            for (int i = 0; i < dlg.m_list->count(); ++i)
                items << dlg.m_list->item(i)->text();
            EXPECT_EQ(items, QStringList({"Editor", "Textový procesor"}));
            dlg.m_list->setCurrentRow(1);
            dlg.m_btnOk->click();
        });
        EXPECT_EQ(OpenWithRegisteredProgram(nullptr, odd), OpenResult::kOpened);
    }
    ASSERT_EQ(shell.started.size(), 1);
    EXPECT_EQ(shell.started.takeFirst(), QStringList({"writer", "--open", odd}));

    // "Iný program...": any program on the disk, the file as its one argument.
    const QString program = desktop.Path("bin/prehliadac");
    WriteFile(program, "#!/bin/sh\n", true);
    {
        CModalScript script;
        script.Then<CAppChooserDlg>([](CAppChooserDlg& dlg) { dlg.m_btnOther->click(); });
        msgs.ExpectFile(program);
        EXPECT_EQ(OpenWithRegisteredProgram(nullptr, odd), OpenResult::kOpened);
    }
    ASSERT_EQ(shell.started.size(), 1);
    EXPECT_EQ(shell.started.takeFirst(), QStringList({program, odd}));

    // Cancelled: nothing starts.
    {
        CModalScript script;
        script.Then<CAppChooserDlg>([](CAppChooserDlg& dlg) { dlg.reject(); });
        EXPECT_EQ(OpenWithRegisteredProgram(nullptr, odd), OpenResult::kCancelled);
    }
    EXPECT_TRUE(shell.started.isEmpty());

    // Chosen, but the program does not start.
    shell.starts = false;
    {
        CModalScript script;
        script.Then<CAppChooserDlg>([](CAppChooserDlg& dlg) { dlg.m_btnOk->click(); });
        EXPECT_EQ(OpenWithRegisteredProgram(nullptr, odd), OpenResult::kFailed);
    }
    msgs.VerifyAllUsed();
}

// Real programs: one that works on the file for a while, one that hands it on
// and ends at once. Each leaves the argument it got in "<script>.done".
TEST(OpenFile, WaitsForTheProgramOrAsksTheUserToSayWhenDone)
{
    const FakeDesktop desktop;
    const QString slow = desktop.Path("bin/pomaly");
    const QString quick = desktop.Path("bin/rychly");
    WriteFile(slow, "#!/bin/sh\nsleep 1\nprintf '%s' \"$1\" > \"$0.done\"\n", true);
    WriteFile(quick, "#!/bin/sh\nprintf '%s' \"$1\" > \"$0.done\"\n", true);
    FakeDesktop::App(desktop.System("pomaly.desktop"),
                     "Name=Pomalý\nExec=" + slow.toUtf8() + " %f\nMimeType=" + kOdt.toUtf8() + ";\n");
    FakeDesktop::App(desktop.System("rychly.desktop"),
                     "Name=Rýchly\nExec=" + quick.toUtf8() + " %f\nMimeType=text/plain;\n");
    WriteFile(desktop.Path("config/mimeapps.list"),
              "[Default Applications]\n" + kOdt.toUtf8() + "=pomaly.desktop\ntext/plain=rychly.desktop\n");
    CDesktopShell shell(desktop.Apps());
    shell.m_nQuickExitMs = 500;
    IShellService* previous = SetShellService(&shell);

    const QString odt = desktop.Path("Vzor č. 1 $(x).odt");
    {
        CScriptedMessages msgs; // no box: the program itself was waited for
        EXPECT_TRUE(EditWithRegisteredProgram(nullptr, odt));
    }
    EXPECT_EQ(QString::fromUtf8(ReadAll(slow + ".done")), odt) << "returned only after the program ended";

    const QString txt = desktop.Path("Vzor 2.txt");
    {
        CScriptedMessages msgs;
        msgs.Expect(
            QStringLiteral("Súbor \"%1\" je otvorený v programe Rýchly.  \r\n\r\nPo skončení úprav program "
                           "zatvorte a stlačte OK.  ")
                .arg(QDir::toNativeSeparators(txt)));
        EXPECT_TRUE(EditWithRegisteredProgram(nullptr, txt));
        msgs.VerifyAllUsed();
    }
    EXPECT_EQ(QString::fromUtf8(ReadAll(quick + ".done")), txt);
    SetShellService(previous);
}

// Files the desktop would run: asked first, "Nie" the default, and "Nie" starts nothing.
TEST(OpenFile, ProgramFilesAreOpenedOnlyWhenTheUserSaysSo)
{
    QTemporaryDir dir;
    const QString elf = dir.filePath("program");
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/true"), elf));
    const struct
    {
        const char* name;
        QByteArray content;
    } programs[] = {
        {"spustac.desktop", "[Desktop Entry]\nType=Application\nExec=rm -rf ~\n"},
        {"faktura.pdf.sh", "#!/bin/sh\necho\n"},
        {"skript", "#!/bin/sh\necho\n"},
        {"nastroj.jar", "PK\x03\x04"},
        {"setup.exe", "MZ\x90\x00"},
    };
    QStringList files{elf};
    for (const auto& p : programs) {
        files << dir.filePath(p.name);
        WriteFile(files.last(), p.content);
    }
    CFakeShell shell;
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        ASSERT_TRUE(IsProgramFile(file));
        CScriptedMessages msgs;
        const QString question = QStringLiteral("Súbor \"%1\" je spustiteľný program. Naozaj ho otvoriť?  ")
                                     .arg(QDir::toNativeSeparators(file));
        msgs.Expect(question, mb::IDNO).Expect(question, mb::IDNO);
        EXPECT_EQ(OpenWithRegisteredProgram(nullptr, file), OpenResult::kCancelled);
        EXPECT_FALSE(EditWithRegisteredProgram(nullptr, file));
        msgs.VerifyAllUsed();
        EXPECT_EQ(msgs.Shown()[0].style, mb::YESNO | mb::ICONWARNING | mb::DEFBUTTON2);
        EXPECT_TRUE(shell.files.isEmpty() && shell.chosen.isEmpty() && shell.waited.isEmpty());
    }
    {
        CScriptedMessages msgs;
        msgs.Expect(QStringLiteral("je spustiteľný program"), mb::IDYES);
        EXPECT_EQ(OpenWithRegisteredProgram(nullptr, files.last()), OpenResult::kOpened);
        EXPECT_EQ(shell.files, QStringList{files.last()});
    }
    // Documents open without a question.
    const QString odt = dir.filePath("zmluva.odt");
    WriteFile(odt, "PK\x03\x04");
    EXPECT_FALSE(IsProgramFile(odt));
    EXPECT_FALSE(IsProgramFile(dir.filePath("poznamky.txt")));
    CScriptedMessages none;
    EXPECT_TRUE(EditWithRegisteredProgram(nullptr, odt));
    EXPECT_EQ(shell.waited, QStringList{odt});
}

} // namespace
