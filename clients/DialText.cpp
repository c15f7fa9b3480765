#include "clients/DialText.h"

#include "platform/sys/PhoneNumber.h"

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
    // "+421 911 222 333" typed into a phone edit is stored as its digits alone,
    // which dialled so from a home line reach nobody or somebody else.
    if (const auto home = HomeNumberOfCountryCoded(dial.toStdString()))
        dial = QString::fromStdString(*home);
    QString text = call;
    const qsizetype at = text.indexOf(QStringLiteral("%s"));
    if (at >= 0)
        text.replace(at, 2, dial);
    // The worker adds the line end; a setting holding one would split the command.
    text.remove(u'\r');
    text.remove(u'\n');
    return text;
}
