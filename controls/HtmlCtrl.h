#pragma once
#include <QTextBrowser>
#include <QUrl>

#include <functional>
#include <memory>

class QPrinter;

// An HTML pane for dialogs (and the base of the start page). Links whose
// address begins with "app:" are not followed: the rest of the address goes to
// OnAppCmd. http and https links open in the user's browser; local pages and
// the program's own pages load in the pane. It never fetches anything from the
// network. A hidden control can still load, write and print documents.
class CHtmlCtrl : public QTextBrowser
{
    Q_OBJECT
public:
    explicit CHtmlCtrl(QWidget* parent = nullptr);
    ~CHtmlCtrl() override;

    // Takes the place, size and name of pStatic in its dialog (its layout slot
    // too) and deletes it. False when there is no such control.
    bool CreateFromStatic(QWidget* pStatic, bool bVisible);
    // The same for the child of pParent named by the number nID.
    bool CreateFromStatic(int nID, QWidget* pParent, bool bVisible);

    // Loads a local page (a path, a file: or qrc: address) through OnBeforeNavigate2.
    void Navigate(const QString& strUrl);
    // Replaces the document by the given text.
    void WriteHtml(const QString& strHtml);

    // Prints the document on the given printer, page by page, without added page numbers.
    bool PrintTo(QPrinter& printer) const;
    // The print dialog, then the print; false when cancelled or failed.
    // `beforePrint` runs once the dialog was confirmed and before the printer
    // gets the document (it may still write it); its false prints nothing.
    bool ExecPrint(const std::function<bool()>& beforePrint = {});
    // The print dialog alone; false when cancelled or no printer was chosen.
    bool ExecPrintDialog();
    // The document on the chosen printer; the error box when that fails.
    bool PrintDocument();
    // The page setup dialog for this control's printer; what it sets is kept
    // for every later print of the workstation.
    bool ExecPageSetup();
    // The printer ExecPrint and ExecPageSetup use, made when first needed,
    // with the kept page setup.
    QPrinter& Printer();

protected:
    // Before a link is followed: the address, and whether to stop it.
    virtual void OnBeforeNavigate2(const QUrl& url, bool& bCancel);
    // The text after "app:" of a link; nothing here, for dialogs' own controls.
    virtual void OnAppCmd(const QString& strCmd);

private:
    void OnAnchorClicked(const QUrl& url);

    std::unique_ptr<QPrinter> m_pPrinter;
};
