/*
 * Copies the button colour of the palette to the combo box and its drop-down list, at construction
 * and again when a palette change makes the two colours differ.
 */
#include "codelists/FaceComboBox.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QPalette>

CFaceComboBox::CFaceComboBox(QWidget* parent) : QComboBox(parent)
{
    ApplyFace();
}

void CFaceComboBox::changeEvent(QEvent* event)
{
    QComboBox::changeEvent(event);
    // setPalette in ApplyFace raises this event again; by then both colours match, which ends the
    // recursion.
    if (event->type() == QEvent::PaletteChange && palette().color(QPalette::Base) != palette().color(QPalette::Button))
        ApplyFace();
}

void CFaceComboBox::ApplyFace()
{
    // The face colour as the system gives it now.
    QPalette face = palette();
    const QColor button = face.color(QPalette::Button);
    face.setColor(QPalette::Base, button);
    face.setColor(QPalette::Window, button);
    setPalette(face);
    if (view()) {
        QPalette list = view()->palette();
        list.setColor(QPalette::Base, button);
        view()->setPalette(list);
    }
}
