#pragma once
#include "core/DbQuery.h"
#include "platform/db/AccessorRecord.h"

// An expense, the 18 columns of Vydavky: accessor 0 the ID alone, accessor 1
// the other 17, every column with a status word. The amount in the home
// currency is Suma × Kurz.
class CVydavkyAccessor : public CAccessorRecord
{
public:
    static QString GetDefaultCommand();

    long m_ID = 0;
    long m_ID_Partner = 0;
    long m_ID_Kontakt = 0;
    long m_ID_Projekt = 0;
    long m_ID_Dokument = 0;
    long m_ID_Diar = 0;
    long m_ID_Posta = 0;
    long m_ID_Autor = 0;
    DBDATE m_Zapisane;
    DBDATE m_Uhradene;
    QString m_Nazov;
    double m_Suma = 0;
    double m_DPH = 0;
    long m_ID_Mena = 0;
    double m_Kurz = 0;
    long m_ID_Druh = 0;
    short m_Fakturovat = 0;
    QString m_Poznamka;

    // Status indexes, in select order.
    enum Col
    {
        colID,
        colID_Partner,
        colID_Kontakt,
        colID_Projekt,
        colID_Dokument,
        colID_Diar,
        colID_Posta,
        colID_Autor,
        colZapisane,
        colUhradene,
        colNazov,
        colSuma,
        colDPH,
        colID_Mena,
        colKurz,
        colID_Druh,
        colFakturovat,
        colPoznamka,
        colCount
    };

protected:
    void DescribeColumns(CColumnMap& map) override;
};

// Callers set the WHERE ("ID_Projekt = %ld AND DPH <> 0" ...) and the order.
class CVydavkyQuery : public CDbQuery<CVydavkyAccessor>
{
};
