#include "clients/ClientReports.h"

#include "clients/KontaktListQuery.h"
#include "clients/PartnerListQuery.h"
#include "core/ListReport.h"

#include <vector>

namespace {

// A placeholder of the client or contact list report and the list query's
// column (ordinal) whose text takes its place.
struct ClientReportField
{
    const char* placeholder;
    int ordinal;
};

// The placeholders in their order of replacement, with their list query column.
const ClientReportField kPartnerFields[] = {
    {"#NAZOV#", 2},
    {"#FORMA#", 3},
    {"#INTERNE_C#", 4},
    {"#NAZOV_1#", 5},
    {"#ICO#", 6},
    {"#DIC#", 7},
    {"#ULICA#", 10},
    {"#PSC#", 11},
    {"#MESTO#", 12},
    {"#KONTAKT_MENO#", 14},
    {"#KONTAKT_PRIEZVISKO#", 13},
    {"#KONTAKT_TITUL#", 15},
    {"#TELEFON#", 16},
    {"#MOBIL#", 17},
    {"#FAX#", 18},
    {"#USTREDNA#", 19},
    {"#MAIL#", 20},
};

const ClientReportField kKontaktFields[] = {
    {"#PRIEZVISKO#", 2},
    {"#MENO#", 3},
    {"#TITUL#", 4},
    {"#OSLOVENIE#", 7},
    {"#ULICA#", 8},
    {"#MESTO#", 9},
    {"#PSC#", 10},
    {"#PARTNER#", 12},
    {"#FORMA#", 13},
    {"#PARTNER_ULICA#", 14},
    {"#PARTNER_MESTO#", 15},
    {"#PARTNER_PSC#", 16},
    {"#TELEFON_1_CISLO#", 17},
    {"#TELEFON_2_CISLO#", 11},
    {"#MOBIL_1_CISLO#", 18},
    {"#MOBIL_2_CISLO#", 19},
    {"#FAX_1_CISLO#", 20},
    {"#FAX_2_CISLO#", 21},
    {"#USTREDNA_1_CISLO#", 22},
    {"#USTREDNA_2_CISLO#", 23},
    {"#MAIL#", 24},
};

// The list report of a list query with text columns: a fresh query with the
// list's WHERE narrowed to the window on `dateColumn`, in the list's order.
template <class TQuery>
void PrintTextColumnReport(const ListReportScope& list, const QString& file, const QString& dateColumn,
                           const COleDate& from, const COleDate& to, std::span<const ClientReportField> fields)
{
    std::vector<ListReportField> placeholders;
    for (const ClientReportField& f : fields)
        placeholders.push_back({f.placeholder, true});
    RunQueryListReport<TQuery>(list.Within(dateColumn, from, to), file, placeholders, [&](const TQuery& q) {
        QStringList values;
        for (const ClientReportField& f : fields)
            values << q.Text(f.ordinal);
        return values;
    });
}

} // namespace

void PrintPartnerListReport(const ListReportScope& list, const QString& file, const COleDate& from,
                            const COleDate& to)
{
    PrintTextColumnReport<CPartnerListQuery>(list, file, QStringLiteral("Partner.Datum"), from, to, kPartnerFields);
}

void PrintKontaktListReport(const ListReportScope& list, const QString& file, const COleDate& from,
                            const COleDate& to)
{
    PrintTextColumnReport<CKontaktListQuery>(list, file, QStringLiteral("Kontakt.Datum"), from, to, kKontaktFields);
}
