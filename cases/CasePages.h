#pragma once
// What the list pages of case files and their clients share: names joined of
// the parts that are there, and the query open that words its own load error.
#include "core/SqlHelpers.h"
#include "core/TessaroDoc.h"
#include "platform/sys/AppError.h"
#include "platform/ui/MessageService.h"

#include <QStringList>
#include <QVariant>

#include <initializer_list>

// The parts that are there, joined by `gap`; each part trimmed.
inline QString JoinPresent(std::initializer_list<QString> parts, const QString& gap)
{
    QStringList present;
    for (const QString& p : parts)
        if (!p.trimmed().isEmpty())
            present << p.trimmed();
    return present.join(gap);
}

// Opens the page's query; a failure shows "Error: ..." with the page's source
// and `line`, and leaves the list empty.
template <class Query> void OpenPageQuery(Query& query, CTessaroDoc& doc, const char* source, int line)
{
    try {
        query.Open(doc.m_session, doc.m_propsRowset);
    } catch (const CAppError& e) {
        query.Close();
        ShowErrorBox(nullptr, QStringLiteral("Error: %1  \r\n\r\nFile: (%2 / %3)  ")
                                  .arg(e.Description(), QString::fromUtf8(source))
                                  .arg(line));
    }
}
