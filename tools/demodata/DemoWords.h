#pragma once
#include <span>

// Word lists of the demo data (UTF-8). Names of people, firms, banks and
// streets are made up; towns, districts and postal codes are real Slovak
// geography.

struct DemoTown
{
    const char* pszName;
    const char* pszPsc;
    const char* pszOkres;
};

struct DemoLegalForm
{
    const char* pszName;
    bool bCompany; // a firm with IČO/DIČ (not a sole trader or association)
};

// An expense kind (Vydavky_druh) with the texts its expenses carry. What the
// office pays in the client's name (court and administrative fees, stamps)
// it passes on as it paid it, without VAT.
struct DemoExpenseKind
{
    const char* pszName;
    bool bNoVat;
    std::span<const char* const> texts;
};

namespace DemoWords {
std::span<const char* const> MaleFirstNames();
std::span<const char* const> FemaleFirstNames();
// Male surnames; the female form is derived (Novák -> Nováková).
std::span<const char* const> Surnames();
std::span<const char* const> Streets();
std::span<const DemoTown> Towns();
std::span<const DemoLegalForm> LegalForms();
std::span<const char* const> FirmStems();
std::span<const char* const> FirmEndings();
std::span<const char* const> Titles();
std::span<const char* const> Salutations();
std::span<const char* const> Functions();
std::span<const char* const> Departments();

// Names of the attribute code lists and other small code lists.
std::span<const char* const> Focuses();      // Zameranie_ciselnik
std::span<const char* const> Relations();    // Vztah_ciselnik
std::span<const char* const> ClientTraits(); // Zvlastnosti_partnera_ciselnik
std::span<const char* const> Contacts();     // Styky_ciselnik
std::span<const char* const> Specialities(); // Odbornost_ciselnik
std::span<const char* const> PersonTraits(); // Zvlastnosti_kontaktu_ciselnik
std::span<const char* const> Categories();   // Kategoria
std::span<const char* const> DiaryNames();   // Diar_nazov
std::span<const DemoExpenseKind> ExpenseKinds(); // Vydavky_druh
std::span<const char* const> Distinctions(); // Posta_rozl
std::span<const char* const> Deliveries();   // Posta_doruc
std::span<const char* const> Binders();      // Sanon
std::span<const char* const> Courts();
std::span<const char* const> Prosecutors();
std::span<const char* const> PoliceUnits();

// Subjects of case files per agenda 1 to 4 (index 0 to 3).
std::span<const char* const> CaseSubjects(int agendaIndex);
// Titles of acts, documents and letters.
std::span<const char* const> ActTitles();
std::span<const char* const> DocumentTitles();
std::span<const char* const> LetterSubjects();
} // namespace DemoWords
