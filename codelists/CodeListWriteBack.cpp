/*
 * Counts the references to a code-list row and words the boxes for refused or failed writes.
 * ReportCodeListFailure first takes out the blank-file failure, then lets the style of the list's
 * errors choose the wording. Only the Steps style goes on to StepText, which words the failure by
 * its step; the others tell just a missing row from the rest.
 */
#include "codelists/CodeListWriteBack.h"

#include "core/SqlHelpers.h"
#include "platform/sys/Format.h"
#include "platform/ui/MessageService.h"

#include <QFileInfo>

// Runs each statement with the ID as its one parameter and adds up the results, so 0 means that no
// statement counted a reference.
long CountReferences(CSession& session, const QStringList& counts, long id)
{
    long sum = 0;
    for (const QString& sql : counts) {
        long n = 0;
        QueryScalar(DbType::I4, &n, session, sql, {QVariant::fromValue<qlonglong>(id)});
        sum += n;
    }
    return sum;
}

void ShowRefusal(const QString& text)
{
    Messages().Show(nullptr, text, AppTitle(), mb::OK | mb::ICONWARNING);
}

namespace {

QString Quote(const QString& table)
{
    return QStringLiteral("\"") + table + QStringLiteral("\"");
}

QString StepText(const CodeListErrors& errors, const CodeListFailure& failure)
{
    const QString& t = errors.table;
    // Reading, inserting and deleting may name another table than updating does; without one, both
    // names are the same.
    const QString& alt = errors.readInsertDeleteTable.isEmpty() ? t : errors.readInsertDeleteTable;
    switch (failure.step) {
    case CodeListStep::Read:
    case CodeListStep::OpenInsert:
        return QStringLiteral("Problém s otvorením tabuľky %1.").arg(Quote(alt));
    case CodeListStep::OpenUpdate:
        return QStringLiteral("Problém s otvorením tabuľky %1.").arg(Quote(t));
    case CodeListStep::NoRow:
        return QStringLiteral("Problém s ID v tabuľke %1.").arg(Quote(t));
    case CodeListStep::Update:
        return QStringLiteral("Problém so zápisom záznamu do tabuľky %1.").arg(Quote(t));
    case CodeListStep::Insert:
        return QStringLiteral("Problém s vložením záznamu do tabuľky %1.").arg(Quote(alt));
    case CodeListStep::Delete:
        return QStringLiteral("Problém pri zrušení záznamu v tabuľky %1.").arg(Quote(alt));
    case CodeListStep::Count:
        // Both values go in with one arg call, so a "%2" inside the first is not taken for the
        // second placeholder.
        return QStringLiteral(
                   "Nepodarilo sa zistiť, či je položka \"%1\" použitá, preto nebude vymazaná.\r\n%2")
            .arg(failure.detail, failure.description);
    // ReportCodeListFailure deals with this step before it calls StepText.
    case CodeListStep::BlankFile:
        return QString();
    }
    return QString();
}

} // namespace

void ReportCodeListFailure(const CodeListErrors& errors, const CodeListFailure& failure)
{
    // Comes before the styles because its text is the list's own blankText, with the failure's
    // detail in place of %s.
    if (failure.step == CodeListStep::BlankFile) {
        ShowErrorBox(nullptr, FormatC(errors.blankText, {failure.detail}), __FILE__, __LINE__);
        return;
    }
    const bool noRow = failure.step == CodeListStep::NoRow;
    switch (errors.style) {
    case CodeListErrors::Style::Steps:
        ShowErrorBox(nullptr, StepText(errors, failure), __FILE__, __LINE__);
        return;
    case CodeListErrors::Style::ErrorText:
        ShowErrorBox(nullptr,
                     noRow ? QStringLiteral("Problém s ID v tabuľke %1.").arg(Quote(errors.table))
                           : failure.description,
                     __FILE__, __LINE__);
        return;
    case CodeListErrors::Style::Named:
        ShowErrorBox(
            nullptr,
            (noRow ? QStringLiteral("Problém s ID v tabuľke %1.") : QStringLiteral("Problém s tabuľkou %1."))
                .arg(Quote(errors.table)),
            __FILE__, __LINE__);
        return;
    // Here arg fills in the table first, then FormatC fills %s and %d. The source appears without
    // its extension, as "CodeListWriteBack", and a missing row names noRowTable instead of table.
    case CodeListErrors::Style::TextWithTable: {
        const QString file = QFileInfo(QStringLiteral(__FILE__)).completeBaseName();
        const QString text =
            noRow ? FormatC(QStringLiteral("Problém s ID v tabuľke %1.  \r\n\r\nSúbor: (%s / %d)  ")
                                .arg(Quote(errors.noRowTable)),
                            {file, __LINE__})
                  : FormatC(QStringLiteral("Problém s tabuľkou %1: %s  \r\n\r\nSúbor: (%s / %d)  ")
                                .arg(Quote(errors.table)),
                            {failure.description, file, __LINE__});
        Messages().Show(nullptr, text, QStringLiteral("Chyba ..."), mb::OK | mb::ICONERROR);
        return;
    }
    }
}
