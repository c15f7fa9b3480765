#pragma once
#include "platform/ui/CommandRouter.h"

#include <QSize>
#include <memory>

class CMainFrame;
class CSubsystemRegistry;
class CTessaroDoc;

// The application object: start-up, the About box, the printer helpers and
// the reminder pop-ups that the workers hand to the user-interface thread.
class CTessaroApp : public CCmdTarget
{
public:
    CTessaroApp();
    ~CTessaroApp() override;

    static CTessaroApp* Get();

    // Creates the document and the main window, opens the data file, logs in
    // and shows the window; false ends the program.
    bool InitInstance();
    // Stops the workers and destroys the window and the document.
    void ExitInstance();

    void OnAppAbout();
    // "Nastavenie pošty": the user's mail account.
    void OnMailSettings();
    // "N&astavenie stránky...": the application's printer and page.
    void OnFilePrintSetup();
    void SetPrinterOrientation(int orientation, int paperSize);
    // The physical size of the paper on the default printer in millimetres
    // (printing to a PDF file when no printer is installed).
    QSize SetPaperSize(int paperSize);

    CTessaroDoc* Document() const { return m_pDoc.get(); }
    CMainFrame* MainWindow() const { return m_pMainWnd; }

    // Every folder's registration, in the folders' order (tests build a registry of their own).
    static void RegisterSubsystems(CSubsystemRegistry& reg);

private:
    // The registrations of the running program, made once before the main window is built.
    static void RegisterSubsystems();

    std::unique_ptr<CTessaroDoc> m_pDoc;
    CMainFrame* m_pMainWnd = nullptr;
};
