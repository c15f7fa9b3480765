#pragma once
#include "tools/demodata/DemoGenerator.h"

#include <map>
#include <memory>

// The generator's working state, shared by its two halves: DemoClients.cpp
// (code lists, users, clients and contact persons) and DemoCases.cpp (case
// files and everything that hangs on them).
class CDemoBuilder
{
public:
    CDemoBuilder(CSession& session, const DemoOptions& options);

    void Run();
    DemoCounts Counts() const;

private:
    // A client of a case: a Partner row (Typ 1) or a private contact person
    // (Typ 2), with what invoices and letters print of it.
    struct Party
    {
        long long nID = 0;
        int nTyp = 1;
        std::string strName;    // as a letter addresses it
        std::string strAddress; // street, postcode and town on separate lines
        std::string strIco, strDic, strIcDph;
        long long nContactID = 0; // a contact person of a Partner (0 none)
    };

    struct Act
    {
        long long nID = 0;
        double dZaciatok = 0, dKoniec = 0;
        std::string strNazov, strPopis, strPodla;
        double dOdmena = 0, dRezia = 0, dDph = 0;
    };

    struct Expense
    {
        long long nID = 0;
        double dUhradene = 0;
        std::string strNazov;
        double dSuma = 0, dKurz = 1, dDph = 0; // dKurz per unit, as the expense dialog stores it
        int nMena = 0;
    };

    struct CaseFile
    {
        long long nID = 0;
        int nDruh = 1;
        int nMena = 0;
        double dPrevzate = 0;
        double dUkoncene = 0; // the day it was closed; 0 while open
        Party client;
        int nAuthor = 0;
        int nHandler = 0;
        int nOdmenaDruh = 0; // 0 none, 1 hourly, 2 lump sum, 3 share
        double dOdmenaZmluvna = 0;
        double dRezia = 0;
        std::vector<std::pair<long long, std::string>> documents; // ID, name
        std::vector<Act> acts;                                    // billable diary items
        std::vector<Expense> expenses;                            // billable expenses
    };

    // DemoClients.cpp
    void CodeLists();
    void Users();
    void Clients();
    void Citizens();
    void Phones(long long owner, int subjekt, int count, bool mobileFirst);
    void Emails(long long owner, int subjekt, const std::string& local, const std::string& domain);
    long long Contact(long long partner, bool privateClient, Party* asParty);

    // DemoCases.cpp
    void Cases();
    void CaseParties(CaseFile& c);
    void CaseDetail(const CaseFile& c);
    void Acts(CaseFile& c);
    void PlannedItems();
    void Documents(CaseFile& c);
    void Communication(CaseFile& c);
    void Expenses(CaseFile& c);
    void Invoices(CaseFile& c);
    void InvoiceNumbers();
    void ReceiptNumbers();
    void RelatedCases();
    void ExchangeRates();
    void Counters();
    void TemplateFiles();

    // Helpers.
    // Runs one INSERT (prepared once per text) and counts its row.
    template <typename... Args> long long Add(const char* table, const char* sql, const Args&... args)
    {
        Count(table);
        return Stmt(sql).Run(args...);
    }
    // A code-list row named `name` (?1 of the INSERT `sql`): the office's own
    // row of that name when it has one, else a new row.
    template <typename... Args>
    long long CodeRow(const char* table, const char* sql, const std::string& name, const Args&... args)
    {
        const long long own = NamedRow(table, name);
        return own != 0 ? own : Add(table, sql, name, args...);
    }
    // The ID of the first row of `table` named `name`; 0 when there is none.
    long long NamedRow(const char* table, const std::string& name);
    CDemoStatement& Stmt(const char* sql);
    double Day(int offsetDays, int minutes = 0) const; // OLE day number around today
    // The last day anything is done on a case: the day it was closed, or
    // `whileOpen` for an open one.
    static double LastDay(const CaseFile& c, double whileOpen);
    // The rate of `mena` on the office's sheet of the day `oleDate` and its
    // units, as the invoice and expense dialogs look it up.
    double SheetRate(double oleDate, int mena, int* units);
    std::string PersonSurname(bool female);
    std::string FirstName(bool female);
    std::string Ico();
    std::string Dic();
    std::string Phone(bool mobile);
    static std::string Ascii(const std::string& text); // for e-mail addresses
    static int YearOf(double oleDate);
    int RandomUser();
    int RandomLawyer();
    void Count(const char* table, long long n = 1);

    CSession& m_session;
    sqlite3* m_db;
    DemoOptions m_options;
    CDemoRandom m_rand;
    double m_dToday = 0;
    int m_nYear = 0;

    std::map<std::string, std::unique_ptr<CDemoStatement>> m_statements;
    std::map<std::string, long long> m_counts;

    // IDs of the code lists and people made so far.
    std::vector<long long> m_forms; // Forma, in DemoWords::LegalForms order
    std::vector<long long> m_titles, m_salutations, m_functions;
    std::vector<long long> m_focus, m_relation, m_clientTrait, m_contactKind, m_speciality, m_personTrait;
    std::vector<long long> m_banks, m_categories, m_expenseKinds, m_distinctions, m_deliveries;
    std::vector<long long> m_paymentForms, m_constSymbols, m_binders, m_editors, m_templates;
    std::vector<int> m_binderNext; // next number per binder (parallel to m_binders)
    long long m_kindSent = 0, m_kindReceived = 0, m_kindMailIn = 0, m_kindMailOut = 0, m_kindCall = 0;
    int m_nextLetterNumber = 1; // series of the kind m_kindSent; 0 when not numbered
    std::string m_strLetterPrefix, m_strLetterPostfix;
    std::vector<int> m_users;             // the office's users (1 is the administrator)
    std::vector<std::string> m_userNames; // "Priezvisko Meno", parallel to m_users
    std::vector<Party> m_partners;        // clients that are firms or other subjects
    std::vector<Party> m_citizens;        // private clients (contacts without employer)
    std::vector<CaseFile> m_cases;
    long long m_profile = 0;                                  // the office's billing profile
    std::map<int, int> m_caseNumbers;                         // last common case number per year
    std::map<std::pair<int, int>, int> m_agendaNumbers;       // last number per (agenda, year)
    std::map<int, int> m_invoiceNumbers;                      // last invoice number per year
    std::map<int, int> m_advanceNumbers;                      // last advance-invoice number per year
    std::vector<std::pair<double, long long>> m_cashPayments; // date and ID of each payment in cash
    std::map<int, int> m_receiptNumbers;                      // last cash-receipt number per year
};
