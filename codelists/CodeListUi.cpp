/*
 * Sizes, builds, colours and wires up widgets for the code-list dialogs, each function working
 * alone on what it is given.
 */
#include "codelists/CodeListUi.h"

#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

QSize DialogUnits(const QWidget* widget, int cx, int cy)
{
    const QFontMetrics fm(widget->font());
    // Multiplying before the integer division keeps the fraction: 10 units at an average width of
    // 6 give 60 / 4 = 15 pixels, not 10.
    return {cx * fm.averageCharWidth() / 4, cy * fm.height() / 8};
}

QPushButton* MakeButton(QWidget* parent, const QString& text, int id)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::number(id));
    return button;
}

void PaintInfoBox(QWidget* box)
{
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, kInfoBoxColour);
    palette.setColor(QPalette::Window, kInfoBoxColour);
    palette.setColor(QPalette::Text, Qt::black);
    box->setPalette(palette);
    // A label paints its Window colour only with this on; edits use Base.
    box->setAutoFillBackground(true);
}

namespace {

class CEnterMovesFocus : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                if (auto* widget = qobject_cast<QWidget*>(watched)) {
                    QWidget* next = widget->nextInFocusChain();
                    // The focus chain is a ring, so the walk ends back at the edit when there is
                    // no other enabled, visible Tab stop.
                    while (next != widget && !((next->focusPolicy() & Qt::TabFocus) && next->isEnabled() &&
                                               next->isVisibleTo(widget->window())))
                        next = next->nextInFocusChain();
                    next->setFocus(Qt::TabFocusReason);
                }
                // Swallowed, or Enter would go on to the dialog and press its default button.
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void EnterMovesFocus(QLineEdit* edit)
{
    // The edit, as parent, deletes the filter.
    edit->installEventFilter(new CEnterMovesFocus(edit));
}
