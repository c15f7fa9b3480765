#pragma once
#include "core/DbQuery.h"
#include "platform/db/AccessorRecord.h"

// The columns of one Email row: accessor 0 the ID (read at every move),
// accessor 1 ID_Subjekt, Subjekt and the address, each with its status word
// (read on request, inserted and written back).
class CEmailRecord : public CAccessorRecord
{
public:
    enum Status : int
    {
        StatusID = 0,
        StatusIDSubjekt,
        StatusSubjekt,
        StatusEmail
    };

    long m_ID = 0;
    long m_ID_Subjekt = 0;
    unsigned char m_Subjekt = 0;
    QString m_email; // at most 50 characters

    bool HasEmail() const { return GetStatus(StatusEmail) == DBSTATUS_S_OK; }

protected:
    void DescribeColumns(CColumnMap& map) override;
};

// The e-mail addresses of clients and contact persons. The caller sets the
// WHERE part (the filter) and its parameters, then opens it.
class CEmailTable : public CDbQuery<CEmailRecord>
{
public:
    CEmailTable();
};
