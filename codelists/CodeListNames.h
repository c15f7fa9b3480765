#pragma once
// The one rule by which a code list refuses a name it already holds, on adding
// and on renaming alike.
#include <QString>

#include <functional>

class QListWidget;
class QWidget;

// Whether two names are one name to the user: trailing blanks are cut and
// letter case is ignored (accented capitals too, Č = č); accents count (a ≠ á).
bool SameCodeListName(const QString& a, const QString& b);

// Whether another of the `count` rows `nameAt` gives holds `name`; the row
// `except` (-1: none) is the one being renamed, so a name may stay or change
// only its case.
bool IsListedName(int count, const std::function<QString(int row)>& nameAt, const QString& name,
                  int except = -1);
// The same over the rows of a list box.
bool IsListedName(const QListWidget& list, const QString& name, int except = -1);

// Tells the user the name is refused as listed already.
void ShowDuplicateName(QWidget* owner, const QString& message = QStringLiteral("Duplicitná položka ...  "));
