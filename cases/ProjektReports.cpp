// The case lists' reports: the plain list and the report of one case file,
// whose agenda's engine the printing folder provides through the registry.
#include "cases/ProjektReports.h"

#include "cases/CasePartyQuery.h"
#include "cases/ProjektView.h"
#include "core/ReportTemplate.h"
#include "core/SubsystemRegistry.h"
#include "core/Utilities.h"
#include "core/queries/SpisyTable.h"
#include "platform/sys/AppError.h"
#include "platform/sys/Format.h"
#include "platform/sys/OleDate.h"
#include "platform/sys/TextUtil.h"
#include "platform/ui/MessageService.h"

void CProjektView::PrintListReport(const QString& strSubor, const COleDate& dtOd, const COleDate& dtDo)
{
    // The placeholders with the list column whose text they take.
    static const ListReportField kFields[] = {
        {"#CISLO#", false}, {"#DRUH#", true},   {"#PREVZATE#", false}, {"#UKONCENE#", false},
        {"#VEC#", true},    {"#ZNACKA#", true}, {"#KLIENT#", true},
    };
    static const int kColumn[] = {0, 1, 2, 3, 4, 5, 7};

    CTessaroDoc& doc = GetDocument();
    const QString where =
        ReportWhere(m_query.m_strWhere, ReportDateWindow(QStringLiteral("Spisy.Prevzate"), dtOd, dtDo));
    const QString orderBy = m_query.m_strOrderBy;
    RunListReport(
        this, doc.m_strAppDir, strSubor, kFields,
        [&](const std::function<void(const QStringList&)>& row) {
            CSpisyListQuery query;
            query.m_strWhere = where;
            query.m_strOrderBy = orderBy;
            query.Open(doc.m_session, doc.m_propsRowset);
            long hr = query.MoveNext();
            for (; hr == S_OK; hr = query.MoveNext()) {
                QStringList values;
                for (int column : kColumn)
                    values << FieldTextOf(query, column);
                row(values);
            }
            if (Failed(hr))
                throw CAppError(hr, query.LastError(), QStringLiteral("SQLite"));
        },
        "ProjektView");
}

void CProjektView::PrintCaseReport(const QString& strSubor, const COleDate& dtOd, const COleDate& dtDo)
{
    // No selected row: no case to report.
    if (MoveToItem(-1) < 0)
        return;
    const long nID = CurrentRecordId();
    CTessaroDoc& doc = GetDocument();

    CSpisyTable table;
    table.m_strFilter = FormatC(QStringLiteral("ID = %ld"), {qint64(nID)});
    using S = CSpisyAccessor;
    CaseReportData data;
    int agenda = 0;
    try {
        const long hrOpen = table.Open(doc.m_session, doc.m_propsRowset);
        if (Failed(hrOpen))
            throw CAppError(hrOpen, table.OpenError(), QStringLiteral("SQLite"));
        const long hr = table.MoveFirst();
        if (Failed(hr))
            throw CAppError(hr, table.LastError(), QStringLiteral("SQLite"));
        if (hr != S_OK) {
            ShowErrorBox(this, QStringLiteral("Problém s najdením ID spisu."), "ProjektView", __LINE__);
            return;
        }
        const long hrData = table.GetData(1);
        if (Failed(hrData))
            throw CAppError(hrData, table.LastError(), QStringLiteral("SQLite"));

        auto known = [&](int col) { return table.GetStatus(col) != DBSTATUS_S_ISNULL; };
        auto text = [&](int col, const QString& value) { return known(col) ? value : QString(); };
        auto dateTime = [&](int col, double value) {
            if (!known(col))
                return QString();
            const QDateTime dt = DateTimeFromOle(value);
            return dt.isValid() ? dt.toString(QStringLiteral("dd.MM.yyyy HH:mm")) : QString();
        };
        data.nID = nID;
        data.strCislo =
            FormatC(QStringLiteral("%s%ld%s/%d"),
                    {text(S::colPrefix, table.m_Prefix), qint64(known(S::colCislo) ? table.m_Cislo : 0),
                     text(S::colPostfix, table.m_Postfix), int(known(S::colRok) ? table.m_Rok : 0)});
        data.strZnacka = text(S::colZnacka, table.m_Znacka);
        data.strVec = text(S::colVec, table.m_Vec);
        data.strPoznamka = text(S::colPoznamka, table.m_Poznamka);
        data.strPrevzate = dateTime(S::colPrevzate, table.m_Prevzate);
        data.strUkoncene = dateTime(S::colUkoncene, table.m_Ukoncene);
        data.strMena = doc.GetMenaName(known(S::colID_Mena) ? int(table.m_ID_Mena) : 0);
        data.dtOd = dtOd;
        data.dtDo = dtDo;
        agenda = known(S::colID_Druh) ? int(table.m_ID_Druh) : 0;
    } catch (const CAppError& e) {
        REPORT_COM_ERROR(e);
        return;
    }
    table.Close();

    // A switch, not a table of member pointers: GCC's bounds sanitizer miscompiles
    // the indexed member-pointer call.
    switch (agenda) {
    case 1:
        BuildTrestnaReport(strSubor, data);
        break;
    case 2:
        BuildSporovaReport(strSubor, data);
        break;
    case 3:
        BuildNesporObchReport(strSubor, data);
        break;
    case 4:
        BuildNesporObcanReport(strSubor, data);
        break;
    default:
        break;
    }
}

namespace {

void RunCaseEngine(CProjektView& view, int agenda, const QString& strSubor, const CaseReportData& data)
{
    const CaseReportEngine* engine = CSubsystemRegistry::Instance().Extension<CaseReportEngine>();
    if (engine && engine->build)
        engine->build(view.GetDocument(), &view, agenda, strSubor, data);
}

} // namespace

void CProjektView::BuildTrestnaReport(const QString& strSubor, const CaseReportData& data)
{
    RunCaseEngine(*this, 1, strSubor, data);
}

void CProjektView::BuildSporovaReport(const QString& strSubor, const CaseReportData& data)
{
    RunCaseEngine(*this, 2, strSubor, data);
}

void CProjektView::BuildNesporObchReport(const QString& strSubor, const CaseReportData& data)
{
    RunCaseEngine(*this, 3, strSubor, data);
}

void CProjektView::BuildNesporObcanReport(const QString& strSubor, const CaseReportData& data)
{
    RunCaseEngine(*this, 4, strSubor, data);
}

namespace {

// The rows of the case-party query for a condition, read one by one; raises CAppError.
void ForEachParty(CTessaroDoc& doc, const QString& strWhere, bool firstOnly,
                  const std::function<void(const CCasePartyQuery&)>& each)
{
    CCasePartyQuery query;
    query.m_strWhere = strWhere;
    query.Open(doc.m_session, doc.m_propsRowset);
    long hr = query.MoveNext();
    for (; hr == S_OK; hr = query.MoveNext()) {
        each(query);
        if (firstOnly)
            return;
    }
    if (Failed(hr))
        throw CAppError(hr, query.LastError(), QStringLiteral("SQLite"));
}

int PartyType(const CCasePartyQuery& q)
{
    return q.GetStatus(CCasePartyAccessor::colTyp) == DBSTATUS_S_ISNULL ? 0 : int(q.m_Typ);
}

} // namespace

QString FormatCasePartyList(CTessaroDoc& doc, const QString& strWhere)
{
    const QString crlf = QStringLiteral("\r\n");
    QString text;
    ForEachParty(doc, strWhere, false, [&](const CCasePartyQuery& q) {
        switch (PartyType(q)) {
        case 1:
            text += SuffixIfNotEmpty(q.m_PartnerNazov, QStringLiteral(" ")) + q.m_FormaNazov +
                    QStringLiteral(", ") + SuffixIfNotEmpty(q.m_PartnerUlica, QStringLiteral(", ")) +
                    SuffixIfNotEmpty(q.m_PartnerPSC, QStringLiteral(" ")) +
                    SuffixIfNotEmpty(q.m_PartnerMesto, QStringLiteral(", ")) + q.m_PartnerStat + crlf;
            break;
        case 2:
            text += SuffixIfNotEmpty(q.m_TitulNazov, QStringLiteral(" ")) +
                    SuffixIfNotEmpty(q.m_KontaktMeno, QStringLiteral(" ")) + q.m_KontaktPriezvisko +
                    QStringLiteral(", ") + SuffixIfNotEmpty(q.m_KontaktUlica, QStringLiteral(", ")) +
                    SuffixIfNotEmpty(q.m_KontaktPSC, QStringLiteral(" ")) +
                    SuffixIfNotEmpty(q.m_KontaktMesto, QStringLiteral(", ")) + q.m_KontaktStat + crlf;
            break;
        default:
            break;
        }
    });
    return text;
}

QString FormatCaseClientBlock(CTessaroDoc& doc, long nID)
{
    const QString crlf = QStringLiteral("\r\n");
    QString text;
    ForEachParty(
        doc,
        FormatC(QStringLiteral("Spisy2Klient.ID_Spis = %ld AND Spisy2Klient.Klient = True"), {qint64(nID)}),
        true, [&](const CCasePartyQuery& q) {
            switch (PartyType(q)) {
            case 1:
                text = SuffixIfNotEmpty(q.m_PartnerNazov, QStringLiteral(" ")) + q.m_FormaNazov + crlf +
                       SuffixIfNotEmpty(q.m_PartnerUlica, QStringLiteral(", ")) +
                       SuffixIfNotEmpty(q.m_PartnerPSC, QStringLiteral(" ")) +
                       SuffixIfNotEmpty(q.m_PartnerMesto, QStringLiteral(" ")) + q.m_PartnerStat + crlf +
                       SuffixIfNotEmpty(PrefixIfNotEmpty(QStringLiteral("O.r.O.s.: "), q.m_Nazov1), crlf) +
                       SuffixIfNotEmpty(PrefixIfNotEmpty(QStringLiteral("IČO: "), q.m_ICO), crlf) +
                       SuffixIfNotEmpty(PrefixIfNotEmpty(QStringLiteral("DIČ: "), q.m_DIC), crlf) +
                       PrefixIfNotEmpty(QStringLiteral("IČ DPH: "), q.m_ICDPH);
                break;
            case 2:
                text = SuffixIfNotEmpty(q.m_TitulNazov, QStringLiteral(" ")) +
                       SuffixIfNotEmpty(q.m_KontaktMeno, QStringLiteral(" ")) + q.m_KontaktPriezvisko + crlf +
                       SuffixIfNotEmpty(q.m_KontaktUlica, QStringLiteral(", ")) +
                       SuffixIfNotEmpty(q.m_KontaktPSC, QStringLiteral(" ")) +
                       SuffixIfNotEmpty(q.m_KontaktMesto, QStringLiteral(" ")) + q.m_KontaktStat;
                break;
            default:
                break;
            }
        });
    return text;
}
