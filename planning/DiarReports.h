#pragma once
#include "core/DbQuery.h"
#include "core/ReportTemplate.h"
#include "platform/db/AccessorRecord.h"
#include "platform/sys/OleDate.h"

#include <QString>
#include <QStringList>

class CTessaroDoc;
class CDiarListAccessor;
class QWidget;

// The report register of the planning lists in the report catalogue.
inline constexpr int kDiarReportRegister = 9;

// The values of a plain planning report's row block for one planning-list
// row, in the order of its placeholders (#TYP# .. #MIESTO#).
QStringList DiarReportRow(const CDiarListAccessor& r);

// The plain planning list: template `file` cut at its two "<!--[B1]-->", the
// block filled per planning item of the list (already narrowed), opened. A
// database error shows the common box with the list's source; nothing is opened.
void RunDiarListReport(const ListReportScope& list, const QString& file);
// The planning list's report: a template with the case statement's marker
// makes the case statement of the list's condition, any other the plain list
// narrowed to the dates on the items' start.
void PrintDiarReport(const ListReportScope& list, const QString& file, const COleDate& from, const COleDate& to);

// The row of the case statement: a billable act with its case file, the
// case's primary client and the act's author.
class CDiarBillingAccessor : public CAccessorRecord
{
public:
    static QString GetDefaultCommand();

    long m_SpisID = 0;
    double m_Zaciatok = 0, m_Koniec = 0;
    QString m_Nazov, m_Popis, m_Podla;
    double m_Odmena = 0;
    QString m_Mena;
    QString m_SpisPrefix;
    long m_SpisCislo = 0;
    QString m_SpisPostfix;
    short m_SpisRok = 0;
    QString m_SpisVec;
    long m_KlientTyp = 0;
    QString m_PartnerNazov, m_FormaNazov, m_ICO, m_DIC, m_PartnerUlica, m_PartnerMesto, m_PartnerPSC,
        m_PartnerStat;
    QString m_KontaktPriezvisko, m_KontaktMeno, m_TitulNazov, m_KontaktUlica, m_KontaktMesto, m_KontaktPSC,
        m_KontaktStat;
    QString m_AutorPriezvisko, m_AutorMeno;

    enum Col
    {
        colSpisID,
        colZaciatok,
        colKoniec,
        colNazov,
        colPopis,
        colPodla,
        colOdmena,
        colMena,
        colSpisPrefix,
        colSpisCislo,
        colSpisPostfix,
        colSpisRok,
        colSpisVec,
        colKlientTyp,
        colPartnerNazov,
        colFormaNazov,
        colICO,
        colDIC,
        colPartnerUlica,
        colPartnerMesto,
        colPartnerPSC,
        colPartnerStat,
        colKontaktPriezvisko,
        colKontaktMeno,
        colTitulNazov,
        colKontaktUlica,
        colKontaktMesto,
        colKontaktPSC,
        colKontaktStat,
        colAutorPriezvisko,
        colAutorMeno,
        colCount
    };

protected:
    void DescribeColumns(CColumnMap& map) override;
};

class CDiarBillingQuery : public CDbQuery<CDiarBillingAccessor>
{
};

// The case statement: the billable acts of `listWhere` (the planning list's
// condition) inside the dates, grouped by case file with a total per case.
// Only for a user who may see the fees of case files.
void RunDiarCaseReport(QWidget* owner, CTessaroDoc& doc, const QString& file, const QString& text,
                       const QString& listWhere, const COleDate& from, const COleDate& to);
