#pragma once
class CTessaroDoc;
class QAbstractButton;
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
