/*
 * Builds the texts that name a record's links, as one line or as captioned lines. Each kind has a
 * reader that goes through a one-entry cache and queries the database when the ID differs from the
 * cached one. The public methods combine these texts, skip the empty ones and turn a read error
 * into a message box, so a CAppError from a reader does not reach their callers. The cache is a
 * shared static that other code can also write through Context(), so a text may come from there
 * instead of the database.
 */
#include "frame/Title.h"

#include "core/TessaroDoc.h"
#include "core/queries/DokumentQuery.h"
#include "core/queries/KontaktTitulQuery.h"
#include "core/queries/PartnerFormaQuery.h"
#include "core/queries/PostaQuery.h"
#include "core/queries/SpisyTable.h"
#include "frame/SuvisOwnedQuery.h"
#include "platform/sys/AppError.h"
#include "platform/sys/Format.h"
#include "platform/sys/TextUtil.h"
#include "platform/ui/MessageService.h"

CTitleContext& CTitle::Context()
{
    // Created on first use and shared by all callers until the program ends.
    static CTitleContext context;
    return context;
}

namespace {

bool IsNull(const CAccessorRecord& record, int column)
{
    return record.GetStatus(column) == DBSTATUS_S_ISNULL;
}

// The error box of the link texts, without owner.
void ReportReadError(const CAppError& e, int line)
{
    ShowErrorBox(nullptr, FormatC(QStringLiteral("Error: %s  \r\n\r\nFile: (%s / %d)  "),
                                  {e.Description(), QStringLiteral("Title"), line}));
}

// Opens a query for one record on the document's session; false when there is no row.
template <class Query> bool ReadOne(Query& query, const QString& where)
{
    CTessaroDoc* doc = CTessaroDoc::Get();
    if (!doc)
        return false;
    query.m_strWhere = where;
    query.Open(doc->m_session, doc->m_propsRowset);
    // Three outcomes: a failure code is raised as CAppError, S_OK means a row was read, and
    // another success code means no row matched.
    const long hr = query.MoveFirst();
    if (Failed(hr))
        throw CAppError(hr, query.LastError(), QStringLiteral("SQLite"));
    return hr == S_OK;
}

// One kind's text through its cache: empty for ID 0, the cached text for the
// cached ID, else read; a non-empty result becomes the cache entry.
template <class Read> QString Cached(long id, TitleEntry& cached, Read read)
{
    if (id == 0)
        return QString();
    if (id == cached.nId)
        return cached.strText;
    // An exception from read passes straight through, before the entry is touched. ID and text are
    // replaced together, so the entry never pairs one record's ID with another's text.
    const QString text = TrimRight(read(id));
    // An empty result is not cached: a missing record is looked up again next time, and the entry
    // of the previous record survives.
    if (!text.isEmpty()) {
        cached.nId = id;
        cached.strText = text;
    }
    return text;
}

void AppendLine(QString& out, const QString& caption, const QString& text)
{
    if (text.isEmpty())
        return;
    // The break goes before a line, not after it, so the text neither starts nor ends with an
    // empty line when some kinds are missing.
    if (!out.isEmpty())
        out += QStringLiteral("\r\n");
    out += caption + text;
}

} // namespace

QString CTitle::KnownText(const QString& table, long id)
{
    const CTitleContext& c = Context();
    const std::pair<const char*, const TitleEntry*> kinds[] = {
        {"Partner", &c.partner},   {"Kontakt", &c.kontakt}, {"Spisy", &c.spis},
        {"Dokument", &c.dokument}, {"Diar", &c.diar},       {"Posta", &c.posta},
    };
    // ID 0 is tested separately because an unused entry also has nId 0. A table name not listed
    // gives an empty text.
    for (const auto& [name, entry] : kinds)
        if (table == QLatin1String(name))
            return id != 0 && entry->nId == id ? entry->strText : QString();
    return {};
}

QString CTitle::PartnerText(long id)
{
    return Cached(id, Context().partner, [](long key) {
        CPartnerFormaQuery q;
        if (!ReadOne(q, FormatC(QStringLiteral("Partner.ID = %ld"), {static_cast<long long>(key)})) ||
            IsNull(q, CPartnerFormaAccessor::colNazov))
            return QString();
        // "Alfa " with the form "s.r.o." gives "Alfa s.r.o."; without a form the name stands
        // alone, and Cached cuts its trailing blanks.
        QString text = q.m_Nazov;
        if (!IsNull(q, CPartnerFormaAccessor::colFormaNazov))
            text = TrimRight(text) + QLatin1Char(' ') + q.m_FormaNazov;
        return text;
    });
}

QString CTitle::KontaktText(long id)
{
    return Cached(id, Context().kontakt, [](long key) {
        CKontaktTitulQuery q;
        if (!ReadOne(q, FormatC(QStringLiteral("Kontakt.ID = %ld"), {static_cast<long long>(key)})))
            return QString();
        // Title and first name go before the surname, the reverse of the chooser's lists: "Ing.",
        // "Jan" and "Novak" give "Ing. Jan Novak". A NULL part is left out together with its
        // blank.
        QString text;
        if (!IsNull(q, CKontaktTitulAccessor::colTitulNazov))
            text += q.m_TitulNazov + QLatin1Char(' ');
        if (!IsNull(q, CKontaktTitulAccessor::colMeno))
            text += q.m_Meno + QLatin1Char(' ');
        text += q.m_Priezvisko;
        return text;
    });
}

QString CTitle::SpisText(long id)
{
    return Cached(id, Context().spis, [](long key) {
        CTessaroDoc* doc = CTessaroDoc::Get();
        if (!doc)
            return QString();
        CSpisyTable t;
        t.m_strFilter = FormatC(QStringLiteral("ID = %ld"), {static_cast<long long>(key)});
        const long opened = t.Open(doc->m_session, doc->m_propsRowset);
        if (Failed(opened))
            throw CAppError(opened, t.OpenError(), QStringLiteral("SQLite"));
        long hr = t.MoveFirst();
        if (hr == S_OK)
            hr = t.GetData(1);
        if (Failed(hr)) {
            // The error text is fetched while the table is still open, since Close comes before
            // the throw.
            const QString why = t.LastError();
            t.Close();
            throw CAppError(hr, why, QStringLiteral("SQLite"));
        }
        if (hr != S_OK)
            return QString();
        // The postfix stands before the year here, unlike in the chooser's filter: A, 12, B, 2020,
        // "Zmluva" and "Z1" give "A12B/2020 Zmluva Z1". With an empty m_Znacka the blank left at
        // the end is cut by Cached.
        return FormatC(QStringLiteral("%s%ld%s/%d %s %s"), {t.m_Prefix, static_cast<long long>(t.m_Cislo),
                                                            t.m_Postfix, t.m_Rok, t.m_Vec, t.m_Znacka});
    });
}

QString CTitle::DokumentText(long id)
{
    return Cached(id, Context().dokument, [](long key) {
        CDokumentQuery q;
        if (!ReadOne(q, FormatC(QStringLiteral("Dokument.ID = %ld"), {static_cast<long long>(key)})))
            return QString();
        // The fields are fetched by a separate call after the move, so its failure has to be
        // checked here as well.
        const long hr = q.GetData(1);
        if (Failed(hr))
            throw CAppError(hr, q.LastError(), QStringLiteral("SQLite"));
        return q.m_Nazov;
    });
}

QString CTitle::DiarText(long id)
{
    return Cached(id, Context().diar, [](long key) {
        CSuvisDiarQuery q;
        if (!ReadOne(q, FormatC(QStringLiteral("Diar.ID = %ld"), {static_cast<long long>(key)})))
            return QString();
        return q.m_Nazov;
    });
}

QString CTitle::PostaText(long id)
{
    return Cached(id, Context().posta, [](long key) {
        CPostaQuery q;
        if (!ReadOne(q, FormatC(QStringLiteral("Posta.ID = %ld"), {static_cast<long long>(key)})))
            return QString();
        q.GetDataAccessor(1);
        return q.m_Nazov;
    });
}

QString CTitle::GetLinkText(long nPartnerId, long nKontaktId, long nSpisId)
{
    QStringList parts;
    try {
        // One failed read empties the whole line, but texts read before it stay cached for the
        // next call.
        parts << PartnerText(nPartnerId) << KontaktText(nKontaktId) << SpisText(nSpisId);
    } catch (const CAppError& e) {
        ReportReadError(e, 143);
        return QString();
    }
    // Drops the kinds without a link or record, so no stray separators appear: "Alfa", "" and
    // "A12/2020 X" give "- Alfa, A12/2020 X".
    parts.removeAll(QString());
    return parts.isEmpty() ? QString() : QStringLiteral("- ") + parts.join(QStringLiteral(", "));
}

QString CTitle::GetLinkTextEx(long nPartnerId, long nKontaktId, long nSpisId, long nDokumentId, long nDiarId,
                              long nPostaId)
{
    const QString first = GetLinkText(nPartnerId, nKontaktId, nSpisId);
    QStringList more;
    try {
        more << DokumentText(nDokumentId) << DiarText(nDiarId) << PostaText(nPostaId);
    } catch (const CAppError& e) {
        ReportReadError(e, 259);
        // A failure among the three further kinds still leaves the first part usable. If
        // GetLinkText itself failed, its error has been shown already and this part is empty.
        return first;
    }
    QString out = first;
    for (const QString& text : more) {
        if (text.isEmpty())
            continue;
        // The dash opens the line just once: when the first three kinds gave nothing, the first
        // text found here takes it.
        out += (out.isEmpty() ? QStringLiteral("- ") : QStringLiteral(", ")) + text;
    }
    return out;
}

QString CTitle::GetLinkLines(long nPartnerId, long nKontaktId, long nSpisId)
{
    QString partner, kontakt, spis;
    try {
        partner = PartnerText(nPartnerId);
        kontakt = KontaktText(nKontaktId);
        spis = SpisText(nSpisId);
    } catch (const CAppError& e) {
        ReportReadError(e, 378);
        // All three texts are read before a line is written, so a failure never returns a partial
        // list.
        return QString();
    }
    QString out;
    AppendLine(out, QStringLiteral("Partner: "), partner);
    AppendLine(out, QStringLiteral("Kontakt: "), kontakt);
    AppendLine(out, QStringLiteral("Projekt:  "), spis);
    return out;
}

QString CTitle::GetLinkLinesEx(long nPartnerId, long nKontaktId, long nSpisId, long nDokumentId, long nDiarId,
                               long nPostaId)
{
    QString out = GetLinkLines(nPartnerId, nKontaktId, nSpisId);
    QString dokument, diar, posta;
    try {
        dokument = DokumentText(nDokumentId);
        diar = DiarText(nDiarId);
        posta = PostaText(nPostaId);
    } catch (const CAppError& e) {
        ReportReadError(e, 485);
        // The client, contact and case lines are already built and are returned without the rest.
        return out;
    }
    AppendLine(out, QStringLiteral("Dokument: "), dokument);
    AppendLine(out, QStringLiteral("Úkon/Plánovanie: "), diar);
    AppendLine(out, QStringLiteral("Komunikácia: "), posta);
    return out;
}
