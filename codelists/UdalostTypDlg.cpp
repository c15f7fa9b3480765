/*
 * Edits the event types in place. The model asks the dialog for each cell, the dialog moves its
 * single record, m_table, to that row by ID, and the cell is taken from the record. Painting and
 * commands share this record, so the click and change handlers copy its values, close it and set
 * m_nCurrentRow to -1 before they save, which makes the next paint read the row again. Edits are
 * saved through a snapshot, additions are inserted through the rowset, and a deletion runs as SQL
 * followed by a full reload.
 */
#include "codelists/UdalostTypDlg.h"

#include "codelists/CodeListUi.h"
#include "codelists/UdalostTypEdDlg.h"
#include "core/RecordFields.h"
#include "core/SqlHelpers.h"
#include "core/TessaroDoc.h"
#include "platform/db/Transaction.h"
#include "platform/sys/AppError.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/StringTable.h"

#include <QAbstractTableModel>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTableView>

namespace {

// What the edit dialog changes in an event type's row.
struct EventTypeFields
{
    QString strNazov;
    int nSystem = 0; // the flags byte
};

RecordRow EventTypeRow(EventTypeFields& f)
{
    // The 51 equals the size the record binds for Nazov; both name fields stop typing at 50
    // characters.
    return {QStringLiteral("Udalost_Typ"),
            {{.column = "Nazov", .member = f.strNazov, .store = FieldStore::Text<51>, .caption = "Názov"},
             {.column = "System", .member = f.nSystem, .caption = "Príznaky"}}};
}

// Writes what the fields changed since the snapshot was taken, asking first
// where another workstation changed the same.
CRecordSnapshot::Result WriteEventType(CSession& session, CRecordSnapshot& snapshot, EventTypeFields& fields,
                                       long id, QWidget* owner)
{
    return snapshot.Save(session, EventTypeRow(fields), id, owner);
}

} // namespace

// The rows of the list, asked for as they are painted.
class CUdalostTypModel : public QAbstractTableModel
{
public:
    // The dialog is passed as the QObject parent, so it also deletes the model.
    explicit CUdalostTypModel(CUdalostTypDlg& dlg) : QAbstractTableModel(&dlg), m_dlg(dlg) {}

    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : m_dlg.m_nRows; }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 3; }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        // Position opens the row for the first cell painted and returns at once for the row's
        // other cells, so a readable row costs one query, not three. A row that cannot be read
        // shows an empty name.
        if (role == Qt::DisplayRole && index.column() == 2)
            return m_dlg.Position(index.row()) ? m_dlg.m_table.strNazov : QString();
        if (role == Qt::DecorationRole && index.column() < 2) {
            if (!m_dlg.Position(index.row()))
                return CUdalostTypDlg::FlagImage(0);
            // The two flags are tested independently: 0x81 shows the check mark in column 0 and
            // the clock in column 1, while 0x80 shows the check mark alone.
            const unsigned char flags = m_dlg.m_table.nSystem;
            if (index.column() == 0)
                return CUdalostTypDlg::FlagImage(flags & UdalostTyp::System ? 1 : 0);
            return CUdalostTypDlg::FlagImage(flags & UdalostTyp::Outlook ? 2 : 0);
        }
        return {};
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        static const char* const captions[] = {"System", "Kalendár", "Názov"};
        return section >= 0 && section < 3 ? QString::fromUtf8(captions[section]) : QString();
    }

    void BeginReset() { beginResetModel(); }
    void EndReset() { endResetModel(); }
    void RowChanged(int n) { emit dataChanged(index(n, 0), index(n, 2)); }
    void RowAdded(int n)
    {
        // Qt expects the row count to change between the begin and end calls. The new ID must
        // already be in m_aIds, because the view may ask for the row's cells as soon as the
        // insertion ends.
        beginInsertRows(QModelIndex(), n, n);
        ++m_dlg.m_nRows;
        endInsertRows();
    }

private:
    CUdalostTypDlg& m_dlg;
};

CUdalostTypDlg::CUdalostTypDlg(CTessaroDoc& doc, QWidget* parent) : CDialog(parent), m_doc(doc)
{
    setWindowTitle(QStringLiteral("Číselník"));
    m_editNazov = new QLineEdit(this);
    m_editNazov->setObjectName(QStringLiteral("1136"));
    m_editNazov->setMaxLength(50);
    m_btnAdd = MakeButton(this, QStringLiteral("&Pridať"), 1139);
    // As the default button it lets Enter in the name field add the type; it starts disabled
    // because that field starts empty.
    m_btnAdd->setDefault(true);
    m_btnAdd->setEnabled(false);
    m_model = new CUdalostTypModel(*this);
    m_list = new QTableView(this);
    m_list->setObjectName(QStringLiteral("1005"));
    m_list->setModel(m_model);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setShowGrid(true);
    m_list->setWordWrap(false);
    m_list->verticalHeader()->hide();
    m_list->verticalHeader()->setDefaultSectionSize(m_list->fontMetrics().height() + 6);
    m_list->horizontalHeader()->setSectionsClickable(false);
    m_list->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_list->horizontalHeader()->setStretchLastSection(true);
    m_list->setIconSize(QSize(16, 16));
    auto* change = MakeButton(this, QStringLiteral("&Zmeniť"), 1137);
    m_btnDelete = MakeButton(this, QStringLiteral("&Vymazať"), 1138);
    auto* ok = MakeButton(this, QStringLiteral("OK"), 1);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Typ udalosti pre plánovanie"), this), 0, 0);
    grid->addWidget(m_editNazov, 1, 0);
    grid->addWidget(m_btnAdd, 1, 1);
    grid->addWidget(m_list, 2, 0, 4, 1);
    grid->addWidget(change, 2, 1);
    grid->addWidget(m_btnDelete, 3, 1);
    grid->setRowStretch(4, 1);
    grid->addWidget(ok, 5, 1);
    // Wider than the old template: the flag columns carry their captions.
    resize(DialogUnits(this, 230, 176));

    connect(m_editNazov, &QLineEdit::textChanged, this, [this] { OnChangeNazov(); });
    connect(m_btnAdd, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(change, &QPushButton::clicked, this, [this] { OnChange(); });
    connect(m_btnDelete, &QPushButton::clicked, this, [this] { OnDelete(); });
    // Just the column is passed on; the handler takes the row from the selection, which the click
    // has already set.
    connect(m_list, &QTableView::clicked, this,
            [this](const QModelIndex& index) { OnClickList(index.column()); });
    connect(m_list, &QTableView::doubleClicked, this, [this] { OnChange(); });
    connect(ok, &QPushButton::clicked, this, &CUdalostTypDlg::accept);
}

CUdalostTypDlg::~CUdalostTypDlg()
{
    // The rowset may still be open on the row painted last.
    m_table.Close();
}

QPixmap CUdalostTypDlg::FlagImage(int n)
{
    // Any n other than 1 or 2 leaves the picture fully transparent, so the cell looks empty but
    // keeps the 16 by 16 icon size.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    if (n == 1) {
        // A black check mark.
        QPainterPath tick;
        tick.moveTo(3, 8);
        tick.lineTo(6.5, 12);
        tick.lineTo(13, 4);
        painter.setPen(QPen(Qt::black, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(tick);
    } else if (n == 2) {
        // A white clock face on an olive square.
        painter.fillRect(QRect(1, 1, 14, 14), QColor(128, 128, 0));
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::white);
        painter.drawEllipse(QRectF(2.5, 2.5, 11, 11));
        painter.drawLine(QPointF(8, 8), QPointF(8, 4.5));
        painter.drawLine(QPointF(8, 8), QPointF(10.5, 9.5));
    }
    return pixmap;
}

bool CUdalostTypDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    OpenTable();
    // The selection model exists since setModel in the constructor; another setModel would replace
    // it and lose these connections. The current row and the selection can change separately, so
    // both signals lead to the same handler.
    connect(m_list->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { OnItemChanged(); });
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { OnItemChanged(); });
    // A tenth of the width each, or what the caption and a picture need.
    const int width = std::max(m_list->viewport()->width(), DialogUnits(this, 130, 0).width());
    // For a width of 400 each flag column gets 40 pixels, unless its caption plus three average
    // characters needs more. The name column stretches over the rest.
    const QFontMetrics fm(m_list->horizontalHeader()->font());
    for (int c = 0; c < 2; ++c)
        m_list->setColumnWidth(
            c, std::max(width / 10, fm.horizontalAdvance(
                                        m_model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString()) +
                                        3 * fm.averageCharWidth()));
    m_editNazov->setFocus();
    return true;
}

void CUdalostTypDlg::OpenTable()
{
    // The view must not ask for rows while the IDs are being replaced, so the whole reload stays
    // between BeginReset and EndReset.
    m_model->BeginReset();
    m_nCurrentRow = -1;
    m_aIds.clear();
    m_table.Close();
    // OpenById leaves its ID filter and parameter on the same table object; without clearing them
    // the list would load one row at most.
    m_table.m_strFilter.clear();
    m_table.SetParameters({});
    m_table.m_strSort = QStringLiteral("Nazov");
    if (m_doc.m_session.IsOpen()) {
        // This pass collects just the IDs, in name order. If the table cannot be opened, the list
        // stays empty without a message.
        if (!Failed(m_table.Open(m_doc.m_session, m_doc.m_propsRowset)))
            while (m_table.MoveNext() == S_OK)
                m_aIds.push_back(m_table.nID);
        m_table.Close();
    }
    m_table.ClearRecord();
    // Set before EndReset, since the view asks for the new row count at that moment.
    m_nRows = static_cast<int>(m_aIds.size());
    m_model->EndReset();
}

bool CUdalostTypDlg::OpenById(long nID)
{
    // The table may still be open on another row, and the new filter and parameter take effect
    // with the Open below. That call does not move to a row; Position does so with MoveFirst.
    m_table.Close();
    if (!m_doc.m_session.IsOpen())
        return false;
    m_table.m_strFilter = QStringLiteral("ID = ?");
    m_table.SetParameters({QVariant::fromValue<qlonglong>(nID)});
    return !Failed(m_table.Open(m_doc.m_session, m_doc.m_propsRowset));
}

bool CUdalostTypDlg::Position(int n)
{
    // The record is reused while it is on this row and still open. After writing a row, close the
    // table or reset m_nCurrentRow, or the old values would be shown again.
    if (n == m_nCurrentRow && m_table.IsOpen())
        return true;
    // Reset before anything can fail, so a failed read never leaves the previous row marked as
    // current. The range check then also refuses -1, which SelectedRow gives when nothing is
    // selected.
    m_nCurrentRow = -1;
    m_table.ClearRecord();
    if (n < 0 || n >= static_cast<int>(m_aIds.size()))
        return false;
    // A type another workstation removed meanwhile shows empty cells.
    if (!OpenById(m_aIds[static_cast<size_t>(n)]) || m_table.MoveFirst() != S_OK) {
        m_table.ClearRecord();
        return false;
    }
    m_nCurrentRow = n;
    return true;
}

int CUdalostTypDlg::SelectedRow() const
{
    // The list allows a single selected row, so the first entry is the whole selection.
    const QModelIndexList rows = m_list->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.front().row();
}

void CUdalostTypDlg::SelectRow(int n)
{
    m_list->selectRow(n);
}

void CUdalostTypDlg::RedrawRow(int n)
{
    // OnAdd passes m_nRows - 1, which is -1 while the list is empty.
    if (n >= 0 && n < m_nRows)
        m_model->RowChanged(n);
}

void CUdalostTypDlg::EnableDelete()
{
    const int row = SelectedRow();
    // Without a readable selected row the button keeps its state; OnDelete does its own checks.
    if (row >= 0 && Position(row))
        m_btnDelete->setEnabled(!(m_table.nSystem & UdalostTyp::System));
}

void CUdalostTypDlg::OnChangeNazov()
{
    m_btnAdd->setEnabled(!m_editNazov->text().isEmpty());
}

void CUdalostTypDlg::OnItemChanged()
{
    EnableDelete();
}

void CUdalostTypDlg::OnClickList(int nColumn)
{
    const int row = SelectedRow();
    // Columns 0 and 1 hold flags; a click on the name column does nothing here.
    if (row < 0 || nColumn < 0 || nColumn > 1 || !Position(row))
        return;
    // The flags alone are written: the name shown may be older than the row's.
    const long id = m_table.nID;
    EventTypeFields fields{m_table.strNazov, m_table.nSystem};
    // A row with either flag set loses both, whichever flag column was clicked; a row with none
    // gets the flag of the clicked column. So 0x81 becomes 0, and 0 becomes 0x80 from column 0 or
    // 0x01 from column 1.
    const bool none = !(fields.nSystem & (UdalostTyp::System | UdalostTyp::Outlook));
    const int flags = !none ? 0 : nColumn == 1 ? UdalostTyp::Outlook : UdalostTyp::System;
    m_table.Close();
    m_nCurrentRow = -1;
    try {
        CRecordSnapshot snapshot;
        snapshot.Take(m_doc.m_session, EventTypeRow(fields), id);
        // The flags must change after the snapshot is taken, because the save writes what differs
        // from it.
        fields.nSystem = flags;
        WriteEventType(m_doc.m_session, snapshot, fields, id, this);
    } catch (const CAppError&) {
        Messages().Show(this, LoadAppString(251), AppTitle(), mb::OK | mb::ICONERROR);
    }
    // Also reached after an error, so the cells are painted again either way. The System flag may
    // have changed, so the delete button is set again too.
    RedrawRow(row);
    EnableDelete();
}

void CUdalostTypDlg::OnAdd()
{
    const QString name = m_editNazov->text();
    m_nCurrentRow = -1;
    // ID 0 opens the rowset without positioning it on a type, just to insert through it. An empty
    // name skips the open and so the insert.
    const bool open = !name.isEmpty() && OpenById(0);
    m_table.ClearRecord();
    // Column 0 is the ID: its value is ignored so that the database numbers the new row. Column 1
    // is Nazov.
    m_table.SetStatus(0, DBSTATUS_S_IGNORE);
    m_table.SetColumnString(1, name, m_table.strNazov, 51);
    m_table.nSystem = 0;
    if (open && m_table.Insert(0) == S_OK) {
        // The insert read the new row back: its ID names the list's new last row.
        const int row = m_nRows;
        m_aIds.push_back(m_table.nID);
        m_model->RowAdded(row);
        m_list->scrollTo(m_model->index(row, 0));
        m_editNazov->clear();
        m_btnAdd->setEnabled(false);
    }
    // The record was overwritten for the insert, so it no longer stands for any list row and must
    // be read again.
    m_nCurrentRow = -1;
    RedrawRow(m_nRows - 1);
}

void CUdalostTypDlg::OnChange()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    if (!Position(row)) {
        Messages().Show(this, LoadAppString(250), AppTitle(), mb::OK | mb::ICONERROR);
        return;
    }
    // Only what is changed here is written; a field another workstation
    // changed too is asked about, and may bring the edit dialog back.
    const long id = m_table.nID;
    EventTypeFields fields{m_table.strNazov, m_table.nSystem};
    m_table.Close();
    m_nCurrentRow = -1;
    CRecordSnapshot snapshot;
    try {
        // Taken once, before the loop: when the dialog comes back, the edit continues against this
        // snapshot and not a new one.
        snapshot.Take(m_doc.m_session, EventTypeRow(fields), id);
    } catch (const CAppError&) {
        Messages().Show(this, LoadAppString(251), AppTitle(), mb::OK | mb::ICONERROR);
        return;
    }
    for (;;) {
        // Each round starts from the current fields, so a dialog that comes back shows what was
        // entered last. Cancel leaves without another write.
        CUdalostTypEdDlg dlg(this);
        dlg.m_strNazov = fields.strNazov;
        dlg.m_bOutlook = fields.nSystem & UdalostTyp::Outlook ? 1 : 0;
        dlg.m_bSystem = fields.nSystem & UdalostTyp::System ? 1 : 0;
        if (dlg.DoModal() != mb::IDOK)
            return;
        fields.strNazov = dlg.m_strNazov;
        // The flags byte is rebuilt from the two boxes: both ticked give 0x81, neither gives 0.
        fields.nSystem =
            (dlg.m_bOutlook ? UdalostTyp::Outlook : 0) | (dlg.m_bSystem ? UdalostTyp::System : 0);
        CRecordSnapshot::Result result;
        try {
            result = WriteEventType(m_doc.m_session, snapshot, fields, id, this);
        } catch (const CAppError&) {
            Messages().Show(this, LoadAppString(251), AppTitle(), mb::OK | mb::ICONERROR);
            // Leaves the loop but not the method, so the row is still repainted below.
            break;
        }
        // Any other result opens the dialog again.
        if (result == CRecordSnapshot::Result::Written || result == CRecordSnapshot::Result::Deleted)
            break;
    }
    RedrawRow(row);
    EnableDelete();
}

void CUdalostTypDlg::OnDelete()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    if (!Position(row)) {
        Messages().Show(this, LoadAppString(249), AppTitle(), mb::OK | mb::ICONERROR);
        return;
    }
    // Built-in types stay; the button is off for them, and a command that
    // arrives anyway is refused here as well.
    if (m_table.nSystem & UdalostTyp::System)
        return;
    // The row is deleted by its ID, not by its place in the list. The reload that follows also
    // moves types added at the end into their name order.
    try {
        ExecuteSql(m_doc.m_session, QStringLiteral("DELETE * FROM Udalost_Typ WHERE ID = ?"),
                   {qlonglong(m_table.nID)});
    } catch (const CAppError&) {
        Messages().Show(this, LoadAppString(249), AppTitle(), mb::OK | mb::ICONERROR);
        m_nCurrentRow = -1;
        return;
    }
    // The rowset is read afresh, so the list shows the table as it is now.
    OpenTable();
}
