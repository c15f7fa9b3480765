/*
 * Shows HTML in a dialog pane and prints it. A clicked link and an address given to Navigate take
 * the same path: OnAnchorClicked lets the virtual OnBeforeNavigate2 cancel it, then sorts the rest
 * by scheme into browser, pane or nothing. Printing lays out a copy of the document, so the one on
 * screen keeps its layout. Both dialogs and the print share one QPrinter, and each dialog first
 * takes the page setup from CPageSetupStore.
 */
#include "controls/HtmlCtrl.h"

#include "platform/print/AppPrinter.h"
#include "platform/print/PageSetupStore.h"
#include "platform/sys/ShellService.h"
#include "platform/ui/MessageService.h"

#include <QAbstractTextDocumentLayout>
#include <QFileInfo>
#include <QLayout>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>

namespace {

bool IsWebScheme(const QString& scheme)
{
    return scheme.compare(QLatin1String("http"), Qt::CaseInsensitive) == 0 ||
           scheme.compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
}

bool IsLocalScheme(const QString& scheme)
{
    // A relative link such as "page.htm" has no scheme, so an empty one counts as local.
    return scheme.isEmpty() || scheme.compare(QLatin1String("file"), Qt::CaseInsensitive) == 0 ||
           scheme.compare(QLatin1String("qrc"), Qt::CaseInsensitive) == 0;
}

} // namespace

CHtmlCtrl::CHtmlCtrl(QWidget* parent) : QTextBrowser(parent)
{
    // Every link passes through OnBeforeNavigate2 before anything is followed.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &CHtmlCtrl::OnAnchorClicked);
}

CHtmlCtrl::~CHtmlCtrl() = default;

bool CHtmlCtrl::CreateFromStatic(QWidget* pStatic, bool bVisible)
{
    if (!pStatic || !pStatic->parentWidget())
        return false;
    QWidget* parent = pStatic->parentWidget();
    setParent(parent);
    setObjectName(pStatic->objectName());
    QSizePolicy policy = pStatic->sizePolicy();
    // Hidden, it keeps its place (it is still laid out, loaded and printed).
    policy.setRetainSizeWhenHidden(true);
    setSizePolicy(policy);
    setMinimumSize(pStatic->minimumSize());
    setGeometry(pStatic->geometry());
    // replaceWidget hands back the old layout item, which the caller then owns; deleting it does
    // not delete pStatic.
    if (parent->layout())
        delete parent->layout()->replaceWidget(pStatic, this);
    delete pStatic;
    // setParent hides a widget, so a visible control has to be shown again.
    setVisible(bVisible);
    return true;
}

bool CHtmlCtrl::CreateFromStatic(int nID, QWidget* pParent, bool bVisible)
{
    if (!pParent)
        return false;
    // An unknown number gives null here, which the other overload turns into false.
    return CreateFromStatic(pParent->findChild<QWidget*>(QString::number(nID)), bVisible);
}

void CHtmlCtrl::Navigate(const QString& strUrl)
{
    const QFileInfo file(strUrl);
    // A path must be recognised before QUrl parses it: "C:/a.htm" would get the scheme "c" and be
    // ignored by OnAnchorClicked.
    const QUrl url =
        file.isAbsolute() || file.exists() ? QUrl::fromLocalFile(file.absoluteFilePath()) : QUrl(strUrl);
    OnAnchorClicked(url);
}

void CHtmlCtrl::WriteHtml(const QString& strHtml)
{
    clear();
    setHtml(strHtml);
}

// "app:open" reaches OnAppCmd as "open". An override that still wants these commands has to call
// this version.
void CHtmlCtrl::OnBeforeNavigate2(const QUrl& url, bool& bCancel)
{
    const QString address = url.toString();
    if (address.startsWith(QLatin1String("app:"), Qt::CaseInsensitive)) {
        OnAppCmd(address.mid(4));
        bCancel = true;
    }
}

void CHtmlCtrl::OnAppCmd(const QString&)
{
}

void CHtmlCtrl::OnAnchorClicked(const QUrl& url)
{
    bool cancel = false;
    OnBeforeNavigate2(url, cancel);
    if (cancel)
        return;
    if (IsWebScheme(url.scheme())) {
        if (!Shell().OpenUrl(url.toString()))
            ShowAppMessage(
                QStringLiteral("Adresu %1 sa nepodarilo otvoriť v prehliadači.").arg(url.toString()),
                mb::OK | mb::ICONWARNING, this);
        // Also left when the browser failed to open, so a web page is never loaded into the pane.
        return;
    }
    // Other kinds of address (mail, other protocols) are not followed from here.
    if (IsLocalScheme(url.scheme()))
        setSource(url);
}

bool CHtmlCtrl::PrintTo(QPrinter& printer) const
{
    std::unique_ptr<QTextDocument> doc(document()->clone());
    // Laid out in pages of the printer's size; a document without a page size
    // would be printed with page numbers added.
    doc->documentLayout()->setPaintDevice(&printer);
    // This size is in the printer's pixels (8 inches at 600 dpi are 4800), so the text must
    // already be measured for that printer.
    doc->setPageSize(printer.pageRect(QPrinter::DevicePixel).size());
    doc->print(&printer);
    return printer.printerState() != QPrinter::Error;
}

// The same object is returned on each call, so what the user picks in the print dialog still holds
// in PrintDocument.
QPrinter& CHtmlCtrl::Printer()
{
    if (!m_pPrinter) {
        m_pPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
        CPageSetupStore::ApplyTo(*m_pPrinter);
    }
    return *m_pPrinter;
}

bool CHtmlCtrl::ExecPrintDialog()
{
    // Another control (or another run) may have set the page up since.
    CPageSetupStore::ApplyTo(Printer());
    QPrintDialog dialog(&Printer(), this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QPrinter& printer = Printer();
    // Without any installed printer QPrinter falls back to PDF output; with no file name there is
    // nowhere to print to.
    if (printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty()) {
        ShowAppMessage(QStringLiteral("Nie je vybraná žiadna tlačiareň."), mb::OK | mb::ICONWARNING, this);
        return false;
    }
    return true;
}

bool CHtmlCtrl::PrintDocument()
{
    bool printed = false;
    // A false from PrintWhole ends here without a box; the box below is for a PrintTo that
    // reported an error.
    if (!PrintWhole(
            Printer(), [&](QPrinter& p) { printed = PrintTo(p); }, this))
        return false;
    if (!printed) {
        ShowAppMessage(QStringLiteral("Dokument sa nepodarilo vytlačiť."), mb::OK | mb::ICONWARNING, this);
        return false;
    }
    return true;
}

bool CHtmlCtrl::ExecPrint(const std::function<bool()>& beforePrint)
{
    if (!ExecPrintDialog())
        return false;
    if (beforePrint && !beforePrint())
        return false;
    return PrintDocument();
}

bool CHtmlCtrl::ExecPageSetup()
{
    CPageSetupStore::ApplyTo(Printer());
    QPageSetupDialog dialog(&Printer(), this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Reached only after the dialog was accepted, so cancelling leaves the kept setup as it was.
    CPageSetupStore::KeepFrom(Printer());
    return true;
}
