#pragma once
#include "core/DbTable.h"
#include "platform/db/AccessorRecord.h"

// One contact person's row as the contact dialog loads and saves it: every
// column of Kontakt but Autor, by position (accessor 0 every column, accessor
// 1 all but the ID). A new row is inserted through CKontaktAccessor.
class CKontaktTableRecord : public CAccessorRecord
{
public:
    long m_ID = 0;
    long m_ID_Partner = 0;
    QString m_Priezvisko;
    QString m_Meno;
    long m_ID_Titul = 0;
    long m_ID_Oslovenie = 0;
    double m_Datum = 0;
    long m_ID_Autor = 0;
    QString m_Ulica;
    QString m_Mesto;
    QString m_PSC;
    QString m_Okres;
    QString m_Stat;
    long m_ID_Funkcia = 0;
    QString m_Oddelenie;
    QString m_Popis;
    QString m_www;
    QString m_Ine;

protected:
    void DescribeColumns(CColumnMap& map) override;
};

class CKontaktTable : public CDbTable<CKontaktTableRecord>
{
public:
    CKontaktTable();
    // Opens the row of `id`; 0 or the failure code (OpenError() describes it).
    long OpenRow(CSession& session, const CDbPropSet* props, long id);
    // Turns the NULL columns of the row read into 0 and empty texts.
    void ClearNulls();
};
