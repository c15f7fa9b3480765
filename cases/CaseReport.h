#pragma once
#include "platform/sys/OleDate.h"

#include <QString>

#include <functional>

class CTessaroDoc;
class QWidget;

// One case file as its report shows it, already formatted.
struct CaseReportData
{
    long nID = 0;
    QString strCislo; // "%s%ld%s/%d" of Prefix, Cislo, Postfix, Rok
    QString strZnacka;
    QString strPrevzate; // "%d.%m.%Y %H:%M", empty when NULL
    QString strUkoncene;
    QString strVec;
    QString strPoznamka;
    QString strMena; // name of the case's currency
    COleDate dtOd;   // the date window; either end may be null
    COleDate dtDo;
};

// The case report of an agenda (1 to 4), filled from template `strSubor` and
// opened. It reads the acts, expenses and invoices of folders above the case
// files, so the printing folder provides it through the registry.
struct CaseReportEngine
{
    std::function<void(CTessaroDoc& doc, QWidget* owner, int agenda, const QString& strSubor,
                       const CaseReportData& data)>
        build;
};
