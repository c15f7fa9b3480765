#include "documents/CommonDocument.h"

#include "clients/KontaktListQuery.h"
#include "clients/PartnerListQuery.h"
#include "core/LockRetry.h"
#include "core/ReportTemplate.h"
#include "core/Rights.h"
#include "core/TessaroDoc.h"
#include "core/ViewKind.h"
#include "documents/DokumentDlg.h"
#include "documents/DokumentRecord.h"
#include "frame/RecordListView.h"
#include "platform/db/Command.h"
#include "platform/sys/AppError.h"
#include "platform/ui/MessageService.h"
#include "resources/CommandIds.h"

#include <QStringList>

#include <array>
#include <vector>

namespace {

// The list a command runs on: its table, the order of the copies, the FROM
// of the list's query (the tables its conditions may name), the failure text,
// the columns that name an owner and the words for one owner and for many.
struct CommonDocumentList
{
    int viewKind;
    const char* table;
    const char* order;
    QString (*listSql)();
    const char* error;
    std::array<const char*, 2> nameColumns;
    const char* forOwner; // "kópia dokumentu ... pre <forOwner> <name>"
    const char* owners;   // "Kópiu dokumentu ... nedostali <owners>: ..."
};

template <class TQuery> QString ListSql()
{
    return TQuery().m_strSQL;
}

const CommonDocumentList kLists[] = {
    {.viewKind = ViewKind::Partner,
     .table = "Partner",
     .order = " ORDER BY Nazov ",
     .listSql = &ListSql<CPartnerListQuery>,
     .error = "Problém s dotazom v tabuľke \"Partner\".",
     .nameColumns = {"Nazov", nullptr},
     .forOwner = "klienta",
     .owners = "klienti"},
    {.viewKind = ViewKind::Kontakt,
     .table = "Kontakt",
     .order = " ORDER BY Priezvisko ",
     .listSql = &ListSql<CKontaktListQuery>,
     .error = "Problém s dotazom v tabuľke \"Kontakt\".",
     .nameColumns = {"Priezvisko", "Meno"},
     .forOwner = "kontaktnú osobu",
     .owners = "kontaktné osoby"},
};

// One owner of the list: who gets the document and how the user knows him.
struct ListOwner
{
    DokumentOwners owners;
    QString name;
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

// The owners the list shows, in its order; false after the reported failure.
bool ReadOwners(CTessaroDoc& doc, const CommonDocumentList& list, std::vector<ListOwner>& owners)
{
    const bool kontakt = list.viewKind == ViewKind::Kontakt;
    try {
        CCommand cmd(doc.m_session);
        cmd.Prepare(CommonDocumentSql(list.viewKind, ListWhere(doc)), CCommand::kReadOnly);
        const auto column = [&cmd](const char* name) {
            for (int c = 0; name && c < cmd.ColumnCount(); ++c)
                if (cmd.ColumnName(c).compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                    return c;
            return -1;
        };
        const int colId = column("ID"), colPartner = column("ID_Partner");
        const int colNames[] = {column(list.nameColumns[0]), column(list.nameColumns[1])};
        while (cmd.Step()) {
            const long id = static_cast<long>(cmd.Value(colId).toLongLong());
            QStringList name;
            for (int c : colNames)
                if (c >= 0 && !cmd.Value(c).toString().trimmed().isEmpty())
                    name << cmd.Value(c).toString().trimmed();
            if (kontakt)
                owners.push_back(
                    {{colPartner >= 0 ? static_cast<long>(cmd.Value(colPartner).toLongLong()) : 0, id, 0},
                     name.join(QLatin1Char(' '))});
            else
                owners.push_back({{id, 0, 0}, name.join(QLatin1Char(' '))});
        }
    } catch (const CAppError&) {
        ShowErrorBox(nullptr, QString::fromUtf8(list.error), "TessaroDoc", __LINE__);
        return false;
    }
    return true;
}

// The copies of the document `fid` for `owners`, each in its own transaction
// and asked about again, by its owner, while another workstation writes. The
// owners finally left without one are named, and the copying may run again
// for them: an owner who has a row of the document is given no second.
void CopyToOwners(CTessaroDoc& doc, const CommonDocumentList& list, long fid, const DokumentValues& values,
                  std::vector<ListOwner> owners)
{
    const QString title = values.strNazov.trimmed();
    while (!owners.empty()) {
        std::vector<ListOwner> left;
        for (const ListOwner& o : owners) {
            const QString what = QStringLiteral("kópia dokumentu „%1“ pre %2 %3")
                                     .arg(title, QString::fromUtf8(list.forOwner), o.name);
            if (!RETRY_LOCKED_WRITE(nullptr, what, [&] {
                    CReportWaitCursor wait;
                    InsertDokumentCopy(doc, fid, o.owners, values);
                }))
                left.push_back(o);
        }
        if (left.empty())
            return;
        QStringList names;
        for (const ListOwner& o : left)
            names << o.name;
        const QString text =
            QStringLiteral("Kópiu dokumentu „%1“ nedostali %2: %3.  \r\n\r\nOpakovať pokus o zápis?  ")
                .arg(title, QString::fromUtf8(list.owners), names.join(QStringLiteral(", ")));
        if (Messages().Show(nullptr, text, AppTitle(), mb::YESNO | mb::ICONWARNING) != mb::IDYES)
            return;
        owners = std::move(left);
    }
}

void OnCommonDocument(CTessaroDoc& doc)
{
    if (!MayRun(doc))
        return;
    const CommonDocumentList& list = *ListOf(doc.m_nViewKind);
    // The owners first, so that no read is open while the documents are written.
    std::vector<ListOwner> owners;
    if (!ReadOwners(doc, list, owners) || owners.empty())
        return;
    CDokumentDlg dlg(doc);
    const DokumentOwners& first = owners.front().owners;
    if (!dlg.ForOwners(first.nPartner, first.nKontakt, first.nProjekt).RunNew())
        return;
    owners.erase(owners.begin());
    CopyToOwners(doc, list, dlg.m_nFID, dlg.m_values, std::move(owners));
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
