#include "frame/ReassignSheet.h"

#include "frame/SuvisSheet.h"
#include "platform/ui/MessageService.h"

namespace {

// Each kind's tab caption (a string ID), in SuvisKind order.
constexpr unsigned kCaptions[] = {258, 260, 259, 132, 133, 135};

} // namespace

std::optional<OwnerChoice> ChooseOwners(QWidget* parent, const QString& caption,
                                        std::initializer_list<SuvisKind> kinds)
{
    CSuvisSheet sheet(caption, false, parent, 0);
    for (const SuvisKind kind : kinds) {
        auto* page = new CSuvisPage(kCaptions[kind]);
        page->m_nKind = kind;
        sheet.AddPage(page);
    }
    if (sheet.DoModal() != mb::IDOK)
        return std::nullopt;
    return sheet.ResultIds();
}
