#pragma once
// The office with the document open as the administrator, scripted answers
// to message boxes and modal dialogs, and a few row helpers.
#include "tests/codelists/CodeListFixture.h"
#include "tests/support/Printers.h"

#include <QTreeWidget>

class PrintFixture : public CodeListFixture
{
protected:
    // Makes the next insert into `table` fail with `message` (when `condition` holds).
    void FailInsertsInto(const QString& table, const QString& message, const QString& condition = "1")
    {
        // Native SQLite: a trigger's body is no statement of the program's dialect.
        CCommand cmd(Session());
        cmd.Prepare(QStringLiteral("CREATE TRIGGER Fail_%1 BEFORE INSERT ON %1 WHEN %3 "
                                   "BEGIN SELECT RAISE(ABORT, '%2'); END")
                        .arg(table, message, condition),
                    CCommand::kNative);
        cmd.Execute();
    }
};

// The captions of a list's rows, in order.
inline QStringList Rows(const QTreeWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(0);
    return out;
}

// Selects the row with this caption (the test fails when there is none).
inline void SelectRow(QTreeWidget* list, const QString& caption)
{
    list->clearSelection();
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        if (list->topLevelItem(i)->text(0) == caption) {
            list->setCurrentItem(list->topLevelItem(i));
            list->topLevelItem(i)->setSelected(true);
            return;
        }
    }
    ADD_FAILURE() << "no row " << caption.toStdString();
}
