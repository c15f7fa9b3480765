/*
 * Cuts white space off the end; a text of blanks becomes empty.
 */
#include "platform/sys/TextUtil.h"

QString TrimRight(const QString& text)
{
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1).isSpace())
        --n;
    return text.left(n);
}
