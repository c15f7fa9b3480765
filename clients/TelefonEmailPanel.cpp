/*
 * Holds the phones and e-mail addresses of one owner in memory, lets the user edit them and writes
 * them back. The load methods fill two vectors, and Init and Exchange show these in the lists. The
 * button handlers change the vectors and the visible rows but not the database; they mark items as
 * New, Changed or Deleted. The save methods write the marked items and remember the new IDs, and
 * OnSaveCommitted makes the result final once the owner's save has committed. Deleted items stay
 * in the vectors, so a list row has to be translated by ItemOfRow before it can serve as an index.
 */
#include "clients/TelefonEmailPanel.h"

#include "clients/DialText.h"
#include "clients/EmailTable.h"
#include "clients/TelefonAccessor.h"
#include "clients/TelefonEdDlg.h"
#include "codelists/FaceComboBox.h"
#include "codelists/PolozkaDlg.h"
#include "codelists/TelefonTypTable.h"
#include "controls/OwnerDrawListCtrl.h"
#include "core/DbQuery.h"
#include "core/DbTable.h"
#include "core/RecordWriteBack.h"
#include "core/SubsystemRegistry.h"
#include "core/TessaroDoc.h"
#include "core/Utilities.h"
#include "platform/db/Command.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageService.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using CTelefonQuery = CDbQuery<CTelefonAccessor>;
using CTelefonRowTable = CDbTable<CTelefonAccessor>;

// Row n of a list belongs to the n-th item not marked deleted.
template <class TItem> int ItemOfRow(const std::vector<TItem>& items, int row)
{
    // The list reports -1 when no row is selected; that comes back as -1, which the handlers take
    // as nothing to do.
    if (row < 0)
        return -1;
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].nState == RecordState::Deleted)
            continue;
        // Counts down over the visible items. With the states Loaded, Deleted, Loaded and row 1,
        // item 0 lowers row to 0, item 1 is skipped and item 2 is returned.
        if (row-- == 0)
            return static_cast<int>(i);
    }
    return -1;
}

// QVariant has no constructor for long, so the ID is widened to qlonglong.
QVariant Id(long id)
{
    return QVariant::fromValue<qlonglong>(id);
}

// The number becomes the object name, and that is what Button searches for.
QPushButton* NewButton(const QString& text, int id, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::number(id));
    return button;
}

const QString kTelefon = QStringLiteral("\"Telefón\".");

} // namespace

CTelefonEmailPanel::CTelefonEmailPanel(CTessaroDoc& doc, Host host, QWidget* parent)
    : QWidget(parent), m_doc(doc), m_host(std::move(host))
{
    m_comboTyp = new CFaceComboBox(this);
    m_comboTyp->setObjectName(QStringLiteral("1133"));
    m_editCislo = new QLineEdit(this);
    m_editCislo->setObjectName(QStringLiteral("1134"));
    m_editCislo->setMaxLength(50);
    m_editCislo->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_editCislo));
    m_listTelefon = new COwnerDrawListCtrl(this);
    m_listTelefon->setObjectName(QStringLiteral("1104"));
    m_listTelefon->SetSingleSelection(true);
    m_listTelefon->SetShowSelAlways(true);
    m_listTelefon->m_bFullRowSel = true;
    m_listTelefon->horizontalHeader()->hide();
    m_btnAddPhone = NewButton(QStringLiteral("&Pridať"), 1127, this);
    m_btnChangePhone = NewButton(QStringLiteral("Z&meniť"), 1128, this);
    m_btnDeletePhone = NewButton(QStringLiteral("&Vymazať"), 1129, this);
    m_btnDial = NewButton(QStringLiteral("Vy&točiť"), 1135, this);

    m_editEmail = new QLineEdit(this);
    m_editEmail->setObjectName(QStringLiteral("1106"));
    m_editEmail->setMaxLength(50);
    m_listEmail = new QListWidget(this);
    m_listEmail->setObjectName(QStringLiteral("1126"));
    m_listEmail->setSelectionMode(QAbstractItemView::SingleSelection);
    m_btnAddEmail = NewButton(QStringLiteral("&Pridať"), 1130, this);
    m_btnChangeEmail = NewButton(QStringLiteral("Z&meniť"), 1131, this);
    m_btnDeleteEmail = NewButton(QStringLiteral("&Vymazať"), 1132, this);

    auto* phones = new QGroupBox(QStringLiteral("Telefón"), this);
    auto* phoneGrid = new QGridLayout(phones);
    phoneGrid->addWidget(m_comboTyp, 0, 0);
    phoneGrid->addWidget(m_editCislo, 0, 1);
    phoneGrid->addWidget(m_btnAddPhone, 0, 2);
    // The list covers rows 1 to 4 while the buttons use 1 to 3. Row 4 takes the spare height, so
    // the buttons stay together beside the top of the list.
    phoneGrid->addWidget(m_listTelefon, 1, 0, 4, 2);
    phoneGrid->addWidget(m_btnChangePhone, 1, 2);
    phoneGrid->addWidget(m_btnDeletePhone, 2, 2);
    phoneGrid->addWidget(m_btnDial, 3, 2);
    phoneGrid->setRowStretch(4, 1);

    auto* emails = new QGroupBox(QStringLiteral("e - mail"), this);
    auto* emailGrid = new QGridLayout(emails);
    emailGrid->addWidget(m_editEmail, 0, 0);
    emailGrid->addWidget(m_btnAddEmail, 0, 1);
    emailGrid->addWidget(m_listEmail, 1, 0, 3, 1);
    emailGrid->addWidget(m_btnChangeEmail, 1, 1);
    emailGrid->addWidget(m_btnDeleteEmail, 2, 1);
    emailGrid->setRowStretch(3, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(phones, 3);
    layout->addWidget(emails, 2);

    // Both add buttons start disabled and are switched off again after each added row.
    m_btnAddPhone->setEnabled(false);
    m_btnAddEmail->setEnabled(false);
    // Without a phone type no row can be added.
    connect(m_editCislo, &QLineEdit::textEdited, this,
            [this] { m_btnAddPhone->setEnabled(m_comboTyp->count() > 0); });
    // textEdited is sent for the user's typing and not for setText, so clearing or refilling the
    // edit from code does not enable the button.
    connect(m_editEmail, &QLineEdit::textEdited, this, [this] { m_btnAddEmail->setEnabled(true); });
    connect(m_btnAddPhone, &QPushButton::clicked, this, [this] { OnAddPhone(); });
    connect(m_btnChangePhone, &QPushButton::clicked, this, [this] { OnChangePhone(); });
    connect(m_btnDeletePhone, &QPushButton::clicked, this, [this] { OnDeletePhone(); });
    connect(m_btnDial, &QPushButton::clicked, this, [this] { OnDial(); });
    connect(m_btnAddEmail, &QPushButton::clicked, this, [this] { OnAddEmail(); });
    connect(m_btnChangeEmail, &QPushButton::clicked, this, [this] { OnChangeEmail(); });
    connect(m_btnDeleteEmail, &QPushButton::clicked, this, [this] { OnDeleteEmail(); });
}

// Finds a button by the number given to NewButton; the result is null when no button has it.
QPushButton* CTelefonEmailPanel::Button(int id) const
{
    return findChild<QPushButton*>(QString::number(id));
}

void CTelefonEmailPanel::Report(const QString& description, int line)
{
    ShowErrorBox(this, description, m_host.source, line);
}

// Refills the list of phone types kept in the document, which CTelefonEdDlg reads as well.
void CTelefonEmailPanel::ReloadTypes()
{
    // Emptied before the table is opened, so a failed open leaves no types and phones cannot be
    // added.
    m_doc.m_TelefonTypy.clear();
    CTelefonTypTable t;
    long hr = t.Open(m_doc.m_session, &m_doc.m_propsRowset);
    // hr carries the result of Open or of the last MoveNext, so the one check after this block
    // covers both. The normal end of the rows is not S_OK but does not count as failed either.
    if (!Failed(hr)) {
        while ((hr = t.MoveNext()) == S_OK)
            m_doc.m_TelefonTypy.push_back(TelefonTyp{static_cast<int>(t.m_ID), t.m_Nazov});
        t.Close();
    }
    // The page goes on with whatever types were read.
    if (Failed(hr))
        Report(QStringLiteral("Problém s otvorením tabuľky \"Telefon_typ\"."), __LINE__);
}

// The types have to be read before the lists are filled, because FillPhones takes the names from
// m_TypNazvy.
void CTelefonEmailPanel::Init()
{
    ReloadTypes();
    m_comboTyp->clear();
    m_TypNazvy.clear();
    for (const TelefonTyp& typ : m_doc.m_TelefonTypy) {
        m_comboTyp->addItem(typ.Nazov, typ.ID);
        m_TypNazvy[typ.ID] = typ.Nazov;
    }
    m_comboTyp->setCurrentIndex(m_comboTyp->count() > 0 ? 0 : -1);
    // Columns are inserted just once, so a repeated Init does not add them again.
    if (m_listTelefon->GetColumnCount() == 0) {
        m_listTelefon->InsertColumn(0, QString());
        m_listTelefon->InsertColumn(1, QString());
    }
    FillPhones();
    FillEmails();
}

// When data goes to the controls, both lists are rebuilt from the vectors, so edits not yet saved
// remain visible. In the other direction just the two edit texts are read.
void CTelefonEmailPanel::Exchange(CDataExchange* pDX)
{
    DDX_Text(pDX, m_editCislo, m_strCislo);
    DDX_Text(pDX, m_editEmail, m_strEmail);
    if (!pDX->m_bSaveAndValidate) {
        FillPhones();
        FillEmails();
    }
}

void CTelefonEmailPanel::SizeColumns()
{
    // Each column as wide as its widest text with the cell's margins (the
    // page may not have its final size yet, so no share of its width).
    const QFontMetrics metrics = m_listTelefon->fontMetrics();
    const int margin = 2 * metrics.height();
    for (int column : {0, 1}) {
        int width = 0;
        for (int row = 0; row < m_listTelefon->GetItemCount(); ++row)
            width = std::max(width, metrics.horizontalAdvance(m_listTelefon->GetItemText(row, column)));
        // The type column allows for the names of all known types, not just those in use, so
        // giving a phone another type does not call for a wider column.
        if (column == 0)
            for (const auto& [id, name] : m_TypNazvy)
                width = std::max(width, metrics.horizontalAdvance(name));
        // With a font height of 16 the margin is 32: a widest text of 50 gives 82, while an empty
        // column would give 32 and is raised to 40.
        m_listTelefon->SetColumnWidth(column, std::max(width + margin, 40));
    }
}

// Dialling needs more than a row: the serial port hooks must be registered and their dialling test
// must agree for this document. The pointers are tested before the call that uses them.
void CTelefonEmailPanel::EnablePhoneButtons(bool rows)
{
    m_btnChangePhone->setEnabled(rows);
    m_btnDeletePhone->setEnabled(rows);
    const SerialPortHooks* port = CSubsystemRegistry::Instance().SerialPort();
    m_btnDial->setEnabled(rows && port && port->dialling && port->dialling(m_doc));
}

void CTelefonEmailPanel::EnableEmailButtons(bool rows)
{
    m_btnChangeEmail->setEnabled(rows);
    m_btnDeleteEmail->setEnabled(rows);
}

void CTelefonEmailPanel::FillPhones()
{
    m_listTelefon->DeleteAllItems();
    // Adds the items in vector order and leaves out the deleted ones. ItemOfRow counts by the same
    // rule, so the two must be changed together.
    for (const TelefonItem& item : m_Telefony) {
        if (item.nState == RecordState::Deleted)
            continue;
        // find is used because operator[] would add an entry for an unknown ID. A phone whose type
        // is unknown is shown with an empty type name and keeps its nTypID.
        const auto typ = m_TypNazvy.find(item.nTypID);
        m_listTelefon->InsertItem(
            m_listTelefon->GetItemCount(),
            QStringList{typ == m_TypNazvy.end() ? QString() : typ->second, item.strCislo});
    }
    SizeColumns();
    EnablePhoneButtons(m_listTelefon->GetItemCount() > 0);
}

void CTelefonEmailPanel::FillEmails()
{
    m_listEmail->clear();
    for (const EmailItem& item : m_Emaily) {
        if (item.nState != RecordState::Deleted)
            m_listEmail->addItem(item.strEmail);
    }
    EnableEmailButtons(m_listEmail->count() > 0);
}

int CTelefonEmailPanel::SelectedPhoneRow() const
{
    return m_listTelefon->GetNextItem(-1, LVNI_SELECTED);
}

void CTelefonEmailPanel::OnAddPhone()
{
    const int typ = m_comboTyp->currentIndex();
    // Without a current type there is no ID to store with the number.
    if (typ < 0)
        return;
    // Has to come before m_strCislo is read below, since that member otherwise still holds the
    // text of an earlier transfer.
    m_host.updateData(true);
    const QString nazov = m_comboTyp->itemText(typ);
    const long typId = m_comboTyp->itemData(typ).toInt();
    // The row goes to the end of the list and the item to the end of the vector, which keeps the
    // two in the same order.
    const int row = m_listTelefon->InsertItem(m_listTelefon->GetItemCount(), QStringList{nazov, m_strCislo});
    SizeColumns();
    m_listTelefon->EnsureVisible(row, false);
    // ID 0 with the state New means the row has yet to be inserted; the ID is assigned when it is
    // stored.
    m_Telefony.push_back(TelefonItem{0, RecordState::New, typId, m_strCislo});
    // Cleared before updateData(false), which would otherwise put the number just added back into
    // the edit.
    m_strCislo.clear();
    if (m_host.bReloadAfterAddPhone)
        m_host.updateData(false);
    else
        m_editCislo->setText(QString());
    m_editCislo->setFocus();
    m_btnAddPhone->setEnabled(false);
    EnablePhoneButtons(true);
}

void CTelefonEmailPanel::OnChangePhone()
{
    const int row = SelectedPhoneRow();
    const int index = ItemOfRow(m_Telefony, row);
    if (index < 0)
        return;
    TelefonItem& item = m_Telefony[static_cast<size_t>(index)];
    CTelefonEdDlg dlg(m_doc, this);
    // The dialog takes the type by its displayed name and hands back the ID in m_nTypID. Name and
    // number come from the list row, which shows the same values as the item.
    dlg.m_strTyp = m_listTelefon->GetItemText(row, 0);
    dlg.m_strCislo = m_listTelefon->GetItemText(row, 1);
    if (dlg.DoModal() != mb::IDOK)
        return;
    m_listTelefon->SetItemText(row, 0, dlg.m_strTyp);
    m_listTelefon->SetItemText(row, 1, dlg.m_strCislo);
    SizeColumns();
    item.nTypID = dlg.m_nTypID;
    item.strCislo = dlg.m_strCislo;
    // An item with ID 0 stays New. Marked as Changed, it would be written as an update of a row
    // that does not exist yet.
    if (item.nID != 0)
        item.nState = RecordState::Changed;
}

void CTelefonEmailPanel::OnDeletePhone()
{
    const int row = SelectedPhoneRow();
    const int index = ItemOfRow(m_Telefony, row);
    if (index < 0)
        return;
    // The second button, No, is the default, so pressing Enter does not delete.
    if (AppMessageBox(this, QStringLiteral("Určite zrušiť položku?  "), QStringLiteral("Vestoria"),
                      mb::YESNO | mb::ICONQUESTION | mb::DEFBUTTON2) != mb::IDYES)
        return;
    m_listTelefon->DeleteItem(row);
    // The item is marked, not erased, because the save still needs its ID to delete the stored
    // row.
    m_Telefony[static_cast<size_t>(index)].nState = RecordState::Deleted;
    if (m_listTelefon->GetItemCount() == 0) {
        // Moves the focus on before the buttons are disabled.
        focusNextChild();
        EnablePhoneButtons(false);
    }
}

void CTelefonEmailPanel::OnDial()
{
    const int row = SelectedPhoneRow();
    if (row < 0)
        return;
    const SerialPortHooks* port = CSubsystemRegistry::Instance().SerialPort();
    // The button's state dates from the last EnablePhoneButtons call, so the hooks are tested
    // again before they are used.
    if (!port || !port->dialCommand || !port->send)
        return;
    // BuildDialText may return no value, and then nothing is sent.
    if (const auto text = BuildDialText(port->dialCommand(m_doc), m_listTelefon->GetItemText(row, 1)))
        port->send(*text);
}

void CTelefonEmailPanel::OnAddEmail()
{
    // Brings the typed address into m_strEmail, which the next lines read instead of the edit.
    m_host.updateData(true);
    m_listEmail->addItem(m_strEmail);
    m_Emaily.push_back(EmailItem{0, RecordState::New, m_strEmail});
    m_strEmail.clear();
    m_editEmail->setText(QString());
    m_editEmail->setFocus();
    m_btnAddEmail->setEnabled(false);
    EnableEmailButtons(true);
}

void CTelefonEmailPanel::OnChangeEmail()
{
    const QListWidgetItem* current = m_listEmail->currentItem();
    // A list can have a current item that is not selected; such a row must not be changed.
    if (!current || !current->isSelected())
        return;
    const int row = m_listEmail->row(current);
    const int index = ItemOfRow(m_Emaily, row);
    if (index < 0)
        return;
    // The limit of 50 characters is the same as that of the e-mail edit.
    CPolozkaDlg dlg(50, this);
    dlg.setWindowTitle(QString());
    dlg.m_strText = current->text();
    if (dlg.DoModal() != mb::IDOK)
        return;
    // current is a pointer to const, so the item is fetched again by its row to set the text.
    m_listEmail->item(row)->setText(dlg.m_strText);
    EmailItem& item = m_Emaily[static_cast<size_t>(index)];
    item.strEmail = dlg.m_strText;
    // As with phones, an item not yet stored stays New, so that the save inserts it.
    if (item.nID != 0)
        item.nState = RecordState::Changed;
}

void CTelefonEmailPanel::OnDeleteEmail()
{
    const QListWidgetItem* current = m_listEmail->currentItem();
    if (!current || !current->isSelected())
        return;
    const int row = m_listEmail->row(current);
    const int index = ItemOfRow(m_Emaily, row);
    if (index < 0)
        return;
    if (AppMessageBox(this, QStringLiteral("Určite zrušiť položku?  "), QStringLiteral("Vestoria"),
                      mb::YESNO | mb::ICONQUESTION | mb::DEFBUTTON2) != mb::IDYES)
        return;
    // takeItem hands the item over to the caller, hence the delete. After it current points to
    // nothing valid, which is why row and index were worked out earlier.
    delete m_listEmail->takeItem(row);
    m_Emaily[static_cast<size_t>(index)].nState = RecordState::Deleted;
    if (m_listEmail->count() == 0) {
        focusNextChild();
        EnableEmailButtons(false);
    }
}

// Reads the phones of one owner, named by the pair of subjekt and ownerId; the ID alone does not
// tell which kind of owner is meant.
long CTelefonEmailPanel::LoadPhones(int subjekt, long ownerId)
{
    CTelefonQuery q;
    q.m_strSQL = QStringLiteral("SELECT ID, ID_Typ, ID_Subjekt, Subjekt, Cislo, Klapka FROM Telefon");
    q.m_strWhere = QStringLiteral("Subjekt = ? AND ID_Subjekt = ?");
    q.SetParameters({subjekt, Id(ownerId)});
    try {
        q.Open(m_doc.m_session, &m_doc.m_propsRowset);
    } catch (const CAppError&) {
        Report(QStringLiteral("Problém s otvorením tabuľky ") + kTelefon, __LINE__);
        // Returns before the vector is cleared, so a failed open leaves the earlier items in
        // place.
        return CAppError::kFail;
    }
    m_Telefony.clear();
    // The remembered inserts are positions in the old vector and would point to the wrong items
    // after a reload.
    m_aInsertedPhones.clear();
    m_bPhonesWritten = false;
    long hr = S_OK;
    while ((hr = q.MoveNext()) == S_OK)
        m_Telefony.push_back(TelefonItem{q.m_ID, RecordState::Loaded, q.m_ID_Typ, q.m_Cislo});
    q.Close();
    // The loop also ends on a read error, so hr is tested once the query is closed.
    if (Failed(hr)) {
        Report(QStringLiteral("Problém s otvorením tabuľky ") + kTelefon, __LINE__);
        return hr;
    }
    return S_OK;
}

long CTelefonEmailPanel::LoadEmails(int subjekt, long ownerId)
{
    CEmailTable q;
    q.m_strWhere = QStringLiteral("Subjekt = ? AND ID_Subjekt = ?");
    q.SetParameters({subjekt, Id(ownerId)});
    try {
        q.Open(m_doc.m_session, &m_doc.m_propsRowset);
    } catch (const CAppError&) {
        Report(QStringLiteral("Problém s tabuľkou \"Email\"."), __LINE__);
        return CAppError::kFail;
    }
    m_Emaily.clear();
    m_aInsertedEmails.clear();
    m_bEmailsWritten = false;
    long hr = S_OK;
    while ((hr = q.MoveNext()) == S_OK) {
        // The address is fetched with accessor 1 for each row before m_email is used.
        hr = q.GetData(1);
        // Leaves the loop with the failed hr, which the next MoveNext would overwrite.
        if (Failed(hr))
            break;
        m_Emaily.push_back(EmailItem{q.m_ID, RecordState::Loaded, q.m_email});
    }
    q.Close();
    if (Failed(hr)) {
        Report(QStringLiteral("Problém s tabuľkou \"Email\"."), __LINE__);
        return hr;
    }
    return S_OK;
}

// Writes the marked phones through WriteBackRecords. The item states are left alone here;
// OnSaveCommitted settles them.
long CTelefonEmailPanel::SavePhones(int subjekt, long ownerId)
{
    RecordWriter<TelefonItem> writer;
    writer.table = QStringLiteral("Telefon");
    writer.errors.style = WriteBackErrors::Style::Steps;
    writer.errors.table = QStringLiteral("Telefón");
    writer.errors.source = QString::fromLatin1(m_host.source);
    writer.write = [&](const TelefonItem& item, bool insert) {
        CTelefonRowTable t;
        t.m_strSQL = QStringLiteral("SELECT * FROM Telefon");
        return RecordRows::Write<CTelefonRowTable>(
            t, m_doc.m_session, &m_doc.m_propsRowset, item.nID, insert, [&](CTelefonRowTable& row) {
                // Owner and extension are set on insert alone. An update changes just type and
                // number, so an extension already stored in Klapka is kept.
                if (insert) {
                    row.m_ID_Subjekt = ownerId;
                    row.m_Subjekt = static_cast<unsigned char>(subjekt);
                    row.m_Klapka.clear();
                }
                row.m_ID_Typ = item.nTypID;
                row.m_Cislo = item.strCislo;
            });
    };
    // Only remembered: the rows become stored once the owner's save has
    // committed, so a rolled-back save can be repeated as it was.
    m_aInsertedPhones.clear();
    m_bPhonesWritten = false;
    writer.afterInsert = [this](TelefonItem& item, long id) {
        // The index is the distance from the start of m_Telefony, so the third item gives 2. This
        // works because item is a reference into that vector; a copy would give a meaningless
        // distance.
        m_aInsertedPhones.emplace_back(static_cast<size_t>(&item - m_Telefony.data()), id);
    };
    if (!WriteBackRecords(m_doc.m_session, m_Telefony, writer)) {
        // After a failure no new ID may be kept, and the flag stays false, so OnSaveCommitted
        // leaves the phones as they are.
        m_aInsertedPhones.clear();
        return CAppError::kFail;
    }
    // Set even when nothing was inserted, so that changed and deleted items are settled after the
    // commit too.
    m_bPhonesWritten = true;
    return S_OK;
}

// Does for e-mails what SavePhones does, with its own loop, because a row that has vanished is
// reported and passed over here.
long CTelefonEmailPanel::SaveEmails(int subjekt, long ownerId)
{
    m_aInsertedEmails.clear();
    m_bEmailsWritten = false;
    for (size_t i = 0; i < m_Emaily.size(); ++i) {
        const EmailItem& item = m_Emaily[i];
        try {
            // Loaded items match neither branch. Nor does an item that was added and deleted
            // before any save: its ID is 0, so there is no row to remove.
            if (item.nState == RecordState::New || item.nState == RecordState::Changed) {
                const bool insert = item.nState == RecordState::New;
                CEmailTable t;
                const long id = RecordRows::Write<CEmailTable>(
                    t, m_doc.m_session, &m_doc.m_propsRowset, item.nID, insert, [&](CEmailTable& row) {
                        if (insert) {
                            row.m_ID_Subjekt = ownerId;
                            row.m_Subjekt = static_cast<unsigned char>(subjekt);
                            // The status words are set along with the values, since the status
                            // tells whether a column holds a value or NULL.
                            row.SetStatus(CEmailRecord::StatusIDSubjekt, DBSTATUS_S_OK);
                            row.SetStatus(CEmailRecord::StatusSubjekt, DBSTATUS_S_OK);
                        }
                        row.m_email = item.strEmail;
                        row.SetStatus(CEmailRecord::StatusEmail, DBSTATUS_S_OK);
                    });
                if (insert)
                    m_aInsertedEmails.emplace_back(i, id);
            } else if (item.nState == RecordState::Deleted && item.nID != 0) {
                try {
                    CCommand del(m_doc.m_session);
                    del.Prepare(QStringLiteral("DELETE FROM Email WHERE ID = ?"));
                    del.Bind(1, Id(item.nID));
                    del.Execute();
                } catch (const CAppError& e) {
                    // Turned into the exception type that RecordRows::Write failures arrive in, so
                    // the one handler below deals with writes and deletes alike.
                    throw WriteBackFailure{WriteBackStep::Delete, e.Description(), QString()};
                }
            }
        } catch (const WriteBackFailure& failure) {
            // A missing row without an error text is the tolerated case. NoRow with a description,
            // or a failure in another step, ends the save.
            if (failure.step == WriteBackStep::NoRow && failure.description.isEmpty()) {
                // Deleted meanwhile elsewhere: the other items are still written.
                Report(QStringLiteral("Problém s ID v tabuľke \"Email\"."), __LINE__);
                continue;
            }
            Report(QStringLiteral("Problém s tabuľkou \"Email\"."), __LINE__);
            // IDs gathered before the failure are dropped, so those items stay New and are
            // inserted again by the next save.
            m_aInsertedEmails.clear();
            return CAppError::kFail;
        }
    }
    m_bEmailsWritten = true;
    return S_OK;
}

// To be called after the commit. The remembered positions refer to the vectors as they were saved,
// so items must not be removed or reordered in between. A list whose save failed or did not run is
// skipped.
void CTelefonEmailPanel::OnSaveCommitted()
{
    if (m_bPhonesWritten)
        MarkStored(m_Telefony, m_aInsertedPhones);
    if (m_bEmailsWritten)
        MarkStored(m_Emaily, m_aInsertedEmails);
    // Without this, a second call with no save in between would apply the old IDs again.
    m_aInsertedPhones.clear();
    m_aInsertedEmails.clear();
    m_bPhonesWritten = m_bEmailsWritten = false;
}
