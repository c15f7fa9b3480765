// The groups command: the administrator edits the groups and their rights.
#include "core/TessaroDoc.h"

#include "core/SkupinyDlg.h"
#include "core/WholeWrite.h"
#include "platform/db/Command.h"
#include "platform/db/Transaction.h"
#include "platform/sys/AppError.h"
#include "platform/sys/Format.h"
#include "platform/ui/MessageService.h"
#include "resources/CommandIds.h"

namespace {

// Another workstation's hold is asked about; any other failure ends the
// write with its box.
[[noreturn]] void GroupFailure(const CAppError& e, const char* text, int line)
{
    // The call must end by throwing, since this function is declared not to return and the catch
    // blocks below continue with nothing after it. The line is passed in so that the box names the
    // place of the failure and not this one.
    ReportUnlessLocked(e, [&] { ShowErrorBox(nullptr, QString::fromUtf8(text), "TessaroDoc", line); });
}

QStringList UnsavedGroups(const std::vector<SkupinaItem>& items)
{
    QStringList names;
    // State 1 is a new group, 2 a changed one and 3 a deleted one. A deleted group with ID 0 was
    // never in the table, so nothing about it can remain unsaved.
    for (const SkupinaItem& item : items) {
        const QString name = QStringLiteral("\"%1\"").arg(item.Nazov);
        if (item.state == 1 || item.state == 2)
            names << name;
        else if (item.state == 3 && item.ID != 0)
            names << name + QStringLiteral(" (vymazanie)");
    }
    return names;
}

QString RightsColumnList()
{
    QString cols;
    // Each name brings its own leading comma, so the list can follow "Nazov" directly. Its order
    // is that of kSkupinyRightsColumns, on which the reading by position below depends.
    for (const RightsColumn& c : kSkupinyRightsColumns)
        cols += QStringLiteral(", ") + QString::fromLatin1(c.column);
    return cols;
}

} // namespace

void CTessaroDoc::OnGroups()
{
    // Only the administrator edits groups, whatever the menu showed.
    if (m_nUserID != 1)
        return;
    CSkupinyDlg dlg;
    try {
        CCommand cmd(m_session);
        cmd.Prepare(QStringLiteral("SELECT ID, Nazov") + RightsColumnList() + QStringLiteral(" FROM Skupiny ORDER BY Nazov"),
                    CCommand::kReadOnly);
        // ID is column 0 and Nazov column 1, so rights column i is read from i + 2. The value is
        // stored under the column's area, which need not equal its position.
        while (cmd.Step()) {
            SkupinaItem item;
            item.ID = static_cast<long>(cmd.Value(0).toLongLong());
            item.Nazov = cmd.Value(1).toString();
            for (size_t i = 0; i < kSkupinyRightsColumns.size(); ++i)
                item.words[kSkupinyRightsColumns[i].area] = static_cast<short>(cmd.Value(static_cast<int>(i) + 2).toInt());
            dlg.m_Items.push_back(item);
        }
        // The read is finished before the dialog opens, so the statement does not stay active
        // while the user edits and SaveGroups writes.
        cmd.Reset();
    } catch (const CAppError&) {
        ShowErrorBox(nullptr, QStringLiteral("Problém s otvorením tabuľky \"Skupina\"."), "TessaroDoc",
                     __LINE__);
        // After a failed read the dialog is not opened, so a partly filled list of groups cannot
        // be edited.
        return;
    }
    // OK writes the groups while the dialog is still open.
    dlg.SetOkWrite([this, &dlg] { return SaveGroups(dlg.m_Items, &dlg); });
    // The write callback holds references to this document and to `dlg`, which both last until
    // DoModal returns.
    dlg.DoModal();
}

bool CTessaroDoc::SaveGroups(const std::vector<SkupinaItem>& items, QWidget* owner)
{
    // The marks must stand in the order in which bindWords fills them: Nazov is 1 and the rights
    // columns follow from 2. All three strings and the binding walk the same
    // kSkupinyRightsColumns, so a column added there reaches every statement.
    QString setList = QStringLiteral("Nazov = ?");
    QString insertCols = QStringLiteral("Nazov");
    QString insertMarks = QStringLiteral("?");
    for (const RightsColumn& c : kSkupinyRightsColumns) {
        setList += QStringLiteral(", %1 = ?").arg(QString::fromLatin1(c.column));
        insertCols += QStringLiteral(", ") + QString::fromLatin1(c.column);
        insertMarks += QStringLiteral(", ?");
    }
    // Each item is written by its state, all in one transaction: a rights
    // change reaches every group or none. A group still in use stays, and
    // says so once the rest is written.
    QStringList refusals;
    const auto work = [&] {
        // Each run starts with an empty list; otherwise a repeated write would report the same
        // refused group twice.
        refusals.clear();
        // An exception from any item leaves the block before Commit, so the items already written
        // are not kept either.
        CTransaction transaction(m_session);
        for (const SkupinaItem& item : items) {
            const auto bindWords = [&item](CCommand& cmd) {
                cmd.Bind(1, item.Nazov);
                for (size_t i = 0; i < kSkupinyRightsColumns.size(); ++i)
                    cmd.Bind(static_cast<int>(i) + 2,
                             static_cast<int>(item.words[kSkupinyRightsColumns[i].area]));
            };
            // Items in any state other than 1, 2 or 3 are unchanged and cause no statement.
            if (item.state == 1) {
                CCommand cmd(m_session);
                try {
                    cmd.Prepare(QStringLiteral("INSERT INTO Skupiny (") + insertCols +
                                QStringLiteral(") VALUES (") + insertMarks + QLatin1Char(')'));
                } catch (const CAppError& e) {
                    GroupFailure(e, "Problém s otvorením tabuľky \"Skupiny\".", __LINE__);
                }
                try {
                    bindWords(cmd);
                    cmd.Execute();
                } catch (const CAppError& e) {
                    GroupFailure(e, "Problém s vložením záznamu do tabuľky \"Skupiny\".", __LINE__);
                }
            } else if (item.state == 2) {
                CCommand cmd(m_session);
                try {
                    cmd.Prepare(QStringLiteral("UPDATE Skupiny SET ") + setList +
                                QStringLiteral(" WHERE ID = ?"));
                } catch (const CAppError& e) {
                    GroupFailure(e, "Problém s otvorením tabuľky \"Skupiny\".", __LINE__);
                }
                long changed = 0;
                try {
                    bindWords(cmd);
                    // The ID mark comes after the name and all rights: with ten rights columns
                    // they take marks 2 to 11 and the ID is 12.
                    cmd.Bind(static_cast<int>(kSkupinyRightsColumns.size()) + 2,
                             static_cast<qlonglong>(item.ID));
                    changed = cmd.Execute();
                } catch (const CAppError& e) {
                    GroupFailure(e, "Problém so zápisom záznamu do tabuľky \"Skupiny\".", __LINE__);
                }
                // An UPDATE that matches no row is not a database error, so a group that has since
                // disappeared must be detected by the count. Raising it as an error ends the whole
                // write. The test stands after the try block, whose catch would otherwise report
                // it a second time.
                if (changed == 0)
                    GroupFailure(CAppError(CAppError::kDbNoRow, QString()),
                                 "Problém s ID v tabuľke \"Skupiny\".", __LINE__);
            } else if (item.state == 3 && item.ID != 0) {
                try {
                    CCommand count(m_session);
                    count.Prepare(QStringLiteral("SELECT COUNT(*) FROM Uzivatel WHERE ID_Skupina = ?"),
                                  CCommand::kReadOnly);
                    count.Bind(1, static_cast<qlonglong>(item.ID));
                    // The users are counted inside the same transaction as the delete that depends
                    // on the result.
                    const long users = count.Step() ? static_cast<long>(count.Value(0).toLongLong()) : 0;
                    count.Reset();
                    if (users >= 1) {
                        refusals << FormatC(QStringLiteral("Skupina \"%s\" je použitá, nebude vymazaná.  "),
                                            {item.Nazov});
                        // Only this group is passed over; the transaction goes on with the
                        // remaining items.
                        continue;
                    }
                    CCommand del(m_session);
                    del.Prepare(QStringLiteral("DELETE FROM Skupiny WHERE ID = ?"));
                    del.Bind(1, static_cast<qlonglong>(item.ID));
                    del.Execute();
                } catch (const CAppError& e) {
                    // The count and the delete share this handler, so a failure in either is
                    // reported as a failed removal.
                    GroupFailure(e, "Problém pri zrušení záznamu v tabuľke \"Skupiny\".", __LINE__);
                }
            }
        }
        transaction.Commit();
    };
    // When the write fails the refusals are not shown, because nothing was stored and they would
    // describe a result that did not happen. The list of unsaved groups is built from the items as
    // the dialog passed them.
    if (!WRITE_WHOLE(owner, QStringLiteral("skupiny a ich prístupové práva"), work, UnsavedGroups(items)))
        return false;
    // The warnings wait until the commit, so no transaction is held open while a box waits for the
    // user.
    for (const QString& refusal : refusals)
        ShowAppMessage(refusal, mb::OK | mb::ICONWARNING);
    // A refused deletion still counts as a successful save: the rest is written and the user has
    // been told.
    return true;
}
