#include "frame/ReassignSheet.h"

#include "frame/SuvisSheet.h"
#include "platform/ui/MessageService.h"

#include <QTabBar>

namespace {

// Each kind's tab caption (a string ID), in SuvisKind order.
constexpr unsigned kCaptions[] = {258, 260, 259, 132, 133, 135};

} // namespace

std::optional<OwnerChoice> ChooseOwners(QWidget* parent, const QString& caption,
                                        const std::vector<SuvisKind>& kinds)
{
    CSuvisSheet sheet(caption, false, parent, 0);
    for (const SuvisKind kind : kinds) {
        auto* page = new CSuvisPage(kCaptions[kind]);
        page->m_nKind = kind;
        sheet.AddPage(page);
    }
    // Wide enough to show every kind's tab without scrolling.
    if (const auto* bar = sheet.findChild<QTabBar*>())
        sheet.setMinimumWidth(bar->sizeHint().width() + 2 * bar->fontMetrics().averageCharWidth() * 4);
    if (sheet.DoModal() != mb::IDOK)
        return std::nullopt;
    return sheet.ResultIds();
}
