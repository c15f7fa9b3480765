#include "documents/CommonDocument.h"

#include "clients/KontaktListQuery.h"
#include "clients/PartnerListQuery.h"
#include "core/ReportTemplate.h"
#include "core/Rights.h"
#include "core/TessaroDoc.h"
#include "core/ViewKind.h"
#include "documents/DokumentDlg.h"
#include "frame/RecordListView.h"
#include "platform/db/Command.h"
#include "platform/sys/AppError.h"
#include "platform/ui/MessageService.h"
#include "resources/CommandIds.h"

#include <vector>

namespace {

// The list a command runs on: its table, the order of the copies, the FROM
// of the list's query (the tables its conditions may name) and the failure text.
struct CommonDocumentList
{
    int viewKind;
    const char* table;
    const char* order;
    QString (*listSql)();
    const char* error;
};

template <class TQuery> QString ListSql()
{
    return TQuery().m_strSQL;
}

const CommonDocumentList kLists[] = {
    {ViewKind::Partner, "Partner", " ORDER BY Nazov ", &ListSql<CPartnerListQuery>,
     "Problém s dotazom v tabuľke \"Partner\"."},
    {ViewKind::Kontakt, "Kontakt", " ORDER BY Priezvisko ", &ListSql<CKontaktListQuery>,
     "Problém s dotazom v tabuľke \"Kontakt\"."},
};

const CommonDocumentList* ListOf(int viewKind)
{
    for (const CommonDocumentList& l : kLists)
        if (l.viewKind == viewKind)
            return &l;
    return nullptr;
}

// The list's WHERE of its last requery: the applied search in parentheses
// and the bar's condition.
QString ListWhere(CTessaroDoc& doc)
{
    auto* view = doc.m_pFrame ? dynamic_cast<CRecordListView*>(doc.m_pFrame->CurrentListView()) : nullptr;
    if (!view)
        return QString();
    const QString search = view->AppliedSearch().trimmed();
    const QString bar = view->BarCondition().trimmed();
    if (!search.isEmpty() && !bar.isEmpty())
        return QStringLiteral("(") + search + QStringLiteral(") AND ") + bar;
    return search.isEmpty() ? bar : QStringLiteral("(") + search + QStringLiteral(")");
}

bool MayRun(const CTessaroDoc& doc)
{
    return ListOf(doc.m_nViewKind) && doc.ListHasItems(doc.m_nViewKind) &&
           doc.HasRight(RightsArea::Dokument, AccessRight::Add);
}

void OnCommonDocument(CTessaroDoc& doc)
{
    if (!MayRun(doc))
        return;
    const CommonDocumentList& list = *ListOf(doc.m_nViewKind);
    const bool kontakt = list.viewKind == ViewKind::Kontakt;
    // The owners first, so that no read is open while the documents are written.
    std::vector<DokumentOwners> owners;
    try {
        CCommand cmd(doc.m_session);
        cmd.Prepare(CommonDocumentSql(list.viewKind, ListWhere(doc)), CCommand::kReadOnly);
        int colId = -1, colPartner = -1;
        for (int c = 0; c < cmd.ColumnCount(); ++c) {
            const QString name = cmd.ColumnName(c);
            if (name.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0)
                colId = c;
            else if (name.compare(QLatin1String("ID_Partner"), Qt::CaseInsensitive) == 0)
                colPartner = c;
        }
        while (cmd.Step()) {
            const long id = static_cast<long>(cmd.Value(colId).toLongLong());
            if (kontakt)
                owners.push_back(
                    {colPartner >= 0 ? static_cast<long>(cmd.Value(colPartner).toLongLong()) : 0, id, 0});
            else
                owners.push_back({id, 0, 0});
        }
    } catch (const CAppError&) {
        ShowErrorBox(nullptr, QString::fromUtf8(list.error), "TessaroDoc", __LINE__);
        return;
    }
    if (owners.empty())
        return;
    CDokumentDlg dlg(doc);
    const DokumentOwners& first = owners.front();
    if (!dlg.ForOwners(first.nPartner, first.nKontakt, first.nProjekt).RunNew())
        return;
    CReportWaitCursor wait;
    for (size_t i = 1; i < owners.size(); ++i)
        dlg.InsertCopy(owners[i].nPartner, owners[i].nKontakt, owners[i].nProjekt);
}

} // namespace

QString CommonDocumentSql(int viewKind, const QString& where)
{
    const CommonDocumentList* list = ListOf(viewKind);
    if (!list)
        return QString();
    const QString table = QString::fromLatin1(list->table);
    QString sql = QStringLiteral("SELECT * FROM ") + table;
    QString condition = where;
    while (!condition.isEmpty() && condition.back().isSpace())
        condition.chop(1);
    if (!condition.isEmpty()) {
        // The condition names the list's joined tables: it selects the IDs
        // through the list's own FROM.
        const QString listSql = list->listSql();
        const qsizetype from = listSql.indexOf(QLatin1String(" FROM "));
        sql += QStringLiteral(" WHERE ") + table + QStringLiteral(".ID IN (SELECT ") + table +
               QStringLiteral(".ID") + listSql.mid(from) + QStringLiteral(" WHERE ") + condition +
               QStringLiteral(")");
    }
    return sql + QString::fromLatin1(list->order);
}

void InstallCommonDocumentCommand(CTessaroDoc& doc)
{
    doc.OnCommand(cmd::CommonDocument, [&doc] { OnCommonDocument(doc); });
    doc.OnUpdate(cmd::CommonDocument, [&doc](CCmdUI& ui) { ui.Enable(MayRun(doc)); });
}
