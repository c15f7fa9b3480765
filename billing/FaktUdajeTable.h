/*
 * Describes a row of Fakturacne_udaje once, as a constexpr column list, and builds the record and
 * table classes on it. The enum, m_Texts and the column list share one order, shifted by one
 * because the ID comes first: text n is column n + 1. A new text has to enter the enum, kTexts and
 * the column list at the same place, or values land in the wrong columns.
 */
#pragma once
#include "core/DbTable.h"
#include "platform/db/TableDef.h"

struct CFaktUdajeRow
{
    static constexpr int kTexts = 11;
    // The texts in column order.
    enum Text
    {
        Banka,
        DIC,
        ICO,
        Mesto,
        Nazov,
        Profil,
        Pobocka,
        PSC,
        Ucet,
        ICDPH,
        Ulica
    };

    long m_ID = 0;
    QString m_Texts[kTexts];
};

// The bytes are one more than the longest text: Banka has 51, so Limit(0) reads entry 1 and gives
// 50.
inline constexpr CColumnDef<CFaktUdajeRow> kFaktUdajeColumns[] = {
    {.name = "ID", .type = DbType::I4, .member = &CFaktUdajeRow::m_ID},
    {.name = "Banka", .type = DbType::Text, .bytes = 51, .member = kElement<&CFaktUdajeRow::m_Texts, 0>},
    {.name = "DIC", .type = DbType::Text, .bytes = 21, .member = kElement<&CFaktUdajeRow::m_Texts, 1>},
    {.name = "ICO", .type = DbType::Text, .bytes = 21, .member = kElement<&CFaktUdajeRow::m_Texts, 2>},
    {.name = "Mesto", .type = DbType::Text, .bytes = 51, .member = kElement<&CFaktUdajeRow::m_Texts, 3>},
    {.name = "Nazov", .type = DbType::Text, .bytes = 251, .member = kElement<&CFaktUdajeRow::m_Texts, 4>},
    {.name = "Profil", .type = DbType::Text, .bytes = 51, .member = kElement<&CFaktUdajeRow::m_Texts, 5>},
    {.name = "Pobocka", .type = DbType::Text, .bytes = 51, .member = kElement<&CFaktUdajeRow::m_Texts, 6>},
    {.name = "PSC", .type = DbType::Text, .bytes = 11, .member = kElement<&CFaktUdajeRow::m_Texts, 7>},
    {.name = "Ucet", .type = DbType::Text, .bytes = 51, .member = kElement<&CFaktUdajeRow::m_Texts, 8>},
    {.name = "ICDPH", .type = DbType::Text, .bytes = 21, .member = kElement<&CFaktUdajeRow::m_Texts, 9>},
    {.name = "Ulica", .type = DbType::Text, .bytes = 51, .member = kElement<&CFaktUdajeRow::m_Texts, 10>},
};
inline constexpr CTableDef<CFaktUdajeRow> kFaktUdajeTable{.name = "Fakturacne_udaje", .columns = kFaktUdajeColumns};

// A billing profile (Fakturacne_udaje): accessor 0 the ID, accessor 1 the
// eleven texts in column order, NULL when empty.
class CFaktUdajeRecord : public CTableAccessor<CFaktUdajeRow, kFaktUdajeTable, kEveryColumnB>
{
public:
    // The longest value of text `n`.
    static constexpr int Limit(int n) { return kFaktUdajeColumns[n + 1].bytes - 1; }

    // The text of column `n`, empty when NULL.
    QString Text(int n) const;
    // Stores `text`, NULL when empty.
    void SetText(int n, const QString& text);
};

class CFaktUdajeTable : public CDbTable<CFaktUdajeRecord>
{
public:
    // Starts every column as NULL, so a text never set goes into a new row as NULL.
    CFaktUdajeTable();
};
