#include "clients/DialText.h"

std::optional<QString> BuildDialText(const QString& call, const QString& number)
{
    static const QString kDialChars = QStringLiteral("+*#,WPT");
    QString dial;
    bool digit = false;
    for (const QChar c : number) {
        if (c >= u'0' && c <= u'9') {
            digit = true;
            dial += c;
        } else if (kDialChars.contains(c)) {
            dial += c;
        }
    }
    if (!digit)
        return std::nullopt;
    QString text = call;
    const qsizetype at = text.indexOf(QStringLiteral("%s"));
    if (at >= 0)
        text.replace(at, 2, dial);
    // The worker adds the line end; a setting holding one would split the command.
    text.remove(u'\r');
    text.remove(u'\n');
    return text;
}
