/*
 * Edits one communication item: its header, address, documents and note, and the mail sent from
 * it. Row() ties the table's columns to m_values, and DoDataExchange ties m_values to the
 * controls, so code that needs what the user typed calls UpdateData(true) first. A new item has
 * its row before it is edited, and DiscardNewRecord removes that row unless the mail has gone.
 * Kinds are handled by their place in m_arrDruhy; m_nDruhIndexLoaded is the place whose number the
 * item already holds, and a save draws a number only when the chosen place differs.
 */
#include "communication/PostaDlg.h"

#include "codelists/AutorBox.h"
#include "codelists/CodeListUi.h"
#include "codelists/PostaDorucBox.h"
#include "codelists/PostaRozlBox.h"
#include "communication/PostaAddressee.h"
#include "communication/PostaMail.h"
#include "communication/PostaPrilohyTDlg.h"
#include "controls/DateCtrl.h"
#include "controls/MultiPageTabCtrl.h"
#include "core/BufferText.h"
#include "core/SqlHelpers.h"
#include "core/TessaroDoc.h"
#include "core/Utilities.h"
#include "core/queries/PostaQuery.h"
#include "frame/IneTDlg.h"
#include "frame/MenuTable.h"
#include "frame/OwnerSwitch.h"
#include "frame/SuvisPage.h"
#include "frame/SuvisSheet.h"
#include "frame/Title.h"
#include "platform/db/Transaction.h"
#include "platform/sys/AppError.h"
#include "platform/sys/Format.h"
#include "platform/sys/TextUtil.h"
#include "platform/ui/CommandRouter.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/MessageService.h"
#include "resources/CommandIds.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include <array>
#include <cmath>

// Declared ahead of kTabs, which takes their addresses, and defined after it.
QWidget* NewPostaNotePage(CRecordDlg& host);
QWidget* NewPostaItemsPage(CRecordDlg& host);

namespace {

constexpr const char* kSource = "PostaDlg";

void Error(const QString& text, int line)
{
    ShowErrorBox(nullptr, text, kSource, line);
}

QVariant Id(long id)
{
    // The width of long depends on the platform, so ids are bound with a type of fixed width.
    return QVariant::fromValue<qlonglong>(id);
}

using namespace RightsArea;

// Communication has no rights area of its own: the items page decides its
// buttons, the planning and expense pages by their own areas.
const RecordTab kTabs[] = {
    {.caption = "Obsah ", .nTemplate = 268, .create = &NewPostaItemsPage, .buttons = TabButtons::Page},
    {.caption = "Úkon/Plánovanie ",
     .nTemplate = 154,
     .buttons = TabButtons::List,
     .buttonArea = Diar,
     .reloadOnSelect = true},
    {.caption = "Výdavky ",
     .nTemplate = 277,
     .buttons = TabButtons::List,
     .buttonArea = Vydavky,
     .reloadOnSelect = true},
    {.caption = "Poznámka ", .nTemplate = 152, .create = &NewPostaNotePage},
};

// ownContext names the context slot of the item's own id; ownerContext names the three slots that
// Row() stores as the item's owners and FileUnder overwrites.
const RecordDlgDef kDef{.nTemplate = 267,
                        .ownContext = OwnerLinkIds::CurrentPostaId,
                        .ownerContext = {OwnerLinkIds::CurrentPartnerId, OwnerLinkIds::CurrentKontaktId, OwnerLinkIds::CurrentSpisId},
                        .rightsArea = -1,
                        .tabs = kTabs,
                        .hostLoadsRow = true,
                        .missingText = "Problém s najdením ID pošty, položka je nedostupná.",
                        .reassignCaption = "Priradenie pošty"};

QPushButton* NewButton(int id, const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::number(id));
    // Qt makes push buttons in a dialog auto-default, and Enter could then press one of these by
    // accident.
    button->setAutoDefault(false);
    return button;
}

template <class T> T* Named(T* w, int id)
{
    w->setObjectName(QString::number(id));
    return w;
}

void Cyan(QWidget* w)
{
    QPalette palette = w->palette();
    // Base is the palette role that edit fields paint their background with.
    palette.setColor(QPalette::Base, QColor(0, 255, 255));
    w->setPalette(palette);
    w->setAutoFillBackground(true);
}

} // namespace

// Besides making the page, keeps it in m_pIne: Row() binds the Poznamka column to this page's
// text, so the page must exist before the row is read or written.
QWidget* NewPostaNotePage(CRecordDlg& host)
{
    auto& dlg = static_cast<CPostaDlg&>(host);
    dlg.m_pIne = new CIneTDlg;
    // No rights area: whoever opens the item may write its note.
    dlg.m_pIne->m_nRights = AccessRight::View | AccessRight::Edit;
    return dlg.m_pIne;
}

QWidget* NewPostaItemsPage(CRecordDlg& host)
{
    // The cast relies on kDef being used for CPostaDlg alone. The page is kept in m_pPrilohy,
    // which loading, sending and the two document buttons use without a null test.
    auto& dlg = static_cast<CPostaDlg&>(host);
    dlg.m_pPrilohy = new CPostaPrilohyTDlg(host.Doc());
    return dlg.m_pPrilohy;
}

CPostaDlg::CPostaDlg(CTessaroDoc& doc, QWidget* parent) : CRecordDlg(doc, kDef, parent)
{
    // Stays the item's date when the row's Datum is NULL, as it is in a freshly inserted row.
    m_values.datum = COleDate::Today();

    m_editNazov = Named(new QLineEdit(this), 1042);
    // The same length to which Row() and OnSend cut the subject.
    m_editNazov->setMaxLength(150);
    m_boxDruh = Named(new QComboBox(this), 1115);
    m_editCislo = Named(new QLineEdit(this), 1117);
    m_editCislo->setReadOnly(true);
    Cyan(m_editCislo);
    m_boxRozl = Named(new CPostaRozlBox(this), 1142);
    m_date = Named(new CDateCtrl(this), 1322);
    m_boxDoruc = Named(new CPostaDorucBox(this), 1119);
    m_boxVybavuje = Named(new CAutorBox(this), 1307);
    m_boxAutor = Named(new CAutorBox(this), 1066);
    m_btnAdresa = NewButton(1162, QStringLiteral("&Adresa, kontaktné informácie"), this);
    m_checkPrivat = Named(new QCheckBox(QStringLiteral("Privat"), this), 1068);
    m_editAdresa = Named(new QPlainTextEdit(this), 1151);
    Cyan(m_editAdresa);
    m_btnAddDoc = NewButton(1338, QStringLiteral("Pridať &dokument"), this);
    m_btnNewDoc = NewButton(1340, QStringLiteral("Nový &dokument"), this);
    m_btnReassign = NewButton(1167, QStringLiteral("&Preradiť"), this);
    m_btnSend = NewButton(1333, QStringLiteral("&Odoslať"), this);
    m_btnSwitch = NewButton(1345, QStringLiteral(" Prepni"), this);
    m_btnSwitchArrow = Named(new QToolButton(this), 1347);
    m_btnSwitchArrow->setArrowType(Qt::DownArrow);
    // Sized by a fixed number of characters, so that a long entry in a code list does not widen
    // the dialog.
    for (QComboBox* box :
         std::initializer_list<QComboBox*>{m_boxDruh, m_boxRozl, m_boxDoruc, m_boxVybavuje, m_boxAutor}) {
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(12);
    }

    auto* grid = new QGridLayout;
    AddLabelledRow(grid, 0, QStringLiteral("Predmet:"), m_editNazov);
    grid->addWidget(m_editNazov, 0, 1, 1, 4);
    AddLabelledRow(grid, 1, QStringLiteral("Druh:"), m_boxDruh);
    AddLabelledRow(grid, 1, QStringLiteral("Číslo:"), m_editCislo, 2);
    auto* rozl = new QHBoxLayout;
    rozl->addWidget(new QLabel(QStringLiteral("/"), this));
    rozl->addWidget(m_boxRozl, 1);
    grid->addLayout(rozl, 1, 4);
    AddLabelledRow(grid, 2, QStringLiteral("Doručené:"), m_date);
    grid->addWidget(m_boxDoruc, 2, 2, 1, 2);
    AddLabelledRow(grid, 3, QStringLiteral("Vybavuje:"), m_boxVybavuje);
    AddLabelledRow(grid, 3, QStringLiteral("Autor :"), m_boxAutor, 2);
    auto* adresa = new QHBoxLayout;
    adresa->addWidget(m_btnAdresa);
    adresa->addWidget(m_checkPrivat);
    adresa->addStretch(1);
    auto* pair = new QHBoxLayout;
    pair->setSpacing(0);
    pair->addWidget(m_btnSwitch);
    pair->addWidget(m_btnSwitchArrow);
    adresa->addLayout(pair);
    grid->addLayout(adresa, 4, 0, 1, 5);
    // Room for six lines of text and a small margin.
    m_editAdresa->setFixedHeight(m_editAdresa->fontMetrics().lineSpacing() * 6 + 8);
    grid->addWidget(m_editAdresa, 5, 0, 1, 5);
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(3, 2);
    grid->setColumnStretch(4, 2);
    HeaderLayout()->addLayout(grid);
    for (QPushButton* b : {m_btnAddDoc, m_btnNewDoc, m_btnReassign, m_btnSend})
        AddOwnButton(b);
    SetReassignButton(m_btnReassign);

    // textEdited, activated and clicked fire for the user's actions only. Code that fills these
    // controls sets off no handler, so it must call OnSubjectChange or UpdateSendButton itself
    // where their effect is wanted.
    connect(m_editNazov, &QLineEdit::textEdited, this, &CPostaDlg::OnSubjectChange);
    connect(m_boxDruh, &QComboBox::activated, this, &CPostaDlg::OnKindChange);
    connect(m_btnAdresa, &QPushButton::clicked, this, &CPostaDlg::OnAddress);
    connect(m_checkPrivat, &QCheckBox::clicked, this, &CPostaDlg::OnPrivat);
    connect(m_btnSend, &QPushButton::clicked, this, &CPostaDlg::OnSend);
    connect(m_btnSwitch, &QPushButton::clicked, this, &CPostaDlg::OnSwitch);
    connect(m_btnSwitchArrow, &QToolButton::clicked, this, &CPostaDlg::OnSwitchMenu);
    // The page pointer is read at the click, as the page does not exist yet when this is
    // connected.
    connect(m_btnAddDoc, &QPushButton::clicked, this, [this] {
        m_pPrilohy->OnAddDocument();
        UpdateTabButtons();
    });
    connect(m_btnNewDoc, &QPushButton::clicked, this, [this] {
        m_pPrilohy->OnNewDocument();
        UpdateTabButtons();
    });

    // Comes after the header controls are made, because the page functions in kTabs are handed
    // this dialog.
    BuildPages();
    resize(DialogUnits(this, 380, 300));
}

CPostaDlg::~CPostaDlg() = default;

QWidget* CPostaDlg::AuthorControl() const
{
    return m_boxAutor;
}

// ---- the entry points ----

CPostaDlg& CPostaDlg::WithDocuments(const CPostaPolozkaArray& entries)
{
    // Only kept here; OnInitDialog hands the entries to the items page, and with an empty list it
    // adds nothing.
    m_aPreAttached = entries;
    return *this;
}

CPostaDlg& CPostaDlg::WithDocument(long autorId, const QString& autor, long dokumentId, const QString& nazov)
{
    return WithDocuments({{0, autorId, dokumentId, RecordState::New, nazov, autor}});
}

// Presets the values before the dialog runs: the addressee starts as the client and contact person
// in the context, the author as the logged-in user, and the kind as m_nPresetDruh, where 0 selects
// none.
bool CPostaDlg::RunNewRecord()
{
    CTessaroDoc& doc = Doc();
    m_values.nAdrPartner = doc.m_Context[OwnerLinkIds::CurrentPartnerId];
    m_values.nAdrKontakt = doc.m_Context[OwnerLinkIds::CurrentKontaktId];
    m_values.nAutor = doc.m_nUserID;
    m_values.nDruh = m_nPresetDruh;
    // An item whose mail went out was saved with it: the lists show it.
    return RunInserted() || m_bMailSent;
}

// Reports no error itself, only false; DiscardNewRecord shows the message.
bool CPostaDlg::DeleteRecord(long id)
{
    try {
        DeletePostaRows(Doc().m_session, id);
        return true;
    } catch (const CAppError&) {
        return false;
    }
}

// ---- the row ----

long CPostaDlg::InsertRecord()
{
    CTessaroDoc& doc = Doc();
    try {
        CTransaction transaction(doc.m_session);
        CPostaQuery q;
        // The condition is there to open the rowset without reading the table's items; it serves
        // only for the insert.
        q.m_strWhere = QStringLiteral("ID = 0");
        q.Open(doc.m_session, doc.m_propsRowset);
        q.ClearRecord();
        // Marks the columns as NULL, so the cleared record's zeros and empty texts do not reach
        // the row as values. The real values come with the first save.
        q.SetAllStatus(DBSTATUS_S_ISNULL);
        q.Insert(1, true);
        // Read after the insert and before the close, while the record still holds the new row.
        const long id = q.m_ID;
        q.Close();
        // Marked inside the transaction, so the row and its mark are committed together. The mark
        // uses the table name under which the remover of unfinished new items is registered.
        MarkNewRow(QStringLiteral("Posta"), id);
        transaction.Commit();
        return id;
    } catch (const CAppError& e) {
        Error(e.Description(), __LINE__);
        // 0 stands for no row.
        return 0;
    }
}

bool CPostaDlg::LoadRecord(long id)
{
    try {
        // Opening an item marks it read, also when the dialog is cancelled.
        ExecuteSql(Doc().m_session, QStringLiteral("UPDATE Posta SET Nova = 0 WHERE ID = ?"), {Id(id)});
    } catch (const CAppError&) {
        Error(QStringLiteral("Problém s tabuľkou \"Kontakt\"."), __LINE__);
        return false;
    }
    m_pPrilohy->Load({PageOwnerKind::Partner, id});
    // The dialog can step from item to item, so what was noted about the previous one must not
    // carry over: a stale m_bReassigned would rewrite the owners of this item's expenses.
    m_bReassigned = false;
    m_bMailSent = m_bSentUnsaved = false;
    return true;
}

// Describes the row once, column by column, with the cut or conversion used for storing and, where
// needed, the control and the shown form. The fields refer to members of this dialog, its note
// page and the document's context, so they are valid only while those exist.
RecordRow CPostaDlg::Row()
{
    using namespace FieldStore;
    CTessaroDoc& doc = Doc();
    PostaValues& v = m_values;
    // Only the day is stored.
    const auto day = [](COleDate& date, bool nullable) {
        return CFieldRef(
            [&date, nullable]() -> QVariant {
                // 45000.75 is stored as 45000. Only a nullable date can become NULL: Dorucene does
                // when it is not set, Datum does not.
                return nullable && !date.IsValid() ? QVariant() : QVariant(std::floor(date.m_dt));
            },
            // A missing date of the record keeps the one it shows (today).
            [&date, nullable](const QVariant& d) {
                if (!d.isNull())
                    date = COleDate(d.toDouble());
                else if (nullable)
                    date = COleDate();
            });
    };
    const auto text = [](QString& member, const char* column) {
        return BufferTextRef(member, kPostaTable, column);
    };
    return {
        QStringLiteral("Posta"),
        {
            {.column = "ID_Partner",
             .member = doc.m_Context[OwnerLinkIds::CurrentPartnerId],
             .caption = "Klient"},
            {.column = "ID_Kontakt",
             .member = doc.m_Context[OwnerLinkIds::CurrentKontaktId],
             .caption = "Kontakt"},
            {.column = "ID_Projekt", .member = doc.m_Context[OwnerLinkIds::CurrentSpisId], .caption = "Spis"},
            {.column = "Postovne", .member = v.postovne, .caption = "Poštovné"},
            {.column = "Cislo", .member = text(v.strCislo, "Cislo"), .store = Left<50>, .caption = "Číslo"},
            {.column = "EntryID", .member = text(v.strEntryID, "EntryID"), .store = Left<255>},
            {.column = "SID", .member = text(v.strSID, "SID"), .store = Left<50>, .caption = "SID"},
            {.column = "Nazov", .member = text(v.strNazov, "Nazov"), .store = Left<150>, .caption = "Názov"},
            {.column = "Adresa",
             .member = text(v.strAdresa, "Adresa"),
             .store = Left<1023>,
             .caption = "Adresa"},
            {.column = "Poznamka",
             .member = text(m_pIne->m_strText, "Poznamka"),
             .store = Left<1023>,
             .caption = "Poznámka"},
            {.column = "ID_AdrPartner", .member = v.nAdrPartner, .caption = "Adresát (klient)"},
            {.column = "ID_AdrKontakt", .member = v.nAdrKontakt, .caption = "Adresát (kontakt)"},
            {.column = "ID_Druh",
             .member = CFieldRef(
                 // The kind as loaded until the user chooses another.
                 [this] { return QVariant::fromValue<qlonglong>(m_values.nDruh); },
                 // Another workstation's kind taken over is the stored one:
                 // it numbers nothing anew.
                 [this](const QVariant& id) {
                     m_values.nDruh = static_cast<long>(id.toLongLong());
                     // Gives -1 while the kinds are not read yet; OnInitDialog looks the place up
                     // again from nDruh.
                     m_nDruhIndex = KindIndex(m_values.nDruh);
                     m_nDruhIndexLoaded = m_nDruhIndex;
                 }),
             .caption = "Druh",
             .control = m_boxDruh,
             // The box holds the kinds by their place in the list.
             .shown =
                 [this](const QVariant& id) {
                     // An id that is not in the list is shown as an empty name.
                     const PostaDruhEntry* kind = Kind(KindIndex(static_cast<long>(id.toLongLong())));
                     return kind ? kind->strNazov : QString();
                 }},
            {.column = "Datum", .member = day(v.datum, false), .caption = "Dátum", .shown = &FieldShown::Day},
            {.column = "Dorucene", .member = day(v.dorucene, true), .caption = "Doručené", .control = m_date},
            {.column = "Privat", .member = v.bPrivat, .caption = "Súkromné", .control = m_checkPrivat},
            // A saved item has been read.
            {.column = "Nova",
             .member = CFieldRef([] { return QVariant::fromValue<qlonglong>(0); }, nullptr),
             .derived = true},
            // A lookup left without a choice stays NULL.
            {.column = "ID_Rozl",
             .member = v.nRozl,
             .store = ZeroAsNull,
             .caption = "Rozlíšenie",
             .control = m_boxRozl},
            {.column = "ID_Doruc",
             .member = v.nDoruc,
             .store = ZeroAsNull,
             .caption = "Doručenie",
             .control = m_boxDoruc},
            {.column = "ID_Autor",
             .member = v.nAutor,
             .store = ZeroAsNull,
             .caption = "Autor",
             .control = m_boxAutor},
            {.column = "ID_Vybavuje",
             .member = v.nVybavuje,
             .store = ZeroAsNull,
             .caption = "Vybavuje",
             .control = m_boxVybavuje},
        }};
}

// Draws the item's number. A new item has m_nDruhIndexLoaded -1, so a preset numbered kind draws
// one too; an item loaded with the kind at place 2 and still at 2 keeps its number. The number in
// the edit until then is only a preview.
bool CPostaDlg::WriteRecord()
{
    CTessaroDoc& doc = Doc();
    // Cleared for each attempt, so a repeated save does not report a number drawn by an earlier
    // one.
    m_taken = {};
    const PostaDruhEntry* kind = Kind(m_nDruhIndex);
    try {
        // A kind chosen now that numbers gives the item its number.
        if (kind && m_nDruhIndex != m_nDruhIndexLoaded && kind->IsNumbered()) {
            m_taken = TakePostaNumber(doc.m_session, kind->nID);
            if (m_taken.bTaken) {
                // The drawn number replaces the preview, which another workstation may have used
                // up, and is then written to the row by its own statement.
                m_values.strCislo = m_taken.strText;
                ExecuteSql(doc.m_session, QStringLiteral("UPDATE Posta SET Cislo = ? WHERE ID = ?"),
                           {m_values.strCislo.left(50), Id(RecordId())});
            }
        }
    } catch (const CAppError& e) {
        // A lock conflict is passed on to the caller; other errors are told here and end the save
        // with false.
        if (e.IsLockConflict())
            throw;
        Error(QStringLiteral("Problém s tabuľkou \"Posta\"."), __LINE__);
        return false;
    }
    return true;
}

// Moves the item's expenses to its new owners. Runs only after FileUnder has changed the context
// slots, which supply the values here.
bool CPostaDlg::WriteAfterPages()
{
    if (!m_bReassigned)
        return true;
    CTessaroDoc& doc = Doc();
    try {
        ExecuteSql(doc.m_session,
                   QStringLiteral("UPDATE Vydavky SET ID_Partner = ?, ID_Kontakt = ?, ID_Projekt = ? WHERE "
                                  "ID_Posta = ?"),
                   {Id(doc.m_Context[OwnerLinkIds::CurrentPartnerId]),
                    Id(doc.m_Context[OwnerLinkIds::CurrentKontaktId]),
                    Id(doc.m_Context[OwnerLinkIds::CurrentSpisId]), Id(RecordId())});
    } catch (const CAppError&) {
        Error(QStringLiteral("Problém pri preraďovaní."), __LINE__);
        return false;
    }
    return true;
}

bool CPostaDlg::DiscardNewRecord(long id)
{
    // The mail has gone: its item stays as it was saved with it.
    if (m_bMailSent)
        return true;
    // Failing to delete is told to the user, as the row then remains in the table.
    if (DeleteRecord(id))
        return true;
    Error(QStringLiteral("Problém s tabuľkou \"Posta\"."), __LINE__);
    return false;
}

bool CPostaDlg::IsRecordValid() const
{
    // Reads the edit rather than m_values, since it is asked at each keystroke, before any data
    // exchange. A subject of blanks alone does not count.
    return !TrimRight(m_editNazov->text()).isEmpty();
}

// ---- opening ----

const PostaDruhEntry* CPostaDlg::Kind(int index) const
{
    // Gives null for -1 and for a place outside the list, so callers test the pointer and not the
    // index.
    return index >= 0 && index < static_cast<int>(m_arrDruhy.size()) ? &m_arrDruhy[static_cast<size_t>(index)]
                                                                     : nullptr;
}

// Id 0 matches nothing, and an id missing from the list gives -1. Such an item shows no kind but
// keeps its id on saving, because Row() stores m_values.nDruh and not the place.
int CPostaDlg::KindIndex(long id) const
{
    for (size_t i = 0; i < m_arrDruhy.size(); ++i)
        if (id != 0 && m_arrDruhy[i].nID == id)
            return static_cast<int>(i);
    return -1;
}

// Adds the kinds in the order of m_arrDruhy, so a position in the box is also an index into the
// array. OnKindChange and SelectKind depend on that, and sorting the box would break it.
void CPostaDlg::FillKinds()
{
    try {
        ReadPostaDruhy(Doc().m_session, m_arrDruhy);
    } catch (const CAppError&) {
        Error(QStringLiteral("Problém s tabuľkou \"Posta_druh\"."), __LINE__);
    }
    m_boxDruh->clear();
    for (size_t i = 0; i < m_arrDruhy.size(); ++i)
        m_boxDruh->addItem(m_arrDruhy[i].strNazov, static_cast<int>(i));
}

// Changes the box and the remembered place together; neither the number nor m_values.nDruh is
// touched.
void CPostaDlg::SelectKind(int index)
{
    m_nDruhIndex = index;
    m_boxDruh->setCurrentIndex(index);
}

bool CPostaDlg::OnInitDialog()
{
    CRecordDlg::OnInitDialog();
    CTessaroDoc& doc = Doc();
    // Must come before KindIndex, which searches the list read here.
    FillKinds();
    const int selected = KindIndex(m_values.nDruh);
    SelectKind(selected);
    // Lets OnRecordShown tell the same item shown again from a step to another one.
    m_nShownId = RecordId();
    // The default for a new item: no place counts as already numbered, so its first save draws a
    // number if the kind is numbered.
    m_nDruhIndexLoaded = -1;
    m_strCisloLoaded.clear();
    if (const PostaDruhEntry* kind = Kind(selected)) {
        if (IsNewRecord()) {
            // A new item previews the kind's next number; a stored one remembers its own, so that
            // OnKindChange can bring it back.
            if (kind->IsNumbered())
                m_values.strCislo = kind->NumberText();
        } else {
            m_nDruhIndexLoaded = selected;
            m_strCisloLoaded = m_values.strCislo;
        }
    }
    m_editCislo->setText(m_values.strCislo);
    UpdateSendButton();

    // The addressee and the kind can be chosen only while the item is new.
    if (!IsNewRecord()) {
        m_btnAdresa->setEnabled(false);
        m_checkPrivat->setEnabled(false);
        m_boxDruh->setEnabled(false);
    }
    if (!m_aPreAttached.empty())
        m_pPrilohy->AddEntries(m_aPreAttached);
    if (IsNewRecord()) {
        m_boxAutor->SelectID(doc.m_nUserID);
        // For a new item the reassign button may come back at once: OnSubjectChange below enables
        // it when there is a subject and MayReassign allows it.
        for (QWidget* w : std::initializer_list<QWidget*>{m_btnSwitch, m_btnSwitchArrow, m_btnReassign})
            w->setEnabled(false);
    } else {
        SetupSwitchButton();
    }
    // Called by hand because setting the text from code sends no textEdited; it brings the OK and
    // reassign buttons into line with the subject.
    OnSubjectChange();
    // A stored item may be reassigned even without a subject.
    if (!IsNewRecord())
        m_btnReassign->setEnabled(true);
    UpdateItemButtons();
    return true;
}

void CPostaDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, *m_boxRozl);
    DDX_Control(pDX, *m_boxDoruc);
    DDX_Control(pDX, *m_boxVybavuje);
    DDX_Control(pDX, *m_boxAutor);
    PostaValues& v = m_values;
    // The check box is exchanged as an int while the member is a bool, so it passes through this
    // copy and is written back at the end.
    int privat = v.bPrivat;
    const std::pair<CSimpleTableBox*, long*> lists[] = {{m_boxRozl, &v.nRozl}, {m_boxDoruc, &v.nDoruc}};
    const std::pair<CAutorBox*, long*> users[] = {{m_boxVybavuje, &v.nVybavuje}, {m_boxAutor, &v.nAutor}};
    // Values to controls here, controls to values in the other branch.
    if (!pDX->m_bSaveAndValidate) {
        for (const auto& [box, value] : lists) {
            // Must precede Fill, which selects the entry with this id. A negative id is treated
            // like 0, no choice.
            box->m_nID = *value > 0 ? *value : 0;
            box->Fill();
        }
        for (const auto& [box, value] : users)
            box->SelectID(*value > 0 ? *value : 0);
        if (v.dorucene.IsValid())
            m_date->SetDate(v.dorucene);
        else {
            // Both the control's value and its display are emptied, or the previous item's date
            // would stay.
            m_date->m_date = COleDate();
            m_date->UpdateDisplay(COleDate::null);
        }
        m_editAdresa->setPlainText(AddressForEdit(v.strAdresa));
    } else {
        for (const auto& [box, value] : lists)
            *value = box->SelectedID();
        for (const auto& [box, value] : users)
            *value = box->m_nID;
        v.dorucene = m_date->m_date.IsValid() ? m_date->m_date : COleDate();
        // The edit gives bare line feeds; the value keeps the CR LF that the row stores.
        v.strAdresa = AddressForRow(m_editAdresa->toPlainText());
    }
    DDX_Text(pDX, m_editNazov, v.strNazov);
    DDX_Text(pDX, m_editCislo, v.strCislo);
    DDX_Check(pDX, m_checkPrivat, privat);
    if (pDX->m_bSaveAndValidate) {
        // Done after the exchange, so the value loses trailing blanks while the edit keeps what
        // was typed.
        v.strNazov = TrimRight(v.strNazov);
        v.bPrivat = privat != 0;
    }
}

void CPostaDlg::OnRecordShown()
{
    // After a load and every step of the walk.
    UpdateTitle();
    UpdatePrivat();
    RebuildAddress();
    // An empty kind list leaves both branches out: the choice is then made by OnInitDialog after
    // it reads the kinds.
    if (!m_arrDruhy.empty() && RecordId() == m_nShownId) {
        // The same item shown again (values taken over from another
        // workstation): the user's choice of kind stays.
        SelectKind(m_nDruhIndex);
        m_editCislo->setText(m_values.strCislo);
        UpdateSendButton();
    } else if (!m_arrDruhy.empty()) {
        const int selected = KindIndex(m_values.nDruh);
        SelectKind(selected);
        m_nShownId = RecordId();
        // The place and number become this item's own, so saving it without a change of kind draws
        // no number.
        m_nDruhIndexLoaded = selected;
        m_strCisloLoaded = m_values.strCislo;
        m_editCislo->setText(m_values.strCislo);
        UpdateSendButton();
        SetupSwitchButton();
    }
    UpdateItemButtons();
}

void CPostaDlg::UpdateTitle()
{
    const CTessaroDoc& doc = Doc();
    setWindowTitle(QStringLiteral("Komunikácia %1")
                       .arg(CTitle::GetLinkText(doc.m_Context[OwnerLinkIds::CurrentPartnerId],
                                                doc.m_Context[OwnerLinkIds::CurrentKontaktId],
                                                doc.m_Context[OwnerLinkIds::CurrentSpisId])));
}

// "Privat" makes sense only for a contact person, so the box is hidden without one. The address
// can be typed only when there is neither a client nor a person, because RebuildAddress would
// overwrite it otherwise.
void CPostaDlg::UpdatePrivat()
{
    m_checkPrivat->setVisible(m_values.nAdrKontakt != 0);
    m_checkPrivat->setChecked(m_values.bPrivat);
    // Read-only rather than disabled: the address stays legible on its cyan ground.
    m_editAdresa->setReadOnly(m_values.nAdrPartner != 0 || m_values.nAdrKontakt != 0);
}

// With an addressee the text is read anew from the addresses; without one the present text stays.
// As WithSid does not append twice, repeated calls are harmless. m_strAdresat gets the name that
// ShownName gives out.
void CPostaDlg::RebuildAddress()
{
    PostaValues& v = m_values;
    v.strAdresa = PostaAddressText(Doc(), Addressee(), v.strAdresa, v.strSID, &m_strAdresat);
    m_editAdresa->setPlainText(AddressForEdit(v.strAdresa));
}

PostaAddressee CPostaDlg::Addressee() const
{
    return {.nPartner = m_values.nAdrPartner, .nKontakt = m_values.nAdrKontakt, .bPrivat = m_values.bPrivat};
}

void CPostaDlg::UpdateSendButton()
{
    const PostaDruhEntry* kind = Kind(m_nDruhIndex);
    // Sending needs a kind of outgoing mail whose action is mail; with no kind selected the button
    // is off.
    m_btnSend->setEnabled(kind && kind->nTyp == PostaTyp::Odoslana && kind->nAkcia == PostaAkcia::Mail);
}

void CPostaDlg::UpdateItemButtons()
{
    // The two document buttons work on the items page, so they are on only while that tab is
    // selected.
    const bool items = Tabs()->GetCurSel() == TabObsah;
    m_btnAddDoc->setEnabled(items);
    m_btnNewDoc->setEnabled(items);
}

void CPostaDlg::OnTabSelected(int)
{
    UpdateItemButtons();
}

// ---- the changes ----

void CPostaDlg::OnSubjectChange()
{
    UpdateOkButton();
    // Needs both a subject and the right to reassign; OnInitDialog enables the button again for
    // stored items without a subject.
    m_btnReassign->setEnabled(IsRecordValid() && MayReassign());
}

bool CPostaDlg::MayReassign() const
{
    const CTessaroDoc& doc = Doc();
    // A new item that came with its owners keeps them, unless one of them went meanwhile.
    return CRecordDlg::MayReassign() || (doc.m_Context[OwnerLinkIds::CurrentPartnerId] == 0 &&
                                         doc.m_Context[OwnerLinkIds::CurrentKontaktId] == 0 &&
                                         doc.m_Context[OwnerLinkIds::CurrentSpisId] == 0);
}

// An unnumbered kind clears the number, the loaded kind brings back the item's own, and another
// one previews its next. Going from place 1 with number "A" to place 3 shows a preview, and going
// back to 1 shows "A" again. Nothing is drawn until WriteRecord.
void CPostaDlg::OnKindChange()
{
    m_nDruhIndex = m_boxDruh->currentIndex();
    UpdateSendButton();
    const PostaDruhEntry* kind = Kind(m_nDruhIndex);
    m_values.nDruh = kind ? kind->nID : 0;
    if (!kind || !kind->IsNumbered())
        m_values.strCislo.clear();
    else if (m_nDruhIndex == m_nDruhIndexLoaded)
        m_values.strCislo = m_strCisloLoaded;
    else
        m_values.strCislo = kind->NumberText();
    m_editCislo->setText(m_values.strCislo);
}

void CPostaDlg::OnAddress()
{
    // Brings typed changes into m_values first, since RebuildAddress starts from the address kept
    // there.
    UpdateData(true);
    CSuvisSheet sheet(QStringLiteral("Výber adresy"), true, this, 0);
    for (const auto& [title, kind] : {std::pair{258u, SuvisKindPartner}, std::pair{260u, SuvisKindKontakt}}) {
        auto* page = new CSuvisPage(title);
        page->m_nKind = kind;
        sheet.AddPage(page);
    }
    // "Zrušiť" keeps the address as it was; OK with no row chosen leaves no
    // addressee and an empty address to type (a court, the other side's lawyer).
    if (sheet.DoModal() != mb::IDOK)
        return;
    PostaValues& v = m_values;
    // The choice on the sheet says nothing of a private address, so a new addressee starts with
    // the ordinary one.
    v.bPrivat = false;
    v.nAdrPartner = sheet.m_nPartnerId;
    v.nAdrKontakt = sheet.m_nKontaktId;
    if (v.nAdrKontakt == 0 && v.nAdrPartner == 0)
        v.strAdresa.clear();
    // Also switches the address edit between read-only and typing, according to the new ids.
    UpdatePrivat();
    RebuildAddress();
}

void CPostaDlg::OnPrivat()
{
    // Brings the box's new state into bPrivat, which RebuildAddress reads through Addressee().
    UpdateData(true);
    RebuildAddress();
}

// Gives the name the address showed for a linked row, or nothing. With addressee client 5 and
// person 9, asking for Partner 5 yields nothing when 5 is also the item's client, but the person's
// name when the item belongs to client 7.
QString CPostaDlg::ShownName(const QString& table, long id) const
{
    const PostaValues& v = m_values;
    if (id == 0)
        return {};
    if (table == u"Kontakt")
        return id == v.nAdrKontakt ? m_strAdresat : QString();
    // A contact person's employer, gone with her, names her too; the item's
    // own client is named as the client.
    const bool named = table == u"Partner" && id == v.nAdrPartner &&
                       (v.nAdrKontakt == 0 || id != Doc().m_Context[OwnerLinkIds::CurrentPartnerId]);
    return named ? m_strAdresat : QString();
}

bool CPostaDlg::FileUnder(const OwnerChoice& chosen)
{
    namespace K = OwnerLinkIds;
    // A reference to the live context: RefiledAddressee must see the old owners, so the slots are
    // overwritten only after it.
    auto& context = Doc().m_Context;
    // The letter went to whom its address names: an addressee gone meanwhile
    // takes the chosen owner whole where it was the owner, else it is
    // unlinked with the address kept as shown.
    if (IsNewRecord())
        if (const auto to = RefiledAddressee(
                Doc(), Addressee(),
                {.nPartner = context[K::CurrentPartnerId], .nKontakt = context[K::CurrentKontaktId]},
                {.nPartner = chosen[K::CurrentPartnerId], .nKontakt = chosen[K::CurrentKontaktId]})) {
            PostaValues& v = m_values;
            v.nAdrPartner = to->nPartner;
            v.nAdrKontakt = to->nKontakt;
            v.bPrivat = to->bPrivat;
            // Takes the text as shown, because with the addressee dropped RebuildAddress has
            // nothing else to start from.
            v.strAdresa = AddressForRow(m_editAdresa->toPlainText());
            OnLinksRefiled();
        }
    for (const int slot : {K::CurrentPartnerId, K::CurrentKontaktId, K::CurrentSpisId})
        context[slot] = chosen[slot];
    // Tells WriteAfterPages to move the expenses too; until the save only the context has changed.
    m_bReassigned = true;
    UpdateTitle();
    return true;
}

void CPostaDlg::OnLinksRefiled()
{
    UpdatePrivat();
    RebuildAddress();
}

// ---- the switch to an owner ----

void CPostaDlg::SetupSwitchButton()
{
    if (IsNewRecord())
        return;
    // Returns the type OnSwitch opens, with 0 for nothing to open, and sets up the menu behind the
    // arrow.
    m_nSwitchType = SetupOwnerSwitch(Doc(), *m_btnSwitch, *m_btnSwitchArrow, m_pSwitchMenu, this);
}

void CPostaDlg::OnSwitch()
{
    if (m_nSwitchType == 0 || IsNewRecord())
        return;
    Doc().OpenRecordByType(m_nSwitchType);
}

void CPostaDlg::OnSwitchMenu()
{
    if (!m_pSwitchMenu || !m_btnSwitchArrow->isEnabled())
        return;
    const QPoint right =
        m_btnSwitchArrow->mapToGlobal(QPoint(m_btnSwitchArrow->width(), m_btnSwitchArrow->height()));
    // Right-aligned under the arrow: with its right edge at 500 and a menu 180 wide, the menu
    // opens at 320.
    m_pSwitchMenu->popup(QPoint(right.x() - m_pSwitchMenu->sizeHint().width(), right.y()));
}

// ---- sending ----

void CPostaDlg::OnSend()
{
    const PostaDruhEntry* kind = Kind(m_nDruhIndex);
    if (!kind || kind->nAkcia != PostaAkcia::Mail)
        return;
    UpdateData(true);
    PostaValues& v = m_values;
    QString to;
    // A cancelled or failed choice ends the sending. An addressee without e-mail addresses goes
    // on, with the recipient left empty.
    if (!ChoosePostaEmail(Doc(), Addressee(), this, to))
        return;
    CPostaMailInfo info;
    info.strTo = to;
    info.strSubject = v.strNazov;
    info.strEntryID = v.strEntryID;
    // Only 1 counts as sent; with another result the item stays as it was.
    if (SendPostaMail(Doc(), info, m_pPrilohy->m_aEntries, this) != 1)
        return;
    // The subject is taken back from the mail data, cut to the column's length. setText sends no
    // textEdited, so the buttons are refreshed by the call that follows.
    v.strNazov = info.strSubject.left(150);
    m_editNazov->setText(v.strNazov);
    OnSubjectChange();
    v.strEntryID = info.strEntryID;
    // The recipients become the other party's address, which WithSid appends to the text below and
    // RebuildAddress appends again after a load.
    v.strSID = info.strTo;
    // The mail has gone to this addressee, so the choice is closed.
    m_btnAdresa->setEnabled(false);
    m_checkPrivat->setEnabled(false);
    // The stored mail is attached to the item as a document; an id of 0 adds no entry.
    if (const long dokument = StoreSentMail(Doc(), info, v.strNazov, this))
        m_pPrilohy->AddEntry(m_boxAutor->m_nID, m_boxAutor->m_strText, dokument, v.strNazov);
    v.strAdresa = WithSid(AddressForRow(m_editAdresa->toPlainText()), v.strSID);
    m_editAdresa->setPlainText(AddressForEdit(v.strAdresa));
    UpdateTabButtons();
    // The office keeps what it sent: the item is saved with the mail now,
    // so that no way of closing the dialog drops it.
    m_bMailSent = true;
    // m_bMailSent is set before this, so discarding the item no longer deletes its row. A failed
    // save is remembered, and OnCancel tries it again.
    m_bSentUnsaved = !SaveNow();
}

// ---- closing ----

void CPostaDlg::OnRecordCommitted()
{
    const PostaDruhEntry* kind = Kind(m_nDruhIndex);
    // Another workstation took the previewed number meanwhile.
    if (m_taken.bTaken && kind && m_taken.nCislo != kind->nCislo)
        Messages().Show(
            this, FormatC(QStringLiteral("Nové číslo odoslanej pošty bude :  %s    "), {m_taken.strText}),
            AppTitle(), mb::OK);
    // The number is the item's now: a later save takes none.
    m_nDruhIndexLoaded = m_nDruhIndex;
    m_strCisloLoaded = m_values.strCislo;
    m_editCislo->setText(m_values.strCislo);
}

void CPostaDlg::OnCancel()
{
    // A sent mail whose item is not saved yet: saved now, or the dialog
    // stays open with the failure told.
    if (m_bSentUnsaved && !SaveNow())
        return;
    m_bSentUnsaved = false;
    CRecordDlg::OnCancel();
}
