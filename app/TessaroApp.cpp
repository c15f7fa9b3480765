/*
 * Brings the program up and takes it down, and answers the application-wide commands for the About
 * box, mail account and page setup. Start-up runs from the subsystem registrations through the
 * document to the main window, with the command router given its targets on the way. Shutdown
 * closes the document first, then deletes the window and last the document, since the window was
 * built on a pointer to it.
 */
#include "app/TessaroApp.h"

#include "app/QtTranslations.h"
#include "billing/BillingRegistration.h"
#include "callcentre/CallCentreRegistration.h"
#include "cases/CasesRegistration.h"
#include "clients/ClientsRegistration.h"
#include "codelists/CodeListsRegistration.h"
#include "communication/CommunicationRegistration.h"
#include "core/AboutDlg.h"
#include "core/SubsystemRegistry.h"
#include "core/TessaroDoc.h"
#include "documents/DocumentsRegistration.h"
#include "frame/FrameRegistration.h"
#include "frame/MainFrame.h"
#include "planning/PlanningRegistration.h"
#include "platform/automation/MailSettingsDlg.h"
#include "platform/print/AppPrinter.h"
#include "platform/ui/CommandRouter.h"
#include "printing/PrintSetupDlg.h"
#include "printing/PrintingRegistration.h"
#include "resources/CommandIds.h"

#include <QApplication>

namespace {

CTessaroApp* g_pApp = nullptr;

constexpr unsigned ID_APP_ABOUT = 57664;

} // namespace

CTessaroApp::CTessaroApp()
{
    g_pApp = this;
    OnCommand(ID_APP_ABOUT, [this] { OnAppAbout(); });
    OnCommand(cmd::MailSettings, [this] { OnMailSettings(); });
    OnUpdate(cmd::MailSettings, [](CCmdUI& ui) { ui.Enable(true); });
    OnCommand(cmd::PageSetup, [this] { OnFilePrintSetup(); });
    OnUpdate(cmd::PageSetup, [](CCmdUI& ui) { ui.Enable(true); });
}

CTessaroApp::~CTessaroApp()
{
    ExitInstance();
    // A later instance may have taken over the pointer; only the current one clears it. Get()
    // still answers while ExitInstance() runs above.
    if (g_pApp == this)
        g_pApp = nullptr;
}

CTessaroApp* CTessaroApp::Get()
{
    return g_pApp;
}

void CTessaroApp::RegisterSubsystems()
{
    static bool done = false;
    if (done)
        return;
    // Set before the work, so a nested call returns at once; the flag is static, so a second
    // application object does not register again.
    done = true;
    RegisterSubsystems(CSubsystemRegistry::Instance());
}

void CTessaroApp::RegisterSubsystems(CSubsystemRegistry& reg)
{
    // Lowest folder first: a later registration may build on an earlier one.
    RegisterFrame(reg);
    RegisterCodeLists(reg);
    RegisterClients(reg);
    RegisterCases(reg);
    RegisterPlanning(reg);
    RegisterDocuments(reg);
    RegisterCommunication(reg);
    RegisterBilling(reg);
    RegisterPrinting(reg);
    RegisterCallCentre(reg);
}

bool CTessaroApp::InitInstance()
{
    QApplication::setApplicationName(QStringLiteral("Vestoria"));
    QApplication::setOrganizationName(QStringLiteral("Brenmoor"));
    // The result is ignored: without a Slovak catalogue start-up goes on and Qt's own texts stay
    // untranslated.
    InstallQtTranslations();
    CCommandRouter::Instance().SetTarget(CCommandRouter::Application, this);

    RegisterSubsystems();

    m_pDoc = std::make_unique<CTessaroDoc>();
    CCommandRouter::Instance().SetTarget(CCommandRouter::Document, m_pDoc.get());
    m_pMainWnd = new CMainFrame(m_pDoc.get());
    // A refused document is undone here, with the window built but not yet shown by
    // ShowByStatus().
    if (!m_pDoc->OnNewDocument()) {
        ExitInstance();
        return false;
    }
    m_pMainWnd->InitialUpdateFrame();
    m_pMainWnd->ShowByStatus();
    CCommandRouter::Instance().UpdateAll();
    return true;
}

// May run repeatedly: after a failed start or main's own call, the destructor calls it again and
// finds both pointers null.
void CTessaroApp::ExitInstance()
{
    if (m_pDoc)
        m_pDoc->OnCloseDocument();
    delete m_pMainWnd;
    m_pMainWnd = nullptr;
    CCommandRouter::Instance().SetTarget(CCommandRouter::Document, nullptr);
    m_pDoc.reset();
}

void CTessaroApp::OnAppAbout()
{
    CAboutDlg dlg(m_pMainWnd);
    dlg.DoModal();
}

void CTessaroApp::OnMailSettings()
{
    CMailSettingsDlg dlg(m_pMainWnd);
    dlg.DoModal();
}

void CTessaroApp::OnFilePrintSetup()
{
    CPrintSetupDlg dlg(m_pMainWnd);
    dlg.DoModal();
}

void CTessaroApp::SetPrinterOrientation(int orientation, int paperSize)
{
    CAppPrinter& printer = CAppPrinter::Instance();
    if (!printer.HasDefaultPrinter())
        return;
    // Both values must fit 16 bits, as the casts would change larger ones.
    printer.SetOrientationAndPaper(static_cast<short>(orientation), static_cast<short>(paperSize));
}

// Without a default printer the answer is 0 x 0, which QSize counts as valid; callers test
// isEmpty().
QSize CTessaroApp::SetPaperSize(int paperSize)
{
    CAppPrinter& printer = CAppPrinter::Instance();
    if (!printer.HasDefaultPrinter())
        return {0, 0};
    return printer.SelectPaper(static_cast<short>(paperSize));
}
