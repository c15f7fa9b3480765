#pragma once
// The printer, paper and orientation choices that the print dialogs share.
#include "platform/print/AppPrinter.h"

class QComboBox;
class QWidget;

namespace PrinterChoice {
// The printers the system lists, then printing to a PDF file; `current`
// (empty: the PDF file) is selected.
void FillPrinters(QComboBox* box, const QString& current);
// The chosen printer's name; empty for printing to a PDF file.
QString ChosenPrinter(const QComboBox* box);
// The papers a user chooses from, by their device-mode codes; `code` selected.
void FillPapers(QComboBox* box, int code);
// The chosen paper's code (A4 when nothing is chosen).
int ChosenPaper(const QComboBox* box);
// The system's page setup over a printer of these settings: paper and
// orientation come back in `devMode`, the margins (hundredths of a
// millimetre; left, top, right, bottom) in `margins` when given. False when cancelled.
bool RunPageSetup(QWidget* parent, CDevMode& devMode, int* margins = nullptr);
} // namespace PrinterChoice
