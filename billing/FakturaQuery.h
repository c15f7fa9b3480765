#pragma once
#include "billing/FakturaRow.h"
#include "core/DbQuery.h"

// An invoice, every column of Faktura: accessor 0 the ID alone, accessor 1
// the others, so writing the row never touches the key. Every column has a
// status word (NULL on read, NULL to write).
class CFakturaAccessor : public CTableAccessor<CFakturaRow, kFakturaTable, kEveryColumnB>
{
public:
    // Status words of the columns the invoice's load and save name.
    static constexpr int colCislo = Col("Cislo"), colDan_plnenie = Col("Dan_plnenie"), colDatum1 = Col("Datum1"),
                         colDatum2 = Col("Datum2"), colID_Dodavatel = Col("ID_Dodavatel"),
                         colDodavatel = Col("Dodavatel"), colDodavatel_banka = Col("Dodavatel_banka"),
                         colDodavatel_DIC = Col("Dodavatel_DIC"), colDodavatel_ICO = Col("Dodavatel_ICO"),
                         colDodavatel_mesto = Col("Dodavatel_mesto"), colDodavatel_pobocka = Col("Dodavatel_pobocka"),
                         colDodavatel_PSC = Col("Dodavatel_PSC"), colDodavatel_ucet = Col("Dodavatel_ucet"),
                         colDodavatel_ulica = Col("Dodavatel_ulica"), colDPH = Col("DPH"),
                         colID_Forma_uhrady = Col("ID_Forma_uhrady"), colID_Spis = Col("ID_Spis"),
                         colID_KS = Col("ID_KS"), colOdberatel = Col("Odberatel"),
                         colOdberatel_DIC = Col("Odberatel_DIC"), colOdberatel_ICO = Col("Odberatel_ICO"),
                         colPostfix = Col("Postfix"), colPrefix = Col("Prefix"), colRok = Col("Rok"),
                         colSplatnost = Col("Splatnost"), colVec = Col("Vec"), colVybavuje = Col("Vybavuje"),
                         colVystavene = Col("Vystavene"), colZmluvna_odmena = Col("Zmluvna_odmena"),
                         colID_Mena = Col("ID_Mena"), colKurz = Col("Kurz"), colStorno = Col("Storno"),
                         colID_Vybavuje = Col("ID_Vybavuje"), colUkony = Col("Ukony"), colRezia = Col("Rezia"),
                         colVydavky = Col("Vydavky"), colDPH_Sadzba = Col("DPH_Sadzba"), colID_Druh = Col("ID_Druh"),
                         colDodavatel_ICDPH = Col("Dodavatel_ICDPH"), colOdberatel_ICDPH = Col("Odberatel_ICDPH"),
                         colCislo2 = Col("Cislo2"), colID_FaktMena = Col("ID_FaktMena"), colKurz2 = Col("Kurz2"),
                         colMnozstvo2 = Col("Mnozstvo2");
};

// Callers set the WHERE ("ID = ?") and its parameters.
class CFakturaQuery : public CDbQuery<CFakturaAccessor>
{
};
