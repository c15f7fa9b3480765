#pragma once
#include <QString>

class CTessaroDoc;
class QAbstractButton;
class QLayout;
class QPushButton;
class QToolButton;
class QMenu;
class QWidget;

// The switch button " Prepni" of a record dialog with its arrow and menu 206:
// the first of client, contact person and case file that the context names
// and the user may view gives the button its caption and is what a click
// opens; the menu enables each that qualifies. Returns that first one's type
// (1 client, 2 contact person, 3 case file), 0 for none. `menu` is built on
// the first call, with `owner` as its parent.
int SetupOwnerSwitch(CTessaroDoc& doc, QAbstractButton& button, QAbstractButton& arrow, QMenu*& menu,
                     QWidget* owner);

// A push button of a dialog's own row that Enter does not press.
QPushButton* NewDialogButton(int id, const QString& text, QWidget* parent);

// A button with a down arrow beside it, and the menu the arrow opens under
// the pair. The buttons are children of `parent`; the menu is made later.
struct ArrowMenuButton
{
    ArrowMenuButton(int buttonId, int arrowId, const QString& text, QWidget* parent);

    QPushButton* button;
    QToolButton* arrow;
    QMenu* menu = nullptr;

    // The pair side by side without a gap.
    QLayout* NewLayout() const;
    void SetEnabled(bool on) const;
    // The menu under the pair, its right edge on the arrow's; nothing while
    // `enabled` is off.
    void Popup(const QWidget* enabled) const;
};

// " Prepni" (SetupOwnerSwitch): opens the first owner of the context the
// user may view, or from its menu any of them; off for a new record and
// once the record is reassigned.
class COwnerSwitchButton
{
public:
    COwnerSwitchButton(QWidget* owner, CTessaroDoc& doc);
    // Captions the button and builds the menu for a stored record.
    void Setup();
    void TurnOff();

    ArrowMenuButton pair;

private:
    QWidget* m_pOwner;
    CTessaroDoc& m_doc;
    int m_nType = 0;
    bool m_bOff = false;
};
