#pragma once
// An invoice merged into its HTML template: the template cut into its 23
// sections, the sections filled from the invoice row, its lines and its paid
// advances, and joined into the text that is printed or previewed.
#include "core/DbQuery.h"
#include "platform/db/AccessorRecord.h"

#include <QStringList>

#include <optional>

class CTessaroDoc;
class QWidget;

inline constexpr int kInvoiceSectionCount = 23;
// The marker between two sections of an invoice template.
QString InvoiceBlockMarker(); // "<!--[BX]-->"

// Template `file` of the office's Sablony/ cut at its 22 markers into the 23
// sections. A file that cannot be read, or one with fewer markers, shows its
// message and gives nothing.
std::optional<QStringList> LoadInvoiceTemplate(QWidget* owner, const QString& officeDir, const QString& file);

// What the print task's check boxes ask of the act and expense lines.
struct InvoicePrintOptions
{
    bool bTlacDatum = true;       // the date of each line
    bool bTlacCas = false;        // the time an act took
    bool bTlacSucetCasu = false;  // the total time of the acts
    bool bTlacPrvyRiadok = false; // the first line of an act's description under its name
};

// The invoice `nFakturaId` merged into `sections` (as LoadInvoiceTemplate
// gives them). Nothing when the invoice is gone; a database error shows the
// common error box and gives nothing too.
std::optional<QString> MergeInvoice(CTessaroDoc& doc, long nFakturaId, const QStringList& sections,
                                    const InvoicePrintOptions& options, QWidget* owner);

// The invoice as the merge reads it: the Faktura row with the names of its
// payment form, constant symbol and invoice currency. One accessor, every
// column with a status word.
class CFakturaPrintRecord : public CAccessorRecord
{
public:
    static QString GetDefaultCommand();

    long m_ID = 0;
    long m_Cislo = 0;
    double m_Dan_plnenie = 0;
    double m_Datum1 = 0;
    double m_Datum2 = 0;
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
    QString m_FormaNazov;
    QString m_KSNazov;
    QString m_Odberatel;
    QString m_Odberatel_DIC;
    QString m_Odberatel_ICO;
    QString m_Postfix;
    QString m_Prefix;
    short m_Rok = 0;
    double m_Splatnost = 0;
    QString m_Vec;
    QString m_Vybavuje;
    double m_Vystavene = 0;
    double m_Zmluvna_odmena = 0;
    long m_ID_Mena = 0;
    QString m_MenaNazov;
    double m_Kurz = 0;
    short m_Ukony = 0;
    short m_Rezia = 0;
    short m_Vydavky = 0;
    double m_DPH_sadzba = 0;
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
        colFormaNazov,
        colKSNazov,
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
        colMenaNazov,
        colKurz,
        colUkony,
        colRezia,
        colVydavky,
        colDPH_sadzba,
        colID_Druh,
        colDodavatel_ICDPH,
        colOdberatel_ICDPH,
        colCislo2,
        colID_FaktMena,
        colKurz2,
        colMnozstvo2
    };

protected:
    void DescribeColumns(CColumnMap& map) override;
};

class CFakturaPrintQuery : public CDbQuery<CFakturaPrintRecord>
{
};
