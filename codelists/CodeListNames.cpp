/*
 * Finds a name by walking the rows through a callback, so that a list box and other row sources
 * share one comparison.
 */
#include "codelists/CodeListNames.h"

#include "platform/sys/TextUtil.h"
#include "platform/ui/MessageService.h"

#include <QListWidget>

bool SameCodeListName(const QString& a, const QString& b)
{
    // "Banka  " and "BANKA" are the same name, but a leading blank makes a different one.
    return TrimRight(a).compare(TrimRight(b), Qt::CaseInsensitive) == 0;
}

bool IsListedName(int count, const std::function<QString(int row)>& nameAt, const QString& name, int except)
{
    for (int row = 0; row < count; ++row)
        if (row != except && SameCodeListName(nameAt(row), name))
            return true;
    return false;
}

bool IsListedName(const QListWidget& list, const QString& name, int except)
{
    return IsListedName(
        list.count(), [&list](int row) { return list.item(row)->text(); }, name, except);
}

void ShowDuplicateName(QWidget* owner, const QString& message)
{
    ShowAppMessage(message, mb::OK, owner);
}
