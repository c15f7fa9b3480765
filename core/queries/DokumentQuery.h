#pragma once
#include "core/DbQuery.h"
#include "platform/db/AccessorRecord.h"

// A row of Dokument: the key set (accessor 0, the ID) and the data set
// (accessor 1, the other 17 columns), every column with a status word.
class CDokumentAccessor : public CAccessorRecord
{
public:
    long m_ID = 0;
    long m_FID = 0;
    QString m_Cislo;
    long m_ID_Partner = 0;
    long m_ID_Kontakt = 0;
    long m_ID_Projekt = 0;
    long m_ID_Autor = 0;
    QString m_Nazov;
    long m_ID_Sanon = 0;
    long m_ID_Vzor = 0;
    long m_ID_Editor = 0;
    QString m_Poznamka;
    double m_Datum = 0;
    unsigned char m_Druh = 0;
    short m_Dolezity = 0;
    short m_Tajny = 0;
    short m_JeSubor = 0;
    QString m_Ext;

    enum Col
    {
        colID,
        colFID,
        colCislo,
        colID_Partner,
        colID_Kontakt,
        colID_Projekt,
        colID_Autor,
        colNazov,
        colID_Sanon,
        colID_Vzor,
        colID_Editor,
        colPoznamka,
        colDatum,
        colDruh,
        colDolezity,
        colTajny,
        colJeSubor,
        colExt
    };

protected:
    void DescribeColumns(CColumnMap& map) override;
};

class CDokumentQuery : public CDbQuery<CDokumentAccessor>
{
public:
    CDokumentQuery();
};
