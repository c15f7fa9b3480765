#pragma once
#include "core/DbQuery.h"
#include "platform/db/AccessorRecord.h"

// A table the link chooser lists with its owner client: the documents, the
// planning items and the communication items.
struct SuvisTable
{
    const char* name; // the table, also the prefix of its columns ("Diar")
    // The name's buffer, terminator included: a longer name is cut.
    int nameBytes = 151;
    // The context slot (OwnerLinkIds) a chosen row's ID goes to.
    int contextSlot;
    // A document: its number and its binder's name are read too.
    bool numbered = false;
};

// A row of such a table with its owner client; the document's number and
// binder come last and are read only for the documents.
class CSuvisOwnedRecord : public CAccessorRecord
{
public:
    long m_ID = 0;
    QString m_Nazov;
    long m_ID_Partner = 0;
    long m_ID_Kontakt = 0;
    long m_ID_Projekt = 0;
    QString m_PartnerNazov;
    QString m_FormaNazov;
    QString m_PartnerUlica;
    QString m_PartnerMesto;
    QString m_PartnerPSC;
    QString m_PartnerStat;
    QString m_Cislo;
    QString m_SanonNazov;

    enum Col
    {
        colID,
        colNazov,
        colID_Partner,
        colID_Kontakt,
        colID_Projekt,
        colPartnerNazov,
        colFormaNazov,
        colPartnerUlica,
        colPartnerMesto,
        colPartnerPSC,
        colPartnerStat,
        colCislo,
        colSanonNazov
    };

    // The select text of a table's rows with their owners.
    static QString SelectOf(const SuvisTable& table);

protected:
    void DescribeTable(CColumnMap& map, const SuvisTable& table);
};

template <const SuvisTable& kTable> class TSuvisOwnedAccessor : public CSuvisOwnedRecord
{
public:
    static const SuvisTable& Table() { return kTable; }
    static QString GetDefaultCommand() { return SelectOf(kTable); }

protected:
    void DescribeColumns(CColumnMap& map) override { DescribeTable(map, kTable); }
};

template <const SuvisTable& kTable> using TSuvisOwnedQuery = CDbQuery<TSuvisOwnedAccessor<kTable>>;

extern const SuvisTable kSuvisDokument;
extern const SuvisTable kSuvisDiar;
extern const SuvisTable kSuvisPosta;

using CSuvisDokumentQuery = TSuvisOwnedQuery<kSuvisDokument>;
// Also the planning item's link text.
using CSuvisDiarQuery = TSuvisOwnedQuery<kSuvisDiar>;
using CSuvisPostaQuery = TSuvisOwnedQuery<kSuvisPosta>;
