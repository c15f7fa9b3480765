/*
 * Fills the print dialogs' combo boxes and reads the choices back, and runs the system page setup
 * on a temporary printer. Each box entry carries its value as item data, so the choice never
 * depends on the caption shown.
 */
#include "printing/PrinterChoice.h"

#include <QComboBox>
#include <QMarginsF>
#include <QPageSetupDialog>
#include <QPrinter>

namespace PrinterChoice {

void FillPrinters(QComboBox* box, const QString& current)
{
    box->clear();
    for (const QString& name : CAppPrinter::Instance().SystemPrinters())
        box->addItem(name, name);
    box->addItem(CAppPrinter::PdfPrinterCaption(), QString());
    // A printer that is no longer listed falls back to the last entry, the PDF file, which was
    // just added and so always exists.
    const int index = box->findData(current);
    box->setCurrentIndex(index >= 0 ? index : box->count() - 1);
}

QString ChosenPrinter(const QComboBox* box)
{
    return box->currentData().toString();
}

void FillPapers(QComboBox* box, int code)
{
    box->clear();
    for (int c : CAppPrinter::PaperCodes())
        box->addItem(CAppPrinter::PageSizeFromCode(c).name(), c);
    int index = box->findData(code);
    // A code not in the list is turned into its page size and back, which may give a listed code
    // for the same paper. If that fails too, nothing is selected and ChosenPaper answers 9.
    if (index < 0)
        index = box->findData(CAppPrinter::CodeFromPageSize(CAppPrinter::PageSizeFromCode(code)));
    box->setCurrentIndex(index);
}

int ChosenPaper(const QComboBox* box)
{
    return box->currentIndex() >= 0 ? box->currentData().toInt() : 9;
}

// On cancel, devMode and margins stay untouched. Margins of 1250 go in as 12.5 mm and come back as
// 1250.
bool RunPageSetup(QWidget* parent, CDevMode& devMode, int* margins)
{
    const CAppPrinter& app = CAppPrinter::Instance();
    QPrinter printer;
    app.SetUpPrinter(printer);
    QMarginsF mm;
    if (margins)
        mm = QMarginsF(margins[0] / 100.0, margins[1] / 100.0, margins[2] / 100.0, margins[3] / 100.0);
    printer.setPageLayout(
        QPageLayout(CAppPrinter::PageSizeFromCode(devMode.dmPaperSize),
                    devMode.dmOrientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait, mm,
                    QPageLayout::Millimeter));
    QPageSetupDialog dlg(&printer, parent);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    const QPageLayout layout = printer.pageLayout();
    // Any orientation other than 2 went in as portrait, so a 0 comes back as 1.
    devMode.dmOrientation = layout.orientation() == QPageLayout::Landscape ? 2 : 1;
    devMode.dmPaperSize = static_cast<short>(CAppPrinter::CodeFromPageSize(layout.pageSize()));
    if (margins) {
        // Asked for in millimetres whatever unit the layout now uses; rounding keeps a product
        // just under a whole number from losing a hundredth.
        const QMarginsF chosen = layout.margins(QPageLayout::Millimeter);
        margins[0] = qRound(chosen.left() * 100);
        margins[1] = qRound(chosen.top() * 100);
        margins[2] = qRound(chosen.right() * 100);
        margins[3] = qRound(chosen.bottom() * 100);
    }
    return true;
}

} // namespace PrinterChoice
