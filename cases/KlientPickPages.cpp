/*
 * Fills and drives two searchable name lists and reports which person the user settles on. A
 * search text is stored and turned into a LIKE condition with one parameter, and the concrete page
 * hands both to its own query. Cell texts and the selected ID are read from the row that query
 * currently stands on, so the query has to be moved to a row before its fields are used. New
 * persons are made in their own dialogs, and only a name comes back from there.
 */
#include "cases/KlientPickPages.h"

#include "clients/KontaktDlg.h"
#include "clients/PartnerDlg.h"
#include "controls/OwnerDrawListCtrl.h"
#include "core/TessaroDoc.h"
#include "platform/db/Command.h"
#include "platform/sys/AppError.h"
#include "platform/ui/MessageService.h"

namespace {

// The position in this table is the column number that CellText switches on, so both change
// together; the last column is its default case.
constexpr ListPageColumn kFopoColumns[] = {
    {"Názov", 0.29},
    {"IČO", 0.2},
    {"Mesto", 0.22},
    {"Ulica", 0},
};
constexpr ListPageColumn kObcanColumns[] = {
    {"Priezvisko", 0.2}, {"Meno", 0.18}, {"Titul", 0.13}, {"Mesto", 0.2}, {"Ulica", 0},
};

// A column whose status is not OK gives an empty text, whatever the member holds. Only trailing
// spaces are cut: "Alfa  " becomes "Alfa".
template <class Q> QString Text(const Q& q, int col, const QString& value)
{
    if (q.GetStatus(col) != DBSTATUS_S_OK)
        return QString();
    QString text = value;
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

// The new record's name, read back by its ID.
QString NameOf(CTessaroDoc& doc, const char* sql, long id)
{
    // The record is already saved here, so a failed read raises nothing; the caller then gets the
    // same empty text as after a cancel.
    try {
        CCommand name(doc.m_session);
        name.Prepare(QString::fromUtf8(sql), CCommand::kReadOnly);
        name.Bind(1, QVariant::fromValue<qlonglong>(id));
        if (name.Step())
            return name.Value(0).toString();
    } catch (const CAppError&) {
    }
    return QString();
}

// The finder's "&Nový" makes a person of its own: inside a case dialog the
// context holds the case's client, which a new contact person would take as
// his employer. The context is put back afterwards.
template <class Dlg, class Run> long NewOutsideContext(CTessaroDoc& doc, QWidget* parent, Run run)
{
    // Declared before the dialog and so destroyed after it: the context stays set aside for the
    // dialog's whole life.
    CContextScope none(doc, true);
    Dlg dlg(doc, false, parent);
    return run(dlg) ? dlg.RecordId() : 0;
}

template <class Q>
void OpenPick(Q& q, CTessaroDoc& doc, const QString& where, const QList<QVariant>& params,
              const char* orderBy)
{
    // The same query object serves each search, so it is closed first. Condition, order and
    // parameters must all be set before Open, with one parameter for each question mark.
    q.Close();
    q.m_strWhere = where;
    q.m_strOrderBy = QString::fromUtf8(orderBy);
    q.SetParameters(params);
    q.Open(doc.m_session, doc.m_propsRowset);
}

} // namespace

CKlientPickPage::CKlientPickPage(CTessaroDoc& doc, const char* source, QWidget* parent)
    : CListPageDlg(doc, source, parent), m_source(source)
{
    // Enter confirms the finder once, through the page; Escape reaches it.
    KeepKeys(KeepEnter);
}

void CKlientPickPage::Requery(const QString& text)
{
    m_strSearch = text;
    Reload();
}

void CKlientPickPage::OpenQuery()
{
    CRowset& query = Query();
    query.Close();
    // The typed text is a value, never part of the statement.
    QString where;
    QList<QVariant> params;
    // "Nov" gives "Partner.Nazov LIKE ?" with the value "Nov%". With no text both condition and
    // parameters stay empty, which lists everyone.
    if (!m_strSearch.isEmpty()) {
        where = QString::fromUtf8(NameColumn()) + QStringLiteral(" LIKE ?");
        params << QVariant(m_strSearch + QLatin1Char('%'));
    }
    try {
        OpenWith(where, params);
    } catch (const CAppError& e) {
        query.Close();
        ShowAppMessage(QStringLiteral("Chyba: %1  \n\nSúbor: (%2 / %3)  ")
                           .arg(e.Description(), QString::fromUtf8(m_source))
                           .arg(__LINE__),
                       mb::OK | mb::ICONERROR);
    }
}

long CKlientPickPage::GetSelectedID()
{
    const int row = SelectedRow();
    // CellText reads the same query, which may stand on another row, so it is moved to the
    // selected one before RowId reads its ID.
    if (row < 0 || Query().MoveToRow(row) != S_OK)
        return 0;
    return RowId();
}

void CKlientPickPage::SelectByName(const QString& name)
{
    if (name.isEmpty())
        return;
    COwnerDrawListCtrl& list = *List();
    // The shown text is compared, and for subjects it ends with the legal form: "Alfa" finds "Alfa
    // s.r.o.". The first match in list order wins.
    for (int row = 0; row < list.GetItemCount(); ++row)
        if (list.GetItemText(row, 0).startsWith(name, Qt::CaseInsensitive)) {
            SelectListItem(list, row);
            return;
        }
    // As in the Win32 list control, row -1 means all rows: without a match no old selection is
    // left to be confirmed by mistake.
    list.SetItemState(-1, 0, LVIS_SELECTED);
}

void CKlientPickPage::OnChange()
{
    emit confirmed();
}

CKlientFopoPage::CKlientFopoPage(CTessaroDoc& doc, QWidget* parent)
    : CKlientPickPage(doc, "KlientFopoPage", parent)
{
}

void CKlientFopoPage::OpenWith(const QString& where, const QList<QVariant>& params)
{
    OpenPick(m_query, Doc(), where, params, OrderBy());
}

std::span<const ListPageColumn> CKlientFopoPage::Columns() const
{
    return kFopoColumns;
}

QString CKlientFopoPage::CellText(int column)
{
    using A = CPartnerPickAccessor;
    switch (column) {
    case 0: {
        QString name = Text(m_query, A::colNazov, m_query.m_Nazov);
        if (m_query.GetStatus(A::colFormaNazov) == DBSTATUS_S_OK)
            name += QLatin1Char(' ') + Text(m_query, A::colFormaNazov, m_query.m_FormaNazov);
        return name;
    }
    case 1:
        return Text(m_query, A::colICO, m_query.m_ICO);
    case 2:
        return Text(m_query, A::colMesto, m_query.m_Mesto);
    default:
        return Text(m_query, A::colUlica, m_query.m_Ulica);
    }
}

QString CKlientFopoPage::OnNewRecord()
{
    const long id =
        NewOutsideContext<CPartnerDlg>(Doc(), this, [](CPartnerDlg& d) { return d.RunNew(); });
    // The name comes without the legal form, because the search compares Partner.Nazov alone. An
    // ID of 0, after a cancel, skips the read.
    return id ? NameOf(Doc(), "SELECT Nazov FROM Partner WHERE ID = ?", id) : QString();
}

CKlientObcanPage::CKlientObcanPage(CTessaroDoc& doc, QWidget* parent)
    : CKlientPickPage(doc, "KlientObcanPage", parent)
{
}

void CKlientObcanPage::OpenWith(const QString& where, const QList<QVariant>& params)
{
    OpenPick(m_query, Doc(), where, params, OrderBy());
}

std::span<const ListPageColumn> CKlientObcanPage::Columns() const
{
    return kObcanColumns;
}

QString CKlientObcanPage::CellText(int column)
{
    using A = CKontaktPickAccessor;
    switch (column) {
    case 0:
        return Text(m_query, A::colPriezvisko, m_query.m_Priezvisko);
    case 1:
        return Text(m_query, A::colMeno, m_query.m_Meno);
    case 2:
        return Text(m_query, A::colTitulNazov, m_query.m_TitulNazov);
    case 3:
        return Text(m_query, A::colMesto, m_query.m_Mesto);
    default:
        return Text(m_query, A::colUlica, m_query.m_Ulica);
    }
}

QString CKlientObcanPage::OnNewRecord()
{
    const long id =
        NewOutsideContext<CKontaktDlg>(Doc(), this, [](CKontaktDlg& d) { return d.RunNew(); });
    // The surname alone is read, as it is the column this page searches by.
    return id ? NameOf(Doc(), "SELECT Priezvisko FROM Kontakt WHERE ID = ?", id) : QString();
}
