/*
 * Handles digits and separators itself and passes other keys to QTimeEdit. keyPressEvent sends a
 * character to TypeDigit or TypeSeparator; both take the place from TypingPosition, change the
 * time and let Show write it back with the new cursor position. m_nLoneDigitAt carries from one
 * key to the next that a section has only its first digit so far.
 */
#include "controls/TimeEdit.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

namespace {

constexpr int kHour = 0, kMinute = 3, kEnd = 5;

} // namespace

CTimeEdit::CTimeEdit(QWidget* parent) : CTimeEdit(QTime(0, 0), parent) {}

CTimeEdit::CTimeEdit(const QTime& time, QWidget* parent) : QTimeEdit(time, parent)
{
    setDisplayFormat(QStringLiteral("HH:mm"));
}

int CTimeEdit::TypingPosition() const
{
    const QLineEdit* edit = lineEdit();
    int pos = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    // Position 2 is just before the colon; a digit typed there belongs to the minute.
    if (pos == kMinute - 1)
        pos = kMinute;
    return std::clamp(pos, 0, kEnd);
}

void CTimeEdit::Show(int hour, int minute, int cursor)
{
    setTime(QTime(hour, minute));
    lineEdit()->deselect();
    lineEdit()->setCursorPosition(cursor);
}

void CTimeEdit::TypeDigit(int digit)
{
    const int pos = TypingPosition();
    if (pos >= kEnd)
        return;
    int hour = time().hour(), minute = time().minute();
    const bool inHour = pos < kMinute;
    int& value = inHour ? hour : minute;
    const int limit = inHour ? 23 : 59;
    const int sectionStart = inHour ? kHour : kMinute;
    const int next = inHour ? kMinute : kEnd;
    m_nLoneDigitAt = -1;
    if (pos == sectionStart) {
        if (digit * 10 > limit) {
            // Nothing two-digit starts with it: it is the whole value.
            value = digit;
            Show(hour, minute, next);
            return;
        }
        // The second digit follows; keep the value valid meanwhile.
        value = digit * 10 + value % 10;
        // Over 18, a typed 2 would give 28, so the hour becomes 20 until the second digit comes.
        if (value > limit)
            value = digit * 10;
        m_nLoneDigitAt = sectionStart;
        Show(hour, minute, pos + 1);
        return;
    }
    // After 2 in the hour a 9 would make 29: the key is dropped, and time and cursor stay.
    const int candidate = (value / 10) * 10 + digit;
    if (candidate > limit)
        return;
    value = candidate;
    Show(hour, minute, next);
}

void CTimeEdit::TypeSeparator()
{
    const int pos = TypingPosition();
    if (pos >= kMinute)
        return;
    // With 09:30 shown, 1 makes the hour 19; a separator right after it divides by 10, giving
    // 01:30.
    int hour = time().hour();
    // "9:" means nine o'clock, not 9x.
    if (m_nLoneDigitAt == kHour && pos == kHour + 1)
        hour /= 10;
    m_nLoneDigitAt = -1;
    Show(hour, time().minute(), kMinute);
}

void CTimeEdit::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    // Shift is not tested, since many keyboard layouts need it for the colon or the digits.
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (plain && text.size() == 1 && isEnabled() && !isReadOnly()) {
        const QChar c = text.at(0);
        if (c.isDigit()) {
            TypeDigit(c.digitValue());
            return;
        }
        if (c == u':' || c == u'.' || c == u',') {
            TypeSeparator();
            return;
        }
    }
    m_nLoneDigitAt = -1;
    QTimeEdit::keyPressEvent(event);
}

void CTimeEdit::focusInEvent(QFocusEvent* event)
{
    m_nLoneDigitAt = -1;
    QTimeEdit::focusInEvent(event);
}
