#pragma once
#include "core/DbTable.h"
#include "platform/db/AccessorRecord.h"

// A billing profile (Fakturacne_udaje): accessor 0 the ID, accessor 1 the
// eleven texts in column order, NULL when empty.
class CFaktUdajeRecord : public CAccessorRecord
{
public:
    static constexpr int kTexts = 11;
    static QString GetDefaultCommand();

    // The texts in column order with their longest value.
    struct Column
    {
        const char* name;
        int limit;
    };
    static const Column kColumns[kTexts];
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

    // The text of column `n`, empty when NULL.
    QString Text(int n) const;
    // Stores `text`, NULL when empty.
    void SetText(int n, const QString& text);

protected:
    void DescribeColumns(CColumnMap& map) override;
};

class CFaktUdajeTable : public CDbTable<CFaktUdajeRecord>
{
public:
    CFaktUdajeTable();
};
