// The common error box: the description and the source place in one pass, the
// source named by its base name whether the caller passes __FILE__ or a name.
#include "platform/ui/MessageService.h"
#include "tests/support/ScriptedMessages.h"

#include <gtest/gtest.h>

namespace {

TEST(ErrorBox, DescriptionAndSourceAreTakenAsTheyAre)
{
    const struct
    {
        const char* description;
        const char* file;
        int line;
        const char* shown;
    } cases[] = {
        // Placeholders in a description stay as typed (a discount of "50%1").
        {"Zľava 50%1", "TessaroDoc", 777, "Popis: Zľava 50%1  \r\n\r\nRiadok: (TessaroDoc / 777)  "},
        {"%1 %2 %3", "SelePartnerDlg", 88, "Popis: %1 %2 %3  \r\n\r\nRiadok: (SelePartnerDlg / 88)  "},
        {"100%", "/x/y/Doc.cpp", 42, "Popis: 100%  \r\n\r\nRiadok: (Doc / 42)  "},
        // __FILE__ and a name given by hand look alike.
        {"Problém s otvorením tabuľky \"Forma\".", "/src/clients/SelePartnerDlg.cpp", 88,
         "Popis: Problém s otvorením tabuľky \"Forma\".  \r\n\r\nRiadok: (SelePartnerDlg / 88)  "},
        {"", "../core/RecordWriteBack.cpp", 5, "Popis:   \r\n\r\nRiadok: (RecordWriteBack / 5)  "},
        // A directory name with a dot does not cut the file's name.
        {"x", "/home/a.b/frame/ListViewEx.cpp", 1, "Popis: x  \r\n\r\nRiadok: (ListViewEx / 1)  "},
    };
    for (const auto& c : cases) {
        CScriptedMessages messages;
        messages.Expect(QString());
        ShowErrorBox(nullptr, QString::fromUtf8(c.description), c.file, c.line);
        ASSERT_EQ(messages.Shown().size(), 1u);
        const CScriptedMessages::Box& box = messages.Shown().front();
        EXPECT_EQ(box.text, QString::fromUtf8(c.shown)) << c.description;
        EXPECT_EQ(box.caption, QStringLiteral("Chyba ..."));
        EXPECT_EQ(box.style, mb::OK | mb::ICONERROR);
    }
}

TEST(ErrorBox, SourceBaseNameDropsDirectoryAndExtension)
{
    const struct
    {
        const char* file;
        const char* name;
    } cases[] = {
        {"/work/src/clients/SelePartnerDlg.cpp", "SelePartnerDlg"},
        {"SelePartnerDlg.cpp", "SelePartnerDlg"},
        {"TessaroDoc", "TessaroDoc"},
        {"tools/newoffice/NewOffice.h", "NewOffice"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SourceBaseName(c.file), QString::fromLatin1(c.name)) << c.file;
}

} // namespace
