#pragma once
// Small layout helpers shared by the code-list dialogs.
#include <QColor>
#include <QSize>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

// A size given in dialog units (a quarter of the average character width, an
// eighth of the character height) in pixels of the widget's font.
QSize DialogUnits(const QWidget* widget, int cx, int cy);

// A push button with an object name (the control id).
QPushButton* MakeButton(QWidget* parent, const QString& text, int id);

// The background of the read-only boxes of the code-list dialogs (cyan).
inline const QColor kInfoBoxColour{0, 255, 255};
void PaintInfoBox(QWidget* box);

class QLineEdit;
// Enter in the edit moves the focus to the next field instead of closing the dialog.
void EnterMovesFocus(QLineEdit* edit);
