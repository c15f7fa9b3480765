#include "callcentre/HovorDlg.h"

#include "callcentre/ComPortSettings.h"
#include "callcentre/SerialPort.h"
#include "core/LockRetry.h"
#include "core/SubsystemRegistry.h"
#include "core/TessaroDoc.h"
#include "core/Utilities.h"
#include "platform/db/DbError.h"
#include "platform/db/Session.h"
#include "platform/sys/AppError.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/MessageService.h"

#include <QApplication>
#include <QDateTime>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const char* const kPartnerSelect =
    "SELECT \t\t\t\t\tTelefon.Cislo, \t\t\t\t\tTelefon.Subjekt, \t\t\t\t\tPartner.ID, \t\t\t\t\tPartner.Nazov, "
    "\t\t\t\t\tForma.Nazov, \t\t\t\t\tPartner.ICO, \t\t\t\t\tPartner.Ulica, \t\t\t\t\tPartner.Mesto, "
    "\t\t\t\t\tPartner.PSC, \t\t\t\t\tPartner.Stat FROM  \t\t\t\t\t(Telefon LEFT JOIN Partner ON "
    "Telefon.ID_Subjekt = Partner.ID) \t\t\t\t\tLEFT JOIN Forma ON Partner.ID_Forma = Forma.ID";
const char* const kKontaktSelect =
    "SELECT \t\t\t\t\tTelefon.Cislo, \t\t\t\t\tTelefon.Subjekt, \t\t\t\t\tKontakt.ID, "
    "\t\t\t\t\tKontakt.Priezvisko, \t\t\t\t\tKontakt.Meno, \t\t\t\t\tTitul.Nazov, \t\t\t\t\tKontakt.Ulica, "
    "\t\t\t\t\tKontakt.Mesto, \t\t\t\t\tKontakt.PSC, \t\t\t\t\tKontakt.Stat, \t\t\t\t\tPartner.ID, "
    "\t\t\t\t\tPartner.Nazov, \t\t\t\t\tForma.Nazov, \t\t\t\t\tPartner.ICO, \t\t\t\t\tPartner.Ulica, "
    "\t\t\t\t\tPartner.Mesto, \t\t\t\t\tPartner.PSC, \t\t\t\t\tPartner.Stat, \t\t\t\t\tFunkcia.Nazov, "
    "\t\t\t\t\tKontakt.Oddelenie FROM  \t\t\t\t\t((((Telefon LEFT JOIN Kontakt ON Telefon.ID_Subjekt = "
    "Kontakt.ID) \t\t\t\t\tLEFT JOIN Titul ON Kontakt.ID_Titul = Titul.ID) LEFT JOIN Partner ON "
    "Kontakt.ID_Partner = Partner.ID) \t\t\t\t\tLEFT JOIN Forma ON Partner.ID_Forma = Forma.ID) LEFT JOIN "
    "Funkcia ON Kontakt.ID_Funkcia = Funkcia.ID";
// Stored numbers carry separators and the country code in any spelling.
const char* const kNumberCondition = " AND phone_key(Telefon.Cislo) = phone_key(?)";

void OpenWhere(CRowset& rowset, CSession& session, const char* select, const char* where, const QString& number)
{
    rowset.SetParameters({number});
    rowset.OpenRowset(session,
                      QString::fromUtf8(select) + QStringLiteral(" WHERE ") + QString::fromLatin1(where)
                          + QString::fromLatin1(kNumberCondition),
                      nullptr);
}

long IdOf(const QVariant& v)
{
    return v.isNull() ? 0 : long(v.toLongLong());
}

// Appends `before` + value + `after` when the value is neither NULL nor empty.
void Piece(QString& text, const QVariant& value, const char* before = "", const char* after = "")
{
    const QString s = value.toString();
    if (!value.isNull() && !s.isEmpty())
        text += QString::fromUtf8(before) + s + QString::fromUtf8(after);
}

// A lookup the user gave up is tried again this often, without asking.
constexpr int kQuietLookupMs = 2000;

// Many modems repeat the caller report at every ring, some 5 s apart: a call
// rings on while a report of its number comes within this of the last.
constexpr qint64 kRingCycleMs = 10000;

// The last report of each number, by the steady clock: a withheld one as empty.
QHash<QString, qint64>& LastReports()
{
    static QHash<QString, qint64> lastReport;
    return lastReport;
}

// False for a report of a call that rings on: its number was reported
// within a ring cycle before `readMs`, when this report was read. Whether its
// window is still open tells nothing: a caller nobody answered may call again
// while it is.
bool IsNewCall(const QString& number, qint64 readMs)
{
    QHash<QString, qint64>& last = LastReports();
    // A report timed before the last one was timed by another clock: what
    // that one measured means nothing now.
    last.removeIf([readMs](const auto& call) {
        return readMs - call.value() > kRingCycleMs || readMs < call.value();
    });
    const bool ringsOn = last.contains(number);
    last.insert(number, readMs);
    return !ringsOn;
}

} // namespace

void CTelefonPartnerQuery::Open(CSession& session, const QString& number)
{
    OpenWhere(*this, session, kPartnerSelect, "Telefon.Subjekt = 1", number);
}

void CTelefonKontaktQuery::Open(CSession& session, const QString& number)
{
    OpenWhere(*this, session, kKontaktSelect, "(Telefon.Subjekt = 2 OR Telefon.Subjekt = 3)", number);
}

CHovorDlg::CHovorDlg(CTessaroDoc& doc, const QString& number, const QDateTime& rang, QWidget* parent)
    : CDialog(parent), m_doc(doc), m_strNumber(number), m_rang(rang.isValid() ? rang : QDateTime::currentDateTime())
{
    setWindowTitle(QStringLiteral("Prichádzajúci hovor"));
    auto* numberBox = new QGroupBox(QStringLiteral("Prichádzajúci hovor z"), this);
    m_pNumber = new QLabel(numberBox);
    m_pNumber->setObjectName(QStringLiteral("1117"));
    QFont font(QStringLiteral("Times New Roman"));
    font.setStyleHint(QFont::Serif);
    font.setPixelSize(27);
    font.setBold(true);
    m_pNumber->setFont(font);
    m_pNumber->setStyleSheet(QStringLiteral("color: blue"));
    (new QVBoxLayout(numberBox))->addWidget(m_pNumber);

    auto* listBox = new QGroupBox(QStringLiteral("Identifikácia a priradenie"), this);
    m_pList = new QTreeWidget(listBox);
    m_pList->setObjectName(QStringLiteral("1005"));
    m_pList->setHeaderHidden(true);
    m_pList->setRootIsDecorated(false);
    m_pList->setColumnCount(1);
    m_pList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pList->setMinimumSize(460, 140);
    (new QVBoxLayout(listBox))->addWidget(m_pList);

    m_pZodvihni = new QPushButton(QStringLiteral("&Zodvihnúť"), this);
    m_pPoloz = new QPushButton(QStringLiteral("&Zložiť"), this);
    m_pShow = new QPushButton(QStringLiteral("Z&obraziť..."), this);
    m_pShow->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Zrušiť"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_pZodvihni);
    buttons->addWidget(m_pPoloz);
    buttons->addStretch();
    buttons->addWidget(m_pShow);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(numberBox);
    layout->addWidget(listBox);
    layout->addLayout(buttons);

    m_pQuietLookup = new QTimer(this);
    m_pQuietLookup->setSingleShot(true);
    m_pQuietLookup->setInterval(kQuietLookupMs);
    connect(m_pQuietLookup, &QTimer::timeout, this, &CHovorDlg::LookUpQuietly);

    connect(m_pShow, &QPushButton::clicked, this, &CHovorDlg::OnShow);
    connect(m_pList, &QTreeWidget::itemDoubleClicked, this, &CHovorDlg::OnShow);
    connect(cancel, &QPushButton::clicked, this, &CHovorDlg::reject);
}

bool CHovorDlg::OnInitDialog()
{
    const ComPortSettings& s = ComPort(m_doc);
    m_pZodvihni->setEnabled(s.Voice && !s.Zodvihni.isEmpty());
    m_pPoloz->setEnabled(s.Voice && !s.Poloz.isEmpty());
    m_pNumber->setText(m_strNumber.isEmpty() ? QStringLiteral("neznámeho čísla") : m_strNumber);
    m_pShow->setEnabled(false);
    PlaceOverOpenCalls();
    return true;
}

// The names are looked up once the number is on the screen (a window shows a
// moment after it is shown, when the window system says so): a lookup that
// waits for another workstation leaves the receptionist knowing who rings,
// and its question lets a later call's window open over it.
void CHovorDlg::paintEvent(QPaintEvent* event)
{
    CDialog::paintEvent(event);
    if (m_bPainted)
        return;
    m_bPainted = true;
    // Once the controls inside are painted and on the screen too.
    QTimer::singleShot(0, this, &CHovorDlg::LookUpCaller);
}

void CHovorDlg::LookUpCaller()
{
    if (m_bLookupStarted || m_strNumber.isEmpty() || !isVisible())
        return;
    m_bLookupStarted = true;
    const QScopedValueRollback busy(m_bBusy, true);
    bool locked = false;
    const auto read = [this, &locked] {
        try {
            ReadCallers();
        } catch (const CAppError& e) {
            locked = e.IsLockConflict();
            throw;
        }
    };
    RETRY_LOCKED_READ(this, QStringLiteral("meno volajúceho z čísla %1").arg(m_strNumber), read);
    // "Nie": the names still come once the file is free, without asking again.
    if (!m_bLookedUp && locked && isVisible())
        m_pQuietLookup->start();
}

// Read with a brief wait, so the window does not stand still for the
// statements' whole wait at each try.
void CHovorDlg::LookUpQuietly()
{
    if (m_bLookedUp || !isVisible())
        return;
    const QScopedValueRollback busy(m_bBusy, true);
    try {
        const CSession::CBriefWaits brief(m_doc.m_session);
        ReadCallers();
    } catch (const CAppError& e) {
        if (e.IsLockConflict())
            m_pQuietLookup->start();
        else
            REPORT_COM_ERROR(e);
    }
}

// Over other calls' windows this one lies a title bar lower and to the right
// of the lowest, so a pile of calls shows as a pile. Placed by the window's
// inside: the frame of one long shown is known and this one's not yet, so
// frame positions would lose the title bar's height.
void CHovorDlg::PlaceOverOpenCalls()
{
    const CHovorDlg* below = nullptr;
    for (const CHovorDlg* dlg : OpenCallWindows())
        if (dlg != this && (!below || dlg->geometry().y() > below->geometry().y()))
            below = dlg;
    if (!below)
        return;
    const int step = std::max(20, style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this));
    setGeometry(QRect(below->geometry().topLeft() + QPoint(step, step), size()));
}

void CHovorDlg::ReadCallers()
{
    std::vector<std::pair<QString, CHovorMatch>> rows;
    CTelefonPartnerQuery partners;
    partners.Open(m_doc.m_session, m_strNumber);
    while (partners.MoveNext() == S_OK) {
        const auto v = [&partners](int i) { return partners.GetValue(i); };
        QString text;
        Piece(text, v(4));
        Piece(text, v(5), " ");
        Piece(text, v(8), ", ");
        Piece(text, v(7), ", ");
        Piece(text, v(10), ", ");
        rows.emplace_back(text, CHovorMatch{IdOf(v(3)), 0, 1});
    }
    CTelefonKontaktQuery contacts;
    contacts.Open(m_doc.m_session, m_strNumber);
    while (contacts.MoveNext() == S_OK) {
        const auto v = [&contacts](int i) { return contacts.GetValue(i); };
        QString text;
        Piece(text, v(6), "", " ");
        Piece(text, v(5), "", " ");
        Piece(text, v(4), "", ", ");
        text += QStringLiteral("Partner: ");
        Piece(text, v(12));
        Piece(text, v(13), " ");
        Piece(text, v(16), ", ");
        Piece(text, v(15), ", ");
        Piece(text, v(18), ", ");
        Piece(text, v(19), ", Funkcia: ");
        Piece(text, v(20), ", Oddelenie: ");
        text += QStringLiteral(", Privat: ");
        Piece(text, v(8), ", ");
        Piece(text, v(7), ", ");
        Piece(text, v(10), ", ");
        rows.emplace_back(text, CHovorMatch{IdOf(v(11)), IdOf(v(3)), v(2).toInt() == 2 ? 2 : 3});
    }

    static const QImage strip = LoadAppBitmap(228);
    CImageList images;
    if (!strip.isNull())
        images.Create(strip, QSize(16, 16), qRgb(255, 0, 255));
    m_pList->setIconSize(QSize(16, 16));
    m_pList->clear();
    m_matches.clear();
    for (const auto& [text, match] : rows) {
        auto* item = new QTreeWidgetItem(m_pList, {text});
        item->setData(0, Qt::UserRole, int(m_matches.size()));
        item->setIcon(0, images.Icon(match.nSubjekt - 1));
        m_matches.push_back(match);
    }
    m_bLookedUp = true;
    m_pList->resizeColumnToContents(0);
    if (m_pList->topLevelItemCount() > 0) {
        m_pList->setCurrentItem(m_pList->topLevelItem(0));
        m_pList->setFocus();
    }
    m_pShow->setEnabled(m_pList->topLevelItemCount() > 0);
}

void CHovorDlg::OnShow()
{
    QTreeWidgetItem* item = m_pList->currentItem();
    if (!item || !item->isSelected())
        return;
    const CHovorMatch& m = m_matches[size_t(item->data(0, Qt::UserRole).toInt())];
    const int type = m.nSubjekt == 1 ? 1 : 2;
    if (const auto* open = CSubsystemRegistry::Instance().OpenRecord(type); open && *open)
        (*open)(m_doc, type == 1 ? m.nPartnerID : m.nKontaktID);
}

void CHovorDlg::OnCancel()
{
    // Closed again while its own question is up: that answer decides.
    if (m_bBusy)
        return;
    WriteCallRecord();
    CDialog::OnCancel();
}

QString CHovorDlg::RangAt() const
{
    return m_rang.toString(QStringLiteral("H:mm"));
}

// Written before the window goes, so it shows what rang while its write
// waits. Only a person the window listed is recorded: a call whose names never
// came (the file held all along) is said to be unrecorded, as one whose write
// was given up.
void CHovorDlg::WriteCallRecord()
{
    if (m_bWritten || m_strNumber.isEmpty() || (m_bLookedUp && m_matches.empty()))
        return;
    m_bWritten = true;
    m_pQuietLookup->stop();
    bool written = false;
    if (m_bLookedUp) {
        const QScopedValueRollback busy(m_bBusy, true);
        const QString what = QStringLiteral("záznam hovoru z čísla %1 (%2)").arg(m_strNumber, RangAt());
        written = RETRY_LOCKED_WRITE(this, what, [this] {
            QTreeWidgetItem* item = m_pList->currentItem();
            const int index = item && item->isSelected() ? item->data(0, Qt::UserRole).toInt() : 0;
            CreateCallRecord(m_doc.m_session, m_strNumber, m_matches[size_t(index)], m_doc.m_nUserID, m_rang);
        });
    }
    if (!written)
        ShowAppMessage(
            QStringLiteral("Hovor z čísla %1 o %2 nebol zaznamenaný.  ").arg(m_strNumber, RangAt()),
            mb::OK | mb::ICONWARNING, this);
}

QList<CHovorDlg*> OpenCallWindows()
{
    QList<CHovorDlg*> open;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dlg = qobject_cast<CHovorDlg*>(w); dlg && dlg->isVisible())
            open << dlg;
    return open;
}

void HandleCallerId(CTessaroDoc& doc)
{
    if (ComPort(doc).Clip.isEmpty())
        return;
    // A report read while a window is open is announced into its event loop
    // and opens its own window over it.
    for (;;) {
        // Forgotten before looking: whatever is read from now on is announced.
        SerialPortForgetAnnounced();
        const ComPortSettings& s = ComPort(doc);
        QString number;
        ReadTime read;
        if (!SerialPortTakeCallerReport(s.Clip, s.Clip1, &number, &read))
            return;
        if (!IsNewCall(number, read.steadyMs))
            continue;
        CHovorDlg dlg(doc, number, read.local);
        // Another caller's report read with this one opens its window over
        // this one at once.
        QTimer::singleShot(0, &dlg, [&doc] { HandleCallerId(doc); });
        dlg.DoModal();
    }
}

void DropCallerReports()
{
    SerialPortDropCallerReports();
}
