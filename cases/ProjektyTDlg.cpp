/*
 * Lists the case files in which a client subject or a contact person is a party and opens, adds,
 * deletes and searches them. The owner's ID comes from the document's context, under a link chosen
 * by m_bKontakt; OpenQuery puts it and the search condition into the rowset, and CellText formats
 * the row the rowset stands on. New, changed and deleted cases go through Nested, which keeps a
 * case dialog alive around the work. The list is read again only when that work reports success.
 */
#include "cases/ProjektyTDlg.h"

#include "cases/CasePages.h"
#include "cases/SeleProjektDlg.h"
#include "cases/SpisDlg.h"
#include "cases/SpisyDruhDlg.h"
#include "controls/OwnerDrawListCtrl.h"
#include "core/NewRows.h"
#include "core/TessaroDoc.h"
#include "core/Utilities.h"
#include "frame/CascadeDeleter.h"
#include "frame/SearchDlg.h"
#include "platform/sys/OleDate.h"

namespace {

constexpr const char* kSource = "ProjektyTDlg";

// The position in this table is the column number CellText switches on. A column added after the
// last one would fall into that switch's default branch and show the handler's name until it gets
// a case of its own.
constexpr ListPageColumn kColumns[] = {
    {"Číslo", 0.17},
    {"Vec", 0.31},
    {"Protistrana/ďaľší účastník", 0.33},
    {"Vybavuje", 0},
};

} // namespace

using A = CSpisyListAccessor;

CProjektyTDlg::CProjektyTDlg(CTessaroDoc& doc, bool kontakt, QWidget* parent)
    : CListPageDlg(doc, kSource, parent), m_bKontakt(kontakt)
{
    KeepKeys(KeepEnter);
}

CProjektyTDlg::~CProjektyTDlg() = default;

std::span<const ListPageColumn> CProjektyTDlg::Columns() const
{
    return kColumns;
}

int CProjektyTDlg::OwnerContext() const
{
    // The same flag picks the SQL condition in OpenQuery and the client type in OnNew, so the
    // three have to agree.
    return m_bKontakt ? OwnerLinkIds::CurrentKontaktId : OwnerLinkIds::CurrentPartnerId;
}

void CProjektyTDlg::OpenQuery()
{
    m_query.Close();
    const long owner = Doc().m_Context[OwnerContext()];
    QString where;
    // Typ tells which table a link row's party is in: 1 is Partner, 2 is Kontakt. Parameters are
    // bound in the order of the question marks, so the second form, with two marks, passes the
    // owner twice.
    if (m_bKontakt) {
        where = QStringLiteral("(Spisy2Klient.Typ = 2 AND Kontakt.ID = ?)");
        m_query.SetParameters({IdParam(owner)});
    } else {
        where = QStringLiteral("(((Spisy2Klient.Typ = 1 AND Partner.ID = ?) OR (Spisy2Klient.Typ = 2 AND "
                               "Kontakt.ID_Partner = ?)))");
        m_query.SetParameters({IdParam(owner), IdParam(owner)});
    }
    // Cases whose new dialogs were never saved are left out.
    where += QStringLiteral(" AND ") + UnmarkedRowsCondition(QStringLiteral("Spisy.ID"));
    // The search's own OR stays within the owner.
    if (!m_strSearch.isEmpty())
        where += QStringLiteral(" AND (") + m_strSearch + QLatin1Char(')');
    m_query.m_strWhere = where;
    m_query.m_strOrderBy = QStringLiteral("Spisy.Prevzate DESC");
    OpenPageQuery(m_query, Doc(), kSource, __LINE__);
}

QString CProjektyTDlg::CellText(int column)
{
    // A column whose status is not OK, such as NULL, counts as empty, and the bound member is not
    // used.
    const auto text = [this](int col, const QString& value) {
        return m_query.GetStatus(col) == DBSTATUS_S_OK ? value.trimmed() : QString();
    };
    const auto number = [this](int col, long value) {
        return m_query.GetStatus(col) == DBSTATUS_S_OK ? value : 0L;
    };
    switch (column) {
    case 0:
        return CSpisDlg::CaseNumber(
                   text(A::colPrefix, m_query.m_Prefix), number(A::colCislo, m_query.m_Cislo),
                   text(A::colPostfix, m_query.m_Postfix), static_cast<int>(number(A::colRok, m_query.m_Rok)))
            .trimmed();
    case 1:
        return text(A::colVec, m_query.m_Vec);
    case 2: {
        // A missing type becomes 0 and ends in the empty text. Otherwise the inner join puts the
        // name together with spaces and the outer one adds the address with commas: "Nazov Forma,
        // Mesto, Ulica".
        const int typ = m_query.GetStatus(A::colFirstOfTyp) == DBSTATUS_S_OK ? m_query.m_FirstOfTyp : 0;
        if (typ == KlientTypPartner)
            return JoinPresent({JoinPresent({text(A::colPartner2Nazov, m_query.m_Partner2Nazov),
                                             text(A::colForma2Nazov, m_query.m_Forma2Nazov)},
                                            QStringLiteral(" ")),
                                text(A::colPartner2Mesto, m_query.m_Partner2Mesto),
                                text(A::colPartner2Ulica, m_query.m_Partner2Ulica)},
                               QStringLiteral(", "));
        if (typ == KlientTypKontakt)
            return JoinPresent({JoinPresent({text(A::colKontakt2Priezvisko, m_query.m_Kontakt2Priezvisko),
                                             text(A::colKontakt2Meno, m_query.m_Kontakt2Meno),
                                             text(A::colTitul2Nazov, m_query.m_Titul2Nazov)},
                                            QStringLiteral(" ")),
                                text(A::colKontakt2Mesto, m_query.m_Kontakt2Mesto),
                                text(A::colKontakt2Ulica, m_query.m_Kontakt2Ulica)},
                               QStringLiteral(", "));
        return QString();
    }
    default:
        return JoinPresent({text(A::colUzivatelPriezvisko, m_query.m_UzivatelPriezvisko),
                            text(A::colUzivatelMeno, m_query.m_UzivatelMeno)},
                           QStringLiteral(" "));
    }
}

// OnDelete does not use the dialog it is handed, yet runs through here so that the dialog's
// handling of the owner's links surrounds the deletion too.
template <class Run> bool CProjektyTDlg::Nested(Run run)
{
    // The case's dialog gives the owner's links back as it closes.
    CSpisDlg dlg(Doc(), this);
    return run(dlg);
}

void CProjektyTDlg::OnNew()
{
    if (!Doc().HasRight(RightsArea::Projekt, AccessRight::Add))
        return;
    const int druh = CSpisyDruhDlg::Choose(this);
    if (druh == 0)
        return;
    const int typ = m_bKontakt ? KlientTypKontakt : KlientTypPartner;
    // Read before Nested creates the case dialog, which works on the same context and replaces the
    // client links when it loads a case.
    const long owner = Doc().m_Context[OwnerContext()];
    if (!Nested([&](CSpisDlg& dlg) { return dlg.ForAgenda(druh, typ, owner).RunNew(); }))
        return;
    Reload();
    PostUpdatePageButtons(this);
}

void CProjektyTDlg::OnChange()
{
    const int row = SelectedRow();
    // A negative row means nothing is selected. m_ID belongs to the row the rowset stands on, so
    // the move has to come before it is read.
    if (row < 0 || m_query.MoveToRow(row) != S_OK)
        return;
    const long id = m_query.m_ID;
    if (!Nested([&](CSpisDlg& dlg) { return dlg.RunById(id); }))
        return;
    Reload();
    SelectRow(row);
}

void CProjektyTDlg::OnDelete()
{
    const int row = SelectedRow();
    if (row < 0 || !Doc().HasRight(RightsArea::Projekt, AccessRight::Delete))
        return;
    if (m_query.MoveToRow(row) != S_OK)
        return;
    const long id = m_query.m_ID;
    CCascadeDeleter deleter(Doc(), CSpisDlg::Cascade());
    deleter.NoteAsked({id});
    if (!ConfirmDelete())
        return;
    if (!Nested([&](CSpisDlg&) { return deleter.DeleteRecord(id); }))
        return;
    Reload();
    // The selection is restored by position: after row 2 is deleted, index 2 holds the former row
    // 3.
    SelectRow(row);
    PostUpdatePageButtons(this);
}

void CProjektyTDlg::OnSearch()
{
    int notEmpty = 0;
    // The reload goes through OpenQuery, which adds m_strSearch to the owner's condition.
    if (RunSearchDialog<CSeleProjektDlg>(Doc(), this, m_strSearch, notEmpty) == 1)
        Reload();
}
