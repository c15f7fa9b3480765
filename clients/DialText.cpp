#include "clients/DialText.h"

#include "platform/sys/PhoneNumber.h"

namespace {

// Whether the command puts its own international prefix right before the
// number ("ATDT00%s", "ATD+%s;"), as an office that keeps every number with
// its country code may set it. Any other digit there is the outside line's
// ("ATDT0%s", "ATDT9%s"), after which the number is dialled as from home.
bool CommandPrefixesNumber(const QString& call, qsizetype at)
{
    if (at <= 0)
        return false;
    static const QString kPrefix = QString::fromLatin1(kInternationalPrefix);
    const QStringView before = QStringView(call).left(at);
    return before.endsWith(u'+') || before.endsWith(kPrefix);
}

} // namespace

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
    // "+420 602 123 456" typed into a phone edit is stored as its digits
    // alone, which dialled so from a home line reach nobody or somebody else.
    if (!CommandPrefixesNumber(text, at)) {
        if (const auto fromHome = DialledFromHome(dial.toStdString()))
            dial = QString::fromStdString(*fromHome);
    }
    if (at >= 0)
        text.replace(at, 2, dial);
    // The worker adds the line end; a setting holding one would split the command.
    text.remove(u'\r');
    text.remove(u'\n');
    return text;
}
