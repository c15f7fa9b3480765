// The case lists' reports: the plain list and the report of one case file,
// whose agenda's engine the printing folder provides through the registry.
#include "cases/ProjektReports.h"

#include "cases/CasePartyQuery.h"
#include "cases/CaseReport.h"
#include "cases/ProjektView.h"
#include "core/CellFormat.h"
#include "core/ListReport.h"
#include "core/SubsystemRegistry.h"
#include "core/Utilities.h"
#include "core/queries/SpisyTable.h"
#include "platform/sys/AppError.h"
#include "platform/sys/Format.h"
#include "platform/sys/OleDate.h"
#include "platform/sys/TextUtil.h"
#include "platform/ui/MessageService.h"

// Each report row takes its texts from CProjektView::FieldTextOf, so the report words a case just
// as the list on screen does.
void PrintCaseListReport(const ListReportScope& list, const QString& file, const COleDate& from,
                         const COleDate& to)
{
    // The placeholders with the list column whose text they take.
    static const ListReportField kFields[] = {
        {"#CISLO#", false}, {"#DRUH#", true},   {"#PREVZATE#", false}, {"#UKONCENE#", false},
        {"#VEC#", true},    {"#ZNACKA#", true}, {"#KLIENT#", true},
    };
    // Runs parallel to kFields: the entry at a position names the list column for the placeholder
    // at that position. The seventh placeholder, #KLIENT#, takes column 7, the client, and column
    // 6, the other party, is left out. The two arrays must be changed together.
    static const int kColumn[] = {0, 1, 2, 3, 4, 5, 7};
    RunQueryListReport<CSpisyListQuery>(list.Within(QStringLiteral("Spisy.Prevzate"), from, to), file, kFields,
                                        [](const CSpisyListQuery& q) {
                                            QStringList values;
                                            for (int column : kColumn)
                                                values << CProjektView::FieldTextOf(q, column);
                                            return values;
                                        });
}

// Copies the case's row into a CaseReportData, closes the table and hands the data to the
// registered engine. A missing row or a database error is shown to the user and ends the report;
// the caller gets no result either way.
void PrintCaseFileReport(QWidget* owner, CTessaroDoc& doc, long nID, const QString& file, const COleDate& from,
                         const COleDate& to)
{
    CSpisyTable table;
    table.m_strFilter = FormatC(QStringLiteral("ID = %ld"), {qint64(nID)});
    using S = CSpisyAccessor;
    // Declared outside the try block because the engine uses both after the table is closed.
    CaseReportData data;
    int agenda = 0;
    try {
        const long hrOpen = table.Open(doc.m_session, doc.m_propsRowset);
        if (Failed(hrOpen))
            throw CAppError(hrOpen, table.OpenError(), QStringLiteral("SQLite"));
        const long hr = table.MoveFirst();
        if (Failed(hr))
            throw CAppError(hr, table.LastError(), QStringLiteral("SQLite"));
        // Failures have been raised above, so any other code than S_OK means that no row has this
        // ID, for instance when the case was deleted after the list was read.
        if (hr != S_OK) {
            ShowErrorBox(owner, QStringLiteral("Problém s najdením ID spisu."), "ProjektView", __LINE__);
            return;
        }
        const long hrData = table.GetData(1);
        if (Failed(hrData))
            throw CAppError(hrData, table.LastError(), QStringLiteral("SQLite"));

        // The value of a column counts only when its status is not NULL, so every nullable column
        // is read through these two helpers: a missing text becomes empty, a missing number 0.
        auto known = [&](int col) { return table.GetStatus(col) != DBSTATUS_S_ISNULL; };
        auto text = [&](int col, const QString& value) { return known(col) ? value : QString(); };
        data.nID = nID;
        data.strCislo =
            CellFormat::CaseNumber(text(S::colPrefix, table.m_Prefix), known(S::colCislo) ? table.m_Cislo : 0,
                                   text(S::colPostfix, table.m_Postfix), known(S::colRok) ? table.m_Rok : 0);
        data.strZnacka = text(S::colZnacka, table.m_Znacka);
        data.strVec = text(S::colVec, table.m_Vec);
        data.strPoznamka = text(S::colPoznamka, table.m_Poznamka);
        data.strPrevzate = CellFormat::DateTime(table.m_Prevzate, !known(S::colPrevzate));
        data.strUkoncene = CellFormat::DateTime(table.m_Ukoncene, !known(S::colUkoncene));
        data.strMena = doc.GetMenaName(known(S::colID_Mena) ? int(table.m_ID_Mena) : 0);
        data.dtOd = from;
        data.dtDo = to;
        // A case without an agenda gets 0, which the range test below turns into no report.
        agenda = known(S::colID_Druh) ? int(table.m_ID_Druh) : 0;
    } catch (const CAppError& e) {
        REPORT_COM_ERROR(e);
        return;
    }
    table.Close();

    // The four agendas with a report of their own; the engine is the printing folder's.
    if (agenda < 1 || agenda > 4)
        return;
    // Without a registered engine, or with one that has no build function, the call ends silently.
    const CaseReportEngine* engine = CSubsystemRegistry::Instance().Extension<CaseReportEngine>();
    if (engine && engine->build)
        engine->build(doc, owner, agenda, file, data);
}

namespace {

// The rows of the case-party query for a condition, read one by one; raises CAppError.
void ForEachParty(CTessaroDoc& doc, const QString& strWhere, bool firstOnly,
                  const std::function<void(const CCasePartyQuery&)>& each)
{
    // The callback gets the query itself, standing on the current row, so it must take what it
    // needs before the next MoveNext.
    CCasePartyQuery query;
    query.m_strWhere = strWhere;
    query.Open(doc.m_session, doc.m_propsRowset);
    long hr = query.MoveNext();
    for (; hr == S_OK; hr = query.MoveNext()) {
        each(query);
        if (firstOnly)
            return;
    }
    // The loop stops both at the end of the rows and on a failure; this test tells them apart, so
    // a list cut short by an error is not taken for a whole one.
    if (Failed(hr))
        throw CAppError(hr, query.LastError(), QStringLiteral("SQLite"));
}

// A NULL type becomes 0, which matches neither party type in the switches below, so such a row
// adds no text.
int PartyType(const CCasePartyQuery& q)
{
    return q.GetStatus(CCasePartyAccessor::colTyp) == DBSTATUS_S_ISNULL ? 0 : int(q.m_Typ);
}

} // namespace

// Each part brings its own separator, so an empty part leaves no stray comma or blank; only the
// comma after the name is fixed. Name "Firma", form "s.r.o.", street "Hlavná 1", code "81101",
// town "Bratislava" and state "SR" give "Firma s.r.o., Hlavná 1, 81101 Bratislava, SR" and a line
// break. Without the street it reads "Firma s.r.o., 81101 Bratislava, SR".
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

// Uses only the first client row the query gives, even when the case has several clients. If that
// row has no known type, the block stays empty.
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
                // The label is added first and the line break second, each only to a non-empty
                // text, so an empty number drops its whole line: "123" as m_ICO gives "IČO: 123"
                // and a break, an empty one gives nothing. The last line adds no break of its own,
                // so without an m_ICDPH the block ends with the break of the line before.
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
                // A person gets two lines, name and address, with no break at the end and no
                // registration numbers.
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
