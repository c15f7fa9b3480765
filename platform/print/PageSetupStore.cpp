/*
 * Keeps one page layout in the settings group PageSetup and carries it to and from printers.
 * KeepFrom saves a printer's layout as millimetres with a landscape flag; ApplyTo loads it and
 * sets it on another printer. Load and Save share the keys and the unit, so they must change
 * together.
 */
#include "platform/print/PageSetupStore.h"

#include "platform/sys/AppSettings.h"

#include <QPrinter>

namespace {

const QString kGroup = QStringLiteral("PageSetup");

} // namespace

QPageLayout CPageSetupStore::Load(const QPageLayout& fallback)
{
    const auto settings = RegistrySettings();
    settings->beginGroup(kGroup);
    const double width = settings->value(QStringLiteral("PaperWidth")).toDouble();
    const double height = settings->value(QStringLiteral("PaperHeight")).toDouble();
    // A missing value reads as 0, so a workstation with nothing kept gets the fallback. Written as
    // a negation, the test also catches a NaN.
    if (!(width > 0) || !(height > 0))
        return fallback;
    // A size the system names keeps its name (and its printer tray); any other is custom.
    const QPageSize size(QSizeF(width, height), QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    const QPageLayout::Orientation orientation = settings->value(QStringLiteral("Landscape")).toBool()
                                                     ? QPageLayout::Landscape
                                                     : QPageLayout::Portrait;
    const QMarginsF margins(settings->value(QStringLiteral("MarginLeft")).toDouble(),
                            settings->value(QStringLiteral("MarginTop")).toDouble(),
                            settings->value(QStringLiteral("MarginRight")).toDouble(),
                            settings->value(QStringLiteral("MarginBottom")).toDouble());
    // Starts with zero margins so that setMargins can test the kept ones against this paper and
    // orientation.
    QPageLayout layout(size, orientation, QMarginsF(), QPageLayout::Millimeter);
    // Margins beyond the paper are not kept; the paper's own stay.
    if (!layout.setMargins(margins))
        return QPageLayout(size, orientation, fallback.margins(QPageLayout::Millimeter),
                           QPageLayout::Millimeter);
    return layout;
}

void CPageSetupStore::Save(const QPageLayout& layout)
{
    const auto settings = RegistrySettings();
    settings->beginGroup(kGroup);
    // The paper's own size, not turned by the orientation: A4 landscape is kept as 210 by 297 with
    // Landscape true.
    const QSizeF paper = layout.pageSize().size(QPageSize::Millimeter);
    const QMarginsF margins = layout.margins(QPageLayout::Millimeter);
    settings->setValue(QStringLiteral("PaperWidth"), paper.width());
    settings->setValue(QStringLiteral("PaperHeight"), paper.height());
    settings->setValue(QStringLiteral("Landscape"), layout.orientation() == QPageLayout::Landscape);
    settings->setValue(QStringLiteral("MarginLeft"), margins.left());
    settings->setValue(QStringLiteral("MarginTop"), margins.top());
    settings->setValue(QStringLiteral("MarginRight"), margins.right());
    settings->setValue(QStringLiteral("MarginBottom"), margins.bottom());
    settings->endGroup();
    // Writes the values out now, so the next Load finds them.
    settings->sync();
}

void CPageSetupStore::ApplyTo(QPrinter& printer)
{
    // A default QPageLayout is invalid, so as the fallback it marks that nothing is kept.
    const QPageLayout layout = Load(QPageLayout());
    if (!layout.isValid())
        return;
    // Size and orientation go before the margins, which are checked against the page in force.
    printer.setPageSize(layout.pageSize());
    printer.setPageOrientation(layout.orientation());
    printer.setPageMargins(layout.margins(QPageLayout::Millimeter), QPageLayout::Millimeter);
}

void CPageSetupStore::KeepFrom(const QPrinter& printer)
{
    Save(printer.pageLayout());
}
