#pragma once
#include <QTimeEdit>

// The hour-and-minute field of the record dialogs. Typing overwrites the
// digits from the cursor on, as on a paper form: "18:22" typed anywhere in the
// field gives 18:22, whatever was selected or where the cursor stood (the
// plain field took a digit only into a selected section and dropped the rest,
// so a typed hour could silently stay the old one). A single digit followed by
// ":" is the hour ("9:30" gives 09:30); a first digit that cannot begin a valid
// hour or minute is that hour or minute ("7" gives 07). The arrow keys step
// the section under the cursor as before.
class CTimeEdit : public QTimeEdit
{
    Q_OBJECT
public:
    explicit CTimeEdit(QWidget* parent = nullptr);
    explicit CTimeEdit(const QTime& time, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    // Where the next digit goes: 0, 1 (hour), 3, 4 (minute); 5 past the end.
    int TypingPosition() const;
    void TypeDigit(int digit);
    void TypeSeparator();
    void Show(int hour, int minute, int cursor);

    // The first digit of the section at this position was typed last.
    int m_nLoneDigitAt = -1;
};
