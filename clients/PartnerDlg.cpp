/*
 * Edits one client, a row of Partner, in a header of fields above eleven tabs, and defines how
 * such a client is deleted. The constants kTabs and kDef describe the dialog to CRecordDlg, which
 * runs it and calls back into the overrides here. InsertRecord stores a nearly empty row first, so
 * a new client has an ID before its fields are filled in; LoadRecord then loads the attribute
 * pages, and Row ties columns to controls and members. The client's ID is shared through the
 * document's CurrentPartnerId context, which the title and the contacts tab read.
 */
#include "clients/PartnerDlg.h"

#include "clients/AdresaTDlg.h"
#include "clients/CaseClients.h"
#include "frame/IneTDlg.h"
#include "clients/KontaktDlg.h"
#include "clients/KontaktTDlg.h"
#include "clients/PartnerTable.h"
#include "clients/VztahTDlg.h"
#include "clients/ZameranieTDlg.h"
#include "clients/ZvlParTDlg.h"
#include "codelists/AutorBox.h"
#include "core/BufferText.h"
#include "codelists/CodeListUi.h"
#include "codelists/FormaBox.h"
#include "codelists/KlientVztahBox.h"
#include "core/TessaroDoc.h"
#include "frame/Title.h"
#include "platform/db/Transaction.h"
#include "platform/sys/OleDate.h"
#include "platform/sys/TextUtil.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/MessageService.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

constexpr const char* kSource = "PartnerDlg";

using namespace RightsArea;
using K = PageOwnerKind;

// The order is the tab order, and kDef refers to tabs by position counted from 0: its preferredTab
// 2 is "Spisy ", which matches the preferredArea Projekt. Entries with a create function fill a
// page pointer of CPartnerDlg; LoadRecord and Row use several of these without a null test, so
// such an entry cannot simply be dropped.
const RecordTab kTabs[] = {
    {.caption = "Adresa ",
     .nTemplate = 150,
     .create = OwnPage<CPartnerDlg, CAdresaTDlg, &CPartnerDlg::m_pAdresa>},
    {.caption = "Kontakty ",
     .nTemplate = 160,
     .create = OwnPage<CPartnerDlg, CKontaktTDlg, &CPartnerDlg::m_pKontakty>,
     .viewArea = Kontakt,
     .buttons = TabButtons::List,
     .buttonArea = Kontakt},
    {.caption = "Spisy ",
     .nTemplate = 155,
     .viewArea = Projekt,
     .buttons = TabButtons::List,
     .buttonArea = Projekt,
     .reloadOnSelect = true},
    {.caption = "Dokumenty ",
     .nTemplate = 153,
     .viewArea = Dokument,
     .flagArea = PDokument,
     .buttons = TabButtons::List,
     .buttonArea = Dokument,
     .reloadOnSelect = true},
    {.caption = "Úkon/Plánovanie ",
     .nTemplate = 154,
     .viewArea = Diar,
     .flagArea = PPlanovanie,
     .buttons = TabButtons::List,
     .buttonArea = Diar,
     .reloadOnSelect = true},
    {.caption = "Komunikácia ", .nTemplate = 266, .buttons = TabButtons::Open, .reloadOnSelect = true},
    {.caption = "Výdavky ",
     .nTemplate = 277,
     .viewArea = Vydavky,
     .flagArea = PVydavky,
     .buttons = TabButtons::List,
     .buttonArea = Vydavky,
     .reloadOnSelect = true},
    {.caption = "Zameranie ",
     .nTemplate = 161,
     .create = OwnPage<CPartnerDlg, CZameranieTDlg, &CPartnerDlg::m_pZameranie>,
     .viewArea = PZameranie,
     .buttons = TabButtons::Attr,
     .buttonArea = PZameranie},
    {.caption = "Vzťah ",
     .nTemplate = 161,
     .create = OwnPage<CPartnerDlg, CVztahTDlg, &CPartnerDlg::m_pVztah>,
     .viewArea = PVztah,
     .buttons = TabButtons::Attr,
     .buttonArea = PVztah},
    {.caption = "Zvláštnosti ",
     .nTemplate = 161,
     .create = OwnPage<CPartnerDlg, CZvlParTDlg, &CPartnerDlg::m_pZvlastnosti>,
     .viewArea = PZvlastnosti,
     .buttons = TabButtons::Attr,
     .buttonArea = PZvlastnosti},
    {.caption = "Iné ",
     .nTemplate = 152,
     .create = [](CRecordDlg& h) -> QWidget* {
         // The cast holds because kTabs is reachable only through kDef, and only CPartnerDlg
         // passes that to the base class. Row takes the note text from m_pIne, so the pointer must
         // be stored here.
         auto& d = static_cast<CPartnerDlg&>(h);
         d.m_pIne = new CIneTDlg;
         d.m_pIne->m_nRights = d.Doc().m_Rights[PIne];
         return d.m_pIne;
     },
     .viewArea = PIne},
};

// LoadRecord loads just the pages; the columns of the Partner row itself travel through the fields
// that Row lists.
const RecordDlgDef kDef{.nTemplate = 157,
                        .ownContext = OwnerLinkIds::CurrentPartnerId,
                        .rightsArea = Partner,
                        .preferredTab = 2,
                        .preferredArea = Projekt,
                        .tabs = kTabs,
                        .saveBeforeNewTab = 2,
                        .hostLoadsRow = true,
                        .missingText = "Problém s najdením ID partnera."};

// The control number becomes the object name, and that is how Edit() finds the field later.
// Several edits are kept in no member, so changing a number here means changing it in Row too.
// Input stops at 50 characters unless the caller says otherwise.
QLineEdit* NewEdit(int id, QWidget* parent, int maxLength = 50)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::number(id));
    edit->setMaxLength(maxLength);
    EnterMovesFocus(edit);
    return edit;
}

void Error(const char* text)
{
    ShowErrorBox(nullptr, QString::fromUtf8(text), kSource, __LINE__);
}

// Fits the case-client check, which takes a list of IDs, to the one-ID signature of a cascade
// guard.
bool MayDeletePartner(CSession& session, long id)
{
    return MayDeleteCaseClients(session, CaseClientKind::Partner, {id});
}

} // namespace

// The guard is listed ahead of the steps that delete, and the contact persons, with a cascade of
// their own, ahead of the Partner row they point to. Telefon, Email and Spisy2Klient hold several
// kinds of owner under one ID column, so the tests on Subjekt and Typ are essential: without them,
// deleting client 12 would also take the phone numbers of contact person 12.
const DeleteCascade& CPartnerDlg::Cascade()
{
    using K = DeleteCascadeStep::Kind;
    // The case files the client was a party of stay; its bank accounts and
    // attributes go with the Partner row (the data file's cascades).
    static const DeleteCascade cascade{
        {
            {.kind = K::Guard, .guard = &MayDeletePartner},
            {.kind = K::Rows, .sql = "ID_Partner = ?", .table = "Dokument"},
            {.kind = K::Statement, .sql = "DELETE FROM Telefon WHERE ID_Subjekt = ? AND Subjekt = 1"},
            {.kind = K::Statement, .sql = "DELETE FROM Email WHERE ID_Subjekt = ? AND Subjekt = 1"},
            {.kind = K::Children,
             .sql = "SELECT ID FROM Kontakt WHERE ID_Partner = ?",
             .child = &CKontaktDlg::Cascade()},
            {.kind = K::Rows, .sql = "ID_Partner = ?", .table = "Posta"},
            {.kind = K::Rows, .sql = "ID_Partner = ?", .table = "Vydavky"},
            {.kind = K::Statement, .sql = "DELETE FROM Spisy2Klient WHERE (Typ = 1 AND ID_Klient = ?)"},
            {.kind = K::Rows, .sql = "ID = ?", .table = "Partner"},
            {.kind = K::DiaryTree, .sql = "ID_Partner = %1"},
        },
        "Problém pri mazaní fyzickej/právnickej osoby.",
        "Problém pri mazaní záznamu v tabuľke \"Diar\".",
        kSource};
    return cascade;
}

CPartnerDlg::CPartnerDlg(CTessaroDoc& doc, bool bShowClientRelation, QWidget* parent)
    : CRecordDlg(doc, kDef, parent), m_bShowClientRelation(bShowClientRelation)
{
    setWindowTitle(QStringLiteral("Klient/Subjekt"));
    // Today's date stands until the stored Datum is read through Row.
    m_dtDatum = OleFromDate(QDate::currentDate());

    m_editNazov = NewEdit(1042, this);
    m_boxForma = new CFormaBox(this);
    m_boxForma->setObjectName(QStringLiteral("1048"));
    m_editDatum = NewEdit(1065, this);
    m_editDatum->setReadOnly(true);
    m_boxAutor = new CAutorBox(this);
    m_boxAutor->setObjectName(QStringLiteral("1066"));
    m_checkKlient = new QCheckBox(QStringLiteral("Klient:"), this);
    m_checkKlient->setObjectName(QStringLiteral("1094"));
    // Right-to-left layout puts the box after its caption, in line with the other labelled fields.
    m_checkKlient->setLayoutDirection(Qt::RightToLeft);
    m_boxVztah = new CKlientVztahBox(this);
    m_boxVztah->setObjectName(QStringLiteral("1096"));

    auto* grid = new QGridLayout;
    AddLabelledRow(grid, 0, QStringLiteral("Názov :"), m_editNazov);
    AddLabelledRow(grid, 1, QStringLiteral("Forma :"), m_boxForma);
    AddLabelledRow(grid, 2, QStringLiteral("O.r.O.s. :"), NewEdit(1053, this));
    AddLabelledRow(grid, 3, QStringLiteral("Interné č. :"), NewEdit(1056, this));
    // The last argument is the grid column of the label, with the field in the next one. The
    // header thus has three label and field pairs, in columns 0 and 1, 2 and 3, and 4 and 5, and
    // only the field columns are stretched below.
    AddLabelledRow(grid, 0, QStringLiteral("IČO :"), NewEdit(1059, this), 2);
    AddLabelledRow(grid, 1, QStringLiteral("DIČ :"), NewEdit(1062, this), 2);
    AddLabelledRow(grid, 2, QStringLiteral("IČ DPH:"), NewEdit(1063, this), 2);
    AddLabelledRow(grid, 3, QStringLiteral("Dátum :"), m_editDatum, 2);
    AddLabelledRow(grid, 0, QStringLiteral("Autor:"), m_boxAutor, 4);
    grid->addWidget(m_checkKlient, 1, 4, 1, 2, Qt::AlignLeft);
    m_labelVztah = AddLabelledRow(grid, 2, QStringLiteral("Vzťah:"), m_boxVztah, 4);
    m_labelVztah->setObjectName(QStringLiteral("1098"));
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(3, 2);
    grid->setColumnStretch(5, 2);
    HeaderLayout()->addLayout(grid);

    // Both signals, textEdited here and activated below, fire on user input only, so filling the
    // controls from a record does not touch the title cache.
    connect(m_editNazov, &QLineEdit::textEdited, this, &CPartnerDlg::OnNameChanged);
    connect(m_boxForma, &QComboBox::activated, this, [this] {
        // Brings m_nForma up to date with the new choice before the title is rebuilt.
        UpdateData(true);
        RefreshTitleCache();
    });

    BuildPages();
    resize(DialogUnits(this, 390, 300));
}

CPartnerDlg::~CPartnerDlg() = default;

// Searches by the object name that NewEdit assigned, through child widgets at any depth; a number
// that no edit carries gives null.
QLineEdit* CPartnerDlg::Edit(int id) const
{
    return findChild<QLineEdit*>(QString::number(id));
}

QWidget* CPartnerDlg::AuthorControl() const
{
    return m_boxAutor;
}

bool CPartnerDlg::OnInitDialog()
{
    CRecordDlg::OnInitDialog();
    // The relation controls are created in either case and merely hidden, so DoDataExchange can go
    // on using them when m_bShowClientRelation is false.
    m_checkKlient->setVisible(m_bShowClientRelation);
    m_labelVztah->setVisible(m_bShowClientRelation);
    m_boxVztah->setVisible(m_bShowClientRelation);
    // With nothing to choose from, the box is greyed.
    m_boxVztah->setEnabled(m_boxVztah->count() > 0);
    return true;
}

void CPartnerDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, *m_boxForma);
    DDX_Control(pDX, *m_boxAutor);
    DDX_Control(pDX, *m_boxVztah);
    // False means members to controls, true the way back. The date is only ever written to its
    // control, which is read-only, so m_dtDatum never takes a value from the screen.
    if (!pDX->m_bSaveAndValidate) {
        // The ID has to be in the box before Fill, which is not given it as an argument.
        m_boxForma->m_nID = m_nForma;
        m_boxForma->Fill();
        m_boxAutor->SelectID(m_nAutor);
        m_editDatum->setText(QDate(DateFromOle(m_dtDatum)).toString(QStringLiteral("dd.MM.yyyy")));
    } else {
        m_nForma = m_boxForma->SelectedID();
        m_nAutor = m_boxAutor->m_nID;
    }
    DDX_Check(pDX, m_checkKlient, m_bKlient);
}

bool CPartnerDlg::IsRecordValid() const
{
    // A name of blanks only counts as empty. Row stores the name with the same TrimRight, so what
    // is accepted here is not empty once stored.
    return !TrimRight(m_editNazov->text()).isEmpty();
}

void CPartnerDlg::OnNameChanged()
{
    // Must come first, because the title follows the typing only while the OK button is enabled.
    UpdateOkButton();
    if (OkButton()->isEnabled())
        RefreshTitleCache();
}

void CPartnerDlg::RefreshTitleCache()
{
    const long id = Doc().m_Context[OwnerLinkIds::CurrentPartnerId];
    // Index 0, like no selection at all (-1), counts as no legal form. The name "Alfa" with the
    // form "s.r.o." gives "Alfa s.r.o."; without a form the text is "Alfa" and a trailing blank.
    const int form = m_boxForma->currentIndex();
    const QString formName = form > 0 ? m_boxForma->itemText(form) : QString();
    CTitle::Context().partner = {id, TrimRight(m_editNazov->text()) + QLatin1Char(' ') + formName};
}

// ---- the row ----

long CPartnerDlg::InsertRecord()
{
    CTessaroDoc& doc = Doc();
    try {
        // Covers both the insert and MarkNewRow. The early returns leave without reaching Commit,
        // and each failure, thrown or returned, ends in a message and the ID 0.
        CTransaction transaction(doc.m_session);
        CPartnerTable table;
        if (table.OpenRow(doc.m_session, &doc.m_propsRowset, 0) != 0) {
            Error("Problém s tabuľkou \"Partner\".");
            return 0;
        }
        table.ClearRecord();
        table.m_Datum = OleFromDate(QDate::currentDate());
        if (Failed(table.Insert(1))) {
            Error("Problém s tabuľkou \"Partner\".");
            return 0;
        }
        // Read after the insert, when the record holds the new row's ID, and before the table is
        // closed.
        const long id = table.m_ID;
        table.Close();
        MarkNewRow(QStringLiteral("Partner"), id);
        transaction.Commit();
        // Set only once the row is committed. Both members get the same user, so the author does
        // not look changed to the AutorField in Row.
        m_nAutor = m_nStoredAutor = doc.m_nUserID;
        return id;
    } catch (const CAppError&) {
        Error("Problém s tabuľkou \"Partner\".");
        return 0;
    }
}

bool CPartnerDlg::LoadRecord(long id)
{
    // One owner, kind and ID together, serves all four pages. The contacts tab is absent because
    // it reads its client from the document's context, and the "Iné " page because its text is a
    // column of the Partner row.
    const PageOwner owner{PageOwnerKind::Partner, id};
    for (CRecordPage* page : {static_cast<CRecordPage*>(m_pAdresa), static_cast<CRecordPage*>(m_pZameranie),
                              static_cast<CRecordPage*>(m_pVztah), static_cast<CRecordPage*>(m_pZvlastnosti)})
        page->Load(owner);
    return true;
}

// Describes each column once: where its value is read and written, how it is converted for
// storing, and its caption. The accessors refer to this dialog and its controls, so the result
// must not outlive them.
RecordRow CPartnerDlg::Row()
{
    using namespace FieldStore;
    // User 1 counts as the administrator, which AutorField takes into account for the author
    // column.
    const bool admin = Doc().m_nUserID == 1;
    RecordRow row{
        QStringLiteral("Partner"),
        {
            {.column = "Nazov", .member = TextIn(m_editNazov), .store = TrimRight, .caption = "Názov"},
            {.column = "ID_Forma", .member = m_nForma, .caption = "Forma", .control = m_boxForma},
            {.column = "Nazov1", .member = TextIn(Edit(1053)), .caption = "O.r.O.s."},
            {.column = "Interne_cislo", .member = TextIn(Edit(1056)), .caption = "Interné č."},
            {.column = "ICO", .member = TextIn(Edit(1059)), .caption = "IČO"},
            {.column = "DIC", .member = TextIn(Edit(1062)), .caption = "DIČ"},
            {.column = "ICDPH", .member = TextIn(Edit(1063)), .store = BlankAsNull, .caption = "IČ DPH"},
            AutorField(m_nAutor, m_nStoredAutor, admin, m_boxAutor),
            {.column = "Ine",
             .member = BufferTextRef(m_pIne->m_strText, kPartnerTable, "Ine"),
             .caption = "Iné"},
            {.column = "Datum",
             .member = {[this] { return QVariant(m_dtDatum); },
                        // Shown as a day.
                        [this](const QVariant& v) {
                            // Drops the time of day: 45000.75 becomes 45000, the same day at
                            // midnight.
                            m_dtDatum = static_cast<double>(static_cast<long long>(v.toDouble()));
                        }},
             .shownOnly = true},
        }};
    // The address page adds its own columns to the same list, so they belong to the one Partner
    // row and need no record of their own.
    m_pAdresa->AddFields(row.fields);
    return row;
}

// ---- the operations ----

bool CPartnerDlg::DeleteRecord(long id)
{
    // Needs no loaded record or shown dialog, just the session and the ID.
    return RunDeleteCascade(Doc().m_session, &Doc().m_propsRowset, Cascade(), id);
}

bool CPartnerDlg::MayDiscardNewRecord()
{
    // By now the new client is already a stored row, so the question is put for the ID that
    // InsertRecord returned.
    return MayDiscardNewCaseClient(Doc().m_session, CaseClientKind::Partner, RecordId());
}
