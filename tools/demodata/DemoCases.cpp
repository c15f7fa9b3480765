// The second half of the demo data: case files of the four agendas with
// their parties and detail rows, acts and planned items, documents,
// communication, expenses, invoices with lines and payments, exchange-rate
// sheets, and the counters of the number series after all of it.

#include "core/InvoiceDue.h"
#include "billing/VydavokPage.h"
#include "core/CellFormat.h"
#include "core/Utilities.h"
#include "platform/sys/OfficeFile.h"
#include "tools/demodata/DemoBuilder.h"
#include "tools/demodata/DemoWords.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// Rates of the foreign currencies in the home currency per quoted units, in
// the column order of Kurzovy_listok (AUD CAD CZK DKK EUR GBP HUF CHF JPY NOK
// PLN SEK SIT USD ZAR).
struct RateBase
{
    double dRate;
    int nUnits;
};
// The VAT rate of the office's invoices, in percent.
constexpr double kInvoiceVat = 20.0;
const RateBase kRates[15] = {{20.1, 1}, {21.3, 1},   {1.25, 1},    {4.04, 1},   {30.13, 1},
                             {44.2, 1}, {11.9, 100}, {19.6, 1},    {22.4, 100}, {3.81, 1},
                             {8.52, 1}, {3.27, 1},   {12.57, 100}, {22.05, 1},  {3.02, 1}};

constexpr int kEuro = 4; // Mena.ID of EUR

// The prefix of the cash receipts' series, which has no postfix: "PPD-17/2026".
const char* kReceiptPrefix = "PPD-";

const char* kPodla = "§ 13a ods. 1 vyhl. č. 655/2004 Z. z.";

} // namespace

int CDemoBuilder::YearOf(double oleDate)
{
    return QDate(1899, 12, 30).addDays(static_cast<qint64>(std::floor(oleDate))).year();
}

int CDemoBuilder::RandomUser()
{
    return m_users[static_cast<size_t>(m_rand.Range(0, static_cast<int>(m_users.size()) - 1))];
}

int CDemoBuilder::RandomLawyer()
{
    // Users 2 to 4 are the lawyers (Users()).
    return m_users[static_cast<size_t>(m_rand.Range(1, std::min(3, static_cast<int>(m_users.size()) - 1)))];
}

void CDemoBuilder::Cases()
{
    const int count = std::max(4, m_options.nClients * 4 / 5);
    const char* caseSql =
        "INSERT INTO Spisy (Cislo, ID_Druh, ID_Autor, ID_Vybavuje, Postfix, Poznamka, Prefix, Prevzate, Rok, "
        "Ukoncene, Vec, Znacka, Odmena_druh, Odmena_tarifna, Odmena_zmluvna, Text_tarif, Text_tarif2, "
        "ID_Mena, "
        "Rezia, Delenie_hodiny, Ine) "
        "VALUES (?1, ?2, ?3, ?4, NULL, ?5, NULL, ?6, ?7, NULLIF(?8, 0), ?9, ?10, ?11, ?12, ?13, ?14, ?15, "
        "?16, ?17, ?18, "
        "NULL)";
    static const int kHourUnits[] = {60, 30, 15};
    m_cases.reserve(static_cast<size_t>(count));
    for (int n = 0; n < count; ++n) {
        CaseFile c;
        // The first four cover every agenda; then 20/40/20/20 %.
        const int roll = m_rand.Range(0, 99);
        c.nDruh = n < 4 ? n + 1 : roll < 20 ? 1 : roll < 60 ? 2 : roll < 80 ? 3 : 4;
        const bool citizen =
            c.nDruh == 4 || (c.nDruh == 1 && m_rand.Chance(60)) || (c.nDruh == 2 && m_rand.Chance(20));
        c.client =
            citizen
                ? m_citizens[static_cast<size_t>(m_rand.Range(0, static_cast<int>(m_citizens.size()) - 1))]
                : m_partners[static_cast<size_t>(m_rand.Range(0, static_cast<int>(m_partners.size()) - 1))];
        c.dPrevzate = Day(-m_rand.Range(5, 3 * 365), m_rand.Range(8 * 60, 17 * 60));
        const int year = YearOf(c.dPrevzate);
        const int number = ++m_caseNumbers[year];
        // An agenda's own series must go on after every number its cases hold.
        int& agendaLast = m_agendaNumbers[{c.nDruh, year}];
        agendaLast = std::max(agendaLast, number);
        const bool closed = m_rand.Chance(35);
        const double closing = std::min(c.dPrevzate + m_rand.Range(30, 400), m_dToday - 1);
        c.dUkoncene = closed ? closing : 0.0;
        c.nAuthor = RandomLawyer();
        c.nHandler = m_rand.Chance(80) ? c.nAuthor : RandomLawyer();
        c.nMena = m_rand.Chance(5) ? kEuro : 0;
        const int feeKind = m_rand.Range(0, 3); // 0 none, 1 hourly, 2 lump sum, 3 share
        c.nOdmenaDruh = feeKind;
        c.dOdmenaZmluvna = feeKind == 1   ? 60.0 + m_rand.Range(0, 8) * 5
                           : feeKind == 2 ? m_rand.Range(5, 40) * 100.0
                           : feeKind == 3 ? m_rand.Range(5, 15)
                                          : 0.0;
        const char* basis = feeKind == 1   ? "za hodinu"
                            : feeKind == 2 ? "paušál"
                            : feeKind == 3 ? "% z plnenia"
                                           : "";
        c.dRezia = m_rand.Range(2, 8) * 2.5;
        char mark[48] = "";
        if (c.nDruh != 4 && m_rand.Chance(70))
            std::snprintf(mark, sizeof mark,
                          c.nDruh == 1   ? "%dT/%d/%d"
                          : c.nDruh == 2 ? "%dC/%d/%d"
                                         : "%dCb/%d/%d",
                          m_rand.Range(1, 40), m_rand.Range(1, 999), year);
        c.nID = Add("Spisy", caseSql, number, c.nDruh, c.nAuthor, c.nHandler,
                    m_rand.Chance(20) ? "Klient žiada priebežné informovanie." : "", c.dPrevzate, year,
                    c.dUkoncene, std::string(m_rand.Pick(DemoWords::CaseSubjects(c.nDruh - 1))),
                    std::string(mark), feeKind, m_rand.Range(0, 20) * 10.0, c.dOdmenaZmluvna,
                    feeKind ? kPodla : "", std::string(basis), c.nMena, c.dRezia,
                    m_rand.Pick(std::span<const int>(kHourUnits)));

        CaseParties(c);
        CaseDetail(c);
        Acts(c);
        Documents(c);
        Communication(c);
        Expenses(c);
        Invoices(c);
        m_cases.push_back(std::move(c));
    }
}

void CDemoBuilder::CaseParties(CaseFile& c)
{
    const char* partySql =
        "INSERT INTO Spisy2Klient (ID_Klient, ID_Spis, ID_Vztah, Klient, Typ) VALUES (?1, ?2, ?3, ?4, ?5)";
    // The office's client: the proposer of a civil case, the founder of a
    // commercial one (Klient_vztah 1 and 3); no relation in the others.
    const int clientRelation = c.nDruh == 2 ? 1 : c.nDruh == 3 ? 3 : 0;
    if (clientRelation)
        Add("Spisy2Klient", partySql, c.client.nID, c.nID, clientRelation, -1, c.client.nTyp);
    else
        Add("Spisy2Klient", partySql, c.client.nID, c.nID, DemoNull(), -1, c.client.nTyp);

    auto other = [this]() -> const Party& {
        if (m_rand.Chance(50) && !m_partners.empty())
            return m_partners[static_cast<size_t>(m_rand.Range(0, static_cast<int>(m_partners.size()) - 1))];
        return m_citizens[static_cast<size_t>(m_rand.Range(0, static_cast<int>(m_citizens.size()) - 1))];
    };
    switch (c.nDruh) {
    case 2: { // the opponent, relation 2
        const Party& p = other();
        if (p.nID != c.client.nID || p.nTyp != c.client.nTyp)
            Add("Spisy2Klient", partySql, p.nID, c.nID, 2, 0, p.nTyp);
        break;
    }
    case 3: // a representative, relation 4
        if (m_rand.Chance(50)) {
            const Party& p =
                m_citizens[static_cast<size_t>(m_rand.Range(0, static_cast<int>(m_citizens.size()) - 1))];
            Add("Spisy2Klient", partySql, p.nID, c.nID, 4, 0, p.nTyp);
        }
        break;
    default: // further participants or the injured party, no relation
        if (m_rand.Chance(45)) {
            const Party& p = other();
            if (p.nID != c.client.nID || p.nTyp != c.client.nTyp)
                Add("Spisy2Klient", partySql, p.nID, c.nID, DemoNull(), 0, p.nTyp);
        }
        break;
    }
}

void CDemoBuilder::CaseDetail(const CaseFile& c)
{
    const int year = YearOf(c.dPrevzate);
    auto mark = [this, year](const char* pattern) {
        char text[48];
        std::snprintf(text, sizeof text, pattern, m_rand.Range(1, 30), m_rand.Range(1, 999), year);
        return std::string(text);
    };
    auto later = [this, &c](int maxDays) -> double {
        const double d = std::floor(c.dPrevzate) + m_rand.Range(20, maxDays);
        return d < m_dToday ? d : 0.0;
    };
    if (c.nDruh == 1) {
        const double decided = later(300);
        Add("Spisy_trestne",
            "INSERT INTO Spisy_trestne (CK1, CK2, CK3, CK4, E, ID_Spis, Policia, Pravoplat1, Prokuratura, "
            "Rozhod1, "
            "Sud1, Text, UstPm, Vazba1, Vazba2, Vykon1) "
            "VALUES (?1, ?2, ?3, NULL, NULL, ?4, ?5, NULLIF(?6, 0), ?7, NULLIF(?8, 0), ?9, ?10, ?11, "
            "NULLIF(?12, 0), "
            "NULLIF(?13, 0), NULLIF(?14, 0))",
            mark("ČVS:ORP-%d/%d-%d"), mark("%dKv %d/%d"), mark("%dT/%d/%d"), c.nID,
            std::string(m_rand.Pick(DemoWords::PoliceUnits())), decided > 0 ? decided + 15 : 0.0,
            std::string(m_rand.Pick(DemoWords::Prosecutors())), decided,
            std::string(m_rand.Pick(DemoWords::Courts())), m_rand.Chance(20) ? "väzba zrušená" : "",
            m_rand.Range(0, 1), m_rand.Chance(10) ? std::floor(c.dPrevzate) : 0.0, 0.0,
            decided > 0 ? decided + 20 : 0.0);
    } else if (c.nDruh == 2) {
        const double decided = later(400);
        const bool appeal = decided > 0 && m_rand.Chance(30);
        Add("Spisy_sporova",
            "INSERT INTO Spisy_sporova (CK1, CK2, E, ID_Spis, Pravoplat1, Rozhod1, Rozhod2, Sud1, Sud2, "
            "Vykon1) "
            "VALUES (?1, ?2, NULL, ?3, NULLIF(?4, 0), NULLIF(?5, 0), NULLIF(?6, 0), ?7, ?8, NULLIF(?9, 0))",
            mark("%dC/%d/%d"), appeal ? mark("%dCo/%d/%d") : std::string(), c.nID,
            decided > 0 && !appeal ? decided + 30 : 0.0, decided,
            appeal && decided + 120 < m_dToday ? decided + 120 : 0.0,
            std::string(m_rand.Pick(DemoWords::Courts())),
            appeal ? std::string("Krajský súd v Bratislave") : std::string(),
            decided > 0 && !appeal ? decided + 33 : 0.0);
    }
}

double CDemoBuilder::LastDay(const CaseFile& c, double whileOpen)
{
    // Nothing is done or spent on a case after the day it was closed.
    return c.dUkoncene != 0 ? std::floor(c.dUkoncene) : whileOpen;
}

void CDemoBuilder::Acts(CaseFile& c)
{
    const char* diarSql =
        "INSERT INTO Diar (ID_UdalostTyp, ID_Partner, ID_Projekt, ID_Kontakt, ID_Autor, ID_Vybavuje, "
        "ID_Rodic, "
        "ID_Kategoria, ID_Outlook, Zaciatok, Koniec, Upozornenie, Vybavene, Popis, Nazov, Miesto, Privatna, "
        "Neupozornovat, Reschedule, ID_Posta, Hodiny, Odmena, Podla, Rezia, DPH, ID_Mena, Fakturovat, Kluc) "
        "VALUES (1, ?1, ?2, ?3, ?4, ?5, NULL, NULLIF(?6, 0), NULL, ?7, ?8, NULL, ?9, ?10, ?11, ?12, 0, 0, "
        "NULL, NULL, "
        "?13, ?14, "
        "?15, ?16, ?17, 0, ?18, ?19)";
    const long long partner = c.client.nTyp == 1 ? c.client.nID : 0;
    const long long contact = c.client.nTyp == 2 ? c.client.nID : 0;
    double start = std::floor(c.dPrevzate);
    const double last = LastDay(c, m_dToday - 1);
    for (int i = m_rand.Range(1, 5); i > 0; --i) {
        start += m_rand.Range(1, 40);
        if (start > last)
            break;
        Act act;
        const int minutes = m_rand.Range(3, 12) * 15;
        act.dZaciatok = start + m_rand.Range(32, 64) / 96.0; // 8:00 to 16:00
        act.dKoniec = act.dZaciatok + minutes / 1440.0;
        act.strNazov = m_rand.Pick(DemoWords::ActTitles());
        act.strPopis = m_rand.Chance(40) ? "Podrobnosti v spise." : "";
        act.strPodla = kPodla;
        act.dOdmena = m_rand.Range(4, 60) * 5.0;
        act.dRezia = c.dRezia;
        // The office is a VAT payer: its fees carry VAT.
        act.dDph = kInvoiceVat;
        const bool billable = m_rand.Chance(80);
        const long long category =
            m_rand.Chance(30) ? m_rand.Pick(std::span<const long long>(m_categories)) : 0;
        act.nID =
            Add("Diar", diarSql, partner, c.nID, contact, c.nAuthor, c.nHandler, category, act.dZaciatok,
                act.dKoniec, act.dKoniec, act.strPopis, act.strNazov,
                m_rand.Chance(50) ? std::string(m_rand.Pick(DemoWords::Courts())) : std::string("kancelária"),
                minutes / 1440.0, act.dOdmena, act.strPodla, act.dRezia, act.dDph, billable ? -1 : 0,
                std::floor(act.dZaciatok));
        if (billable)
            c.acts.push_back(act);
    }
}

void CDemoBuilder::PlannedItems()
{
    // Items of the coming weeks: appointments with reminders, notes and
    // tasks with sub-items, for a case file, a client or nobody.
    const char* itemSql = "INSERT INTO Diar (ID_UdalostTyp, ID_Partner, ID_Projekt, ID_Kontakt, ID_Autor, "
                          "ID_Vybavuje, ID_Rodic, "
                          "ID_Kategoria, Zaciatok, Koniec, Upozornenie, Nazov, Miesto, Privatna, "
                          "Neupozornovat, Odmena, Rezia, DPH, "
                          "ID_Mena, Fakturovat, Kluc, Podla) "
                          "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, NULLIF(?11, 0), ?12, ?13, ?14, "
                          "?15, 0, 0, 0, 0, 0, ?16, '')";
    const int count = std::max(5, m_options.nClients / 5);
    // Reminders nobody has answered yet, per user: at the first login each
    // due one pops up in a window of its own, so a few whatever the office's
    // size and whenever that login comes: some due by the end of the demo's
    // day, some later. Past reminders beyond these were answered when they
    // came; later items beyond them have none.
    constexpr int kOpenByToday = 3, kOpenLater = 5;
    std::map<int, int> openByToday, openLater;
    for (int n = 0; n < count; ++n) {
        const int type = m_rand.Range(1, 4);
        long long partner = 0, contact = 0, caseId = 0;
        const int owner = m_rand.Range(0, 2);
        if (owner == 0 && !m_cases.empty()) {
            const CaseFile& c =
                m_cases[static_cast<size_t>(m_rand.Range(0, static_cast<int>(m_cases.size()) - 1))];
            caseId = c.nID;
            (c.client.nTyp == 1 ? partner : contact) = c.client.nID;
        } else if (owner == 1) {
            partner =
                m_partners[static_cast<size_t>(m_rand.Range(0, static_cast<int>(m_partners.size()) - 1))].nID;
        }
        const double start = Day(m_rand.Range(-3, 30), m_rand.Range(32, 68) * 15);
        const double end = start + m_rand.Range(2, 8) * 15 / 1440.0;
        bool remind = type == 3 || m_rand.Chance(20);
        const int handler = RandomLawyer();
        const int author = RandomUser();
        const double reminder = start - 1.0 / 24;
        const bool byToday = reminder < Day(1);
        bool answered = false;
        if (remind) {
            std::map<int, int>& open = byToday ? openByToday : openLater;
            const int limit = byToday ? kOpenByToday : kOpenLater;
            const std::set<int> users = {author, handler};
            const bool room = std::ranges::all_of(users, [&](int user) { return open[user] < limit; });
            if (room)
                for (int user : users)
                    ++open[user];
            answered = !room && byToday;
            remind = room || answered;
        }
        const long long id =
            Add("Diar", itemSql, type, partner, caseId, contact, author, handler, DemoNull(), DemoNull(),
                start, end, remind ? reminder : 0.0, std::string(m_rand.Pick(DemoWords::DiaryNames())),
                type == 3 ? std::string("kancelária") : std::string(), m_rand.Chance(10) ? -1 : 0,
                answered ? -1 : 0, std::floor(start));
        if (type == 4) // a task: its steps are sub-items
            for (int k = m_rand.Range(1, 3); k > 0; --k)
                Add("Diar", itemSql, 1, partner, caseId, contact, RandomUser(), handler, id, DemoNull(),
                    start + k, start + k + 1.0 / 24, 0.0, "Krok úlohy: " + std::to_string(k), std::string(),
                    0, 0, std::floor(start) + k);
    }
    // The administrator is the account a new office logs in with: however
    // the draws fell, a few of its own appointments of the last days wait
    // for their reminders' answer at that first login.
    const int admin = m_users.front();
    while (openByToday[admin] < kOpenByToday) {
        const double start = Day(m_rand.Range(-3, -1), m_rand.Range(32, 68) * 15);
        Add("Diar", itemSql, 3, 0LL, 0LL, 0LL, admin, admin, DemoNull(), DemoNull(), start,
            start + m_rand.Range(2, 8) * 15 / 1440.0, start - 1.0 / 24,
            std::string(m_rand.Pick(DemoWords::DiaryNames())), std::string("kancelária"), 0, 0,
            std::floor(start));
        ++openByToday[admin];
    }
}

void CDemoBuilder::Documents(CaseFile& c)
{
    const char* docSql = "INSERT INTO Dokument (FID, Cislo, ID_Partner, ID_Kontakt, ID_Projekt, ID_Autor, "
                         "Nazov, ID_Sanon, ID_Vzor, "
                         "ID_Editor, Poznamka, Datum, Druh, Dolezity, Tajny, JeSubor, Ext) "
                         "VALUES (NULL, ?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, 0, ?15)";
    const auto editorExt = [](size_t index) { return index == 0 ? "txt" : "html"; };
    for (int i = m_rand.Range(1, 3); i > 0; --i) {
        const size_t binder = static_cast<size_t>(m_rand.Range(0, static_cast<int>(m_binders.size()) - 1));
        std::string number;
        if (m_binderNext[binder] > 0) {
            const std::string name = DemoWords::Binders()[binder];
            number = name.substr(0, 3) + "-" + std::to_string(m_binderNext[binder]++) + "/" +
                     std::to_string(m_nYear);
        }
        const bool fromTemplate = m_rand.Chance(70);
        const size_t editor = binder % m_editors.size();
        const double date = std::min(std::floor(c.dPrevzate) + m_rand.Range(0, 200), std::floor(m_dToday));
        const std::string title = m_rand.Pick(DemoWords::DocumentTitles());
        const long long id =
            Add("Dokument", docSql, number, c.client.nTyp == 1 ? c.client.nID : 0LL,
                c.client.nTyp == 2 ? c.client.nID : 0LL, c.nID, c.nAuthor, title, m_binders[binder],
                fromTemplate ? m_templates[binder] : 0LL, m_editors[editor],
                m_rand.Chance(20) ? "Originál u klienta." : "", date, m_rand.Range(0, 1),
                m_rand.Chance(15) ? -1 : 0, m_rand.Chance(5) ? -1 : 0, editorExt(editor));
        c.documents.emplace_back(id, title);
    }
}

void CDemoBuilder::Communication(CaseFile& c)
{
    const char* postaSql =
        "INSERT INTO Posta (Cislo, EntryID, Nazov, Datum, ID_Partner, ID_Kontakt, ID_Projekt, ID_Rozl, "
        "ID_Druh, "
        "ID_Autor, ID_AdrPartner, ID_AdrKontakt, Privat, ID_Doruc, Dorucene, Postovne, SID, Poznamka, Nova, "
        "ID_Vybavuje, Adresa, Obsah) "
        "VALUES (?1, NULL, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?4, ?5, 0, ?10, NULLIF(?11, 0), ?12, NULL, ?13, "
        "0, ?14, ?15, "
        "?16)";
    const char* itemSql =
        "INSERT INTO Posta_polozky (ID_Posta, ID_Autor, ID_Dokument, Nazov) VALUES (?1, ?2, ?3, ?4)";
    const long long partner = c.client.nTyp == 1 ? c.client.nID : 0;
    const long long contact = c.client.nTyp == 2 ? c.client.nID : 0;
    const std::string address = c.client.strName + "\r\n" + c.client.strAddress;
    for (int i = m_rand.Range(0, 2); i > 0; --i) {
        const int roll = m_rand.Range(0, 9);
        const long long kind = roll < 4   ? m_kindSent
                               : roll < 7 ? m_kindReceived
                               : roll < 9 ? m_kindMailOut
                                          : m_kindMailIn;
        const bool letter = kind == m_kindSent || kind == m_kindReceived;
        const std::string number =
            kind == m_kindSent && m_nextLetterNumber > 0
                ? m_strLetterPrefix + std::to_string(m_nextLetterNumber++) + m_strLetterPostfix
                : std::string();
        const double date = std::min(std::floor(c.dPrevzate) + m_rand.Range(0, 300), std::floor(m_dToday));
        const long long id =
            Add("Posta", postaSql, number, std::string(m_rand.Pick(DemoWords::LetterSubjects())), date,
                partner, contact, c.nID, m_rand.Pick(std::span<const long long>(m_distinctions)), kind,
                c.nAuthor, letter ? m_rand.Pick(std::span<const long long>(m_deliveries)) : m_deliveries[3],
                letter && date + 3 < m_dToday ? date + 3 : 0.0, letter ? m_rand.Range(6, 35) / 10.0 : 0.0,
                m_rand.Chance(10) ? "Odpovedať do 15 dní." : "", c.nHandler, address,
                letter ? std::string() : std::string("Dobrý deň, v prílohe posielame požadované doklady."));
        // Items: a document of the case, or a line of text.
        for (int k = m_rand.Range(1, 2); k > 0; --k) {
            if (!c.documents.empty() && m_rand.Chance(70)) {
                const auto& doc = c.documents[static_cast<size_t>(
                    m_rand.Range(0, static_cast<int>(c.documents.size()) - 1))];
                Add("Posta_polozky", itemSql, id, c.nAuthor, doc.first, doc.second);
            } else {
                Add("Posta_polozky", itemSql, id, c.nAuthor, 0, "Sprievodný list");
            }
        }
    }
    // A recorded call: a communication item with its diary note, as the
    // call centre leaves them.
    if (m_rand.Chance(10)) {
        const double when = std::floor(c.dPrevzate) + m_rand.Range(1, 100) + m_rand.Range(36, 64) / 96.0;
        if (when < m_dToday) {
            const long long id = Add("Posta", postaSql, std::string(), "Telefonát", std::floor(when), partner,
                                     contact, c.nID, m_distinctions[0], m_kindCall, c.nAuthor,
                                     m_deliveries[2], 0.0, 0.0, "", c.nHandler, address, std::string());
            Add("Diar",
                "INSERT INTO Diar (ID_UdalostTyp, ID_Partner, ID_Projekt, ID_Kontakt, ID_Autor, ID_Vybavuje, "
                "Zaciatok, Koniec, Nazov, ID_Posta, Privatna, Neupozornovat, Odmena, Rezia, DPH, ID_Mena, "
                "Fakturovat, Kluc, Podla) "
                "VALUES (3, ?1, ?2, ?3, ?4, ?4, ?5, ?6, 'Telefonát', ?7, 0, 0, 0, 0, 0, 0, 0, ?8, '')",
                partner, c.nID, contact, c.nAuthor, when, when + 10 / 1440.0, id, std::floor(when));
        }
    }
}

void CDemoBuilder::Expenses(CaseFile& c)
{
    const char* sql =
        "INSERT INTO Vydavky (ID_Partner, ID_Kontakt, ID_Projekt, ID_Dokument, ID_Diar, ID_Posta, ID_Autor, "
        "Zapisane, Uhradene, Nazov, Suma, DPH, ID_Mena, Kurz, ID_Druh, Fakturovat, Poznamka) "
        "VALUES (NULLIF(?1, 0), NULLIF(?2, 0), ?3, NULLIF(?4, 0), NULLIF(?5, 0), NULL, ?6, ?7, ?8, ?9, ?10, "
        "NULLIF(?11, 0), NULLIF(?12, 0), ?13, ?14, ?15, ?16)";
    for (int i = m_rand.Range(0, 2); i > 0; --i) {
        Expense e;
        const double date =
            std::min(std::floor(c.dPrevzate) + m_rand.Range(0, 250), LastDay(c, std::floor(m_dToday)));
        e.dUhradene = date;
        const size_t kind = static_cast<size_t>(m_rand.Range(0, static_cast<int>(m_expenseKinds.size()) - 1));
        const DemoExpenseKind& words = DemoWords::ExpenseKinds()[kind];
        e.strNazov = m_rand.Pick(words.texts);
        e.nMena = m_rand.Chance(8) ? kEuro : 0;
        e.dSuma = m_rand.Range(2, 300) * (e.nMena ? 1.0 : 5.0);
        // The rate of the sheet of the day it was paid, as the expense dialog takes it.
        int units = 0;
        const double rate = SheetRate(e.dUhradene, e.nMena, &units);
        e.dKurz = CVydavokPage::UnitRate(rate, units);
        // A VAT payer's expenses carry VAT, but for what it paid in the
        // client's name; one in a foreign currency none (the expense dialog
        // allows none there).
        e.dDph = e.nMena == 0 && !words.bNoVat ? kInvoiceVat : 0.0;
        const long long document = !c.documents.empty() && m_rand.Chance(20) ? c.documents.front().first : 0;
        const long long act = !c.acts.empty() && m_rand.Chance(20) ? c.acts.front().nID : 0;
        const bool billable = m_rand.Chance(70);
        e.nID = Add("Vydavky", sql, c.client.nTyp == 1 ? c.client.nID : 0LL,
                    c.client.nTyp == 2 ? c.client.nID : 0LL, c.nID, document, act, c.nAuthor, date,
                    e.dUhradene, e.strNazov, e.dSuma, e.dDph, static_cast<long long>(e.nMena), e.dKurz,
                    m_expenseKinds[kind], billable ? -1 : 0,
                    m_rand.Chance(10) ? "Doklad v spise." : "");
        if (billable)
            c.expenses.push_back(e);
    }
}

void CDemoBuilder::Invoices(CaseFile& c)
{
    if (c.acts.empty() || !m_rand.Chance(35))
        return;
    const int roll = m_rand.Range(0, 9);
    int kind = roll < 8 ? 1 : roll < 9 ? 2 : 3; // 1 invoice, 2 advance invoice, 3 cost statement
    if (kind == 3 && c.nDruh > 2)
        kind = 1;
    // Only a lump sum is an amount to bill as the contract fee: an hourly
    // rate or a share is billed through the acts. An advance asks a part of
    // the agreed sum, so it is made only for a lump sum too.
    const bool lumpSum = c.nOdmenaDruh == 2;
    if (kind == 2 && !lumpSum)
        kind = 1;
    const double fee = lumpSum ? c.dOdmenaZmluvna : 0.0;
    double last = 0;
    for (const Act& a : c.acts)
        last = std::max(last, std::floor(a.dKoniec));
    const double issued = std::min(last + m_rand.Range(1, 20), std::floor(m_dToday));
    const int year = YearOf(issued);
    const int number = kind == 2 ? ++m_advanceNumbers[year] : ++m_invoiceNumbers[year];
    char digits[16];
    std::snprintf(digits, sizeof digits, "%03d", number);
    // The office is a VAT payer: VAT on everything but a cost statement.
    const bool vat = kind != 3;
    // The rate of the sheet of the tax-point day, as a new invoice takes it.
    int units = 0;
    const double sheetRate = SheetRate(issued, c.nMena, &units);
    const double rate = CVydavokPage::UnitRate(sheetRate, units);
    std::string handler;
    for (size_t i = 0; i < m_users.size(); ++i)
        if (m_users[i] == c.nHandler)
            handler = m_userNames[i];

    const long long invoice = Add(
        "Faktura",
        "INSERT INTO Faktura (Cislo, Dan_plnenie, Datum1, Datum2, ID_Dodavatel, Dodavatel, Dodavatel_banka, "
        "Dodavatel_DIC, Dodavatel_ICO, Dodavatel_mesto, Dodavatel_pobocka, Dodavatel_PSC, Dodavatel_ucet, "
        "Dodavatel_ulica, DPH, ID_Forma_uhrady, ID_Spis, ID_KS, Odberatel, Odberatel_DIC, Odberatel_ICO, "
        "Postfix, "
        "Prefix, Rok, Splatnost, Vec, Vybavuje, Vystavene, Zmluvna_odmena, ID_Mena, Kurz, Storno, "
        "ID_Vybavuje, "
        "Ukony, Rezia, Vydavky, DPH_Sadzba, ID_Druh, Dodavatel_ICDPH, Odberatel_ICDPH, Cislo2, ID_FaktMena, "
        "Kurz2, "
        "Mnozstvo2) "
        "SELECT ?1, ?2, NULL, NULL, ID, Nazov, Banka, DIC, ICO, Mesto, Pobocka, PSC, Ucet, Ulica, ?3, ?4, "
        "?5, ?6, ?7, "
        "?8, ?9, '/', ?10, ?11, ?12, ?13, ?14, ?2, ?15, ?16, ?17, NULL, ?18, -1, -1, -1, ?19, ?20, ICDPH, "
        "?21, ?22, "
        "?16, ?24, ?25 FROM Fakturacne_udaje WHERE ID = ?23",
        number, issued, vat ? -1 : 0, m_rand.Pick(std::span<const long long>(m_paymentForms)), c.nID,
        m_rand.Pick(std::span<const long long>(m_constSymbols)),
        c.client.strName + "\r\n" + c.client.strAddress, c.client.strDic, c.client.strIco,
        std::string(kind == 2 ? "Z" : "F"), year, issued + 14,
        std::string("Právne služby - ") + DemoWords::CaseSubjects(c.nDruh - 1)[0], handler, fee,
        static_cast<long long>(c.nMena), rate, c.nHandler, vat ? kInvoiceVat : 0.0, kind,
        c.client.strIcDph.substr(0, 20), std::string(digits), m_profile, sheetRate, units);

    // What the invoice asks, as its print and lists state it: the fee and
    // the act lines in the case currency, overheads and expenses in the home
    // currency, by VAT rate.
    InvoiceParts parts;
    if (fee != 0)
        parts.AddFee(kInvoiceVat, fee);
    if (kind != 2) { // an advance invoice has no lines
        const char* lineSql =
            "INSERT INTO Faktura_body (DPH, ID_Faktura, ID_Mena, Koniec, Kurz, Nazov, Podla, Rezia, "
            "Suma, Zaciatok, Druh, Nazov2) VALUES (?1, ?2, NULLIF(?3, 0), ?4, ?5, ?6, ?7, ?8, ?9, "
            "?10, ?11, ?12)";
        for (const Act& a : c.acts) {
            Add("Faktura_body", lineSql, a.dDph, invoice, static_cast<long long>(c.nMena), a.dKoniec, rate,
                a.strNazov, a.strPodla, a.dRezia, a.dOdmena, a.dZaciatok, 1, a.strPopis);
            parts.AddFee(a.dDph, a.dOdmena);
            parts.AddCost(a.dDph, a.dRezia);
        }
        for (const Expense& e : c.expenses) {
            // What was spent after the invoice was issued waits for a later one.
            if (e.dUhradene > issued)
                continue;
            Add("Faktura_body", lineSql, e.dDph, invoice, static_cast<long long>(e.nMena), e.dUhradene,
                e.dKurz, e.strNazov, DemoNull(), DemoNull(), e.dSuma * e.dKurz, e.dUhradene, 2, DemoNull());
            parts.AddCost(e.dDph, e.dSuma * e.dKurz);
        }
    }
    const double total =
        ComputeInvoiceDue(parts, vat,
                          {.nFee = c.nMena, .nInvoice = c.nMena, .dKurz2 = sheetRate, .nMnozstvo2 = units})
            .dHome;
    // Paid in full or in part, by transfer (1) or in cash (2).
    if (total > 0 && m_rand.Chance(60) && issued + 5 < m_dToday) {
        const bool cash = m_rand.Chance(20);
        const double paid = m_rand.Chance(80) ? total : RoundTo(total / 2, 2);
        const double date = std::min(issued + m_rand.Range(3, 30), std::floor(m_dToday));
        const long long payment =
            Add("Faktura_uhrada",
                "INSERT INTO Faktura_uhrada (ID_Faktura, Typ, ID_Sposob, Datum, Doklad, Ciastka) "
                "VALUES (?1, 1, ?2, ?3, NULL, ?4)",
                invoice, cash ? 2 : 1, date, paid);
        if (cash) // its receipt is numbered once every payment is known
            m_cashPayments.emplace_back(date, payment);
    }
}

void CDemoBuilder::InvoiceNumbers()
{
    // Cases are made in no order of time, so each invoice took the next
    // number of its series when its case came. An office numbers as it
    // issues: within a series the numbers follow the issue dates.
    Stmt("UPDATE Faktura SET Cislo = n.Poradie, Cislo2 = printf('%03d', n.Poradie) FROM (SELECT ID, "
         "row_number() OVER (PARTITION BY Prefix, Rok ORDER BY Vystavene, ID) AS Poradie FROM Faktura) AS n "
         "WHERE Faktura.ID = n.ID")
        .Run();
}

void CDemoBuilder::ReceiptNumbers()
{
    // Each payment in cash got its receipt from the receipt series as the
    // receipt dialog numbers it: the next number of the year of its date, in
    // the order the payments came.
    std::ranges::sort(m_cashPayments);
    const QString prefix = QString::fromUtf8(kReceiptPrefix);
    for (const auto& [date, payment] : m_cashPayments) {
        const int year = YearOf(date);
        const int number = ++m_receiptNumbers[year];
        Stmt("UPDATE Faktura_uhrada SET Doklad = ?1 WHERE ID = ?2")
            .Run(CellFormat::CaseNumber(prefix, number, QString(), year).toStdString(), payment);
    }
}

void CDemoBuilder::RelatedCases()
{
    // About one case in thirty is linked to another, in both directions.
    const char* sql = "INSERT INTO Spisy_suvis (ID_Spis1, ID_Spis2) VALUES (?1, ?2)";
    const int links = static_cast<int>(m_cases.size()) / 30;
    for (int i = 0; i < links; ++i) {
        const CaseFile& a =
            m_cases[static_cast<size_t>(m_rand.Range(0, static_cast<int>(m_cases.size()) - 1))];
        const CaseFile& b =
            m_cases[static_cast<size_t>(m_rand.Range(0, static_cast<int>(m_cases.size()) - 1))];
        if (a.nID == b.nID)
            continue;
        Add("Spisy_suvis", sql, a.nID, b.nID);
        Add("Spisy_suvis", sql, b.nID, a.nID);
    }
}

void CDemoBuilder::ExchangeRates()
{
    // One sheet per day of the last three years, as the invoices and
    // expenses of any day need the sheet of exactly their day: the rates
    // drift a little from one working day to the next, and a weekend keeps
    // those of the Friday before. The sheets draw from a stream of their own,
    // so the rest of the data does not hang on how many days they cover.
    CDemoRandom random(m_options.nSeed ^ 0x6B75727A6C697374ull);
    double rates[15];
    for (int i = 0; i < 15; ++i)
        rates[i] = kRates[i].dRate;
    double drift[15];
    for (double& d : drift)
        d = 1.0;
    std::string sql = "INSERT INTO Kurzovy_listok (Datum";
    static const char* const codes[15] = {"AUD", "CAD", "CZK", "DKK", "EUR", "GBP", "HUF", "CHF",
                                          "JPY", "NOK", "PLN", "SEK", "SIT", "USD", "ZAR"};
    for (const char* code : codes)
        sql += std::string(", ") + code + "_kurz, " + code + "_mnoz";
    sql += ") VALUES (?1";
    for (int i = 0; i < 30; ++i)
        sql += ", ?" + std::to_string(i + 2);
    sql += ")";
    CDemoStatement& stmt = Stmt(sql.c_str());
    for (int day = -3 * 365; day <= 0; ++day) {
        if (m_options.today.addDays(day).dayOfWeek() <= 5)
            for (int i = 0; i < 15; ++i) {
                drift[i] *= 1.0 + random.Real(-0.004, 0.004);
                rates[i] = std::round(kRates[i].dRate * drift[i] * 1000) / 1000;
            }
        Count("Kurzovy_listok");
        stmt.Run(std::floor(Day(day)), rates[0], kRates[0].nUnits, rates[1], kRates[1].nUnits, rates[2],
                 kRates[2].nUnits, rates[3], kRates[3].nUnits, rates[4], kRates[4].nUnits, rates[5],
                 kRates[5].nUnits, rates[6], kRates[6].nUnits, rates[7], kRates[7].nUnits, rates[8],
                 kRates[8].nUnits, rates[9], kRates[9].nUnits, rates[10], kRates[10].nUnits, rates[11],
                 kRates[11].nUnits, rates[12], kRates[12].nUnits, rates[13], kRates[13].nUnits, rates[14],
                 kRates[14].nUnits);
    }
}

void CDemoBuilder::Counters()
{
    // Documents name their files after FID, which is their own ID.
    Stmt("UPDATE Dokument SET FID = ID WHERE FID IS NULL").Run();
    // The series go on after the numbers given.
    Stmt("UPDATE DokladSpisy SET Cislo = ?1, Rok = ?2 WHERE ID = 1").Run(m_caseNumbers[m_nYear] + 1, m_nYear);
    for (int agenda = 1; agenda <= 4; ++agenda)
        Stmt("UPDATE DokladSpisy SET Cislo = ?1, Rok = ?2 WHERE ID = ?3")
            .Run(m_agendaNumbers[{agenda, m_nYear}] + 1, m_nYear, agenda + 1);
    Stmt("UPDATE DokladFaktury SET Prefix = 'F', Postfix = '/', Cislo = ?1, Rok = ?2 WHERE ID = 1")
        .Run(m_invoiceNumbers[m_nYear] + 1, m_nYear);
    Stmt("UPDATE DokladZalohy SET Prefix = 'Z', Postfix = '/', Cislo = ?1, Rok = ?2 WHERE ID = 1")
        .Run(m_advanceNumbers[m_nYear] + 1, m_nYear);
    Stmt("UPDATE DokladPokladna SET Prefix = ?1, Postfix = '', Cislo = ?2, Rok = ?3 WHERE ID = 1")
        .Run(kReceiptPrefix, m_receiptNumbers[m_nYear] + 1, m_nYear);
    for (size_t i = 0; i < m_binders.size(); ++i)
        if (m_binderNext[i] > 0)
            Stmt("UPDATE Sanon SET Cislo = ?1 WHERE ID = ?2").Run(m_binderNext[i], m_binders[i]);
    if (m_nextLetterNumber > 0)
        Stmt("UPDATE Posta_druh SET Cislo = ?1 WHERE ID = ?2").Run(m_nextLetterNumber, m_kindSent);
}

void CDemoBuilder::TemplateFiles()
{
    if (m_options.strVzoryDir.isEmpty())
        return;
    QDir dir(m_options.strVzoryDir);
    if (!dir.exists())
        return;
    // The editors' blank documents (E<ID>.<Ext>) and the templates (<ID>.<Ext>).
    auto write = [&dir](const QString& name, const QByteArray& content) {
        QFile file(dir.filePath(name));
        if (!file.exists() && file.open(QIODevice::WriteOnly)) {
            ShareOfficeFile(file.handle(), file.fileName());
            file.write(content);
        }
    };
    const QByteArray blank[] = {QByteArray(), QByteArrayLiteral("<html><body></body></html>\n")};
    const char* ext[] = {"txt", "html"};
    for (size_t i = 0; i < m_editors.size(); ++i)
        write(QStringLiteral("E%1.%2").arg(m_editors[i]).arg(QString::fromLatin1(ext[i])), blank[i]);
    for (size_t i = 0; i < m_templates.size(); ++i) {
        const size_t editor = i % m_editors.size();
        const QByteArray text = QByteArrayLiteral("Vzor: ") + QByteArray(DemoWords::Binders()[i]) + "\n";
        write(QStringLiteral("%1.%2").arg(m_templates[i]).arg(QString::fromLatin1(ext[editor])),
              editor == 0 ? text : "<html><body><p>" + text + "</p></body></html>\n");
    }
}
