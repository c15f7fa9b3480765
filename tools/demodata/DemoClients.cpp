// The first half of the demo data: code lists, users, clients and contact
// persons with their phones, e-mail addresses, bank accounts and attributes.

#include "tools/demodata/DemoBuilder.h"
#include "tools/demodata/DemoWords.h"

#include <algorithm>
#include <cstdlib>

namespace {

// E-mail and web addresses of the demo end in the reserved top-level domain
// ".example", so nothing sent from a demo office reaches a real mailbox.
const std::string kDomain = ".example";

// The first letter of a UTF-8 text, whole ("Ľ" is two bytes).
std::string FirstLetter(const std::string& text)
{
    // An empty text keeps end at 0 and gives an empty result. Otherwise the first byte is taken
    // and the loop adds its continuation bytes, those of the form 10xxxxxx, so a cut never falls
    // inside a letter.
    size_t end = text.empty() ? 0 : 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        ++end;
    return text.substr(0, end);
}

// Gives "JK" for Ján Kováč. An empty name adds nothing, so the result may be one letter or none.
std::string Initials(const std::string& first, const std::string& last)
{
    return FirstLetter(first) + FirstLetter(last);
}

// Letters in a UTF-8 text: what a field's length counts.
size_t Letters(const std::string& text)
{
    // Each letter has exactly one byte that is not a continuation byte, so counting those counts
    // letters: "č." is three bytes but two letters.
    return static_cast<size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// A firm's entry in the commercial register, in the register's own words
// when they fit the field, else in the abbreviations offices write.
std::string RegisterEntry(const char* okres, const char* section, int insert, char letter)
{
    constexpr size_t kField = 50; // Partner.Nazov1
    const std::string tail = std::to_string(insert) + "/" + letter;
    std::string text = std::string("OR OS ") + okres + ", oddiel " + section + ", vložka č. " + tail;
    // With section Sro and a five-digit insert the long text takes 37 letters plus the district
    // name, the short one 32 plus the name. A district of up to 13 letters therefore keeps the
    // long wording, and one of up to 18 fits the field when abbreviated.
    if (Letters(text) > kField)
        text = std::string("OR OS ") + okres + ", odd. " + section + ", vl. č. " + tail;
    return text;
}

} // namespace

// Fills the code lists and keeps the row IDs in members for the later steps. Those steps pick rows
// by position as well as at random, so each ID vector must keep the order of its word list. It has
// to run before Clients(), which indexes m_forms, m_banks and the trait lists.
void CDemoBuilder::CodeLists()
{
    // The office keeps the rows it has: the demo adds the names it lacks and
    // takes the office's row of a name it has.
    auto fill = [this](const char* table, const char* sql, std::span<const char* const> names,
                       std::vector<long long>& ids) {
        // One ID is appended per name, whether the row is new or the office's own, so ids[i]
        // belongs to names[i] when the vector starts out empty.
        for (const char* name : names)
            ids.push_back(CodeRow(table, sql, name));
    };
    // Clients() uses a single index for both LegalForms() and m_forms, so the two must stay
    // parallel.
    for (const DemoLegalForm& form : DemoWords::LegalForms())
        m_forms.push_back(CodeRow("Forma", "INSERT INTO Forma (Nazov) VALUES (?1)", form.pszName));
    // Contact() draws one index and uses it for the ID in m_titles and for the wording in
    // DemoWords::Titles(); a title skipped here would pair the wrong ones.
    fill("Titul", "INSERT INTO Titul (Nazov) VALUES (?1)", DemoWords::Titles(), m_titles);
    // Contact() addresses the first four entries by position: men get 0 (70 %) or 2, women 1 (70
    // %) or 3. Reordering the words would give people the wrong salutation.
    fill("Oslovenie", "INSERT INTO Oslovenie (Nazov) VALUES (?1)", DemoWords::Salutations(), m_salutations);
    fill("Funkcia", "INSERT INTO Funkcia (Nazov) VALUES (?1)", DemoWords::Functions(), m_functions);

    // Works like fill, but binds a second parameter, a note made from the name, for the tables
    // that have an Anotacia column.
    auto annotated = [this](const char* table, const char* sql, std::span<const char* const> names,
                            std::vector<long long>& ids) {
        for (const char* name : names)
            ids.push_back(CodeRow(table, sql, name, std::string("Poznámka k položke: ") + name));
    };
    annotated("Zameranie_ciselnik", "INSERT INTO Zameranie_ciselnik (Nazov, Anotacia) VALUES (?1, ?2)",
              DemoWords::Focuses(), m_focus);
    annotated("Vztah_ciselnik", "INSERT INTO Vztah_ciselnik (Nazov, Anotacia) VALUES (?1, ?2)",
              DemoWords::Relations(), m_relation);
    annotated("Zvlastnosti_partnera_ciselnik",
              "INSERT INTO Zvlastnosti_partnera_ciselnik (Nazov, Anotacia) VALUES (?1, ?2)",
              DemoWords::ClientTraits(), m_clientTrait);
    annotated("Styky_ciselnik", "INSERT INTO Styky_ciselnik (Nazov, Anotacia) VALUES (?1, ?2)",
              DemoWords::Contacts(), m_contactKind);
    annotated("Odbornost_ciselnik", "INSERT INTO Odbornost_ciselnik (Nazov, Anotacia) VALUES (?1, ?2)",
              DemoWords::Specialities(), m_speciality);
    annotated("Zvlastnosti_kontaktu_ciselnik",
              "INSERT INTO Zvlastnosti_kontaktu_ciselnik (Nazov, Anotacia) VALUES (?1, ?2)",
              DemoWords::PersonTraits(), m_personTrait);

    const char* const banks[][2] = {{"Banka Javor", "8110"},
                                    {"Banka Kriváň", "8120"},
                                    {"Banka Váh", "8130"},
                                    {"Banka Poľana", "8140"},
                                    {"Banka Orava", "8150"}};
    for (const auto& bank : banks)
        m_banks.push_back(
            CodeRow("Banka", "INSERT INTO Banka (Nazov, Kod) VALUES (?1, ?2)", bank[0], bank[1]));

    fill("Kategoria", "INSERT INTO Kategoria (Nazov) VALUES (?1)", DemoWords::Categories(), m_categories);
    // fill needs somewhere to put the IDs. The diary names and the case subjects further down
    // share this vector, whose contents are not read here.
    std::vector<long long> ignored;
    fill("Diar_nazov", "INSERT INTO Diar_nazov (Nazov) VALUES (?1)", DemoWords::DiaryNames(), ignored);
    // These kinds get a NULL Platnost_do, so they have no end date. The stamp kind added after the
    // loop ended 400 days before the demo's today, and its ID stays out of m_expenseKinds so that
    // no later step can draw it from there.
    for (const DemoExpenseKind& kind : DemoWords::ExpenseKinds())
        m_expenseKinds.push_back(CodeRow("Vydavky_druh",
                                         "INSERT INTO Vydavky_druh (Nazov, Platnost_do) VALUES (?1, ?2)",
                                         std::string(kind.pszName), DemoNull()));
    // One kind no longer offered.
    CodeRow("Vydavky_druh", "INSERT INTO Vydavky_druh (Nazov, Platnost_do) VALUES (?1, ?2)", "Kolková známka",
            Day(-400));
    fill("Posta_rozl", "INSERT INTO Posta_rozl (Nazov) VALUES (?1)", DemoWords::Distinctions(),
         m_distinctions);
    fill("Posta_doruc", "INSERT INTO Posta_doruc (Nazov) VALUES (?1)", DemoWords::Deliveries(), m_deliveries);

    // In the rows below Typ is 0 for what is sent and 1 for what is received. Akcia is 0 for
    // letters, 1 for e-mails and 2 for calls, and Cislovana uses -1 for yes.
    const char* kindSql = "INSERT INTO Posta_druh (Nazov, Typ, Akcia, Cislovana, Prefix, Cislo, Postfix) "
                          "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)";
    m_kindSent = CodeRow("Posta_druh", kindSql, "List odoslaný", 0, 0, -1, "O-", 1, "");
    m_kindReceived = CodeRow("Posta_druh", kindSql, "List prijatý", 1, 0, 0, "", 1, "");
    m_kindMailOut = CodeRow("Posta_druh", kindSql, "E-mail odoslaný", 0, 1, 0, "", 1, "");
    m_kindMailIn = CodeRow("Posta_druh", kindSql, "E-mail prijatý", 1, 1, 0, "", 1, "");
    m_kindCall = CodeRow("Posta_druh", kindSql, "Telefonát prijatý", 1, 2, 0, "", 1, "");
    // Sent letters are numbered as their kind says (NULL: numbered); an
    // office's own kind may number them otherwise or not at all.
    const std::vector<std::string> sent =
        Stmt("SELECT ifnull(Cislovana, -1), Prefix, Postfix, ifnull(Cislo, 1) FROM Posta_druh WHERE ID = ?1")
            .Row(m_kindSent);
    // A nonzero Cislovana, -1 included, means numbered, and numbering then starts at the stored
    // Cislo but never below 1. A 0 in m_nextLetterNumber marks sent letters as unnumbered. sent[0]
    // is read without a check, so m_kindSent must be the ID of an existing row.
    m_nextLetterNumber = std::atoi(sent[0].c_str()) != 0 ? std::max(1, std::atoi(sent[3].c_str())) : 0;
    m_strLetterPrefix = sent[1];
    m_strLetterPostfix = sent[2];

    const char* dphSql = "INSERT INTO DPH (Nazov, Sadzba) VALUES (?1, ?2)";
    CodeRow("DPH", dphSql, "Základná sadzba", 20.0);
    CodeRow("DPH", dphSql, "Znížená sadzba", 10.0);
    CodeRow("DPH", dphSql, "Bez DPH", 0.0);
    for (const char* name : {"Bankovým prevodom", "V hotovosti", "Dobierkou"})
        m_paymentForms.push_back(
            CodeRow("Forma_uhrady", "INSERT INTO Forma_uhrady (Nazov) VALUES (?1)", name));
    // The symbols are passed as text because their leading zeros belong to them: 0308 is not the
    // number 308.
    for (const char* name : {"0308", "0008", "1148"})
        m_constSymbols.push_back(
            CodeRow("Konstantny_symbol", "INSERT INTO Konstantny_symbol (Nazov) VALUES (?1)", name));

    // Binders, editors and templates are the demo's own: its documents are
    // numbered and its files written after the settings given here.
    int binderIndex = 0;
    for (const char* name : DemoWords::Binders()) {
        // Only the first three binders are numbered; the index counts up after the comparison, so
        // 0, 1 and 2 pass.
        const bool numbered = binderIndex++ < 3;
        // substr counts bytes, so the first three binder names must begin with three one-byte
        // letters or the prefix would end inside a letter. In 2024 a numbered binder called Zmluvy
        // would get the prefix "Zml-" and the postfix "/2024".
        const std::string prefix = numbered ? std::string(name).substr(0, 3) + "-" : std::string();
        m_binders.push_back(Add("Sanon",
                                "INSERT INTO Sanon (Nazov, Cislovat, Prefix, Cislo, Postfix) "
                                "VALUES (?1, ?2, ?3, ?4, ?5)",
                                name, numbered ? -1 : 0, prefix, 1,
                                numbered ? "/" + std::to_string(m_nYear) : ""));
        // Runs parallel to m_binders: the next document number of the binder at the same position,
        // or 0 for a binder that does not number.
        m_binderNext.push_back(numbered ? 1 : 0);
    }
    const char* editorSql = "INSERT INTO Editor (Nazov, Path, Ext) VALUES (?1, ?2, ?3)";
    m_editors.push_back(Add("Editor", editorSql, "Textový dokument", "", "txt"));
    m_editors.push_back(Add("Editor", editorSql, "Webová stránka", "", "html"));
    const char* vzorSql = "INSERT INTO Vzor (Nazov, ID_Sanon, ID_Editor) VALUES (?1, ?2, ?3)";
    // Each binder gets one template at the same position, named after it. The editors alternate
    // through the remainder: with two editors, binders 0, 2, 4 take the text editor and 1, 3, 5
    // the web page.
    for (size_t i = 0; i < m_binders.size(); ++i)
        m_templates.push_back(Add("Vzor", vzorSql, std::string("Vzor - ") + DemoWords::Binders()[i],
                                  m_binders[i], m_editors[i % m_editors.size()]));

    // The agenda number 0 to 3 selects the table, its INSERT and the words from CaseSubjects()
    // together, so the two arrays here must keep the same order as that function's argument.
    const char* subjectTables[] = {"Spisy_trestne_vec", "Spisy_sporova_vec", "Spisy_nespor_obch_vec",
                                   "Spisy_nespor_obcan_vec"};
    const char* subjectSql[] = {"INSERT INTO Spisy_trestne_vec (Nazov) VALUES (?1)",
                                "INSERT INTO Spisy_sporova_vec (Nazov) VALUES (?1)",
                                "INSERT INTO Spisy_nespor_obch_vec (Nazov) VALUES (?1)",
                                "INSERT INTO Spisy_nespor_obcan_vec (Nazov) VALUES (?1)"};
    for (int agenda = 0; agenda < 4; ++agenda)
        fill(subjectTables[agenda], subjectSql[agenda], DemoWords::CaseSubjects(agenda), ignored);

    // The firm's name is a two-line text joined by CRLF, and ICDPH is the DIC with SK in front, as
    // Clients() builds it too. The new row's ID is kept in m_profile.
    m_profile =
        Add("Fakturacne_udaje",
            "INSERT INTO Fakturacne_udaje (Banka, DIC, ICO, Mesto, Nazov, Profil, Pobocka, PSC, Ucet, "
            "ICDPH, Ulica) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)",
            "Banka Javor", "2020123458", "31234567", "Bratislava",
            "Advokátska kancelária\r\nJUDr. Kováč & partneri", "Kancelária", "Bratislava - centrum", "811 01",
            "SK31 8110 0000 0026 1234 5678", "SK2020123458", "Štúrova 12");
}

// Adds two groups and five users, and fills m_users and m_userNames in step, so one index gives a
// user's ID and name. It must run before Clients() and Citizens(), which draw the authors of their
// rows from m_users.
void CDemoBuilder::Users()
{
    // Groups: lawyers may do everything, assistants view and edit.
    const char* groupSql =
        "INSERT INTO Skupiny (Nazov, Partner, PBanka, PZameranie, PVztah, PZvlastnosti, PIne, "
        "Kontakt, KStyky, KOdbornosti, KZvlastnosti, KIne, Projekt, ProjPolozka, ProjIne, "
        "Dokument, Diar, Ciselnik, Vydavky, Faktury, PDokument, PPlanovanie, PVydavky, "
        "KDokumenty, KPlanovanie, KVydavky) VALUES (?1, ?2, ?2, ?2, ?2, ?2, ?3, ?2, ?2, ?2, "
        "?2, ?3, ?2, ?2, ?3, ?2, ?2, ?4, ?2, 1, 1, 1, 1, 1, 1, 1)";
    // The statement reuses its parameters: ?2 fills most rights columns, ?3 the three whose names
    // end in Ine, and ?4 Ciselnik. The last seven columns are 1 for both groups. The value 31 has
    // all the bits 1, 2, 4, 8 and 16; the assistants' 23 lacks 8.
    const long long lawyers = CodeRow("Skupiny", groupSql, "Advokáti", 31, 19, 15);
    const long long assistants = CodeRow("Skupiny", groupSql, "Asistenti", 1 | 2 | 4 | 16, 1 | 2 | 16, 1);

    // User 1 is not inserted here, only entered in the lists, so a user with this ID has to be in
    // the database already. He can be drawn as an author like the others.
    m_users.push_back(1);
    m_userNames.push_back("Správca");
    // Demo users cannot log in: they have no password (Heslo NULL).
    struct
    {
        bool female;
        const char* title;
        long long group;
    } const staff[] = {{false, "JUDr.", lawyers},
                       {true, "JUDr.", lawyers},
                       {false, "Mgr.", lawyers},
                       {true, nullptr, assistants},
                       {true, nullptr, assistants}};
    for (const auto& person : staff) {
        const std::string first = FirstName(person.female);
        const std::string last = PersonSurname(person.female);
        const long long id = Add("Uzivatel",
                                 "INSERT INTO Uzivatel (Priezvisko, Meno, Heslo, Blokuj, ID_Skupina, Kod) "
                                 "VALUES (?1, ?2, NULL, 0, ?3, ?4)",
                                 last, first, person.group, Initials(first, last));
        m_users.push_back(static_cast<int>(id));
        m_userNames.push_back(last + " " + first);
    }
}

// The owner is a Partner ID when subjekt is 1 and a Kontakt ID when it is 2 or 3. Contact() uses 2
// for private clients and for an extra mobile of a firm's contact, and 3 for the contact's number
// at the firm.
void CDemoBuilder::Phones(long long owner, int subjekt, int count, bool mobileFirst)
{
    for (int i = 0; i < count; ++i) {
        // Kinds: 1 telephone, 2 mobile, 3 fax, 4 switchboard.
        int kind = i == 0 ? (mobileFirst ? 2 : 1) : m_rand.Range(1, 4);
        // Only plain telephones can have an extension, in one case out of five. For other kinds &&
        // stops before Chance(), so no random number is used up.
        const std::string extension =
            kind == 1 && m_rand.Chance(20) ? std::to_string(m_rand.Range(10, 99)) : "";
        // Only kind 2 gets a mobile number; faxes and switchboards share the landline pattern.
        Add("Telefon",
            "INSERT INTO Telefon (ID_Typ, ID_Subjekt, Subjekt, Cislo, Klapka) VALUES (?1, ?2, ?3, ?4, ?5)",
            kind, owner, subjekt, Phone(kind == 2), extension);
    }
}

void CDemoBuilder::Emails(long long owner, int subjekt, const std::string& local, const std::string& domain)
{
    Add("Email", "INSERT INTO Email (ID_Subjekt, Subjekt, email) VALUES (?1, ?2, ?3)", owner, subjekt,
        local + "@" + domain + kDomain);
}

// Makes one client per round: first its form, name, address and numbers, then the Partner row,
// then the rows that refer to that row's ID, and last the Party record kept in m_partners for
// later steps. All choices come from m_rand, so adding, removing or moving a draw changes the
// clients after it for the same seed.
void CDemoBuilder::Clients()
{
    const auto forms = DemoWords::LegalForms();
    const auto towns = DemoWords::Towns();
    const char* partnerSql =
        "INSERT INTO Partner (Nazov, ID_Forma, Nazov1, Interne_cislo, ICO, DIC, Datum, ID_Autor, Autor, "
        "Privat, "
        "Ulica, Mesto, PSC, Okres, Stat, www, ICDPH, Ine) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, NULL, 0, ?9, ?10, ?11, ?12, 'Slovensko', ?13, ?14, ?15)";
    for (int n = 0; n < m_options.nClients; ++n) {
        // Legal forms weighted as a law office meets them: mostly limited companies.
        const int roll = m_rand.Range(0, 99);
        // Turns the roll into a position in LegalForms(): the gap between two limits is the weight
        // in percent, so form 0 gets 55 and form 1 gets 10. A roll of 66 fails the first two tests
        // and gives form 2. The list needs at least ten entries, in this order.
        const size_t form = roll < 55   ? 0
                            : roll < 65 ? 1
                            : roll < 70 ? 2
                            : roll < 73 ? 3
                            : roll < 78 ? 4
                            : roll < 80 ? 5
                            : roll < 83 ? 6
                            : roll < 88 ? 7
                            : roll < 97 ? 8
                                        : 9;
        const bool company = forms[form].bCompany;
        // Position 8 is the form whose holder is a person, so the client is named like one. It
        // must move along if LegalForms() is reordered.
        const bool soleTrader = form == 8;
        std::string name;
        if (soleTrader) {
            const bool female = m_rand.Chance(40);
            name = FirstName(female) + " " + PersonSurname(female);
        } else {
            name = std::string(m_rand.Pick(DemoWords::FirmStems())) + m_rand.Pick(DemoWords::FirmEndings());
            // This town is drawn apart from the one in the address, so a firm's name may mention
            // another place than its seat.
            if (m_rand.Chance(30))
                name += std::string(" ") + m_rand.Pick(DemoWords::Towns()).pszName;
        }
        const DemoTown& town = m_rand.Pick(towns);
        const std::string street =
            std::string(m_rand.Pick(DemoWords::Streets())) + " " + std::to_string(m_rand.Range(1, 120));
        // Ascii() drops spaces and punctuation, so Ján Kováč gets the domain jankovac, used for
        // both the web and the e-mail addresses.
        const std::string domain = Ascii(name);
        std::string registerText;
        // Only forms 0 to 3 get a register entry, form 1 in section Sa and the others in Sro.
        // Range(0, 7) reaches each of the eight letters and not the string's closing null.
        if (company && form <= 3) {
            const int insert = m_rand.Range(1000, 99999);
            registerText = RegisterEntry(town.pszOkres, form == 1 ? "Sa" : "Sro", insert,
                                         "BLNPRSTK"[m_rand.Range(0, 7)]);
        }
        char internal[16];
        std::snprintf(internal, sizeof internal, "K%05d", n + 1);
        // ICO and DIC go to companies and sole traders; for the remaining forms both stay empty.
        const std::string ico = company || soleTrader ? Ico() : std::string();
        const std::string dic = company || soleTrader ? Dic() : std::string();
        // The VAT number repeats the DIC drawn above, so the two agree. Only companies can have
        // one, in 60 % of cases.
        const std::string icdph = company && m_rand.Chance(60) ? "SK" + dic : std::string();
        const std::string note = m_rand.Chance(15) ? "Klient odporučený obchodným partnerom." : std::string();
        // Range() includes both ends, hence the size less one. m_users must not be empty: Range(0,
        // -1) returns 0, which would index past the end.
        const int author =
            m_users[static_cast<size_t>(m_rand.Range(0, static_cast<int>(m_users.size()) - 1))];

        Party party;
        party.nTyp = 1;
        // The row has to exist before its phones, accounts and contacts, which store its ID. The
        // date lies 0 to 1825 days before the demo's today.
        party.nID =
            Add("Partner", partnerSql, name, m_forms[form], registerText, std::string(internal), ico, dic,
                Day(-m_rand.Range(0, 5 * 365)), author, street, town.pszName, town.pszPsc, town.pszOkres,
                m_rand.Chance(50) ? "www." + domain + kDomain : std::string(), icdph, note);
        // The table keeps name and legal form apart, in Nazov and ID_Forma; the Party record joins
        // them into one text.
        party.strName = name + " " + forms[form].pszName;
        party.strAddress = street + "\r\n" + town.pszPsc + " " + town.pszName;
        party.strIco = ico;
        party.strDic = dic;
        party.strIcDph = icdph;

        Phones(party.nID, 1, m_rand.Range(1, 3), false);
        if (m_rand.Chance(80))
            Emails(party.nID, 1, "info", domain);
        if (m_rand.Chance(25))
            Emails(party.nID, 1, "obchod", domain);
        if (m_rand.Chance(50)) {
            char account[40];
            // Laid out like a Slovak IBAN, six groups of four, which is 29 characters with the
            // spaces and fits the buffer. The check digits are drawn, not calculated.
            std::snprintf(account, sizeof account, "SK%02d %04d %04d %04d %04d %04d", m_rand.Range(10, 99),
                          m_rand.Range(8110, 8150), m_rand.Range(0, 9999), m_rand.Range(0, 9999),
                          m_rand.Range(0, 9999), m_rand.Range(0, 9999));
            Add("Bank_ucet", "INSERT INTO Bank_ucet (ID_Partner, ID_Banka, Ucet) VALUES (?1, ?2, ?3)",
                party.nID,
                m_banks[static_cast<size_t>(m_rand.Range(0, static_cast<int>(m_banks.size()) - 1))],
                std::string(account));
        }
        // The count is drawn once, when the loop starts, giving 0 to 2 rows. Each pick is
        // independent, so a client may get the same focus twice.
        for (int i = m_rand.Range(0, 2); i > 0; --i)
            Add("Zameranie", "INSERT INTO Zameranie (ID_Partner, ID_ZamCis, Popis) VALUES (?1, ?2, ?3)",
                party.nID, m_rand.Pick(std::span<const long long>(m_focus)), DemoNull());
        if (m_rand.Chance(40))
            Add("Vztah", "INSERT INTO Vztah (ID_Partner, ID_VztahCis, Popis) VALUES (?1, ?2, ?3)", party.nID,
                m_rand.Pick(std::span<const long long>(m_relation)), DemoNull());
        if (m_rand.Chance(15))
            Add("Zvlastnosti_partnera",
                "INSERT INTO Zvlastnosti_partnera (ID_Partner, ID_ZvlParCis, Popis) VALUES (?1, ?2, ?3)",
                party.nID, m_rand.Pick(std::span<const long long>(m_clientTrait)),
                "Overené pri poslednom stretnutí.");

        // Contact persons: a sole trader is his own contact; firms have 0 to 3.
        const int contacts = soleTrader ? 0 : m_rand.Range(0, 3);
        for (int i = 0; i < contacts; ++i) {
            const long long contact = Contact(party.nID, false, nullptr);
            // The first contact becomes the client's main one in the Party record; with no
            // contacts nContactID keeps its initial value.
            if (i == 0)
                party.nContactID = contact;
        }
        m_partners.push_back(std::move(party));
    }
}

void CDemoBuilder::Citizens()
{
    // One private client for every four firms, rounded down but at least one: 10 firms give 2, 3
    // firms still give 1.
    const int count = std::max(1, m_options.nClients / 4);
    for (int i = 0; i < count; ++i) {
        Party party;
        // Partner 0 means the person belongs to no firm. Contact() fills the record through the
        // pointer, so it must be stored only afterwards.
        Contact(0, true, &party);
        m_citizens.push_back(std::move(party));
    }
}

// Adds one person with phones, e-mail and traits and returns the Kontakt ID. For a private client
// it always sets an address and leaves out function and department; for a firm's contact the
// address is optional. When asParty is given, it also receives the person's details as a client.
long long CDemoBuilder::Contact(long long partner, bool privateClient, Party* asParty)
{
    const bool female = m_rand.Chance(50);
    const std::string first = FirstName(female);
    const std::string last = PersonSurname(female);
    // The index is kept beside the ID because the title's wording is needed again for the Party
    // name; -1 means no title, stored as ID 0.
    const int titleIndex = m_rand.Chance(30) ? m_rand.Range(0, static_cast<int>(m_titles.size()) - 1) : -1;
    const long long title = titleIndex >= 0 ? m_titles[static_cast<size_t>(titleIndex)] : 0;
    // Salutations: 1 Pán, 2 Pani, 3 Vážený pán, 4 Vážená pani.
    const long long salutation =
        m_salutations[female ? (m_rand.Chance(70) ? 1 : 3) : (m_rand.Chance(70) ? 0 : 2)];
    // A private client always has an address. The town is drawn in either case, but without an own
    // address its columns are passed as empty texts.
    const bool ownAddress = privateClient || m_rand.Chance(40);
    const DemoTown& town = m_rand.Pick(DemoWords::Towns());
    const std::string street = ownAddress ? std::string(m_rand.Pick(DemoWords::Streets())) + " " +
                                                std::to_string(m_rand.Range(1, 120))
                                          : std::string();
    const long long function = privateClient ? 0 : m_rand.Pick(std::span<const long long>(m_functions));
    const int author = m_users[static_cast<size_t>(m_rand.Range(0, static_cast<int>(m_users.size()) - 1))];
    // The minutes 480 to 1020 place the entry between 8:00 and 17:00 of its day.
    const long long id = Add(
        "Kontakt",
        "INSERT INTO Kontakt (ID_Partner, Priezvisko, Meno, ID_Titul, ID_Oslovenie, Datum, ID_Autor, Autor, "
        "Ulica, Mesto, PSC, Okres, Stat, ID_Funkcia, Oddelenie, Popis, www, Ine) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, NULL, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, NULL, ?16)",
        partner, last, first, title, salutation, Day(-m_rand.Range(0, 5 * 365), m_rand.Range(480, 1020)),
        author, street, ownAddress ? town.pszName : "", ownAddress ? town.pszPsc : "",
        ownAddress ? town.pszOkres : "", ownAddress ? "Slovensko" : "", function,
        privateClient ? std::string() : std::string(m_rand.Pick(DemoWords::Departments())),
        m_rand.Chance(10) ? "Preferuje komunikáciu e-mailom." : std::string(),
        m_rand.Chance(5) ? "Dlhoročný klient kancelárie." : std::string());

    const std::string local = Ascii(first) + "." + Ascii(last);
    if (privateClient) {
        Phones(id, 2, m_rand.Range(1, 2), true);
        if (m_rand.Chance(60))
            Emails(id, 2, local, "posta");
    } else {
        Phones(id, 3, m_rand.Range(1, 2), m_rand.Chance(50));
        // One firm contact in five also has a mobile under subjekt 2, beside the numbers stored
        // under 3.
        if (m_rand.Chance(20))
            Phones(id, 2, 1, true);
        if (m_rand.Chance(70))
            Emails(id, 3, local, "firma");
    }
    for (int i = m_rand.Range(0, 2); i > 0; --i)
        Add("Styky", "INSERT INTO Styky (ID_Kontakt, ID_StykyCis, Popis) VALUES (?1, ?2, ?3)", id,
            m_rand.Pick(std::span<const long long>(m_contactKind)), DemoNull());
    if (m_rand.Chance(20))
        Add("Odbornost", "INSERT INTO Odbornost (ID_Kontakt, ID_OdborCis, Popis) VALUES (?1, ?2, ?3)", id,
            m_rand.Pick(std::span<const long long>(m_speciality)), DemoNull());
    if (m_rand.Chance(10))
        Add("Zvlastnosti_kontaktu",
            "INSERT INTO Zvlastnosti_kontaktu (ID_Kontakt, ID_ZvlKonCis, Popis) VALUES (?1, ?2, ?3)", id,
            m_rand.Pick(std::span<const long long>(m_personTrait)), DemoNull());

    // nTyp 2 says that nID is a Kontakt ID, where Clients() sets 1 for a Partner ID. The address
    // uses the street from above, which is certain to be filled only for a private client.
    if (asParty) {
        asParty->nID = id;
        asParty->nTyp = 2;
        const std::string titled =
            titleIndex >= 0 ? std::string(DemoWords::Titles()[static_cast<size_t>(titleIndex)]) + " "
                            : std::string();
        asParty->strName = titled + first + " " + last;
        asParty->strAddress = street + "\r\n" + town.pszPsc + " " + town.pszName;
    }
    return id;
}
