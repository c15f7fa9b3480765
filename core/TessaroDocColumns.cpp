// The captions and defaults of the document's column layouts and filter bars.
#include "core/TessaroDoc.h"

#include <initializer_list>
#include <vector>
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
void NoDateBounds(std::vector<int>& values, std::initializer_list<int> starts)
{
    for (int s : starts)
        values[static_cast<size_t>(s)] = 2;
}

} // namespace

ListLayoutState& CTessaroDoc::Layout(int group)
{
    return m_layouts.at(static_cast<size_t>(group));
}

const ListLayoutState& CTessaroDoc::Layout(int group) const
{
    return m_layouts.at(static_cast<size_t>(group));
}

ListFilterState& CTessaroDoc::ListFilter(int viewKind)
{
    const int kind = ListKind(viewKind).stateKind;
    return m_filters[static_cast<size_t>(kind < 0 ? ViewKind::StartPage : kind)];
}

const ListFilterState& CTessaroDoc::ListFilter(int viewKind) const
{
    const int kind = ListKind(viewKind).stateKind;
    return m_filters[static_cast<size_t>(kind < 0 ? ViewKind::StartPage : kind)];
}

void CTessaroDoc::LoadColumnCaptions()
{
    // Each record sized by its row of the list-kind table.
    for (int g = 0; g < ListGroup::Count; ++g) {
        m_layouts[static_cast<size_t>(g)].columns.assign(static_cast<size_t>(ListGroupOf(g)->columnCount), {});
        m_layouts[static_cast<size_t>(g)].exportColumns.assign(static_cast<size_t>(ListGroupOf(g)->exportCount),
                                                               {});
    }
    for (int k = 0; k < ViewKind::Count; ++k)
        if (ListKind(k).stateKind == k)
            m_filters[static_cast<size_t>(k)].barValues.assign(static_cast<size_t>(ListKind(k).barValueCount), 0);

    ListLayoutState& partner = Layout(ListGroup::Partner);
    ListLayoutState& kontakt = Layout(ListGroup::Kontakt);
    ListLayoutState& spisy = Layout(ListGroup::Spisy);
    ListLayoutState& dokument = Layout(ListGroup::Dokument);
    ListLayoutState& diar = Layout(ListGroup::Diar);
    ListLayoutState& posta = Layout(ListGroup::Posta);
    ListLayoutState& vydavky = Layout(ListGroup::Vydavky);
    ListLayoutState& faktury = Layout(ListGroup::Faktury);
    FillList(partner.columns,
             {"Názov", "Interné číslo", "Názov 1", "IČO", "DIČ", "Autor", "Ulica", "PSC", "Mesto",
              "Kontakty/Klienti občania", "Telefón", "Mobil", "Fax", "Ústredňa", "Mail"},
             {{1, 1, true}, {7, 3, false}, {9, 2, false}});
    FillExport(partner.exportColumns,
               {"Názov", "Interné číslo", "Názov 1", "IČO", "DIČ", "Autor", "Ulica", "PSC", "Mesto",
                "Kontakty/Klienti občania", "Telefón", "Mobil", "Fax", "Ústredňa", "Mail", "www", "Banka",
                "Bankový účet", "Zameranie", "Vztah", "Zvláštnosť", "Iné"});
    FillList(kontakt.columns,
             {"Priezvisko", "Meno", "Titul", "Autor", "Oslovenie", "Ulica", "Mesto", "PSC", "Telefón práca",
              "Klienti/Subjekty", "Ulica (partner)", "Mesto (partner)", "PSC (partner)",
              "Klienti/Subjekty telefón", "Klienti/Subjekty mobil", "Mobil práca", "Klienti/Subjekty fax",
              "Fax práca", "Klienti/Subjekty ústredňa", "Ústredňa práca", "Mail"},
             {{1, 1, true}, {2, 2, false}, {6, 3, false}, {7, 4, false}});
    FillExport(kontakt.exportColumns,
               {"Priezvisko", "Meno", "Titul", "Autor", "Oslovenie", "Ulica", "Mesto", "PSC", "Telefón práca",
                "Klienti/Subjekty", "Ulica (partner)", "Mesto (partner)", "PSC (partner)",
                "Klienti/Subjekty telefón", "Mail", "Funkcia", "Oddelenie", "WWW", "Styky", "Odbornosť",
                "Zvláštnosť", "Klienti/Subjekty mobil", "Mobil práca", "Klienti/Subjekty fax", "Fax práca",
                "Klienti/Subjekty ústredňa", "Ústredňa práca", "Iné"});
    FillList(spisy.columns,
             {"Číslo", "Druh agendy", "Prevzaté", "Ukončené", "Vec", "Značka", "Protistrana/ďaľší účastník",
              "Klient"},
             {{1, 1, true}, {2, 2, false}, {3, 3, false}, {4, 4, false}, {5, 5, false}, {6, 6, false},
              {7, 7, false}, {8, 8, false}});
    FillExport(spisy.exportColumns,
               {"Číslo spisu", "Druh agendy", "Prevzaté", "Ukončené", "Vec", "Značka", "Protistrana", "Klient"});
    FillList(dokument.columns,
             {"Číslo", "Názov", "Šanón", "Autor", "Dátum", "Druh", "Súbor", "Klienti/Subjekty",
              "Kontakty/Klienti občania", "Spis"},
             {{1, 1, true}, {2, 2, false}, {5, 3, false}, {6, 4, false}, {7, 5, false}});
    FillExport(dokument.exportColumns,
               {"Číslo", "Názov", "Šanón", "Autor", "Dátum", "Druh", "Súbor", "Klienti/Subjekty",
                "Kontakty/Klienti občania", "Spis", "Dôležitý", "Tajný", "Poznámka"});
    FillList(diar.columns,
             {"Typ", "Kategória", "Začiatok", "Koniec", "Vybavené", "Upozorniť", "Vybavuje", "Autor", "Názov",
              "Klienti/Subjekty", "Kontakty/Klienti občania", "Spis", "Hodiny", "Miesto"},
             {{2, 3, false}, {3, 1, true}, {4, 4, false}, {5, 5, false}, {9, 2, false}});
    FillExport(diar.exportColumns,
               {"Typ", "Kategória", "Začiatok", "Koniec", "Vybavené", "Upozorniť", "Vybavuje", "Autor", "Názov",
                "Miesto", "Popis", "Klienti/Subjekty", "Kontakty/Klienti občania", "Hodiny", "Spis"});
    FillList(posta.columns,
             {"Číslo pošty", "Popis", "Dátum", "Druh pošty", "Zapísal", "Spôsob doručenia", "Doručené",
              "Poštovné", "Klienti/Subjekty", "Kontakty/Klienti občania", "Spis"},
             {{1, 1, true}, {2, 2, false}, {3, 3, false}, {5, 4, false}});
    FillExportFrom(posta.exportColumns, posta.columns);
    FillList(vydavky.columns,
             {"Dátum zapísania", "Za obdobie", "Popis výdavku", "Výška bez DPH", "DPH", "Kurz", "Výška s DPH",
              "Výška v Sk", "Mena", "Druh výdavku", "Poznámka", "Klienti/Subjekty", "Kontakty/Klienti občania",
              "Spis", "Zapísal"},
             {{1, 1, true}, {2, 2, false}, {4, 3, false}, {5, 4, false}, {6, 5, false}, {7, 6, false},
              {8, 7, false}, {9, 8, false}, {15, 9, false}});
    FillExportFrom(vydavky.exportColumns, vydavky.columns);
    FillList(faktury.columns,
             {"Číslo faktúry", "Obdobie", "K úhrade[Sk]", "Dátum vystavenia", "Dátum splatnosti", "Druh faktúry",
              "Číslo spisu", "Uhradené[Sk]"},
             {{1, 1, true}, {2, 2, false}, {3, 4, false}, {4, 3, false}, {5, 5, false}, {6, 6, false},
              {7, 7, false}, {8, 8, false}});
    FillExportFrom(faktury.exportColumns, faktury.columns);

    // Filter bars: no date bound, every other value 0.
    for (int k : {ViewKind::Spisy, ViewKind::Trestne, ViewKind::Sporove, ViewKind::NesporObch,
                  ViewKind::NesporObcan, ViewKind::Dokument, ViewKind::DiarTree, ViewKind::Posta})
        NoDateBounds(ListFilter(k).barValues, {0, 4});
    ListFilter(ViewKind::Dokument).barValues[10] = 2;
    ListFilter(ViewKind::Dokument).barValues[11] = 2;
    for (int k : {ViewKind::Vydavky, ViewKind::Fakturacia, ViewKind::Faktury, ViewKind::Zalohove, ViewKind::Trovy})
        NoDateBounds(ListFilter(k).barValues, {0, 4, 8, 12});
}
