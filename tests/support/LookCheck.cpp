/*
 * Measures the child widgets of a laid-out window against the pixel widths their texts need.
 * CutTexts goes through labels, buttons, group boxes, combo boxes, tree lists and line edits in
 * turn and adds what does not fit to one list, so an empty list means nothing was found cut.
 * ExpectNothingCut lets the layout settle, turns that list into a test failure and can save a
 * picture of the window.
 */
#include "tests/support/LookCheck.h"
#include "tests/support/LookTests.h"
#include "tests/support/Shots.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTreeWidget>
#include <gtest/gtest.h>

QStringList CutTexts(QWidget* window)
{
    RequireLookTest();
    QStringList cut;
    for (auto* label : window->findChildren<QLabel*>())
        if (label->isVisible() && label->width() < label->sizeHint().width())
            cut << label->text();
    for (auto* button : window->findChildren<QAbstractButton*>()) {
        if (!button->isVisible() || button->text().isEmpty())
            continue;
        // A push button needs its text and a little room; a check box its whole hint.
        const int needed = qobject_cast<QPushButton*>(button)
                               ? button->fontMetrics().horizontalAdvance(button->text()) + 8
                               : button->sizeHint().width();
        if (button->width() < needed)
            cut << button->text();
    }
    for (auto* group : window->findChildren<QGroupBox*>()) {
        if (group->title().isEmpty())
            continue;
        if (group->width() < group->fontMetrics().horizontalAdvance(group->title()) + 16)
            cut << group->title();
    }
    for (auto* combo : window->findChildren<QComboBox*>()) {
        // Every item of a list fits the field that shows the chosen one.
        if (!combo->isVisible())
            continue;
        // The style works out the edit field from this option, so it must carry the combo's own
        // size, editable state and frame.
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        option.frame = combo->hasFrame();
        const int field =
            combo->style()
                ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo)
                .width();
        for (int i = 0; i < combo->count(); ++i)
            if (field < combo->fontMetrics().horizontalAdvance(combo->itemText(i)))
                cut << combo->itemText(i);
    }
    for (auto* list : window->findChildren<QTreeWidget*>()) {
        if (!list->isVisible())
            continue;
        // Every column header shows its caption, inside the list's view.
        const QTreeWidgetItem* header = list->headerItem();
        int right = 0;
        for (int c = 0; c < list->columnCount(); ++c) {
            right += list->columnWidth(c);
            // A column before the last must also end inside the view: with a 200 px view and
            // columns of 120, 90 and 60, the second ends at 210 and is reported, while the last is
            // held to its own width.
            if (list->columnWidth(c) < list->fontMetrics().horizontalAdvance(header->text(c)) + 8 ||
                (c + 1 < list->columnCount() && right > list->viewport()->width()))
                cut << header->text(c);
        }
        // Every row's caption fits its column.
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = list->topLevelItem(i);
            // The icon and 12 px more come off the column first: 100 px with a 16 px icon leave 72
            // for the text.
            const int room = list->columnWidth(0) - list->iconSize().width() - 12;
            if (room < list->fontMetrics().horizontalAdvance(item->text(0)))
                cut << item->text(0);
        }
    }
    for (auto* edit : window->findChildren<QLineEdit*>()) {
        const QRect inWindow(edit->mapTo(window, QPoint(0, 0)), edit->size());
        if (edit->isVisible() && !window->rect().contains(inWindow))
            cut << QStringLiteral("outside: ") + edit->objectName();
    }
    return cut;
}

void ExpectNothingCut(QWidget* window, const QString& name)
{
    // Pending layout and resize events can still change widths, so they run before anything is
    // measured.
    QApplication::processEvents();
    EXPECT_EQ(CutTexts(window), QStringList()) << name.toStdString();
    const QString folder = ShotsFolder();
    if (!folder.isEmpty()) {
        // A failed EXPECT does not end the function, so a window with cut texts gets its picture
        // too.
        window->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
}
