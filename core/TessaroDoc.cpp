/*
 * Builds and ends the document, reads its font settings from the ini file, and keeps the stack of
 * current-record contexts. Construction goes from the office folder to the settings and then the
 * commands; only then does Get() return the document.
 */
#include "core/TessaroDoc.h"

#include "core/SubsystemRegistry.h"
#include "core/Utilities.h"
#include "platform/sys/TextUtil.h"
#include "platform/ui/MessageService.h"

#include <QDir>

namespace {

CTessaroDoc* g_pDoc = nullptr;

} // namespace

CTessaroDoc::CTessaroDoc()
{
    // The office folder is the current directory at start.
    m_strAppDir = QDir::currentPath();
    if (!m_strAppDir.endsWith(QLatin1Char('/')))
        m_strAppDir += QLatin1Char('/');
    // Needs m_strAppDir complete with its slash, since IniPath() is built from it.
    ReadOfficeSettings();
    LoadColumnCaptions();
    RegisterFrameCommands();
    RegisterSettingsCommands();
    RegisterColumnCommands();
    // Get() does not return this document yet, so the installers must use the reference they are
    // passed.
    CSubsystemRegistry::Instance().InstallDocumentCommands(*this);
    OnCommand(32773, [this] { OnLogin(); });
    OnCommand(32802, [this] { OnGroups(); });
    g_pDoc = this;
}

CTessaroDoc::~CTessaroDoc()
{
    // Workers end before the session they may read goes away.
    OnCloseDocument();
    SaveUserSettings();
    // Leaves the pointer alone when it already refers to another document.
    if (g_pDoc == this)
        g_pDoc = nullptr;
}

CTessaroDoc* CTessaroDoc::Get()
{
    return g_pDoc;
}

void CTessaroDoc::ReadOfficeSettings()
{
    ReadBasicSettings();
    const QString ini = IniPath();
    m_strFontFace = TrimRight(ReadIniString(QStringLiteral("Font"), QStringLiteral("Pismo"), QString(), ini));
    int height = ReadIniInt(QStringLiteral("Font"), QStringLiteral("Vyska"), 11, ini);
    if (height == 0)
        height = 11;
    // Stored negated: 9 in the file becomes -9, while 0 or a missing entry gives -11.
    m_nFontHeight = -height;
}

// Saves a copy and leaves m_Context unchanged. After false the caller must not pop, or it would
// take the level of an outer dialog.
bool CTessaroDoc::PushContext()
{
    if (m_nContextDepth >= static_cast<int>(m_ContextStack.size())) {
        ShowErrorBox(nullptr, QStringLiteral("Príliš veľa vnorených okien."), __FILE__, __LINE__);
        return false;
    }
    m_ContextStack[m_nContextDepth++] = m_Context;
    return true;
}

bool CTessaroDoc::PopContext()
{
    if (m_nContextDepth <= 0) {
        ShowErrorBox(nullptr, QStringLiteral("Nie je čo obnoviť: zásobník kontextu je prázdny."), __FILE__,
                     __LINE__);
        return false;
    }
    m_Context = m_ContextStack[--m_nContextDepth];
    return true;
}
