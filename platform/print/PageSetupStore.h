#pragma once
#include <QPageLayout>

class QPrinter;

// The page setup of the pages printed from HTML (invoices, cash receipts):
// paper, orientation and margins, kept once per workstation with the
// program's other per-workstation settings, so that every later print and
// the next start use what the page-setup dialog last set.
class CPageSetupStore
{
public:
    // The kept layout; `fallback` when none is kept (or what is kept is unusable).
    static QPageLayout Load(const QPageLayout& fallback);
    static void Save(const QPageLayout& layout);

    // The printer takes the kept layout (its own stays when none is kept).
    static void ApplyTo(QPrinter& printer);
    // Keeps the printer's layout.
    static void KeepFrom(const QPrinter& printer);
};
