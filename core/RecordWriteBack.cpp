/*
 * Counts the rows that still name a record and words the failures of a write-back. WalkRecords
 * asks for the count before it deletes a row, and a sum above 0 becomes a refusal instead of a
 * delete. A WriteBackFailure raised on the way ends the walk, and its caller hands it here, except
 * that a whole write passes a locked file on as CAppError. The box's text then depends on the
 * failed step and the table's error style.
 */
#include "core/RecordWriteBack.h"

#include "core/GoneRows.h"
#include "core/SqlHelpers.h"
#include "platform/sys/Format.h"
#include "platform/ui/MessageService.h"

long CountReferences(CSession& session, const QStringList& counts, long id)
{
    // With no statements the sum stays 0, so the record is deleted unchecked; statements giving 2
    // and 3 make 5.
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

QString StepText(const WriteBackErrors& errors, const WriteBackFailure& failure)
{
    const QString& t = errors.table;
    // Without a table name of their own, the read, insert and delete boxes use the main one.
    const QString& alt = errors.readInsertDeleteTable.isEmpty() ? t : errors.readInsertDeleteTable;
    switch (failure.step) {
    case WriteBackStep::Read:
    case WriteBackStep::OpenInsert:
        return QStringLiteral("Problém s otvorením tabuľky %1.").arg(Quote(alt));
    case WriteBackStep::OpenUpdate:
        return QStringLiteral("Problém s otvorením tabuľky %1.").arg(Quote(t));
    case WriteBackStep::NoRow:
        return QStringLiteral("Problém s ID v tabuľke %1.").arg(Quote(t));
    case WriteBackStep::Update:
        return QStringLiteral("Problém so zápisom záznamu do tabuľky %1.").arg(Quote(t));
    case WriteBackStep::Insert:
        return QStringLiteral("Problém s vložením záznamu do tabuľky %1.").arg(Quote(alt));
    case WriteBackStep::Delete:
        if (!errors.deleteText.isEmpty())
            return errors.deleteText;
        return QStringLiteral("Problém pri zrušení záznamu v tabuľky %1.").arg(Quote(alt));
    case WriteBackStep::Count:
        // Both texts go in with one call, so a "%2" inside the record's name is not taken for a
        // placeholder.
        return QStringLiteral(
                   "Nepodarilo sa zistiť, či je položka \"%1\" použitá, preto nebude vymazaná.\r\n%2")
            .arg(failure.detail, failure.description);
    case WriteBackStep::BlankFile:
        return QString();
    }
    return QString();
}

} // namespace

void ReportWriteBackFailure(const WriteBackErrors& errors, const WriteBackFailure& failure)
{
    // Holds the bytes that `source` points into, so it has to live until the last box is shown.
    const QByteArray sourceName = errors.source.toUtf8();
    const char* source = sourceName.constData();
    // Comes before the style is looked at: this text is the same for every style, and StepText has
    // none for it.
    if (failure.step == WriteBackStep::BlankFile) {
        ShowErrorBox(nullptr, FormatC(errors.blankText, {failure.detail}), source, __LINE__);
        return;
    }
    // A row the record names went meanwhile: the data file's refusal says which.
    if (ShowIfGoneRow(CAppError(CAppError::kDbError, failure.description)))
        return;
    const bool noRow = failure.step == WriteBackStep::NoRow;
    switch (errors.style) {
    case WriteBackErrors::Style::Steps:
        ShowErrorBox(nullptr, StepText(errors, failure), source, __LINE__);
        return;
    case WriteBackErrors::Style::ErrorText:
        // A row that is merely not there arrives with an empty description, hence the fixed
        // wording for it.
        ShowErrorBox(nullptr,
                     noRow ? QStringLiteral("Problém s ID v tabuľke %1.").arg(Quote(errors.table))
                           : failure.description,
                     source, __LINE__);
        return;
    case WriteBackErrors::Style::Named:
        ShowErrorBox(
            nullptr,
            (noRow ? QStringLiteral("Problém s ID v tabuľke %1.") : QStringLiteral("Problém s tabuľkou %1."))
                .arg(Quote(errors.table)),
            source, __LINE__);
        return;
    case WriteBackErrors::Style::TextWithTable: {
        const QString file = SourceBaseName(source);
        // Filled in two passes: arg() puts the table in for %1 and leaves %s and %d for FormatC.
        const QString text =
            noRow ? FormatC(QStringLiteral("Problém s ID v tabuľke %1.  \r\n\r\nSúbor: (%s / %d)  ")
                                .arg(Quote(errors.noRowTable)),
                            {file, __LINE__})
                  : FormatC(QStringLiteral("Problém s tabuľkou %1: %s  \r\n\r\nSúbor: (%s / %d)  ")
                                .arg(Quote(errors.table)),
                            {failure.description, file, __LINE__});
        ShowErrorBox(nullptr, text);
        return;
    }
    }
}
