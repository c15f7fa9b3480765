#include "frame/OwnerSwitch.h"

#include "core/Rights.h"
#include "core/TessaroDoc.h"
#include "frame/MenuTable.h"
#include "platform/ui/CommandRouter.h"
#include "resources/CommandIds.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>

#include <array>

namespace {

struct Target
{
    int type;
    int context;
    int area;
    const char* label;
    unsigned command;
};

const Target kTargets[] = {
    {1, OwnerLinkIds::CurrentPartnerId, RightsArea::Partner, " Klient", cmd::OpenPartner},
    {2, OwnerLinkIds::CurrentKontaktId, RightsArea::Kontakt, " Občan", cmd::OpenKontakt},
    {3, OwnerLinkIds::CurrentSpisId, RightsArea::Projekt, " Spis", cmd::OpenSpis},
};

} // namespace

int SetupOwnerSwitch(CTessaroDoc& doc, QAbstractButton& button, QAbstractButton& arrow, QMenu*& menu,
                     QWidget* owner)
{
    std::array<bool, std::size(kTargets)> usable{};
    int type = 0;
    QString label = QStringLiteral(" Prepni");
    for (size_t i = 0; i < std::size(kTargets); ++i) {
        const Target& t = kTargets[i];
        usable[i] = doc.m_Context[t.context] != 0 && doc.HasRight(t.area, AccessRight::View);
        if (usable[i] && type == 0) {
            type = t.type;
            label = QString::fromUtf8(t.label);
        }
    }
    button.setText(label);
    button.setEnabled(type != 0);
    arrow.setEnabled(type != 0);
    if (!menu)
        menu = BuildPopupMenu(206, owner, CCommandRouter::Instance());
    if (menu) {
        QObject::disconnect(menu, &QMenu::aboutToShow, owner, nullptr);
        QObject::connect(menu, &QMenu::aboutToShow, owner, [usable] {
            CCommandRouter& router = CCommandRouter::Instance();
            for (size_t i = 0; i < std::size(kTargets); ++i)
                if (QAction* action = router.Action(kTargets[i].command))
                    action->setEnabled(usable[i]);
        });
    }
    return type;
}
