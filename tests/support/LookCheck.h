#pragma once
#include <QStringList>

class QWidget;

// The texts of a shown window that a user would see cut: labels, buttons and
// group titles narrower than their text, combo items wider than the field,
// tree-list headers and first-column captions that do not fit, and line
// edits reaching outside the window (named "outside: <object name>"). Only
// in a look test (tests/support/LookTests.h).
QStringList CutTexts(QWidget* window);

// Shows the window's pending events and expects no text of it cut (`name`
// tells the failure). With VESTORIA_SHOTS set to a folder, the window is
// also written there as `name`.png for a look.
void ExpectNothingCut(QWidget* window, const QString& name);
