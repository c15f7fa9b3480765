#pragma once
#include "core/DbTable.h"
#include "platform/db/AccessorRecord.h"

// The client record of the client dialog: the 18 columns of Partner it
// edits, by position. Accessor 0 holds the ID, accessor 1 every other column
// (inserts and updates), each with its status word (an empty VAT number is
// written as NULL).
class CPartnerRecord : public CAccessorRecord
{
public:
    static QString GetDefaultCommand();

    // Status words by column.
    enum : int
    {
        StID = 0,
        StDatum = 7,
        StICDPH = 16,
    };

    long m_ID = 0;
    QString m_Nazov;
    long m_ID_Forma = 0;
    QString m_Nazov1;
    QString m_Interne_cislo;
    QString m_ICO;
    QString m_DIC;
    double m_Datum = 0;
    long m_ID_Autor = 0;
    short m_Privat = 0;
    QString m_Ulica;
    QString m_Mesto;
    QString m_PSC;
    QString m_Okres;
    QString m_Stat;
    QString m_www;
    QString m_ICDPH;
    QString m_Ine;

protected:
    void DescribeColumns(CColumnMap& map) override;
};

// One client row, opened by its ID ("ID = ?"), or the empty rowset an insert uses.
class CPartnerTable : public CDbTable<CPartnerRecord>
{
public:
    // 0 or the failure code of the open (OpenError() describes it).
    long OpenRow(CSession& session, const CDbPropSet* props, long id);
};
