#pragma once
#include "core/DbQuery.h"
#include "platform/db/AccessorRecord.h"

#include <array>

// The client columns the word-processor fill gives its bookmarks: the ID,
// then twelve texts (Nazov, Nazov1, Interne_cislo, the legal form, ICO, DIC,
// Ulica, Mesto, PSC, Okres, ICDPH, Stat).
class CWordPartnerRecord : public CAccessorRecord
{
public:
    long m_ID = 0;
    std::array<QString, 12> m_texts;

    // Column `n` of the select (1 to 12) as text; empty for the ID or NULL.
    QString Text(int n) const { return n >= 1 && n <= 12 ? m_texts[static_cast<size_t>(n - 1)] : QString(); }

protected:
    void DescribeColumns(CColumnMap& map) override;
};

class CWordPartnerQuery : public CDbQuery<CWordPartnerRecord>
{
public:
    CWordPartnerQuery();
};
