#pragma once
// The question a record save asks about a field another workstation changed
// too, word for word.
#include "tests/support/ScriptedMessages.h"

#include <QString>
#include <QStringList>

inline QString FieldQuestion(const QString& caption, const QString& mine, const QString& other)
{
    return QStringLiteral("Pole „%1“ medzitým zmenil iný užívateľ.\n\n"
                          "Vaša hodnota: %2\nHodnota iného užívateľa: %3\n\n"
                          "Áno – ponechať Vašu hodnotu\n"
                          "Nie – prevziať hodnotu iného užívateľa\n"
                          "Zrušiť – vrátiť sa do dialógu")
        .arg(caption, mine, other);
}

// The texts of the boxes shown, in their order.
inline QStringList ShownTexts(const CScriptedMessages& messages)
{
    QStringList texts;
    for (const CScriptedMessages::Box& box : messages.Shown())
        texts << box.text;
    return texts;
}
