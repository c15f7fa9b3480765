// The captions and defaults of the document's column layouts and filter bars.
#include "core/TessaroDoc.h"

#include <initializer_list>
#include <span>

namespace {

struct Default
{
    int entry; // from 1
    int order;
    bool sorted;
};

void FillList(std::span<ColumnEntry> table, std::initializer_list<const char*> captions,
              std::initializer_list<Default> defaults)
{
    int i = 0;
    for (const char* c : captions) {
        if (i >= static_cast<int>(table.size()))
            break;
        // Width 0: none stored, the list sizes the column to its heading.
        table[i++] = ColumnEntry{QString::fromUtf8(c), 0, 0, 0};
    }
    for (const Default& d : defaults) {
        table[d.entry - 1].order = d.order;
        if (d.sorted)
            table[d.entry - 1].flag = 1;
    }
}

void FillExport(std::span<ColumnEntry> table, std::initializer_list<const char*> captions)
{
    int i = 0;
    for (const char* c : captions) {
        if (i >= static_cast<int>(table.size()))
            break;
        table[i++] = ColumnEntry{QString::fromUtf8(c), 0, 0, 0};
    }
}

void FillExportFrom(std::span<ColumnEntry> table, std::span<const ColumnEntry> list)
{
    for (size_t i = 0; i < table.size() && i < list.size(); ++i)
        table[i] = ColumnEntry{list[i].caption, 0, 0, 0};
}

// Every date bound {null flag, d, m, y} starting at these 0-based indexes gets null flag 2.
template <size_t N> void NoDateBounds(std::array<int, N>& values, std::initializer_list<int> starts)
{
    values.fill(0);
    for (int s : starts)
        values[s] = 2;
}

} // namespace

void CTessaroDoc::LoadColumnCaptions()
{
    FillList(m_PartnerColumns,
             {"Názov", "Interné číslo", "Názov 1", "IČO", "DIČ", "Autor", "Ulica", "PSC", "Mesto",
              "Kontakty/Klienti občania", "Telefón", "Mobil", "Fax", "Ústredňa", "Mail"},
             {{1, 1, true}, {7, 3, false}, {9, 2, false}});
    FillExport(m_PartnerExport,
               {"Názov", "Interné číslo", "Názov 1", "IČO", "DIČ", "Autor", "Ulica", "PSC", "Mesto",
                "Kontakty/Klienti občania", "Telefón", "Mobil", "Fax", "Ústredňa", "Mail", "www", "Banka",
                "Bankový účet", "Zameranie", "Vztah", "Zvláštnosť", "Iné"});
    FillList(m_KontaktColumns,
             {"Priezvisko", "Meno", "Titul", "Autor", "Oslovenie", "Ulica", "Mesto", "PSC", "Telefón práca",
              "Klienti/Subjekty", "Ulica (partner)", "Mesto (partner)", "PSC (partner)",
              "Klienti/Subjekty telefón", "Klienti/Subjekty mobil", "Mobil práca", "Klienti/Subjekty fax",
              "Fax práca", "Klienti/Subjekty ústredňa", "Ústredňa práca", "Mail"},
             {{1, 1, true}, {2, 2, false}, {6, 3, false}, {7, 4, false}});
    FillExport(m_KontaktExport,
               {"Priezvisko", "Meno", "Titul", "Autor", "Oslovenie", "Ulica", "Mesto", "PSC", "Telefón práca",
                "Klienti/Subjekty", "Ulica (partner)", "Mesto (partner)", "PSC (partner)",
                "Klienti/Subjekty telefón", "Mail", "Funkcia", "Oddelenie", "WWW", "Styky", "Odbornosť",
                "Zvláštnosť", "Klienti/Subjekty mobil", "Mobil práca", "Klienti/Subjekty fax", "Fax práca",
                "Klienti/Subjekty ústredňa", "Ústredňa práca", "Iné"});
    FillList(m_ProjektColumns,
             {"Číslo", "Druh agendy", "Prevzaté", "Ukončené", "Vec", "Značka", "Protistrana/ďaľší účastník",
              "Klient"},
             {{1, 1, true}, {2, 2, false}, {3, 3, false}, {4, 4, false}, {5, 5, false}, {6, 6, false},
              {7, 7, false}, {8, 8, false}});
    FillExport(m_ProjektExport,
               {"Číslo spisu", "Druh agendy", "Prevzaté", "Ukončené", "Vec", "Značka", "Protistrana", "Klient"});
    FillList(m_DokumentColumns,
             {"Číslo", "Názov", "Šanón", "Autor", "Dátum", "Druh", "Súbor", "Klienti/Subjekty",
              "Kontakty/Klienti občania", "Spis"},
             {{1, 1, true}, {2, 2, false}, {5, 3, false}, {6, 4, false}, {7, 5, false}});
    FillExport(m_DokumentExport,
               {"Číslo", "Názov", "Šanón", "Autor", "Dátum", "Druh", "Súbor", "Klienti/Subjekty",
                "Kontakty/Klienti občania", "Spis", "Dôležitý", "Tajný", "Poznámka"});
    FillList(m_DiarColumns,
             {"Typ", "Kategória", "Začiatok", "Koniec", "Vybavené", "Upozorniť", "Vybavuje", "Autor", "Názov",
              "Klienti/Subjekty", "Kontakty/Klienti občania", "Spis", "Hodiny", "Miesto"},
             {{2, 3, false}, {3, 1, true}, {4, 4, false}, {5, 5, false}, {9, 2, false}});
    FillExport(m_DiarExport,
               {"Typ", "Kategória", "Začiatok", "Koniec", "Vybavené", "Upozorniť", "Vybavuje", "Autor", "Názov",
                "Miesto", "Popis", "Klienti/Subjekty", "Kontakty/Klienti občania", "Hodiny", "Spis"});
    FillList(m_PostaColumns,
             {"Číslo pošty", "Popis", "Dátum", "Druh pošty", "Zapísal", "Spôsob doručenia", "Doručené",
              "Poštovné", "Klienti/Subjekty", "Kontakty/Klienti občania", "Spis"},
             {{1, 1, true}, {2, 2, false}, {3, 3, false}, {5, 4, false}});
    FillExportFrom(m_PostaExport, m_PostaColumns);
    FillList(m_VydavkyColumns,
             {"Dátum zapísania", "Za obdobie", "Popis výdavku", "Výška bez DPH", "DPH", "Kurz", "Výška s DPH",
              "Výška v Sk", "Mena", "Druh výdavku", "Poznámka", "Klienti/Subjekty", "Kontakty/Klienti občania",
              "Spis", "Zapísal"},
             {{1, 1, true}, {2, 2, false}, {4, 3, false}, {5, 4, false}, {6, 5, false}, {7, 6, false},
              {8, 7, false}, {9, 8, false}, {15, 9, false}});
    FillExportFrom(m_VydavkyExport, m_VydavkyColumns);
    FillList(m_FakturyColumns,
             {"Číslo faktúry", "Obdobie", "K úhrade[Sk]", "Dátum vystavenia", "Dátum splatnosti", "Druh faktúry",
              "Číslo spisu", "Uhradené[Sk]"},
             {{1, 1, true}, {2, 2, false}, {3, 4, false}, {4, 3, false}, {5, 5, false}, {6, 6, false},
              {7, 7, false}, {8, 8, false}});
    FillExportFrom(m_FakturyExport, m_FakturyColumns);

    // Filter bars: no date bound, every other value 0.
    m_PartnerBarValues.fill(0);
    m_KontaktBarValues.fill(0);
    for (auto* v : {&m_ProjektBarValues, &m_TrestnaBarValues, &m_SporovaBarValues, &m_NesporObchodBarValues,
                    &m_NesporObcanBarValues})
        NoDateBounds(*v, {0, 4});
    NoDateBounds(m_DokumentBarValues, {0, 4});
    m_DokumentBarValues[10] = 2;
    m_DokumentBarValues[11] = 2;
    NoDateBounds(m_DiarBarValues, {0, 4});
    NoDateBounds(m_PostaBarValues, {0, 4});
    NoDateBounds(m_VydavkyBarValues, {0, 4, 8, 12});
    for (auto* v : {&m_FakturaciaBarValues, &m_FakturyBarValues, &m_ZalohoveBarValues, &m_TrovyBarValues})
        NoDateBounds(*v, {0, 4, 8, 12});
}
