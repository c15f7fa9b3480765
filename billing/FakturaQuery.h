#pragma once
#include "core/DbQuery.h"
#include "platform/db/AccessorRecord.h"

// An invoice, the 45 columns of Faktura: accessor 0 the ID alone, accessor 1
// the other 44, so writing the row never touches the key. Every column has a
// status word (NULL on read, NULL to write).
class CFakturaAccessor : public CAccessorRecord
{
public:
    static QString GetDefaultCommand();

    long m_ID = 0;
    long m_Cislo = 0;
    DBDATE m_Dan_plnenie;
    DBDATE m_Datum1;
    DBDATE m_Datum2;
    long m_ID_Dodavatel = 0;
    QString m_Dodavatel;
    QString m_Dodavatel_banka;
    QString m_Dodavatel_DIC;
    QString m_Dodavatel_ICO;
    QString m_Dodavatel_mesto;
    QString m_Dodavatel_pobocka;
    QString m_Dodavatel_PSC;
    QString m_Dodavatel_ucet;
    QString m_Dodavatel_ulica;
    short m_DPH = 0;
    long m_ID_Forma_uhrady = 0;
    long m_ID_Spis = 0;
    long m_ID_KS = 0;
    QString m_Odberatel;
    QString m_Odberatel_DIC;
    QString m_Odberatel_ICO;
    QString m_Postfix;
    QString m_Prefix;
    short m_Rok = 0;
    DBDATE m_Splatnost;
    QString m_Vec;
    QString m_Vybavuje;
    DBDATE m_Vystavene;
    double m_Zmluvna_odmena = 0;
    long m_ID_Mena = 0;
    double m_Kurz = 0;
    short m_Storno = 0;
    long m_ID_Vybavuje = 0;
    short m_Ukony = 0;
    short m_Rezia = 0;
    short m_Vydavky = 0;
    double m_DPH_Sadzba = 0;
    long m_ID_Druh = 0;
    QString m_Dodavatel_ICDPH;
    QString m_Odberatel_ICDPH;
    QString m_Cislo2;
    long m_ID_FaktMena = 0;
    double m_Kurz2 = 0;
    short m_Mnozstvo2 = 0;

    // Status indexes, in select order.
    enum Col
    {
        colID,
        colCislo,
        colDan_plnenie,
        colDatum1,
        colDatum2,
        colID_Dodavatel,
        colDodavatel,
        colDodavatel_banka,
        colDodavatel_DIC,
        colDodavatel_ICO,
        colDodavatel_mesto,
        colDodavatel_pobocka,
        colDodavatel_PSC,
        colDodavatel_ucet,
        colDodavatel_ulica,
        colDPH,
        colID_Forma_uhrady,
        colID_Spis,
        colID_KS,
        colOdberatel,
        colOdberatel_DIC,
        colOdberatel_ICO,
        colPostfix,
        colPrefix,
        colRok,
        colSplatnost,
        colVec,
        colVybavuje,
        colVystavene,
        colZmluvna_odmena,
        colID_Mena,
        colKurz,
        colStorno,
        colID_Vybavuje,
        colUkony,
        colRezia,
        colVydavky,
        colDPH_Sadzba,
        colID_Druh,
        colDodavatel_ICDPH,
        colOdberatel_ICDPH,
        colCislo2,
        colID_FaktMena,
        colKurz2,
        colMnozstvo2,
        colCount
    };

protected:
    void DescribeColumns(CColumnMap& map) override;
};

// Callers set the WHERE ("ID = ?") and its parameters.
class CFakturaQuery : public CDbQuery<CFakturaAccessor>
{
};
