#pragma once
// The rows every dialog builds the same way: a labelled field and the closing
// "OK" / "Zrušiť" buttons.
#include <QDialogButtonBox> // callers place the box in their own layouts
#include <QString>

class QDialog;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

// A field in a grid: its label in `column` (the field is its buddy, so the
// label's mnemonic reaches it) and the field over the `span` columns after it.
// An empty label leaves its cell empty. Returns the label, nullptr without one.
QLabel* AddLabelledRow(QGridLayout* grid, int row, const QString& label, QWidget* control, int column = 0,
                       int span = 1);

struct OkCancelButtons
{
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
};

// "OK" (id 1) and "Zrušiť" (id 2), clicked through to the dialog's accept and
// reject. OK is the default button unless the dialog has another one.
OkCancelButtons NewOkCancelButtons(QDialog* dialog, bool okDefault = true);

// The pair at the right end of a row of their own; `ok` receives OK.
QHBoxLayout* NewOkCancelRow(QDialog* dialog, QPushButton** ok = nullptr);

// The pair in a button box, in the platform's order and margins, OK the
// default; `ok` receives OK.
QDialogButtonBox* NewOkCancelBox(QDialog* dialog, QPushButton** ok = nullptr);
