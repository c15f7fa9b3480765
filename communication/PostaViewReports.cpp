// The communication list's reports: envelopes, labels n across, a posting
// sheet of fixed pages, and a plain list, each from an HTML template.
#include "communication/PostaViewReports.h"

#include "clients/Adresa.h"
#include "communication/PostaTQuery.h"
#include "core/CellFormat.h"
#include "core/ListReport.h"
#include "core/TessaroDoc.h"
#include "platform/sys/AppError.h"
#include "platform/sys/Format.h"
#include "platform/sys/TextUtil.h"
#include "platform/ui/MessageService.h"

#include <array>

namespace {

using R = CPostaTRecord;

// This is the size of the slot array in ReportLabels, so a template with more labels across must
// be refused before any row is read.
constexpr int kMaxLabels = 10;
// Each page of the posting sheet gets exactly this many lines, the last one being filled up with
// blank lines.
constexpr int kSheetRows = 15;

// Serves both as the placeholder filled in on envelopes and as the separator at which a label
// block is split.
const QString kAdresa = QStringLiteral("#ADRESA#");

// The type markers in the order they are tested; the list is the default.
enum class PostaReportType
{
    Envelopes,
    Labels,
    PostingSheet,
    List
};
// The first marker found decides, so a template holding both the envelope and the label marker
// prints envelopes. The posting sheet's marker is deliberately only a beginning: any text may
// follow it inside the comment.
const std::pair<const char*, PostaReportType> kTypeMarkers[] = {
    {"<!--//[Typ=Obalka]-->", PostaReportType::Envelopes},
    {"<!--//[Typ=Stitky]-->", PostaReportType::Labels},
    {"<!--//[Typ=Podaci harok", PostaReportType::PostingSheet},
};

// BlockMarker(1, true) gives "<!--//1 {-->" and BlockMarker(1, false) gives "<!--//1 }-->".
// Templates must contain these texts exactly for their blocks to be found.
QString BlockMarker(int n, bool open)
{
    return QStringLiteral("<!--//%1 %2-->").arg(n).arg(open ? QLatin1Char('{') : QLatin1Char('}'));
}

QString Known(const R& r, int ordinal, const QString& value)
{
    return r.Known(ordinal) ? value : QString();
}

// The stored address of an item; empty when NULL.
QString Address(const R& r)
{
    return Known(r, R::colAdresa, r.m_Adresa);
}

// `block` with its k-th "#ADRESA#" replaced by slot k.
QString FillLabelRow(const QStringList& pieces, const std::array<QString, kMaxLabels>& labels)
{
    // There is one more piece than there are labels: pieces a, b, c with labels X, Y give aXbYc.
    // The caller must ensure at most kMaxLabels labels; an unused slot is an empty string and
    // leaves its label blank.
    QString out = pieces.front();
    for (qsizetype k = 1; k < pieces.size(); ++k)
        out += labels[size_t(k - 1)] + pieces[k];
    return out;
}

// Every row of the narrowed list; a database error shows the common error
// box and gives false (no report).
bool ReadRows(const ListReportScope& list, const std::function<void(const R&)>& row)
{
    // Rows read before the error have already reached the callback, so a caller has to drop its
    // partly built text when this gives false.
    try {
        ForEachReportRow<CPostaTQuery>(list, row);
    } catch (const CAppError& e) {
        ShowErrorBox(list.owner, e.Description(), list.source, __LINE__);
        return false;
    }
    return true;
}

// The two markers cut the template into the part before the block, the block and the part after
// it. The block is repeated once for each item that has an address; if none has, the report still
// opens with only the outer parts.
void ReportEnvelopes(const ListReportScope& list, const QString& strSubor, const QString& strText)
{
    const QString markers[2] = {BlockMarker(1, true), BlockMarker(1, false)};
    const std::optional<QStringList> parts = CutReportTemplate(list.owner, strSubor, strText, markers);
    if (!parts)
        return;
    QString body;
    const bool read = ReadRows(list, [&](const R& r) {
        const QString address = Address(r);
        if (address.isEmpty())
            return;
        const ReportValue values[] = {{kAdresa, ReportText(address)}};
        body += FillPlaceholders((*parts)[1], values);
    });
    if (read)
        OpenReport(list.owner, (*parts)[0] + body + (*parts)[2]);
}

void ReportLabels(const ListReportScope& list, const QString& strSubor, const QString& strText)
{
    const QString markers[2] = {BlockMarker(1, true), BlockMarker(1, false)};
    const std::optional<QStringList> parts = CutReportTemplate(list.owner, strSubor, strText, markers);
    if (!parts)
        return;
    const QStringList pieces = (*parts)[1].split(kAdresa);
    // Splitting at n placeholders gives n + 1 pieces, so the template itself decides how many
    // labels stand side by side.
    const qsizetype n = pieces.size() - 1;
    if (n > kMaxLabels) {
        Messages().Show(
            list.owner,
            QStringLiteral("Zostava má viac ako 10 štítkov na širku.  \r\n\r\nGenerovanie zostavy "
                           "bude prerušené.  "),
            AppTitle(), mb::OK | mb::ICONWARNING);
        return;
    }
    if (n == 0) {
        // A block without a label would repeat no address: say which mark is missing.
        const QString label[1] = {kAdresa};
        CutReportTemplate(list.owner, strSubor, (*parts)[1], label);
        return;
    }

    QString body;
    std::array<QString, kMaxLabels> labels;
    qsizetype filled = 0;
    const bool read = ReadRows(list, [&](const R& r) {
        const QString address = Address(r);
        if (address.isEmpty())
            return;
        // The index stays below n, because the counter returns to 0 as soon as a row is full, and
        // n was checked against the array's size above.
        labels[size_t(filled++)] = ReportText(address);
        if (filled == n) {
            body += FillLabelRow(pieces, labels);
            // Without this clearing, a last row that is only partly filled would repeat addresses
            // from the row before.
            labels.fill(QString());
            filled = 0;
        }
    });
    if (!read)
        return;
    // Writes out the incomplete last row. With 3 labels across and 7 addresses, two full rows are
    // written in the loop, and this one holds a single address and two blanks.
    if (filled > 0)
        body += FillLabelRow(pieces, labels);
    OpenReport(list.owner, (*parts)[0] + body + (*parts)[2]);
}

void ReportPostingSheet(const ListReportScope& list, const QString& strSubor, const QString& strText)
{
    const QString markers[6] = {BlockMarker(1, true),  BlockMarker(1, false), BlockMarker(2, true),
                                BlockMarker(2, false), BlockMarker(3, true),  BlockMarker(3, false)};
    const std::optional<QStringList> cut = CutReportTemplate(list.owner, strSubor, strText, markers);
    if (!cut)
        return;
    // Each part after the head starts with the marker it was cut at, kept as a comment.
    const QString& head = (*cut)[0];
    // Six markers cut the template into seven parts. Parts 1 and 2 open a page, part 3 is the line
    // repeated within it, parts 4 and 5 close the page, and parts 0 and 6 stand once around all
    // pages.
    const QString pageHead = markers[0] + (*cut)[1] + markers[1] + (*cut)[2];
    const QString line = markers[2] + (*cut)[3];
    const QString pageTail = markers[3] + (*cut)[4] + markers[4] + (*cut)[5];
    const QString tail = markers[5] + (*cut)[6];

    auto fillLine = [&line](const QString& nazov, const QString& ulica, const QString& psc,
                            const QString& mesto) {
        const ReportValue values[] = {{QStringLiteral("#NAZOV#"), nazov},
                                      {QStringLiteral("#ULICA#"), ulica},
                                      {QStringLiteral("#PSC#"), psc},
                                      {QStringLiteral("#MESTO#"), mesto}};
        return FillPlaceholders(line, values);
    };

    QString out = head;
    int rows = 0;
    // One object serves all rows; its name, street, postcode and town fields are read right after
    // the address is rebuilt, before the next row changes them.
    CAdresa adresa(*list.doc);
    const bool read = ReadRows(list, [&](const R& r) {
        const QString address = Address(r);
        if (address.isEmpty())
            return;
        // A page is opened only when an address needs it, so exactly 15 addresses give one page
        // with no empty second one, and no addresses give none.
        if (rows == 0)
            out += pageHead;
        // The owner's current address: when the stored one is still it, its parts fill the columns.
        QString rebuilt;
        // The contact person takes precedence over the client. The private flag counts only when
        // it is not NULL, and an item with neither link keeps the rebuilt address empty.
        if (r.Known(R::colAdrKontakt) && r.m_ID_AdrKontakt != 0)
            rebuilt = adresa.GetKontaktAddress(r.m_ID_AdrKontakt, r.Known(R::colPrivat) && r.m_Privat != 0);
        else if (r.Known(R::colAdrPartner) && r.m_ID_AdrPartner != 0)
            rebuilt = adresa.GetPartnerAddress(r.m_ID_AdrPartner);
        // The comparison is of the whole text, so an address changed since the item was stored no
        // longer matches. The stored text is then printed in the name column and the other three
        // stay blank.
        if (!rebuilt.isEmpty() && rebuilt == address)
            out += fillLine(ReportText(adresa.m_strNazov), ReportText(adresa.m_strUlica),
                            ReportText(adresa.m_strPSC), ReportText(adresa.m_strMesto));
        else
            out += fillLine(ReportText(address), QString(), QString(), QString());
        if (++rows == kSheetRows) {
            out += pageTail;
            rows = 0;
        }
    });
    if (!read)
        return;
    if (rows > 0) {
        // Fills the last page up to its full height: 17 addresses give a full page and a second
        // one with 2 addresses and 13 blank lines. A page that was just closed has set the count
        // to 0 and needs no filling.
        for (; rows < kSheetRows; ++rows)
            out += fillLine(QString(), QString(), QString(), QString());
        out += pageTail;
    }
    OpenReport(list.owner, out + tail);
}

void ReportList(const ListReportScope& list, const QString& strSubor)
{
    // The order of these fields is the order of the values returned by the function below; a field
    // added or moved here must be added or moved there as well.
    static const ListReportField kFields[] = {
        {"#CISLO#", true},         {"#NAZOV#", true},
        {"#DRUH#", true},          {"#DORUC_SPOSOB#", true},
        {"#PARTNER#", true},       {"#PARTNER_FORMA#", true},
        {"#PARTNER_MESTO#", true}, {"#KONTAKT_PRIEZVISKO#", true},
        {"#KONTAKT_MENO#", true},  {"#KONTAKT_TITUL#", true},
        {"#SPIS#", true},          {"#DATUM#", false},
        {"#DORUCENE#", false},     {"#POSTOVNE#", false},
    };
    // The values go out untrimmed, with NULL as an empty text. The number, the partner and the
    // contact are separate fields here, not joined as in the list's columns.
    RunQueryListReport<CPostaTQuery>(list, strSubor, kFields, [](const R& r) {
        return QStringList{Known(r, R::colCislo, r.m_Cislo),
                           Known(r, R::colNazov, r.m_Nazov),
                           Known(r, R::colDruh, r.m_DruhNazov),
                           Known(r, R::colDoruc, r.m_DorucNazov),
                           Known(r, R::colPartner, r.m_PartnerNazov),
                           Known(r, R::colForma, r.m_FormaNazov),
                           Known(r, R::colMesto, r.m_PartnerMesto),
                           Known(r, R::colKontaktPriezvisko, r.m_KontaktPriezvisko),
                           Known(r, R::colKontaktMeno, r.m_KontaktMeno),
                           Known(r, R::colTitul, r.m_TitulNazov),
                           Known(r, R::colZnacka, r.m_SpisZnacka),
                           CellFormat::Date(r.m_Datum, !r.Known(R::colDatum)),
                           CellFormat::Date(r.m_Dorucene, !r.Known(R::colDorucene)),
                           r.Known(R::colPostovne) ? FormatC(QStringLiteral("%.2f"), {r.m_Postovne}) : QString()};
    });
}

} // namespace

// Narrows the list to the days, reads the template and hands both to one builder. The narrowing
// comes first, so the builders need not know the dates.
void PrintPostaReport(const ListReportScope& listIn, const QString& strSubor, const COleDate& dtOd,
                      const COleDate& dtDo)
{
    const ListReportScope list = listIn.Within(QStringLiteral("Posta.Datum"), dtOd, dtDo);
    const std::optional<QString> text = ReadReportTemplate(list.owner, list.doc->m_strAppDir, strSubor);
    if (!text)
        return;
    PostaReportType type = PostaReportType::List;
    for (const auto& [marker, kind] : kTypeMarkers)
        if (text->contains(QString::fromLatin1(marker))) {
            // Stopping at the first hit is what makes the order of kTypeMarkers count; without it
            // the last marker found would win.
            type = kind;
            break;
        }
    switch (type) {
    case PostaReportType::Envelopes:
        ReportEnvelopes(list, strSubor, *text);
        break;
    case PostaReportType::Labels:
        ReportLabels(list, strSubor, *text);
        break;
    case PostaReportType::PostingSheet:
        ReportPostingSheet(list, strSubor, *text);
        break;
    case PostaReportType::List:
        // The plain list takes only the file name and not the text read above, which served here
        // to recognise the type.
        ReportList(list, strSubor);
        break;
    }
}
