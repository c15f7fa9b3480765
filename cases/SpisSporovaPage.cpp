/*
 * Puts up to five courts on a page and moves their values between the fields and a Spisy_sporova
 * row. The table kCourts drives it all: the constructor builds one row of controls from each
 * entry, and LoadRow, WriteRow and Row walk it by the same index. Text travels through the member
 * strings, while dates have no member and go straight to and from the pickers found by number.
 * Index i therefore has to mean the same court in kCourts, in m_strSud and in the numbered
 * columns.
 */
#include "cases/SpisSporovaPage.h"

#include "cases/SpisySporovaTable.h"

#include <QGridLayout>

namespace {

using A = CSpisySporovaAccessor;

// Per court: the pickers of the decision, final and enforceable dates.
struct Court
{
    // Control numbers, not values; sud and ck belong to the two text fields of the court.
    int sud, ck, rozhod, pravoplat, vykon;
};
// The position gives the column suffix: entry 0 serves Sud1 and Rozhod1, entry 4 Sud5 and Rozhod5.
// The numbers follow no regular step, so they are listed and not computed.
const Court kCourts[] = {
    {1055, 1064, 1090, 1091, 1093}, {1058, 1077, 1095, 1097, 1100}, {1061, 1079, 1101, 1103, 1105},
    {1067, 1081, 1107, 1108, 1109}, {1071, 1113, 1110, 1111, 1112},
};

} // namespace

CSpisSporovaPage::CSpisSporovaPage(QWidget* parent) : CSpisDetailPage(parent)
{
    auto* grid = new QGridLayout(this);
    std::vector<CourtRow> rows;
    for (size_t i = 0; i < 5; ++i) {
        const Court& c = kCourts[i];
        // m_strCK has four elements, so the fifth court keeps its file mark in m_strE; the test i
        // < 4 also keeps the index in range.
        rows.push_back(
            {c.sud, c.ck, c.rozhod, c.pravoplat, c.vykon, &m_strSud[i], i < 4 ? &m_strCK[i] : &m_strE});
    }
    AddCourtRows(grid, 0, rows);
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(3, 2);
    grid->setRowStretch(6, 1);
}

void CSpisSporovaPage::LoadRow(const CSpisySporovaTable& row)
{
    // The status index is counted on from the first column: i = 2 gives colCK1 + 2, which is CK3.
    // This holds while CK1 to CK4 stand next to each other in the table definition.
    for (size_t i = 0; i < 4; ++i)
        LoadText(m_strCK[i], row, A::colCK1 + static_cast<int>(i), row.m_CK[i]);
    LoadText(m_strE, row, A::colE, row.m_E);
    for (size_t i = 0; i < 5; ++i) {
        const int n = static_cast<int>(i);
        LoadText(m_strSud[i], row, A::colSud1 + n, row.m_Sud[i]);
        LoadDate(Date(kCourts[i].rozhod), row, A::colRozhod1 + n, row.m_Rozhod[i]);
        LoadDate(Date(kCourts[i].pravoplat), row, A::colPravoplat1 + n, row.m_Pravoplat[i]);
        LoadDate(Date(kCourts[i].vykon), row, A::colVykon1 + n, row.m_Vykon[i]);
    }
}

// Names the columns that LoadRow and WriteRow reach by index, 25 in all: E, four CK and four for
// each of the five courts. ID and ID_Spis are left out. The name arrays must keep the order of
// kCourts, as i = 1 pairs Rozhod2 with picker 1095.
RecordRow CSpisSporovaPage::Row()
{
    using FieldStore::EmptyAsNull;
    static const char* const kCK[] = {"CK1", "CK2", "CK3", "CK4"};
    static const char* const kSud[] = {"Sud1", "Sud2", "Sud3", "Sud4", "Sud5"};
    static const char* const kRozhod[] = {"Rozhod1", "Rozhod2", "Rozhod3", "Rozhod4", "Rozhod5"};
    static const char* const kPravoplat[] = {"Pravoplat1", "Pravoplat2", "Pravoplat3", "Pravoplat4",
                                             "Pravoplat5"};
    static const char* const kVykon[] = {"Vykon1", "Vykon2", "Vykon3", "Vykon4", "Vykon5"};
    RecordRow row{QStringLiteral("Spisy_sporova"), {{.column = "E", .member = m_strE, .store = EmptyAsNull}}};
    for (size_t i = 0; i < m_strCK.size(); ++i)
        row.fields.push_back({.column = kCK[i], .member = m_strCK[i], .store = EmptyAsNull});
    for (size_t i = 0; i < m_strSud.size(); ++i) {
        row.fields.push_back({.column = kSud[i], .member = m_strSud[i], .store = EmptyAsNull});
        row.fields.push_back({.column = kRozhod[i], .member = DateRef(Date(kCourts[i].rozhod))});
        row.fields.push_back({.column = kPravoplat[i], .member = DateRef(Date(kCourts[i].pravoplat))});
        row.fields.push_back({.column = kVykon[i], .member = DateRef(Date(kCourts[i].vykon))});
    }
    return row;
}

// Mirrors LoadRow column by column, so a column added to one belongs in the other. ID and ID_Spis
// are not touched; they are the caller's to set.
void CSpisSporovaPage::WriteRow(CSpisySporovaTable& row) const
{
    for (size_t i = 0; i < 4; ++i)
        SaveText(m_strCK[i], row, A::colCK1 + static_cast<int>(i), row.m_CK[i]);
    SaveText(m_strE, row, A::colE, row.m_E);
    for (size_t i = 0; i < 5; ++i) {
        const int n = static_cast<int>(i);
        SaveText(m_strSud[i], row, A::colSud1 + n, row.m_Sud[i]);
        SaveDate(Date(kCourts[i].rozhod), row, A::colRozhod1 + n, row.m_Rozhod[i]);
        SaveDate(Date(kCourts[i].pravoplat), row, A::colPravoplat1 + n, row.m_Pravoplat[i]);
        SaveDate(Date(kCourts[i].vykon), row, A::colVykon1 + n, row.m_Vykon[i]);
    }
}
