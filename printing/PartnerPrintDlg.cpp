/*
 * Runs the print dialog: printer, copies, font, header and footer, a named layout and an optional
 * label or envelope medium. The constructor loads the last used layout and medium before it builds
 * the controls; OnInitDialog then fills the boxes and reads the selected layout again. SaveSetting
 * stores a layout and records it as the last one used, while LoadSetting brings a row back into
 * the dialog through TakeSettingRow. Database changes run inside Write, which puts the remembered
 * state back when the body throws. Printer settings live in the copy m_devMode until ApplyDevMode
 * passes them to the application's printer.
 */
#include "printing/PartnerPrintDlg.h"

#include "codelists/CodeListUi.h"
#include "core/SqlHelpers.h"
#include "core/TessaroDoc.h"
#include "platform/db/Transaction.h"
#include "platform/sys/AppError.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/StringTable.h"
#include "printing/PrintField.h"
#include "printing/PrinterChoice.h"
#include "printing/ReportParamsDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

constexpr unsigned IDS_DELETE_QUESTION = 254;
constexpr unsigned IDS_DELETE_ROW = 255;
constexpr unsigned IDS_NAME_EXISTS = 256;

// The Fields table whose fields a list type's settings offer.
long FieldTableOf(long listType)
{
    // The pairs are list type and table: type 8 gives 4, type 10 gives 5, and a type that is not
    // listed gives 0.
    static const std::pair<long, long> kTables[] = {{1, 1}, {2, 2}, {3, 3}, {8, 4}, {10, 5}};
    for (const auto& [type, table] : kTables)
        if (type == listType)
            return table;
    return 0;
}

// Empty text becomes an invalid QVariant, the NULL of the row; other text is cut to the given
// number of characters. LookValues uses it both for writing and for comparing, so the two see the
// same form.
QVariant TextOrNull(const QString& text, int chars)
{
    return text.isEmpty() ? QVariant() : QVariant(text.left(chars));
}

} // namespace

// Fills the placeholders of the statement template by text replacement. The table name goes into
// the SQL as it stands, so it must be a plain name given by the code.
QString CPartnerPrintDlg::DeleteRowStatement(const char* table, long id)
{
    return LoadAppString(IDS_DELETE_ROW)
        .replace(QStringLiteral("%s"), QLatin1String(table))
        .replace(QStringLiteral("%ld"), QString::number(id));
}

// Turns a failed result into the exception that Write catches, so a call belongs inside a body run
// by Write.
void CPartnerPrintDlg::CheckOpen(long hr, const QString& error)
{
    if (Failed(hr))
        throw CAppError(hr, error);
}

CPartnerPrintDlg::CPartnerPrintDlg(CTessaroDoc& doc, bool printSetupOnly, unsigned flags, QWidget* parent)
    : CDialog(parent), m_boxSetting(doc), m_boxMedium(doc), m_dlgHeader(this), m_pDoc(&doc),
      m_bPrintSetupOnly(printSetupOnly), m_nFlags(flags)
{
    setWindowTitle(QStringLiteral("Tlač"));
    m_nListType = doc.m_nViewKind;
    m_nUserID = doc.m_nUserID;
    // Header on with date and page number, footer off, both centred.
    m_dlgHeader.m_bHeader = 1;
    m_dlgHeader.m_bHeaderDate = 1;
    m_dlgHeader.m_bHeaderPage = 1;
    m_dlgHeader.m_nHeaderAlign = 1;
    m_dlgHeader.m_nFooterAlign = 1;
    m_bMediaAllowed = m_nListType == 1 || m_nListType == 2;
    // The header defaults above must be set by now: a layout found here overwrites them, and
    // without one they stay.
    LoadLastSetting();
    LoadLastMedium();
    // Stays 1 unless OnPreview puts kPreviewButton here, which tells the caller which way the
    // dialog was left.
    m_nEndButton = 1;
    // Depends on LoadLastMedium having set m_nMediumID: the media box starts ticked when a last
    // medium was found.
    m_bUseMedia = m_nMediumID != 0 ? 1 : 0;
    const CAppPrinter& app = CAppPrinter::Instance();
    // Without a default printer m_devMode keeps its own initial values, and ApplyDevMode will pass
    // nothing on.
    if (app.HasDefaultPrinter())
        m_devMode = app.DevMode();
    m_strPrinter = app.PrinterName();
    m_logFont = QFont(m_strFontName);
    // Font sizes are kept in tenths of a point, so 105 stands for 10.5 pt.
    m_logFont.setPointSizeF(m_nFontSize / 10.0);

    // The printer.
    auto* printerGroup = new QGroupBox(QStringLiteral("Tlačiareň"), this);
    m_boxPrinter = new QComboBox(printerGroup);
    m_boxPrinter->setObjectName(QStringLiteral("1139"));
    auto* properties = MakeButton(printerGroup, QStringLiteral("&Vlastnosti"), 1025);
    auto* printerGrid = new QGridLayout(printerGroup);
    AddLabelledRow(printerGrid, 0, QStringLiteral("&Názov:"), m_boxPrinter);
    printerGrid->addWidget(properties, 0, 2);
    printerGrid->setColumnStretch(1, 1);

    auto* copiesGroup = new QGroupBox(QStringLiteral("Kópie"), this);
    m_editCopies = new QSpinBox(copiesGroup);
    m_editCopies->setObjectName(QStringLiteral("1154"));
    m_editCopies->setRange(1, 999);
    m_checkCollate = new QCheckBox(QStringLiteral("U&sporiadať"), copiesGroup);
    m_checkCollate->setObjectName(QStringLiteral("1041"));
    auto* copiesGrid = new QGridLayout(copiesGroup);
    AddLabelledRow(copiesGrid, 0, QStringLiteral("&Počet kópií:"), m_editCopies);
    copiesGrid->addWidget(m_checkCollate, 0, 2);
    copiesGrid->setColumnStretch(3, 1);

    // The font.
    auto* fontGroup = new QGroupBox(QStringLiteral("Písmo"), this);
    m_staticFont = new QLabel(fontGroup);
    m_staticFont->setObjectName(QStringLiteral("1000"));
    // The sample keeps its place whatever the font's size: a large one is cut.
    m_staticFont->setFixedHeight(fontMetrics().height() * 3);
    // The ignored width keeps a long font name from widening the dialog.
    m_staticFont->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    auto* fontButton = MakeButton(fontGroup, QStringLiteral("Písmo..."), 1002);
    auto* fontRow = new QHBoxLayout(fontGroup);
    fontRow->addWidget(m_staticFont, 1);
    fontRow->addWidget(fontButton, 0, Qt::AlignTop);

    // The named setting.
    auto* settingGroup = new QGroupBox(QStringLiteral("Tlačová zostava"), this);
    // The box is a member of the dialog, not a heap object. Members are destroyed before the base
    // class deletes its child widgets, and the box then leaves its parent, so it is not deleted
    // twice.
    m_boxSetting.setParent(settingGroup);
    m_boxSetting.setObjectName(QStringLiteral("1049"));
    auto* newSetting = MakeButton(settingGroup, QStringLiteral("Nová..."), 1464);
    m_btnChangeSetting = MakeButton(settingGroup, QStringLiteral("&Zmeniť"), 1017);
    m_btnDeleteSetting = MakeButton(settingGroup, QStringLiteral("Vymazať"), 1022);
    auto* settingGrid = new QGridLayout(settingGroup);
    settingGrid->addWidget(&m_boxSetting, 0, 0, 1, 3);
    settingGrid->addWidget(newSetting, 1, 0);
    settingGrid->addWidget(m_btnChangeSetting, 1, 1);
    settingGrid->addWidget(m_btnDeleteSetting, 1, 2);

    // Label sheets and envelopes.
    auto* mediaGroup = new QGroupBox(this);
    m_checkMedia = new QCheckBox(QStringLiteral("Obálky a Štítky"), mediaGroup);
    m_checkMedia->setObjectName(QStringLiteral("1215"));
    m_boxMedium.setParent(mediaGroup);
    m_boxMedium.setObjectName(QStringLiteral("1052"));
    m_btnNewLabels = MakeButton(mediaGroup, QStringLiteral("Štítky..."), 1465);
    m_btnNewEnvelope = MakeButton(mediaGroup, QStringLiteral("Obálky..."), 1466);
    m_btnChangeMedium = MakeButton(mediaGroup, QStringLiteral("Zmeniť"), 1026);
    m_btnDeleteMedium = MakeButton(mediaGroup, QStringLiteral("Vymazať"), 1029);
    auto* mediaGrid = new QGridLayout(mediaGroup);
    mediaGrid->addWidget(m_checkMedia, 0, 0, 1, 4);
    mediaGrid->addWidget(&m_boxMedium, 1, 0, 1, 4);
    mediaGrid->addWidget(m_btnNewLabels, 2, 0);
    mediaGrid->addWidget(m_btnNewEnvelope, 2, 1);
    mediaGrid->addWidget(m_btnChangeMedium, 2, 2);
    mediaGrid->addWidget(m_btnDeleteMedium, 2, 3);

    auto* headers = MakeButton(this, QStringLiteral("Hlavičky..."), 1006);
    auto* preview = MakeButton(this, QStringLiteral("Ukážka..."), kPreviewButton);
    m_btnMargins = MakeButton(this, QStringLiteral("Okraje..."), 1013);
    QPushButton* ok = nullptr;
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(headers);
    buttons->addWidget(preview);
    buttons->addWidget(m_btnMargins);
    buttons->addStretch(1);
    buttons->addLayout(NewOkCancelRow(this, &ok));
    // Enter confirms nothing here: a print starts only by "OK".
    ok->setDefault(false);
    // Push buttons in a dialog are auto-default, and a focused one would take Enter. The loop must
    // come after the last button has been created, as it reaches those that exist now, in the
    // groups too.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);

    auto* choices = new QGridLayout;
    choices->addWidget(fontGroup, 0, 0);
    choices->addWidget(settingGroup, 1, 0);
    choices->addWidget(mediaGroup, 2, 0);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(printerGroup);
    layout->addWidget(copiesGroup);
    layout->addLayout(choices);
    layout->addStretch(1);
    layout->addLayout(buttons);
    // Setup alone leaves the printer, the copies and the OK and Cancel row. This runs before the
    // resize so that the size hint leaves out the hidden parts.
    for (QWidget* w : {static_cast<QWidget*>(fontGroup), static_cast<QWidget*>(settingGroup),
                       static_cast<QWidget*>(mediaGroup), static_cast<QWidget*>(headers),
                       static_cast<QWidget*>(preview), static_cast<QWidget*>(m_btnMargins)})
        w->setVisible(!m_bPrintSetupOnly);
    resize(DialogUnits(this, 290, 230).expandedTo(sizeHint()));

    connect(properties, &QPushButton::clicked, this, [this] { OnProperties(); });
    connect(fontButton, &QPushButton::clicked, this, [this] { OnFont(); });
    connect(headers, &QPushButton::clicked, this, [this] { OnHeaders(); });
    connect(preview, &QPushButton::clicked, this, [this] { OnPreview(); });
    connect(m_btnMargins, &QPushButton::clicked, this, [this] { OnMargins(); });
    connect(newSetting, &QPushButton::clicked, this, [this] { OnNewSetting(); });
    connect(m_btnChangeSetting, &QPushButton::clicked, this, [this] { OnChangeSetting(); });
    connect(m_btnDeleteSetting, &QPushButton::clicked, this, [this] { OnDeleteSetting(); });
    // activated reports choices by the user, so selecting or refilling the box from code does not
    // start another save and load.
    connect(&m_boxSetting, &QComboBox::activated, this, [this] { OnSelectSetting(); });
    connect(m_checkMedia, &QCheckBox::clicked, this, [this] { OnUseMedia(); });
    connect(&m_boxMedium, &QComboBox::activated, this, [this] { OnSelectMedium(); });
    connect(m_btnNewLabels, &QPushButton::clicked, this, [this] { OnNewLabels(); });
    connect(m_btnNewEnvelope, &QPushButton::clicked, this, [this] { OnNewEnvelope(); });
    connect(m_btnChangeMedium, &QPushButton::clicked, this, [this] { OnChangeMedium(); });
    connect(m_btnDeleteMedium, &QPushButton::clicked, this, [this] { OnDeleteMedium(); });
    // Copies and collation go into m_devMode at once, so ApplyDevMode finds them current whenever
    // it runs. The spin box's limit of 999 fits the short.
    connect(m_editCopies, &QSpinBox::valueChanged, this,
            [this](int copies) { m_devMode.dmCopies = static_cast<short>(copies); });
    connect(m_checkCollate, &QCheckBox::toggled, this, [this](bool on) { m_devMode.dmCollate = on; });
}

CPartnerPrintDlg::~CPartnerPrintDlg() = default;

// Finds the layout to open with. It runs in the constructor, so it stays silent: without an open
// data file, or when a table fails to open, the defaults remain.
void CPartnerPrintDlg::LoadLastSetting()
{
    if (!m_pDoc || !m_pDoc->m_session.IsOpen())
        return;
    CLastSettingTable last;
    last.m_strFilter = QStringLiteral("ID_Uzivatel = %1 AND Typ = %2").arg(m_nUserID).arg(m_nListType);
    if (Failed(last.Open(m_pDoc->m_session, m_pDoc->m_propsRowset)))
        return;
    // Without a remembered row the last choice counts as 0, and the query below then rests on the
    // layout the list prints with.
    m_nSettingID = last.MoveNext() == S_OK ? last.m_ID_Setting : 0;
    last.Close();
    // The setting the list prints with comes first, so the dialog shows the
    // layout and font the print takes (the office's shared one while the
    // user has none with fields); the user's last choice where none prints.
    // Either is the user's copy where one stands for a shared layout, as in the box.
    m_tblSetting.m_strFilter = QStringLiteral("ID = COALESCE(%1, %2)")
                                   .arg(PrintedSettingIdSql(m_nListType, m_nUserID),
                                        StandingSettingIdSql(QString::number(m_nSettingID), m_nUserID));
    if (Failed(m_tblSetting.Open(m_pDoc->m_session, m_pDoc->m_propsRowset)))
        return;
    // When the query finds no row, m_nSettingID keeps the remembered ID and the dialog its default
    // look.
    if (m_tblSetting.MoveNext() == S_OK) {
        m_nSettingID = m_tblSetting.m_ID;
        TakeSettingRow();
    }
    m_tblSetting.Close();
}

// Copies the row that m_tblSetting has just read into the dialog's fields, so MoveNext must have
// succeeded before the call. It leaves m_nSettingID to the caller.
void CPartnerPrintDlg::TakeSettingRow()
{
    // A row without a font keeps the dialog's.
    if (!m_tblSetting.m_FontName.isEmpty())
        m_strFontName = m_tblSetting.m_FontName;
    if (m_tblSetting.m_FontSize > 0)
        m_nFontSize = m_tblSetting.m_FontSize;
    const CHeaderFooterLine header = m_tblSetting.GetHeader();
    const CHeaderFooterLine footer = m_tblSetting.GetFooter();
    m_dlgHeader.m_bHeader = header.bOn;
    m_dlgHeader.m_bHeaderDate = header.bDate;
    m_dlgHeader.m_bHeaderPage = header.bPage;
    m_dlgHeader.m_nHeaderAlign = header.nAlign;
    m_dlgHeader.m_strHeader = header.strText;
    m_dlgHeader.m_bFooter = footer.bOn;
    m_dlgHeader.m_bFooterDate = footer.bDate;
    m_dlgHeader.m_bFooterPage = footer.bPage;
    m_dlgHeader.m_nFooterAlign = footer.nAlign;
    m_dlgHeader.m_strFooter = footer.strText;
    // The options have no control in this dialog; they are carried along so that WriteSettingRow
    // puts them back with the rest of the row.
    m_nSettingOptions = m_tblSetting.m_Setting;
    m_logFont = QFont(m_strFontName);
    m_logFont.setPointSizeF(m_nFontSize / 10.0);
    // Owner 0 marks a layout shared by the whole office.
    m_bSharedSetting = m_tblSetting.m_ID_User == 0;
    // Must come last, since LookValues reads the fields set above. Taken after the font fallback,
    // it keeps a row without a font from looking like a change by the user.
    m_takenLook = LookValues();
}

// The six values in the order of the columns FontName, FontSize, Header, HeaderText, Footer and
// FooterText. WriteSettingRow splices this list into its parameters, so a change of order here
// must be made in both statements there.
QList<QVariant> CPartnerPrintDlg::LookValues() const
{
    const CHeaderFooterLine header{m_dlgHeader.m_bHeader != 0, m_dlgHeader.m_bHeaderDate != 0,
                                   m_dlgHeader.m_bHeaderPage != 0, m_dlgHeader.m_nHeaderAlign,
                                   m_dlgHeader.m_strHeader};
    const CHeaderFooterLine footer{m_dlgHeader.m_bFooter != 0, m_dlgHeader.m_bFooterDate != 0,
                                   m_dlgHeader.m_bFooterPage != 0, m_dlgHeader.m_nFooterAlign,
                                   m_dlgHeader.m_strFooter};
    // The values take the form they are stored in: the name cut to 50 characters, and no text for
    // a line that is off. Editing the text of a header that is switched off is therefore no
    // change.
    return {m_strFontName.left(50),
            m_nFontSize,
            HeaderFooterFlags::Encode(header),
            header.bOn ? TextOrNull(header.strText, 100) : QVariant(),
            HeaderFooterFlags::Encode(footer),
            footer.bOn ? TextOrNull(footer.strText, 100) : QVariant()};
}

bool CPartnerPrintDlg::SharedSettingUnchanged() const
{
    // The layout must be shared, still be the one selected in the box, and look as it did when its
    // row was read. OnOK skips the write when all three hold.
    return m_bSharedSetting && m_nSettingID == m_boxSetting.m_nID && LookValues() == m_takenLook;
}

bool CPartnerPrintDlg::OnInitDialog()
{
    PrinterChoice::FillPrinters(m_boxPrinter, m_strPrinter);
    m_editCopies->setValue(m_devMode.dmCopies);
    m_checkCollate->setChecked(m_devMode.dmCollate);
    // Selection and filter must be set before the base call, which fills the boxes by them.
    m_boxMedium.SelectID(m_nMediumID);
    m_boxMedium.Table().m_strFilter = CPrintMediaBox::OwnerFilter(m_nUserID);
    m_boxSetting.SelectID(m_nSettingID);
    m_boxSetting.Table().m_strFilter = CPrintSettingBox::OwnerFilter(m_nUserID, m_nListType);
    CDialog::OnInitDialog(); // binds and fills both boxes
    // Needed here as well, because LoadSetting refreshes the sample only when it finds a row.
    UpdateFontSample();
    // Records what the box shows after filling, which may differ from the ID asked for;
    // LoadSetting then reads that row and sets the buttons.
    SaveSetting(false);
    LoadSetting();
    m_checkMedia->setEnabled(m_bMediaAllowed);
    EnableMediaControls();
    m_btnMargins->setEnabled(true);
    return true;
}

void CPartnerPrintDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, m_boxMedium);
    DDX_Control(pDX, m_boxSetting);
    DDX_Check(pDX, m_checkMedia, m_bUseMedia);
}

void CPartnerPrintDlg::UpdateFontSample()
{
    QFont font(m_strFontName);
    font.setPointSizeF(m_nFontSize / 10.0);
    // OnFont opens its dialog with m_logFont, so it has to follow the name and size.
    m_logFont = font;
    m_staticFont->setFont(font);
    m_staticFont->setText(QStringLiteral("%1, %2 pt").arg(m_strFontName).arg(m_nFontSize / 10));
}

void CPartnerPrintDlg::EnableSettingButtons(bool on)
{
    m_btnChangeSetting->setEnabled(on);
    m_btnDeleteSetting->setEnabled(on);
}

// Makes the box's choice the current layout and reads its row. When there is none, font and header
// lines keep their previous values, and the change and delete buttons are switched off.
void CPartnerPrintDlg::LoadSetting()
{
    m_nSettingID = m_boxSetting.m_nID;
    if (!m_pDoc)
        return EnableSettingButtons(false);
    m_tblSetting.m_strFilter = QStringLiteral("ID = %1").arg(m_nSettingID);
    const long hr = m_tblSetting.Open(m_pDoc->m_session, m_pDoc->m_propsRowset);
    if (Failed(hr)) {
        ShowAppMessage(m_tblSetting.OpenError(), mb::OK | mb::ICONERROR, this);
        return EnableSettingButtons(false);
    }
    const bool found = m_tblSetting.MoveNext() == S_OK;
    if (found)
        TakeSettingRow();
    else
        m_bSharedSetting = false; // no row: an OK inserts one
    m_tblSetting.Close();
    if (found)
        UpdateFontSample();
    EnableSettingButtons(found);
}

// The values a Write body may change and RestoreState puts back; the list follows the order of
// State's fields. Font and header lines are not part of it, so after a failed save the user's
// edits are still in the dialog.
CPartnerPrintDlg::State CPartnerPrintDlg::TakeState() const
{
    return {m_nSettingID,    m_nMediumID,         m_boxSetting.m_nID, m_boxMedium.m_nID, m_bEnvelope,
            m_bSharedMedium, m_tblSetting.m_Name, m_tblLabel.m_Sheet, m_tblLabel.m_Name, m_envelope};
}

void CPartnerPrintDlg::RestoreState(const State& s)
{
    m_nSettingID = s.nSettingID;
    m_nMediumID = s.nMediumID;
    m_bEnvelope = s.bEnvelope;
    m_bSharedMedium = s.bShared;
    m_tblSetting.m_Name = s.strSettingName;
    m_tblLabel.m_Sheet = s.label;
    m_tblLabel.m_Name = s.strLabelName;
    m_envelope = s.envelope;
    // The boxes may have lost or gained entries on the way.
    m_boxSetting.SelectID(s.nSettingBoxID);
    // Selecting before filling lets the box find its entry again. The refill also undoes what
    // ChooseRenameTarget did to the entries before the save began.
    m_boxSetting.Fill();
    m_boxMedium.SelectID(s.nMediumBoxID);
    m_boxMedium.Fill();
}

// Runs a body that may throw CAppError and returns whether it went through; other exceptions pass
// on to the caller. Without an open data file the body is skipped and the result is still true, so
// true does not prove that a row was written.
bool CPartnerPrintDlg::Write(const std::function<void()>& body)
{
    if (!m_pDoc || !m_pDoc->m_session.IsOpen())
        return true; // no data file: nothing to store
    const State before = TakeState();
    try {
        body();
        return true;
    } catch (const CAppError& e) {
        // The body's transaction object has already been destroyed by the unwinding, so the boxes
        // are refilled after the transaction has ended, not within it.
        RestoreState(before);
        ShowAppMessage(e.Description(), mb::OK | mb::ICONERROR, this);
        return false;
    }
}

// Keeps one remembered choice per user and type: an existing row is updated, otherwise one is
// inserted. It uses the session unchecked and throws on failure, so it has to run inside Write.
void CPartnerPrintDlg::RecordLast(long typ, long id)
{
    CSession& session = m_pDoc->m_session;
    CLastSettingTable last;
    last.m_strFilter = QStringLiteral("ID_Uzivatel = %1 AND Typ = %2").arg(m_nUserID).arg(typ);
    CheckOpen(last.Open(session, m_pDoc->m_propsRowset), last.OpenError());
    // One list serves both statements, so its order must match the columns in each; the update
    // adds the row's ID as fourth value.
    const QList<QVariant> values = {QVariant::fromValue<qlonglong>(id),
                                    QVariant::fromValue<qlonglong>(m_nUserID),
                                    QVariant::fromValue<qlonglong>(typ)};
    if (last.MoveNext() == S_OK) {
        // The ID is copied first because the rowset is closed before the update runs.
        const long rowId = last.m_ID;
        last.Close();
        ExecuteSql(
            session,
            QStringLiteral("UPDATE LastSetting SET ID_Setting = ?, ID_Uzivatel = ?, Typ = ? WHERE ID = ?"),
            values + QList<QVariant>{QVariant::fromValue<qlonglong>(rowId)});
    } else {
        last.Close();
        ExecuteSql(session,
                   QStringLiteral("INSERT INTO LastSetting (ID_Setting, ID_Uzivatel, Typ) VALUES (?, ?, ?)"),
                   values);
    }
}

// Looks for the user's own layout of this name and list type and takes the lowest ID if several
// match; 0 means there is none. The name is cut to 50 characters as it is when stored. An unnamed
// layout is stored with a NULL name, which no comparison with '' would match, hence the second
// condition.
long CPartnerPrintDlg::OwnSettingNamed(const QString& name) const
{
    long id = 0;
    QueryScalar(DbType::I4, &id, m_pDoc->m_session,
                QStringLiteral("SELECT MIN(ID) FROM PrintSetting WHERE ID_User = ? AND Type = ? AND "
                               "(Name = ? OR (Name IS NULL AND ? = ''))"),
                {IdParam(m_nUserID), IdParam(m_nListType), name.left(50), name.left(50)});
    return id;
}

// Updates the row with this ID, or inserts one for ID 0, and returns the row's ID. The current
// user is written as owner in both cases, so passing a shared layout's ID would take it away from
// the office; SaveSetting passes the ID of the user's copy instead.
long CPartnerPrintDlg::WriteSettingRow(long id, const QString& name)
{
    CSession& session = m_pDoc->m_session;
    // Owner and name, then the six look values, then type and options: ten values in the column
    // order of both statements. The update appends the ID for its WHERE clause.
    QList<QVariant> values = QList<QVariant>{IdParam(m_nUserID), TextOrNull(name, 50)} + LookValues() +
                             QList<QVariant>{IdParam(m_nListType), IdParam(m_nSettingOptions)};
    if (id != 0) {
        ExecuteSql(
            session,
            QStringLiteral("UPDATE PrintSetting SET ID_User = ?, Name = ?, FontName = ?, FontSize = ?, "
                           "Header = ?, HeaderText = ?, Footer = ?, FooterText = ?, Type = ?, "
                           "Setting = ? WHERE ID = ?"),
            values << IdParam(id));
        return id;
    }
    ExecuteSql(session,
               QStringLiteral("INSERT INTO PrintSetting (ID_User, Name, FontName, FontSize, Header, "
                              "HeaderText, Footer, FooterText, Type, Setting) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               values);
    // The write lock is ours since the insert: the highest ID is the new row's.
    QueryScalar(DbType::I4, &id, session, QStringLiteral("SELECT Max(ID) FROM PrintSetting"));
    return id;
}

// Replaces the target's fields with those of the source. Deleting first keeps a repeated save into
// the same copy from doubling them. The two IDs must differ, or the delete would remove the rows
// to be copied.
void CPartnerPrintDlg::CopyFieldSettings(long fromId, long toId)
{
    CSession& session = m_pDoc->m_session;
    ExecuteSql(session, QStringLiteral("DELETE FROM FieldSetting WHERE ID_Setting = ? AND Type = ?"),
               {IdParam(toId), IdParam(m_nListType)});
    ExecuteSql(
        session,
        QStringLiteral("INSERT INTO FieldSetting (ID_Field, ID_Setting, Type, DisplayName, Lenght, "
                       "Order, NewLine, Indent) SELECT ID_Field, ?, Type, DisplayName, Lenght, Order, "
                       "NewLine, Indent FROM FieldSetting WHERE ID_Setting = ? AND Type = ? ORDER BY ID"),
        {IdParam(toId), IdParam(fromId), IdParam(m_nListType)});
}

// With write false it only records the box's layout as the last one used; with true it stores the
// dialog's look first. Row, fields and record share one transaction, so they are committed
// together.
bool CPartnerPrintDlg::SaveSetting(bool write)
{
    return Write([&] {
        CSession& session = m_pDoc->m_session;
        m_nSettingID = m_boxSetting.m_nID;
        // Callers leave the new name in m_tblSetting, and reading the row below overwrites it, so
        // it is kept aside and put back before the write.
        const QString name = m_tblSetting.m_Name;
        CTransaction transaction(session);
        m_tblSetting.m_strFilter = QStringLiteral("ID = %1").arg(m_nSettingID);
        CheckOpen(m_tblSetting.Open(session, m_pDoc->m_propsRowset), m_tblSetting.OpenError());
        const bool found = m_tblSetting.MoveNext() == S_OK;
        m_tblSetting.Close();
        // The box may hold an ID without a row, such as the -1 set by ChooseNewTarget. The ID then
        // becomes 0, which makes WriteSettingRow insert.
        long id = found ? m_tblSetting.m_ID : 0;
        bool refill = false;
        if (write) {
            m_tblSetting.m_Name = name;
            // The office's layout stays as it is for everyone else: the change
            // goes into the user's own copy of it (one per name), fields and all.
            const bool shared = found && m_tblSetting.m_ID_User == 0;
            // Suppose shared layout 7 is changed: if the user already owns 12 under that name, 12
            // is updated; if not, the target is 0 and a new row is inserted. Row 7 is left alone
            // either way.
            const long target = shared ? OwnSettingNamed(name) : id;
            const long written = WriteSettingRow(target, name);
            if (shared)
                CopyFieldSettings(id, written);
            // A new row, or a copy that now stands for the shared layout, changes which entries
            // the box has to list.
            refill = target == 0 || shared;
            id = written;
        }
        RecordLast(m_nListType, id);
        transaction.Commit();
        // Set after the commit because TakeState does not cover this flag: cleared earlier, it
        // would stay wrong after a failure.
        if (write)
            m_bSharedSetting = false;
        m_nSettingID = id;
        m_boxSetting.SelectID(id);
        if (refill)
            m_boxSetting.Fill();
    });
}

void CPartnerPrintDlg::ApplyDevMode()
{
    CAppPrinter& app = CAppPrinter::Instance();
    if (!app.HasDefaultPrinter())
        return;
    app.SetOrientationAndPaper(m_devMode.dmOrientation, m_devMode.dmPaperSize);
    app.SetCopies(m_devMode.dmCopies);
    app.SetCollate(m_devMode.dmCollate);
}

void CPartnerPrintDlg::OnFont()
{
    QFontDialog dlg(m_logFont, this);
    dlg.setOption(QFontDialog::DontUseNativeDialog);
    if (dlg.exec() != QDialog::Accepted)
        return;
    const QFont chosen = dlg.selectedFont();
    m_strFontName = chosen.family();
    // Back to tenths of a point: 10.5 pt is kept as 105.
    m_nFontSize = qRound(chosen.pointSizeF() * 10);
    // The choice is stored at once, so cancelling the print dialog later does not take it back. On
    // a shared layout this creates or updates the user's own copy.
    SaveSetting(true);
    // Runs even when the save failed, since the chosen font is still the dialog's.
    UpdateFontSample();
}

void CPartnerPrintDlg::OnHeaders()
{
    // A fresh window each time, so it opens with the current setting's lines.
    CPrintHeaderDlg dlg(this);
    // Used in both directions: into the window before it opens, and back after OK. A cancelled
    // window thus leaves m_dlgHeader untouched. A new header field has to be added here too.
    const auto copy = [](const CPrintHeaderDlg& from, CPrintHeaderDlg& to) {
        to.m_strHeader = from.m_strHeader;
        to.m_strFooter = from.m_strFooter;
        to.m_nFooterAlign = from.m_nFooterAlign;
        to.m_nHeaderAlign = from.m_nHeaderAlign;
        to.m_bHeader = from.m_bHeader;
        to.m_bFooter = from.m_bFooter;
        to.m_bHeaderPage = from.m_bHeaderPage;
        to.m_bFooterPage = from.m_bFooterPage;
        to.m_bHeaderDate = from.m_bHeaderDate;
        to.m_bFooterDate = from.m_bFooterDate;
    };
    copy(m_dlgHeader, dlg);
    if (dlg.DoModal() != mb::IDOK)
        return;
    copy(dlg, m_dlgHeader);
    SaveSetting(true);
}

// Leaves without the save that OnOK makes; font, header and layout changes were stored by their
// own handlers. The result 0 is not a cancel, so done still sets the chosen printer.
void CPartnerPrintDlg::OnPreview()
{
    m_nEndButton = kPreviewButton;
    EndDialog(0);
}

void CPartnerPrintDlg::OnMargins()
{
    ApplyDevMode();
    // Used when there is no document. The array holds four values, so the document's margins must
    // not be more than that.
    int margins[4] = {1000, 1000, 1000, 1000};
    if (m_pDoc)
        std::copy(m_pDoc->m_rcPrintMargins.begin(), m_pDoc->m_rcPrintMargins.end(), margins);
    if (!PrinterChoice::RunPageSetup(this, m_devMode, margins))
        return;
    // Reached after a confirmed page setup; a cancelled one returns above and leaves the
    // document's margins alone.
    ApplyDevMode();
    if (m_pDoc)
        std::copy(std::begin(margins), std::end(margins), m_pDoc->m_rcPrintMargins.begin());
}

void CPartnerPrintDlg::OnProperties()
{
    ApplyDevMode();
    if (PrinterChoice::RunPageSetup(this, m_devMode))
        ApplyDevMode();
}

// Points the box at the row a new layout or medium of this name will be written to. An existing
// name needs the user's consent to overwrite; on refusal it returns false and the caller must not
// save.
bool CPartnerPrintDlg::ChooseNewTarget(CIdComboBox& box, const QString& name)
{
    int match = -1;
    // Stepping back after a removal is needed because the next entry moves into the freed index.
    // Entries are removed behind the match, so match stays valid.
    for (int i = 0; i < box.count(); ++i) {
        if (box.itemText(i) != name)
            continue;
        if (match < 0)
            match = i;
        else if (name.isEmpty())
            box.removeItem(i--); // one unnamed entry is enough (its row stays)
    }
    if (match < 0) {
        box.SelectID(-1); // no row has it: a new one
        return true;
    }
    if (ShowAppMessage(LoadAppString(IDS_NAME_EXISTS), mb::YESNO | mb::ICONQUESTION, this) != mb::IDYES)
        return false;
    // Selecting the entry makes its row the one that the save overwrites.
    box.SetCurSel(match);
    return true;
}

// Settles where a changed layout or medium is saved. An unchanged name keeps its row, a name held
// by another entry takes over that row if the user agrees, and a free name renames the current
// entry. False means the user refused, and nothing has changed in the box.
bool CPartnerPrintDlg::ChooseRenameTarget(CIdComboBox& box, int remembered, const QString& name)
{
    // The name kept: found at its own index.
    if (remembered >= 0 && box.itemText(remembered) == name)
        return true;
    const int found = box.findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found >= 0) {
        if (ShowAppMessage(LoadAppString(IDS_NAME_EXISTS), mb::YESNO | mb::ICONQUESTION, this) != mb::IDYES)
            return false;
        // The entry is selected before the old one is removed, as the removal can shift indexes:
        // with remembered 1 and found 3, the entry would afterwards be at 2.
        box.SetCurSel(found);
        box.removeItem(remembered); // its row stays as it was
        return true;
    }
    // A rename: the entry keeps its ID under the new name.
    const long id = box.m_nID;
    // The ID was read above because removing the current entry moves the selection.
    if (remembered >= 0)
        box.removeItem(remembered);
    box.addItem(name, QVariant::fromValue<qlonglong>(id));
    box.SetCurSel(box.count() - 1);
    return true;
}

void CPartnerPrintDlg::OnNewSetting()
{
    CReportParamsDlg dlg(*m_pDoc, nullptr, nullptr);
    dlg.m_nTable = FieldTableOf(m_nListType);
    dlg.m_nType = m_nListType;
    dlg.m_nSetting = 0;
    if (dlg.DoModal() != mb::IDOK)
        return;
    if (!ChooseNewTarget(m_boxSetting, dlg.m_strName)) {
        LoadSetting();
        return;
    }
    m_tblSetting.m_Name = dlg.m_strName;
    // The fields hang on the layout's row, so they are saved after it, when its ID is known; if
    // the row could not be written, they are not saved either.
    if (!SaveSetting(true))
        return;
    if (m_nSettingID != 0)
        dlg.SaveFieldSettings(m_nSettingID);
    EnableSettingButtons(true);
}

void CPartnerPrintDlg::OnChangeSetting()
{
    // The index is taken before the dialog opens; ChooseRenameTarget needs it to find the entry
    // being changed.
    const int remembered = m_boxSetting.currentIndex();
    CReportParamsDlg dlg(*m_pDoc, nullptr, nullptr);
    dlg.m_nTable = FieldTableOf(m_nListType);
    dlg.m_nType = m_nListType;
    dlg.m_nSetting = m_nSettingID;
    dlg.m_strName = m_boxSetting.currentText();
    if (dlg.DoModal() != mb::IDOK)
        return;
    if (!ChooseRenameTarget(m_boxSetting, remembered, dlg.m_strName))
        return;
    m_tblSetting.m_Name = dlg.m_strName;
    if (!SaveSetting(true))
        return;
    // By now m_nSettingID is the row SaveSetting wrote. For a shared layout that is the user's
    // copy, so the edited fields go there and the office's stay as they are.
    if (m_nSettingID != 0)
        dlg.SaveFieldSettings(m_nSettingID);
}

void CPartnerPrintDlg::OnDeleteSetting()
{
    // Asked before the transaction: no write lock waits on the user.
    if (ShowAppMessage(LoadAppString(IDS_DELETE_QUESTION), mb::YESNO | mb::ICONQUESTION | mb::DEFBUTTON2,
                       this) != mb::IDYES)
        return;
    Write([&] {
        CSession& session = m_pDoc->m_session;
        CTransaction transaction(session);
        // A layout the office shares goes only where no copy of the user's
        // stands for it: else the copy goes, and the shared one is the
        // user's again.
        long id = m_nSettingID;
        QueryScalar(DbType::I4, &id, session,
                    QStringLiteral("SELECT %1").arg(StandingSettingIdSql(QString::number(id), m_nUserID)));
        // Finds the shared layout that the user's copy stood for, 0 when there is none. It must
        // run before the delete, since the query joins on the copy's own row. With copy 12 of
        // shared layout 7, id is 12 and restored is 7.
        long restored = 0;
        QueryScalar(DbType::I4, &restored, session,
                    QStringLiteral("SELECT MIN(shown.ID) FROM PrintSetting shown, PrintSetting own WHERE "
                                   "own.ID = ? AND %1")
                        .arg(StandsForSql(QStringLiteral("own"), QStringLiteral("shown"), m_nUserID)),
                    {IdParam(id)});
        ExecuteSql(session, QStringLiteral("DELETE FROM FieldSetting WHERE ID_Setting = ? AND Type = ?"),
                   {IdParam(id), IdParam(m_nListType)});
        ExecuteSql(session, DeleteRowStatement("PrintSetting", id));
        // The box is refilled after the delete and shows the restored layout, or its first entry
        // when nothing was hidden behind the deleted one.
        m_boxSetting.SelectID(restored);
        CheckOpen(m_boxSetting.Fill(), m_boxSetting.Table().OpenError());
        if (restored == 0)
            m_boxSetting.SetCurSel(0);
        // Sets m_nSettingID from the box, so it has to come before RecordLast, which would
        // otherwise remember the deleted layout.
        LoadSetting();
        // What the box now shows is what prints.
        RecordLast(m_nListType, m_nSettingID);
        transaction.Commit();
    });
}

void CPartnerPrintDlg::OnSelectSetting()
{
    // Records the choice without writing the layout; LoadSetting then brings its font, header and
    // footer into the dialog.
    SaveSetting(false);
    LoadSetting();
}

void CPartnerPrintDlg::OnOK()
{
    // A shared layout the user left as it was is not written: that would
    // give the user a copy of it for nothing.
    if (!SaveSetting(!SharedSettingUnchanged()))
        return;
    m_strPrinter = PrinterChoice::ChosenPrinter(m_boxPrinter);
    CDialog::OnOK();
}

void CPartnerPrintDlg::done(int result)
{
    // The printer settings copy goes to the application however the dialog
    // ends; the printer itself only when the user goes on to print or preview.
    ApplyDevMode();
    if (result != mb::IDCANCEL)
        CAppPrinter::Instance().SetPrinterName(PrinterChoice::ChosenPrinter(m_boxPrinter));
    CDialog::done(result);
}

// Swallows Return and the keypad's Enter, which QDialog would use to press a default button. Other
// keys, Escape among them, go on to the base class.
void CPartnerPrintDlg::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    CDialog::keyPressEvent(event);
}
