/*
 * Holds the fixed Slovak word lists that demo rows draw their names, addresses, subjects and
 * code-list entries from, and hands them out as read-only spans. The arrays are private constants;
 * the DemoWords functions wrap them through Span, so no text is copied and a returned span stays
 * valid as long as the program runs. Most functions map to one array, while ExpenseKinds builds
 * records that point into further arrays and CaseSubjects chooses between four. There is no
 * changing state and no call order, but length and position matter: CDemoRandom::Pick derives its
 * index from the list size, so adding, removing or reordering entries changes what a seed
 * produces.
 */
#include "tools/demodata/DemoWords.h"

namespace {

// The literals are UTF-8, so the compiler must read the source as such, and a letter with a
// diacritic takes two bytes: Ján is 4 bytes long. Code that cuts or measures these texts by bytes
// can split a letter.
const char* const kMaleFirst[] = {
    "Peter",  "Ján",    "Jozef",     "Martin",   "Michal",    "Tomáš",    "Milan",   "Marek",
    "Juraj",  "Lukáš",  "Štefan",    "Ladislav", "Miroslav",  "Vladimír", "Ľubomír", "Dušan",
    "Ivan",   "Pavol",  "Roman",     "Igor",     "Radoslav",  "Matúš",    "Ondrej",  "Jakub",
    "Andrej", "Róbert", "Branislav", "Richard",  "Stanislav", "Viliam",   "Dominik", "Filip",
    "Samuel", "Adam",   "Rastislav", "Ľudovít",  "Vojtech",   "Karol",    "Imrich",  "Čestmír",
};

// Kept apart from the male names because the gender also decides the form of the surname. With 59
// surnames, the 40 male names give 2360 full names and these 38 give 2242, so a large run has to
// repeat some.
const char* const kFemaleFirst[] = {
    "Mária",   "Anna",    "Zuzana",   "Katarína", "Eva",      "Jana",     "Lucia",    "Martina",
    "Ivana",   "Monika",  "Helena",   "Alžbeta",  "Veronika", "Simona",   "Ľubica",   "Dana",
    "Andrea",  "Marta",   "Božena",   "Soňa",     "Renáta",   "Barbora",  "Natália",  "Kristína",
    "Terézia", "Daniela", "Gabriela", "Jarmila",  "Oľga",     "Žofia",    "Dominika", "Miroslava",
    "Silvia",  "Petra",   "Klára",    "Ema",      "Viera",    "Štefánia",
};

// The female form is not the same suffix for every entry. In Slovak Horváth becomes Horváthová,
// Kučera drops its a for Kučerová, and the adjectival Šťastný and Dobrovodský become Šťastná and
// Dobrovodská, while Nagy, with a plain y, is Nagyová. Check a new surname against the code that
// derives the form.
const char* const kSurnames[] = {
    "Horváth",  "Kováč",    "Varga",    "Tóth",        "Nagy",    "Baláž",     "Szabó",   "Molnár",  "Novák",
    "Lukáč",    "Kollár",   "Mészáros", "Polák",       "Kováčik", "Oravec",    "Šimko",   "Kráľ",    "Hudák",
    "Fekete",   "Marko",    "Bartoš",   "Černák",      "Kučera",  "Gajdoš",    "Blaho",   "Slovák",  "Ševčík",
    "Urban",    "Pavlík",   "Zeman",    "Kmeť",        "Jurčo",   "Mihálik",   "Rusnák",  "Švec",    "Čech",
    "Ďurica",   "Žilinec",  "Chalupka", "Chovanec",    "Hrivnák", "Vlček",     "Šťastný", "Mikuš",   "Kuruc",
    "Ondrejka", "Bielik",   "Klimo",    "Dobrovodský", "Halás",   "Krajčovič", "Ťapák",   "Richter", "Sokol",
    "Vavro",    "Čaplovič", "Beňo",     "Hanák",       "Šulc",
};

// Street names only, without house numbers and without a link to a town, so any street can be
// paired with any entry of kTowns.
const char* const kStreets[] = {
    "Hlavná",       "Štúrova",     "Hviezdoslavova", "Kollárova",    "Nám. SNP",    "Námestie slobody",
    "Mierová",      "Lipová",      "Záhradná",       "Krátka",       "Dlhá",        "Jesenského",
    "Kuzmányho",    "Palárikova",  "Bernolákova",    "Šafárikova",   "Komenského",  "Dobšinského",
    "Hurbanova",    "Jánošíkova",  "Partizánska",    "Sládkovičova", "Čsl. armády", "Vajanského",
    "Kukučínova",   "Nová",        "Poľná",          "Jarná",        "Hollého",     "Rázusova",
    "Žilinská",     "Trenčianska", "Košická",        "Bratislavská", "Družstevná",  "Priemyselná",
    "Cintorínska",  "Ružová",      "Slnečná",        "Horná",        "Dolná",       "Mlynská",
    "Kpt. Nálepku", "Ľ. Štúra",    "Tajovského",
};

// A row is a town with one of its postal codes and the matching district, and the three must be
// taken together to stay consistent. Bratislava has five rows and Košice two out of 46, so an even
// pick lands in Bratislava in about 11 % of cases. The postal code is text because a number would
// lose the leading zero of 040 01. The district is stored separately because it can differ from
// the town: Dubnica nad Váhom lies in Ilava, Štúrovo in Nové Zámky.
const DemoTown kTowns[] = {
    {"Bratislava", "811 01", "Bratislava I"},
    {"Bratislava", "821 08", "Bratislava II"},
    {"Bratislava", "831 04", "Bratislava III"},
    {"Bratislava", "841 01", "Bratislava IV"},
    {"Bratislava", "851 01", "Bratislava V"},
    {"Košice", "040 01", "Košice I"},
    {"Košice", "040 11", "Košice IV"},
    {"Prešov", "080 01", "Prešov"},
    {"Žilina", "010 01", "Žilina"},
    {"Banská Bystrica", "974 01", "Banská Bystrica"},
    {"Nitra", "949 01", "Nitra"},
    {"Trnava", "917 01", "Trnava"},
    {"Trenčín", "911 01", "Trenčín"},
    {"Martin", "036 01", "Martin"},
    {"Poprad", "058 01", "Poprad"},
    {"Prievidza", "971 01", "Prievidza"},
    {"Zvolen", "960 01", "Zvolen"},
    {"Považská Bystrica", "017 01", "Považská Bystrica"},
    {"Nové Zámky", "940 01", "Nové Zámky"},
    {"Michalovce", "071 01", "Michalovce"},
    {"Spišská Nová Ves", "052 01", "Spišská Nová Ves"},
    {"Komárno", "945 01", "Komárno"},
    {"Levice", "934 01", "Levice"},
    {"Humenné", "066 01", "Humenné"},
    {"Bardejov", "085 01", "Bardejov"},
    {"Liptovský Mikuláš", "031 01", "Liptovský Mikuláš"},
    {"Lučenec", "984 01", "Lučenec"},
    {"Piešťany", "921 01", "Piešťany"},
    {"Ružomberok", "034 01", "Ružomberok"},
    {"Topoľčany", "955 01", "Topoľčany"},
    {"Čadca", "022 01", "Čadca"},
    {"Dubnica nad Váhom", "018 41", "Ilava"},
    {"Rimavská Sobota", "979 01", "Rimavská Sobota"},
    {"Partizánske", "958 01", "Partizánske"},
    {"Šaľa", "927 01", "Šaľa"},
    {"Senica", "905 01", "Senica"},
    {"Dunajská Streda", "929 01", "Dunajská Streda"},
    {"Pezinok", "902 01", "Pezinok"},
    {"Skalica", "909 01", "Skalica"},
    {"Brezno", "977 01", "Brezno"},
    {"Hlohovec", "920 01", "Hlohovec"},
    {"Senec", "903 01", "Senec"},
    {"Malacky", "901 01", "Malacky"},
    {"Kežmarok", "060 01", "Kežmarok"},
    {"Dolný Kubín", "026 01", "Dolný Kubín"},
    {"Štúrovo", "943 01", "Nové Zámky"},
};

// The flag and not the text tells a firm: n.o. counts as one here, o.z. and nadácia do not. Seven
// of the ten rows have it set, so an even pick gives a firm in 70 % of cases.
const DemoLegalForm kLegalForms[] = {
    {"s.r.o.", true}, {"a.s.", true}, {"k.s.", true},  {"v.o.s.", true}, {"družstvo", true},
    {"š.p.", true},   {"n.o.", true}, {"o.z.", false}, {"SZČO", false},  {"nadácia", false},
};

// Stems are capitalised and the endings below are lower case, so the two can be joined without a
// space: Agro and trade give Agrotrade. 35 stems and 21 endings make at most 735 names, so a run
// with more firms than that cannot get unique names from these two lists alone.
const char* const kFirmStems[] = {
    "Agro",  "Stav",   "Tatra", "Dunaj", "Inter",  "Trans", "Eko",    "Tech",    "Mont",
    "Slovo", "Hron",   "Váh",   "Fatra", "Poľana", "Orava", "Liptov", "Spiš",    "Zemplín",
    "Nitra", "Morava", "Kras",  "Javor", "Dub",    "Lipa",  "Sokol",  "Orol",    "Ruža",
    "Brána", "Most",   "Mlyn",  "Kameň", "Jas",    "Zora",  "Úsvit",  "Žriedlo",
};

const char* const kFirmEndings[] = {
    "stav",    "trade",     "servis", "mont",    "plast",   "les",     "tex",
    "chem",    "pharm",     "net",    "soft",    "log",     "drev",    "kov",
    "elektro", "potraviny", "invest", "reality", "projekt", "doprava", "consulting",
};

// An entry may hold several titles in one text, such as doc. Ing., so one entry is the complete
// title of a person.
const char* const kTitles[] = {"Ing.",  "Mgr.",  "JUDr.",     "MUDr.",       "Bc.",
                               "PhDr.", "RNDr.", "doc. Ing.", "prof. JUDr.", "Ing. arch."};

// The entries carry no gender mark: indexes 0 and 2 address a man, 1, 3 and 4 a woman. Code that
// has to match the gender of a person can go only by position or text, so keep the order in mind
// when editing.
const char* const kSalutations[] = {"Pán", "Pani", "Vážený pán", "Vážená pani", "Slečna"};

const char* const kFunctions[] = {
    "konateľ",
    "riaditeľ",
    "prokurista",
    "predseda predstavenstva",
    "člen predstavenstva",
    "ekonóm",
    "hlavný účtovník",
    "vedúci oddelenia",
    "právnik",
    "obchodný zástupca",
    "asistentka",
    "technik",
};

const char* const kDepartments[] = {
    "obchodné oddelenie",
    "ekonomické oddelenie",
    "právne oddelenie",
    "personálne oddelenie",
    "výroba",
    "sekretariát",
    "nákup",
    "logistika",
    "vedenie spoločnosti",
};

const char* const kFocuses[] = {"stavebníctvo",  "poľnohospodárstvo", "obchod", "doprava",    "IT služby",
                                "zdravotníctvo", "reality",           "výroba", "energetika", "gastronómia"};
const char* const kRelations[] = {"stály klient",     "nový klient", "odporca",
                                  "obchodný partner", "dodávateľ",   "bývalý klient"};
const char* const kClientTraits[] = {"platí načas", "omeškané platby", "vyžaduje osobné stretnutia",
                                     "komunikuje e-mailom", "VIP"};
const char* const kContacts[] = {"osobné stretnutie", "telefonicky", "e-mailom", "listom", "cez sekretariát"};
const char* const kSpecialities[] = {"obchodné právo", "pracovné právo",   "daňové poradenstvo",
                                     "účtovníctvo",    "stavebné konanie", "trestné právo"};
const char* const kPersonTraits[] = {"hovorí po nemecky", "hovorí po anglicky", "preferuje ráno", "nefajčiar",
                                     "dôležitý kontakt"};
// Like the other code lists, these names are what an office's existing rows are matched by. A
// changed spelling therefore no longer meets the row an office already has.
const char* const kCategories[] = {"Súd", "Klient", "Interné", "Termín", "Lehota", "Stretnutie"};
const char* const kDiaryNames[] = {
    "Porada s klientom",
    "Štúdium spisu",
    "Príprava žaloby",
    "Pojednávanie",
    "Telefonát s klientom",
    "Nahliadnutie do spisu",
    "Vypracovanie zmluvy",
    "Rokovanie s protistranou",
    "Odvolanie",
    "Podanie na súd",
};
const char* const kDistinctions[] = {"Bežná", "Dôležitá", "Súdna", "Doporučená"};
const char* const kDeliveries[] = {"Pošta", "Kuriér", "Osobne", "E-mail", "Fax"};
const char* const kBinders[] = {"Zmluvy", "Podania na súd", "Korešpondencia", "Plnomocenstvá", "Interné"};

// Levels are not grouped: regional courts stand at indexes 4 to 6, the supreme court at 7, and
// district courts both before and after them. A caller that needs one level must look at the text,
// not at an index range.
const char* const kCourts[] = {
    "Okresný súd Bratislava I", "Okresný súd Košice I",        "Okresný súd Žilina",   "Okresný súd Nitra",
    "Krajský súd v Bratislave", "Krajský súd v Košiciach",     "Krajský súd v Trnave", "Najvyšší súd SR",
    "Okresný súd Prešov",       "Okresný súd Banská Bystrica", "Okresný súd Trenčín",
};
const char* const kProsecutors[] = {"Okresná prokuratúra Bratislava I", "Okresná prokuratúra Žilina",
                                    "Krajská prokuratúra v Košiciach", "Okresná prokuratúra Nitra"};
const char* const kPoliceUnits[] = {"OR PZ Bratislava I", "OR PZ Žilina", "OR PZ Košice", "OR PZ Nitra",
                                    "KR PZ Trnava"};

// Not every subject is a defence: Zastupovanie poškodeného represents the injured party, so the
// client's role cannot be assumed from the criminal agenda alone.
const char* const kSubjectsCriminal[] = {
    "Obhajoba - krádež",        "Obhajoba - podvod",          "Obhajoba - ublíženie na zdraví",
    "Zastupovanie poškodeného", "Obhajoba - dopravná nehoda", "Obhajoba - skrátenie dane",
    "Obhajoba - sprenevera",
};
const char* const kSubjectsCivil[] = {
    "Vymáhanie pohľadávky", "Náhrada škody",     "Vydanie bezdôvodného obohatenia", "Určenie vlastníctva",
    "Neplatnosť výpovede",  "Rozvod manželstva", "Zaplatenie kúpnej ceny",          "Nájom bytu",
};
const char* const kSubjectsCommercial[] = {
    "Založenie s.r.o.",          "Zmena zápisu v obchodnom registri", "Likvidácia spoločnosti",
    "Prevod obchodného podielu", "Zvýšenie základného imania",        "Zlúčenie spoločností",
};
const char* const kSubjectsCitizens[] = {
    "Dedičské konanie", "Kúpna zmluva - byt", "Darovacia zmluva",
    "Vecné bremeno",    "Opatrovníctvo",      "Zámena nehnuteľností",
};

// Five titles, among them Porada s klientom and Štúdium spisu, also stand in kDiaryNames. They are
// separate texts, so a rewording meant for both has to be made twice.
const char* const kActTitles[] = {
    "Prevzatie a príprava zastúpenia",
    "Porada s klientom",
    "Písomné podanie na súd",
    "Účasť na pojednávaní",
    "Štúdium spisu",
    "Vypracovanie odvolania",
    "Rokovanie s protistranou",
    "Nahliadnutie do spisu",
    "Vypracovanie zmluvy",
    "Účasť pri výsluchu",
    "Návrh na vykonanie dôkazu",
};
const char* const kDocumentTitles[] = {
    "Plnomocenstvo",
    "Žaloba",
    "Vyjadrenie k žalobe",
    "Odvolanie",
    "Zmluva o poskytovaní právnych služieb",
    "Návrh na zápis do obchodného registra",
    "Kúpna zmluva",
    "Výzva na zaplatenie",
    "Dohoda o urovnaní",
    "Zápisnica z porady",
    "Sťažnosť",
    "Návrh na vydanie platobného rozkazu",
};
// Nothing marks the direction of a letter: Rozsudok is a judgment that comes from a court, Odpoveď
// na výzvu is a reply to a request. An even pick takes no account of who sends it.
const char* const kLetterSubjects[] = {
    "Predvolanie na pojednávanie",
    "Výzva na doplnenie podania",
    "Rozsudok",
    "Uznesenie",
    "Žiadosť o informáciu",
    "Odpoveď na výzvu",
    "Zaslanie dokladov",
    "Oznámenie o termíne",
    "Upomienka",
    "Potvrdenie prijatia",
};
// Texts for the expense kinds assembled in ExpenseKinds. A list with a single entry is enough,
// since Pick then asks for Range(0, 0) and gets index 0, but an empty one would leave Pick nothing
// to return.
const char* const kCourtFees[] = {"Súdny poplatok za návrh", "Súdny poplatok za odvolanie"};
const char* const kTravel[] = {"Cestovné na pojednávanie", "Parkovné"};
const char* const kPostage[] = {"Poštovné - doporučene"};
const char* const kStamps[] = {"Kolok na podanie"};
const char* const kExperts[] = {"Znalecký posudok"};
const char* const kTranslations[] = {"Preklad listín"};
const char* const kCopies[] = {"Kopírovanie spisu"};
const char* const kAdministrativeFees[] = {"Správny poplatok za výpis z listu vlastníctva"};

// Takes the array by reference so that N is deduced and the length follows the initialiser without
// a count kept by hand. A plain pointer does not compile here. The span only refers to the array,
// so pass arrays of static lifetime.
template <typename T, size_t N> std::span<const T> Span(const T (&a)[N])
{
    return std::span<const T>(a, N);
}

} // namespace

namespace DemoWords {
std::span<const char* const> MaleFirstNames()
{
    return Span(kMaleFirst);
}
std::span<const char* const> FemaleFirstNames()
{
    return Span(kFemaleFirst);
}
std::span<const char* const> Surnames()
{
    return Span(kSurnames);
}
std::span<const char* const> Streets()
{
    return Span(kStreets);
}
std::span<const DemoTown> Towns()
{
    return Span(kTowns);
}
std::span<const DemoLegalForm> LegalForms()
{
    return Span(kLegalForms);
}
std::span<const char* const> FirmStems()
{
    return Span(kFirmStems);
}
std::span<const char* const> FirmEndings()
{
    return Span(kFirmEndings);
}
std::span<const char* const> Titles()
{
    return Span(kTitles);
}
std::span<const char* const> Salutations()
{
    return Span(kSalutations);
}
std::span<const char* const> Functions()
{
    return Span(kFunctions);
}
std::span<const char* const> Departments()
{
    return Span(kDepartments);
}
std::span<const char* const> Focuses()
{
    return Span(kFocuses);
}
std::span<const char* const> Relations()
{
    return Span(kRelations);
}
std::span<const char* const> ClientTraits()
{
    return Span(kClientTraits);
}
std::span<const char* const> Contacts()
{
    return Span(kContacts);
}
std::span<const char* const> Specialities()
{
    return Span(kSpecialities);
}
std::span<const char* const> PersonTraits()
{
    return Span(kPersonTraits);
}
std::span<const char* const> Categories()
{
    return Span(kCategories);
}
std::span<const char* const> DiaryNames()
{
    return Span(kDiaryNames);
}
std::span<const DemoExpenseKind> ExpenseKinds()
{
    // Must stay static: the returned span points into this array, which would otherwise be gone on
    // return. It is filled once, at the latest on the first call. The inner spans refer to the
    // constant arrays above, so a record can be copied freely without its texts. The flag is set
    // for the court fee, the stamp and the administrative fee; the other five kinds bear VAT.
    static const DemoExpenseKind kinds[] = {
        {"Súdny poplatok", true, Span(kCourtFees)},   {"Cestovné", false, Span(kTravel)},
        {"Poštovné", false, Span(kPostage)},          {"Kolok", true, Span(kStamps)},
        {"Znalecký posudok", false, Span(kExperts)},  {"Preklad", false, Span(kTranslations)},
        {"Kopírovanie", false, Span(kCopies)},        {"Správny poplatok", true, Span(kAdministrativeFees)},
    };
    return Span(kinds);
}
std::span<const char* const> Distinctions()
{
    return Span(kDistinctions);
}
std::span<const char* const> Deliveries()
{
    return Span(kDeliveries);
}
std::span<const char* const> Binders()
{
    return Span(kBinders);
}
std::span<const char* const> Courts()
{
    return Span(kCourts);
}
std::span<const char* const> Prosecutors()
{
    return Span(kProsecutors);
}
std::span<const char* const> PoliceUnits()
{
    return Span(kPoliceUnits);
}

std::span<const char* const> CaseSubjects(int agendaIndex)
{
    // The index is the agenda number less one: agenda 2 gives index 1 and the civil subjects.
    // Passing the number itself is not caught; agenda 1 would silently get the civil list instead
    // of the criminal one. The lists differ in length (7, 8, 6 and 6), so a position chosen in one
    // may not exist in another.
    switch (agendaIndex) {
    case 0:
        return Span(kSubjectsCriminal);
    case 1:
        return Span(kSubjectsCivil);
    case 2:
        return Span(kSubjectsCommercial);
    // Serves index 3, the fourth agenda, and also any value out of range, negative ones included,
    // so the caller gets a filled list in every case and no error.
    default:
        return Span(kSubjectsCitizens);
    }
}

std::span<const char* const> ActTitles()
{
    return Span(kActTitles);
}
std::span<const char* const> DocumentTitles()
{
    return Span(kDocumentTitles);
}
std::span<const char* const> LetterSubjects()
{
    return Span(kLetterSubjects);
}
} // namespace DemoWords
