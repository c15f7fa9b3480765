/*
 * Builds the header's pickers and moves an item's four moments between m_dtValues and the date and
 * time controls. The row's values enter m_dtValues through MomentRef, ShowMoments puts them on
 * screen, and ReadMoments must run before a save, because an edit in a picker does not change
 * m_dtValues by itself. Edits are announced through dateChanged and durationChanged. The combo
 * boxes keep database IDs as item data, so selecting and reading go by ID and not by position.
 */
#include "planning/DiarHeader.h"

#include "codelists/AutorBox.h"
#include "controls/DateCtrl.h"
#include "controls/TimeEdit.h"
#include "core/Utilities.h"
#include "platform/db/Command.h"
#include "platform/sys/AppError.h"
#include "platform/sys/OleDate.h"

#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QLabel>
#include <QTimeEdit>
#include <cmath>
#include <limits>

namespace {

// NaN is unequal even to itself, so this value must be tested with std::isnan and never with ==.
constexpr double kNoDate = std::numeric_limits<double>::quiet_NaN();

QTimeEdit* NewTime(int id, QWidget* parent)
{
    auto* time = new CTimeEdit(parent);
    time->setObjectName(QString::number(id));
    time->setDisplayFormat(QStringLiteral("HH:mm"));
    return time;
}

QComboBox* NewCombo(int id, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::number(id));
    return box;
}

// No selection reads as 0, the same as the "--nezaradené--" category entry.
long ComboId(const QComboBox* box)
{
    const int i = box->currentIndex();
    return i < 0 ? 0 : static_cast<long>(box->itemData(i).toLongLong());
}

// An ID that is not in the box gives index -1 from findData, which clears the selection.
void SelectData(QComboBox* box, long id)
{
    box->setCurrentIndex(box->findData(QVariant::fromValue<qlonglong>(id)));
}

} // namespace

CDiarHeader::CDiarHeader(QWidget* parent) : QWidget(parent)
{
    m_boxTyp = NewCombo(1433, this);
    m_boxKategoria = NewCombo(1463, this);
    m_boxVybavuje = NewCombo(1434, this);
    m_boxAutor = new CAutorBox(this);
    m_boxAutor->setObjectName(QStringLiteral("1407"));
    // Both ID lists follow the order of the When enum, as the loop index is used for the pickers
    // as well.
    const int dateIds[WhenCount] = {1435, 1444, 1439, 1437};
    const int timeIds[WhenCount] = {1436, 1445, 1440, 1438};
    for (int i = 0; i < WhenCount; ++i) {
        m_dates[i] = new CDateCtrl(this);
        m_dates[i]->setObjectName(QString::number(dateIds[i]));
        m_times[i] = NewTime(timeIds[i], this);
    }
    // The defaults of a new item: now, and a reminder fifteen hours ahead.
    const QDateTime now = QDateTime::currentDateTime();
    m_dtValues[Start] = OleFromDateTime(now);
    m_dtValues[End] = kNoDate;
    m_dtValues[Done] = kNoDate;
    m_dtValues[Reminder] = kNoDate;
    // These moments have no date yet, but their time boxes get a useful time for when one is
    // picked. ShowMoments leaves the time of an empty moment alone, so these defaults survive it.
    // Only the time of day is kept: at 20:30 the reminder box shows 11:30, without a note that
    // this is tomorrow.
    m_times[End]->setTime(now.time());
    m_times[Done]->setTime(now.time());
    m_times[Reminder]->setTime(now.addSecs(15 * 3600).time());

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    auto label = [this](const char* text, QWidget* buddy) {
        auto* l = new QLabel(QString::fromUtf8(text), this);
        l->setBuddy(buddy);
        return l;
    };
    grid->addWidget(label("Typ:", m_boxTyp), 0, 0);
    grid->addWidget(m_boxTyp, 0, 1, 1, 2);
    grid->addWidget(label("Kategória:", m_boxKategoria), 0, 3);
    grid->addWidget(m_boxKategoria, 0, 4, 1, 2);
    grid->addWidget(label("&Vybavuje:", m_boxVybavuje), 1, 0);
    grid->addWidget(m_boxVybavuje, 1, 1, 1, 2);
    grid->addWidget(label("&Autor:", m_boxAutor), 1, 3);
    grid->addWidget(m_boxAutor, 1, 4, 1, 2);
    const char* whenLabels[WhenCount] = {"Začiatok:", "Koniec:", "&Vybavené:", "&Upozornenie:"};
    for (int i = 0; i < WhenCount; ++i) {
        // A moment takes three columns (label, date, time), two moments to a row: Start is at row
        // 2, column 0, End at row 2, column 3, Done at row 3, column 0 and Reminder at row 3,
        // column 3.
        const int row = 2 + i / 2, col = (i % 2) * 3;
        grid->addWidget(label(whenLabels[i], m_dates[i]), row, col);
        grid->addWidget(m_dates[i], row, col + 1);
        grid->addWidget(m_times[i], row, col + 2);
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(4, 1);

    for (int i = 0; i < WhenCount; ++i) {
        connect(m_dates[i], &CDateCtrl::dateTimeChange, this, [this, i] { OnDateChange(i); });
        connect(m_dates[i], &CDateCtrl::closeUp, this, [this, i] { OnDateChange(i); });
        // A time moves the length only; the week follows the start's date.
        if (i == Start || i == End)
            connect(m_times[i], &QTimeEdit::timeChanged, this, &CDiarHeader::durationChanged);
    }
}

void CDiarHeader::FillCombos(CSession& session, bool newItem, long type, long category, long handler)
{
    // Boxes and flags are emptied first, so a second call does not double the entries. The three
    // queries share one try block: after a failure the later boxes stay unfilled, and the
    // selection at the end works with what was loaded.
    m_boxTyp->clear();
    m_boxKategoria->clear();
    m_boxVybavuje->clear();
    m_TypeMailFlags.clear();
    m_boxKategoria->addItem(QStringLiteral("--nezaradené--"), QVariant::fromValue<qlonglong>(0));
    try {
        CCommand cmd(session);
        cmd.Prepare(QStringLiteral("SELECT ID, Nazov, System FROM Udalost_Typ ORDER BY Nazov"),
                    CCommand::kReadOnly);
        while (cmd.Step()) {
            const long id = static_cast<long>(cmd.Value(0).toLongLong());
            m_boxTyp->addItem(cmd.Value(1).toString(), QVariant::fromValue<qlonglong>(id));
            // Only bit 0 is tested, in KeptInCalendar: a value of 3 counts as kept, 2 does not.
            m_TypeMailFlags[id] = static_cast<unsigned char>(cmd.Value(2).toInt());
        }
        CCommand cat(session);
        cat.Prepare(QStringLiteral("SELECT ID, Nazov FROM Kategoria"), CCommand::kReadOnly);
        while (cat.Step())
            m_boxKategoria->addItem(cat.Value(1).toString(), cat.Value(0));
        // The users' names only: the password hash is never read here.
        CCommand users(session);
        users.Prepare(QStringLiteral("SELECT ID, Priezvisko, Meno FROM Uzivatel ORDER BY Priezvisko, Meno"),
                      CCommand::kReadOnly);
        while (users.Step())
            m_boxVybavuje->addItem(
                QString(users.Value(1).toString() + QLatin1Char(' ') + users.Value(2).toString()).trimmed(),
                QVariant::fromValue<qlonglong>(users.Value(0).toLongLong()));
    } catch (const CAppError& e) {
        REPORT_COM_ERROR(e);
    }
    // A type that is gone selects none: OK then stays disabled, as the type
    // of a stored item cannot be changed.
    if (newItem)
        m_boxTyp->setCurrentIndex(m_boxTyp->count() > 0 ? 0 : -1);
    else
        SelectData(m_boxTyp, type);
    // Entry 0 is the one with ID 0 added before the query. It stays selected when the item has no
    // category or its category is gone, where SelectData alone would leave the box blank.
    m_boxKategoria->setCurrentIndex(0);
    if (category != 0 && m_boxKategoria->findData(QVariant::fromValue<qlonglong>(category)) >= 0)
        SelectData(m_boxKategoria, category);
    SelectData(m_boxVybavuje, handler);
}

// The date alone decides whether there is a moment; a time without a date is dropped. Seconds are
// cut, so 09:30:45 becomes 09:30:00.
double CDiarHeader::Combine(int which) const
{
    if (!m_dates[which]->m_date.IsValid())
        return kNoDate;
    const QTime t = m_times[which]->time();
    return OleFromDateTime(m_dates[which]->m_date.GetDate(), QTime(t.hour(), t.minute()));
}

void CDiarHeader::ShowMoments()
{
    for (int i = 0; i < WhenCount; ++i) {
        const double v = m_dtValues[i];
        if (std::isnan(v)) {
            m_dates[i]->SetStatus(COleDate::null);
        } else {
            m_dates[i]->SetDateValue(v);
            // Loading a value is not an edit: without the blocker, setting the start's or end's
            // time would emit durationChanged.
            const QSignalBlocker block(m_times[i]);
            const QTime t = TimeFromOle(v);
            m_times[i]->setTime(QTime(t.hour(), t.minute()));
        }
        // The start's time stays usable even when its value is NaN, because the start picker is
        // given today's date below.
        m_times[i]->setEnabled(i == Start || !std::isnan(v));
    }
    // Only the picker changes here; m_dtValues[Start] remains NaN until ReadMoments.
    if (std::isnan(m_dtValues[Start]))
        m_dates[Start]->SetDateValue(OleFromDateTime(QDateTime::currentDateTime()));
}

// The accessors capture `this` and the index, so the reference works on the current m_dtValues
// entry whenever it is used and must not outlive the header.
CFieldRef CDiarHeader::MomentRef(int which, double none)
{
    return CFieldRef(
        [this, which] { return QVariant(m_dtValues[which]); },
        [this, which, none](const QVariant& v) { m_dtValues[which] = v.isNull() ? none : v.toDouble(); });
}

// Rounding down strips the time: 45000.75 gives 45000. The value comes from m_dtValues and not
// from the picker, so ReadMoments has to run first. There is no setter, as the column is derived
// from the start.
CFieldRef CDiarHeader::StartDayRef()
{
    return CFieldRef([this] { return QVariant(std::floor(m_dtValues[Start])); }, nullptr);
}

void CDiarHeader::ReadMoments()
{
    for (int i = 0; i < WhenCount; ++i)
        m_dtValues[i] = Combine(i);
}

// Reads the picker directly, so a newly picked start counts before ReadMoments has run.
QDate CDiarHeader::WeekDay() const
{
    return m_dates[Start]->m_date.IsValid() ? m_dates[Start]->m_date.GetDate() : QDate::currentDate();
}

long CDiarHeader::TypeId() const
{
    return ComboId(m_boxTyp);
}

long CDiarHeader::CategoryId() const
{
    return ComboId(m_boxKategoria);
}

long CDiarHeader::HandlerId() const
{
    return ComboId(m_boxVybavuje);
}

// An ID missing from the map, such as a deleted type, counts as not kept.
bool CDiarHeader::KeptInCalendar(long type) const
{
    const auto it = m_TypeMailFlags.find(type);
    return it != m_TypeMailFlags.end() && (it->second & 1) != 0;
}

// Call this after ShowMoments, which sets the enabled state of the time boxes anew and would undo
// the lock. The done moment, category, handler and author stay editable.
void CDiarHeader::LockLinked()
{
    for (int i : {Start, End, Reminder}) {
        m_dates[i]->setEnabled(false);
        m_times[i]->setEnabled(false);
    }
    m_boxTyp->setEnabled(false);
}

void CDiarHeader::OnDateChange(int which)
{
    // The start is left out to match ShowMoments, which keeps its time enabled without regard to
    // the date.
    if (which != Start)
        m_times[which]->setEnabled(m_dates[which]->m_date.IsValid());
    emit dateChanged(which);
}
