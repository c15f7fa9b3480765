/*
 * Runs a button that opens the first owner record the context names and the user may view, and an
 * arrow whose menu offers the others too. SetupOwnerSwitch checks a fixed table of targets and
 * returns the type a click opens; COwnerSwitchButton keeps that type and the menu. Until Setup has
 * run, the type is 0 and there is no menu, so clicks do nothing.
 */
#include "frame/OwnerSwitch.h"

#include "core/Rights.h"
#include "core/TessaroDoc.h"
#include "frame/MenuTable.h"
#include "platform/ui/CommandRouter.h"
#include "resources/CommandIds.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>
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

// The order is the precedence: the first usable row gives the caption and the type.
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
        // With partner 0, kontakt 5 and spis 7, both viewable, usable becomes {false, true, true},
        // type 2 and the caption " Občan".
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
        // Drops the handler of an earlier call; otherwise they would pile up, each with its own
        // older copy of usable.
        QObject::disconnect(menu, &QMenu::aboutToShow, owner, nullptr);
        // The actions belong to the shared router, so they are set just before the menu shows,
        // from the flags as they stood at this call.
        QObject::connect(menu, &QMenu::aboutToShow, owner, [usable] {
            CCommandRouter& router = CCommandRouter::Instance();
            for (size_t i = 0; i < std::size(kTargets); ++i)
                if (QAction* action = router.Action(kTargets[i].command))
                    action->setEnabled(usable[i]);
        });
    }
    return type;
}

QPushButton* NewDialogButton(int id, const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::number(id));
    button->setAutoDefault(false);
    return button;
}

namespace {

QToolButton* NewArrow(int id, QWidget* parent)
{
    auto* arrow = new QToolButton(parent);
    arrow->setObjectName(QString::number(id));
    arrow->setArrowType(Qt::DownArrow);
    return arrow;
}

} // namespace

ArrowMenuButton::ArrowMenuButton(int buttonId, int arrowId, const QString& text, QWidget* parent)
    : button(NewDialogButton(buttonId, text, parent)), arrow(NewArrow(arrowId, parent))
{
}

QLayout* ArrowMenuButton::NewLayout() const
{
    auto* pair = new QHBoxLayout;
    pair->setSpacing(0);
    pair->addWidget(button);
    pair->addWidget(arrow);
    return pair;
}

void ArrowMenuButton::SetEnabled(bool on) const
{
    button->setEnabled(on);
    arrow->setEnabled(on);
}

void ArrowMenuButton::Popup(const QWidget* enabled) const
{
    if (!menu || !enabled->isEnabled())
        return;
    // An arrow ending at x 500 and a menu 180 wide put the menu's left edge at 320.
    const QPoint right = arrow->mapToGlobal(QPoint(arrow->width(), arrow->height()));
    menu->popup(QPoint(right.x() - menu->sizeHint().width(), right.y()));
}

// ---- " Prepni" ----

COwnerSwitchButton::COwnerSwitchButton(QWidget* owner, CTessaroDoc& doc)
    : pair(1345, 1347, QStringLiteral(" Prepni"), owner), m_pOwner(owner), m_doc(doc)
{
    // The handlers hold this, so the object must stay in place while the buttons can be clicked.
    QObject::connect(pair.button, &QPushButton::clicked, owner, [this] {
        if (m_nType != 0 && !m_bOff)
            m_doc.OpenRecordByType(m_nType);
    });
    QObject::connect(pair.arrow, &QToolButton::clicked, owner, [this] { pair.Popup(pair.arrow); });
}

void COwnerSwitchButton::Setup()
{
    m_nType = SetupOwnerSwitch(m_doc, *pair.button, *pair.arrow, pair.menu, m_pOwner);
}

void COwnerSwitchButton::TurnOff()
{
    // Nothing clears this flag, so a click opens no record even if a later Setup enables the
    // button again.
    m_bOff = true;
    pair.SetEnabled(false);
}
