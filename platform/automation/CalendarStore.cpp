#include "platform/automation/CalendarStore.h"

#include "platform/automation/AutomationError.h"
#include "platform/sys/AppSettings.h"
#include "platform/sys/OfficeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimeZone>
#include <QUuid>

#include <libical/ical.h>

#include <cctype>
#include <limits>
#include <memory>
#include <optional>

namespace {

struct KindInfo
{
    icalcomponent_kind component;
    const char* folder; // under the default calendar folder
    const char* key;
    const char* noun; // for messages
};

const KindInfo kKinds[] = {
    {ICAL_VEVENT_COMPONENT, "appointments", "Appointments", "Stretnutie"},
    {ICAL_VTODO_COMPONENT, "tasks", "Tasks", "Úloha"},
    {ICAL_VJOURNAL_COMPONENT, "notes", "Notes", "Poznámka"},
};

[[noreturn]] void Fail(const QString& text)
{
    throw CAppError(AutomationError::kCalendarItemFailed, text, QStringLiteral("CalendarStore"));
}

struct IcalFree
{
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using IcalPtr = std::unique_ptr<icalcomponent, IcalFree>;

// The parsed file and the item in it.
struct ItemFile
{
    QString path;
    IcalPtr root;
    icalcomponent* item = nullptr;
    bool existed = false; // read from disk, not made anew for a save
};

[[noreturn]] void Refuse(const QString& path, const QString& why)
{
    Fail(QStringLiteral("Súbor %1 sa nedá použiť ako položka kalendára: %2")
             .arg(QDir::toNativeSeparators(path), why));
}

[[noreturn]] void OutOfRange(const QString& path)
{
    Refuse(path, QStringLiteral("dátum, trvanie alebo pripomienka je mimo rozsahu %1 až %2, ktorý program "
                                "vie zobraziť.")
                     .arg(CCalendarStore::FirstDay().toString(QStringLiteral("dd.MM.yyyy")),
                          CCalendarStore::LastDay().toString(QStringLiteral("dd.MM.yyyy"))));
}

// An ID becomes a file name: nothing that could leave the folder.
bool IsFileSafeId(const QString& id)
{
    static const QRegularExpression safe(QStringLiteral("^[A-Za-z0-9_@+=-][A-Za-z0-9._@+=-]{0,199}$"));
    return safe.match(id).hasMatch();
}

QString ItemPath(const QString& folder, const QString& id)
{
    return QDir(folder).filePath(id + QStringLiteral(".ics"));
}

// ---- properties ---------------------------------------------------------

void RemoveAll(icalcomponent* c, icalproperty_kind kind)
{
    while (icalproperty* p = icalcomponent_get_first_property(c, kind)) {
        icalcomponent_remove_property(c, p);
        icalproperty_free(p);
    }
}

QString Text(icalcomponent* c, icalproperty_kind kind)
{
    icalproperty* p = icalcomponent_get_first_property(c, kind);
    if (!p)
        return QString();
    icalvalue* v = icalproperty_get_value(p);
    const char* s = v && icalvalue_isa(v) == ICAL_TEXT_VALUE ? icalvalue_get_text(v)
                                                             : icalproperty_get_value_as_string(p);
    return QString::fromUtf8(s ? s : "");
}

void SetText(icalcomponent* c, icalproperty_kind kind, const QString& text)
{
    RemoveAll(c, kind);
    if (text.isEmpty())
        return;
    icalproperty* p = icalproperty_new(kind);
    icalproperty_set_value(p, icalvalue_new_text(text.toUtf8().constData()));
    icalcomponent_add_property(c, p);
}

// The system's zone a TZID names, also behind a path prefix some programs put
// before it; invalid when there is none.
QTimeZone SystemZone(const char* tzid)
{
    QStringList parts = QString::fromUtf8(tzid).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    while (!parts.isEmpty()) {
        const QTimeZone qz(parts.join(QLatin1Char('/')).toUtf8());
        if (qz.isValid())
            return qz;
        parts.removeFirst();
    }
    return QTimeZone();
}

// A time zone named by TZID: the file's own VTIMEZONE first, else the system's
// zone of that name.
QDateTime InZone(icalcomponent* root, const char* tzid, icaltimetype t)
{
    if (icaltimezone* zone = icalcomponent_get_timezone(root, tzid)) {
        t.zone = nullptr;
        return QDateTime::fromSecsSinceEpoch(icaltime_as_timet_with_zone(t, zone));
    }
    const QDateTime wall(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second));
    if (const QTimeZone qz = SystemZone(tzid); qz.isValid())
        return QDateTime(wall.date(), wall.time(), qz).toLocalTime();
    return wall; // an unknown zone: taken as local time
}

// A time value of a property of the file in local time; `dateOnly` tells a
// DATE value. A value that is no day of the calendar (year 0, a 13th month) is
// refused: taken as no time, the next save would drop it and its reminder.
// libical's own check is not used: it takes no year past 3000.
QDateTime LocalTime(const ItemFile& file, icalproperty* p, icaltimetype t, bool* dateOnly = nullptr)
{
    if (dateOnly)
        *dateOnly = false;
    const QDate day(t.year, t.month, t.day);
    if (!day.isValid() || !QTime::isValid(t.hour, t.minute, t.second))
        OutOfRange(file.path);
    if (t.is_date) {
        if (dateOnly)
            *dateOnly = true;
        return QDateTime(day, QTime(0, 0));
    }
    const QTime time(t.hour, t.minute, t.second);
    if (icaltime_is_utc(t))
        return QDateTime(day, time, QTimeZone::utc()).toLocalTime();
    if (icalparameter* tz = icalproperty_get_first_parameter(p, ICAL_TZID_PARAMETER))
        return InZone(file.root.get(), icalparameter_get_tzid(tz), t);
    return QDateTime(day, time); // floating: the reader's local time
}

QDateTime TimeOf(const ItemFile& file, icalproperty_kind kind, bool* dateOnly = nullptr)
{
    icalproperty* p = icalcomponent_get_first_property(file.item, kind);
    if (!p) {
        if (dateOnly)
            *dateOnly = false;
        return QDateTime();
    }
    return LocalTime(file, p, icalvalue_get_datetime(icalproperty_get_value(p)), dateOnly);
}

icaltimetype UtcValue(const QDateTime& dt)
{
    const QDateTime u = dt.toUTC();
    icaltimetype t = icaltime_null_time();
    t.year = u.date().year();
    t.month = u.date().month();
    t.day = u.date().day();
    t.hour = u.time().hour();
    t.minute = u.time().minute();
    t.second = u.time().second();
    t.zone = icaltimezone_get_utc_timezone();
    return t;
}

// How a time of the file is written: a whole day, in UTC, floating (the
// reader's local time) or as the wall time of a named zone. A time is written
// back in the form it was read, so another program's zone, its repeat times
// and its whole days stay as that program made them.
struct TimeForm
{
    enum Kind
    {
        None, // the property is not there
        Date,
        Utc,
        Floating,
        Zone
    } kind = None;
    QByteArray tzid;

    bool Timed() const { return kind == Utc || kind == Floating || kind == Zone; }
};

TimeForm FormOf(icalcomponent* c, icalproperty_kind kind)
{
    icalproperty* p = icalcomponent_get_first_property(c, kind);
    if (!p)
        return {};
    const icaltimetype t = icalvalue_get_datetime(icalproperty_get_value(p));
    if (t.is_date)
        return {TimeForm::Date, {}};
    if (icaltime_is_utc(t))
        return {TimeForm::Utc, {}};
    if (icalparameter* tz = icalproperty_get_first_parameter(p, ICAL_TZID_PARAMETER))
        return {TimeForm::Zone, QByteArray(icalparameter_get_tzid(tz))};
    return {TimeForm::Floating, {}};
}

// The wall time of `dt` where a TZID is, as InZone reads it back.
QString ZoneText(icalcomponent* root, const QByteArray& tzid, const QDateTime& dt)
{
    static const QString format = QStringLiteral("yyyyMMdd'T'HHmmss");
    if (icaltimezone* zone = root ? icalcomponent_get_timezone(root, tzid.constData()) : nullptr) {
        icaltimetype t = UtcValue(dt);
        icaltimezone_convert_time(&t, icaltimezone_get_utc_timezone(), zone);
        return QDateTime(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second)).toString(format);
    }
    if (const QTimeZone qz = SystemZone(tzid.constData()); qz.isValid())
        return dt.toTimeZone(qz).toString(format);
    return dt.toLocalTime().toString(format);
}

// An invalid time removes the property. The value is made from its text:
// libical's constructors of a time write zeros for a year past 3000, and the
// windows go up to 9999.
void SetTime(icalcomponent* root, icalcomponent* c, icalproperty_kind kind, const QDateTime& dt,
             const TimeForm& form)
{
    RemoveAll(c, kind);
    if (!dt.isValid())
        return;
    QString text;
    switch (form.kind) {
    case TimeForm::Date:
        text = dt.toLocalTime().date().toString(QStringLiteral("yyyyMMdd"));
        break;
    case TimeForm::Floating:
        text = dt.toLocalTime().toString(QStringLiteral("yyyyMMdd'T'HHmmss"));
        break;
    case TimeForm::Zone:
        text = ZoneText(root, form.tzid, dt);
        break;
    default:
        text = dt.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    }
    icalvalue* value = icalvalue_new_from_string(form.kind == TimeForm::Date ? ICAL_DATE_VALUE : ICAL_DATETIME_VALUE,
                                                 text.toLatin1().constData());
    if (!value)
        Fail(QStringLiteral("Čas %1 sa nedá zapísať do položky kalendára.")
                 .arg(dt.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"))));
    icalproperty* p = icalproperty_new(kind);
    icalproperty_set_value(p, value);
    if (form.kind == TimeForm::Zone)
        icalproperty_add_parameter(p, icalparameter_new_tzid(form.tzid.constData()));
    icalcomponent_add_property(c, p);
}

void SetTime(icalcomponent* c, icalproperty_kind kind, const QDateTime& dt)
{
    SetTime(nullptr, c, kind, dt, {TimeForm::Utc, {}});
}

bool Repeats(icalcomponent* c)
{
    return icalcomponent_get_first_property(c, ICAL_RRULE_PROPERTY) ||
           icalcomponent_get_first_property(c, ICAL_RDATE_PROPERTY);
}

// The form a changed time is written in: a whole day when the item is one,
// else the time's own form; a time that was a day or was not there is
// written in UTC, but in a repeating item as floating, so its occurrences
// keep their hour across the change to summer time.
TimeForm TargetForm(icalcomponent* c, const TimeForm& read, bool wholeDay)
{
    if (wholeDay)
        return {TimeForm::Date, {}};
    if (read.Timed())
        return read;
    return {Repeats(c) ? TimeForm::Floating : TimeForm::Utc, {}};
}

// A time the user left as it was, in a form that still fits, stays in the
// file byte for byte; any other is written in `form`.
void KeepOrSetTime(const ItemFile& file, icalproperty_kind kind, const QDateTime& before, const QDateTime& dt,
                   const TimeForm& read, const TimeForm& form)
{
    if (read.kind != TimeForm::None && read.kind == form.kind && before == dt)
        return;
    SetTime(file.root.get(), file.item, kind, dt, form);
}

bool IsPrivate(icalcomponent* c)
{
    icalproperty* p = icalcomponent_get_first_property(c, ICAL_CLASS_PROPERTY);
    return p && icalproperty_get_class(p) == ICAL_CLASS_PRIVATE;
}

// Private sets CLASS:PRIVATE; clearing it removes only a PRIVATE class, so a
// foreign CONFIDENTIAL stays.
void SetPrivate(icalcomponent* c, bool bPrivate)
{
    if (bPrivate) {
        RemoveAll(c, ICAL_CLASS_PROPERTY);
        icalcomponent_add_property(c, icalproperty_new_class(ICAL_CLASS_PRIVATE));
    } else if (IsPrivate(c)) {
        RemoveAll(c, ICAL_CLASS_PROPERTY);
    }
}

// ---- alarms -------------------------------------------------------------

struct Alarm
{
    bool absolute = false;
    QDateTime at;       // absolute
    qint64 seconds = 0; // relative
    bool toEnd = false; // relative to the end (DTEND, or DUE of a task)
};

// A duration in seconds, summed wide: libical's own sum overflows an int.
qint64 Seconds(const icaldurationtype& d)
{
    const qint64 s =
        (((qint64(d.weeks) * 7 + d.days) * 24 + d.hours) * 60 + qint64(d.minutes)) * 60 + qint64(d.seconds);
    return d.is_neg == 1 ? -s : s;
}

bool FirstAlarm(const ItemFile& file, Alarm& alarm)
{
    icalcomponent* valarm = icalcomponent_get_first_component(file.item, ICAL_VALARM_COMPONENT);
    if (!valarm)
        return false;
    icalproperty* p = icalcomponent_get_first_property(valarm, ICAL_TRIGGER_PROPERTY);
    if (!p)
        return false;
    const icaltriggertype trigger = icalproperty_get_trigger(p);
    if (!icaltime_is_null_time(trigger.time)) {
        alarm.absolute = true;
        alarm.at = LocalTime(file, p, trigger.time);
        return true;
    }
    alarm.seconds = Seconds(trigger.duration);
    icalparameter* related = icalproperty_get_first_parameter(p, ICAL_RELATED_PARAMETER);
    alarm.toEnd = related && icalparameter_get_related(related) == ICAL_RELATED_END;
    return true;
}

void RemoveAlarms(icalcomponent* c)
{
    while (icalcomponent* a = icalcomponent_get_first_component(c, ICAL_VALARM_COMPONENT)) {
        icalcomponent_remove_component(c, a);
        icalcomponent_free(a);
    }
}

void AddAlarm(icalcomponent* c, icaltriggertype trigger, const QString& subject)
{
    icalcomponent* valarm = icalcomponent_new(ICAL_VALARM_COMPONENT);
    icalcomponent_add_property(valarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
    icalcomponent_add_property(valarm, icalproperty_new_trigger(trigger));
    // A display alarm needs a description.
    icalcomponent_add_property(valarm, icalproperty_new_description(
                                           subject.isEmpty() ? "Pripomienka" : subject.toUtf8().constData()));
    icalcomponent_add_component(c, valarm);
}

// ---- files --------------------------------------------------------------

QString NounOf(CCalendarStore::Kind kind)
{
    return QString::fromUtf8(kKinds[kind].noun);
}

// Past these a file is no calendar item a person or a program writes: an item
// the program writes has a few kilobytes in some twenty lines and nests three
// deep (calendar, item, alarm); the room above is for long texts and files
// that other calendar programs attach.
constexpr qsizetype kMaxFileBytes = qsizetype(8) << 20;
constexpr int kMaxLines = 20000;
constexpr int kMaxDepth = 16;

// The name of a content line (before its parameters or value) in capitals,
// and where its value starts (after the first colon outside quotes).
QByteArray NameOf(const QByteArray& line, qsizetype* valueAt)
{
    qsizetype end = 0;
    while (end < line.size() && line[end] != ';' && line[end] != ':')
        ++end;
    bool quoted = false;
    qsizetype i = end;
    for (; i < line.size() && (quoted || line[i] != ':'); ++i)
        if (line[i] == '"')
            quoted = !quoted;
    *valueAt = i + 1;
    return line.left(end).trimmed().toUpper();
}

// A number of ten or more digits in a duration, which libical would cut and
// wrap into some other duration.
bool HasHugeNumber(const QByteArray& line, qsizetype from)
{
    int digits = 0;
    for (qsizetype i = from; i < line.size(); ++i) {
        digits = std::isdigit(static_cast<unsigned char>(line[i])) ? digits + 1 : 0;
        if (digits >= 10)
            return true;
    }
    return false;
}

// The text parsed line by line as libical's parser does, in time linear in its
// length: the content lines are unfolded here, since libical's reader of a
// string searches the rest of a long line again for every 80 bytes it takes.
// A file past the limits is refused before it is parsed further.
IcalPtr ParseItemText(const QByteArray& text, const QString& path)
{
    if (text.size() > kMaxFileBytes)
        Refuse(path, QStringLiteral("je väčší ako %1 MB.").arg(kMaxFileBytes >> 20));
    if (text.contains('\0'))
        Refuse(path, QStringLiteral("nie je to textový súbor."));
    std::unique_ptr<icalparser, void (*)(icalparser*)> parser(icalparser_new(), &icalparser_free);
    IcalPtr root;
    int lines = 0;
    int depth = 0;
    QByteArray line;
    const auto take = [&] {
        // Blanks at the end of a line are dropped and blank lines skipped, as libical does.
        while (!line.isEmpty() && std::isspace(static_cast<unsigned char>(line.back())))
            line.chop(1);
        if (line.isEmpty())
            return;
        if (++lines > kMaxLines)
            Refuse(path, QStringLiteral("má viac ako %1 riadkov.").arg(kMaxLines));
        qsizetype valueAt = 0;
        const QByteArray name = NameOf(line, &valueAt);
        if (name == "BEGIN" && ++depth > kMaxDepth)
            Refuse(path, QStringLiteral("jeho časti sú vnorené hlbšie ako %1 úrovní.").arg(kMaxDepth));
        if (name == "END")
            depth = std::max(depth - 1, 0);
        if ((name == "DURATION" || name == "TRIGGER") && HasHugeNumber(line, valueAt))
            OutOfRange(path);
        icalcomponent* done = icalparser_add_line(parser.get(), line.data());
        line.clear();
        if (!done)
            return;
        // Several calendars in one file go under one root, as icalparser_parse puts them.
        if (!root) {
            root.reset(done);
        } else {
            if (icalcomponent_isa(root.get()) != ICAL_XROOT_COMPONENT) {
                icalcomponent* all = icalcomponent_new(ICAL_XROOT_COMPONENT);
                icalcomponent_add_component(all, root.release());
                root.reset(all);
            }
            icalcomponent_add_component(root.get(), done);
        }
    };
    qsizetype at = 0;
    while (at < text.size()) {
        qsizetype end = text.indexOf('\n', at);
        if (end < 0)
            end = text.size();
        qsizetype length = end - at;
        if (length > 0 && text[at + length - 1] == '\r')
            --length;
        // A line that begins with a blank or a tab continues the one before.
        if (length > 0 && !line.isEmpty() && (text[at] == ' ' || text[at] == '\t'))
            line.append(text.constData() + at + 1, length - 1);
        else {
            take();
            line = text.mid(at, length);
        }
        at = end + 1;
    }
    take();
    return root;
}

// A time the item holds, refused outside the days the windows can show.
QDateTime Shown(const ItemFile& file, const QDateTime& t)
{
    if (t.isValid() && (t < QDateTime(CCalendarStore::FirstDay(), QTime(0, 0)) ||
                        t > QDateTime(CCalendarStore::LastDay(), QTime(23, 59, 59, 999))))
        OutOfRange(file.path);
    return t;
}

// `base` moved by a duration, refused when that leaves those days.
QDateTime Shifted(const ItemFile& file, const QDateTime& base, qint64 seconds)
{
    if (!base.isValid())
        return QDateTime();
    const qint64 span = QDateTime(CCalendarStore::FirstDay(), QTime(0, 0))
                            .secsTo(QDateTime(CCalendarStore::LastDay(), QTime(0, 0)));
    if (seconds > span || seconds < -span)
        OutOfRange(file.path);
    return Shown(file, base.addSecs(seconds));
}

// An end before its start (a negative duration, an end edited by hand) is no
// span the windows keep either; the task's window compares days only.
void CheckOrder(const ItemFile& file, const QDateTime& start, const QDateTime& end, bool byDay = false)
{
    if (start.isValid() && end.isValid() && (byDay ? end.date() < start.date() : end < start))
        Refuse(file.path, QStringLiteral("končí skôr, ako začína."));
}

ItemFile ReadItem(const QString& folder, CCalendarStore::Kind kind, const QString& id)
{
    // A malformed file is reported, never a reason to end the program.
    static const bool nonFatal = (icalerror_set_errors_are_fatal(0), true);
    Q_UNUSED(nonFatal);
    const QString unknown = QStringLiteral("%1 s identifikátorom \"%2\" neexistuje.").arg(NounOf(kind), id);
    if (id.isEmpty() || !IsFileSafeId(id))
        Fail(unknown);
    // The folder may be shared: a link in an item's place, leading to another
    // account's own file, is neither shown nor saved through.
    const QString path = ItemPath(folder, id);
    QFile file;
    switch (OpenOfficeFile(file, path)) {
    case OfficeFileOpen::Opened:
        break;
    case OfficeFileOpen::Missing:
        Fail(unknown);
    case OfficeFileOpen::Link:
        Fail(OfficeLinkText(path));
    case OfficeFileOpen::Other:
        Fail(QStringLiteral("Súbor %1 sa nepodarilo otvoriť.").arg(QDir::toNativeSeparators(path)));
    }
    // A file past the size limit is read only as far as needed to refuse it.
    const QByteArray text = file.size() > kMaxFileBytes ? file.read(kMaxFileBytes + 1) : file.readAll();
    ItemFile result;
    result.path = path;
    result.existed = true;
    result.root = ParseItemText(text, result.path);
    if (result.root && icalcomponent_isa(result.root.get()) == kKinds[kind].component) {
        // A bare item without its calendar around it.
        icalcomponent* calendar = icalcomponent_new(ICAL_VCALENDAR_COMPONENT);
        icalcomponent_add_component(calendar, result.root.release());
        result.root.reset(calendar);
    }
    if (result.root)
        result.item = icalcomponent_get_first_component(result.root.get(), kKinds[kind].component);
    if (!result.item)
        Fail(QStringLiteral("Súbor %1 neobsahuje položku typu %2.")
                 .arg(QDir::toNativeSeparators(path), NounOf(kind)));
    return result;
}

// The existing file of the item, or a new calendar with an empty item.
ItemFile OpenForSave(const QString& folder, CCalendarStore::Kind kind, QString& id)
{
    // A link there, dangling or not, is an item refused, never one made anew through it.
    if (const QFileInfo found(ItemPath(folder, id)); !id.isEmpty() && (found.isSymLink() || found.exists()))
        return ReadItem(folder, kind, id);
    if (id.isEmpty())
        id = CCalendarStore::NewId();
    else if (!IsFileSafeId(id))
        Fail(QStringLiteral("%1 s identifikátorom \"%2\" neexistuje.").arg(NounOf(kind), id));
    ItemFile result;
    result.root.reset(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
    icalcomponent_add_property(result.root.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(result.root.get(), icalproperty_new_prodid("-//Brenmoor//Vestoria//SK"));
    result.item = icalcomponent_new(kKinds[kind].component);
    icalcomponent_add_property(result.item, icalproperty_new_uid(id.toUtf8().constData()));
    icalcomponent_add_component(result.root.get(), result.item);
    return result;
}

void WriteItem(const QString& folder, const QString& id, ItemFile& file)
{
    RemoveAll(file.item, ICAL_DTSTAMP_PROPERTY);
    icalcomponent_add_property(file.item,
                               icalproperty_new_dtstamp(UtcValue(QDateTime::currentDateTimeUtc())));
    if (!QDir().mkpath(folder))
        Fail(QStringLiteral("Priečinok %1 sa nepodarilo vytvoriť.").arg(QDir::toNativeSeparators(folder)));
    char* text = icalcomponent_as_ical_string_r(file.root.get());
    const QByteArray bytes(text);
    icalmemory_free_buffer(text);
    // Written aside and renamed: a link put in the item's place meanwhile is
    // replaced, never written through.
    const QString path = ItemPath(folder, id);
    COfficeSaveFile out(path);
    if (!out.Open() || !out.Write(bytes) || !out.Commit())
        Fail(QStringLiteral("Súbor %1 sa nepodarilo zapísať: %2.")
                 .arg(QDir::toNativeSeparators(path), out.ErrorString()));
}

bool IsMidnight(const QDateTime& dt)
{
    return !dt.isValid() || dt.toLocalTime().time() == QTime(0, 0);
}

} // namespace

CCalendarStore::CCalendarStore()
{
    const auto settings = RegistrySettings();
    for (const Kind kind : {Appointments, Tasks, Notes}) {
        m_folders[kind] = settings->value(QStringLiteral("Calendar/") + SettingsKey(kind)).toString();
        if (m_folders[kind].isEmpty())
            m_folders[kind] = DefaultFolder(kind);
    }
}

CCalendarStore::CCalendarStore(QString appointments, QString tasks, QString notes)
    : m_folders{std::move(appointments), std::move(tasks), std::move(notes)}
{
}

QString CCalendarStore::DefaultFolder(Kind kind)
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/calendar/") +
           QLatin1String(kKinds[kind].folder);
}

QString CCalendarStore::SettingsKey(Kind kind)
{
    return QLatin1String(kKinds[kind].key);
}

QDate CCalendarStore::FirstDay()
{
    return QDate(1752, 9, 14);
}

QDate CCalendarStore::LastDay()
{
    return QDate(9999, 12, 31);
}

QString CCalendarStore::NewId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

namespace {

CCalendarAppointment AppointmentOf(const ItemFile& file)
{
    icalcomponent* c = file.item;
    CCalendarAppointment item;
    item.strSubject = Text(c, ICAL_SUMMARY_PROPERTY);
    item.strLocation = Text(c, ICAL_LOCATION_PROPERTY);
    item.strBody = Text(c, ICAL_DESCRIPTION_PROPERTY);
    bool allDay = false;
    item.start = Shown(file, TimeOf(file, ICAL_DTSTART_PROPERTY, &allDay));
    item.end = Shown(file, TimeOf(file, ICAL_DTEND_PROPERTY));
    if (!item.end.isValid() && item.start.isValid()) {
        if (icalproperty* d = icalcomponent_get_first_property(c, ICAL_DURATION_PROPERTY))
            item.end = Shifted(file, item.start, Seconds(icalproperty_get_duration(d)));
        else
            item.end = allDay ? Shown(file, item.start.addDays(1)) : item.start;
    }
    CheckOrder(file, item.start, item.end);
    Alarm alarm;
    if (FirstAlarm(file, alarm) && item.start.isValid()) {
        const QDateTime at = alarm.absolute
                                 ? Shown(file, alarm.at)
                                 : Shifted(file, alarm.toEnd ? item.end : item.start, alarm.seconds);
        const qint64 minutes = at.secsTo(item.start) / 60;
        if (minutes > std::numeric_limits<int>::max() || minutes < std::numeric_limits<int>::min())
            OutOfRange(file.path);
        item.bReminderSet = true;
        item.nReminderMinutes = static_cast<int>(minutes);
    }
    item.bPrivate = IsPrivate(c);
    return item;
}

CCalendarTask TaskOf(const ItemFile& file)
{
    icalcomponent* c = file.item;
    CCalendarTask item;
    item.strSubject = Text(c, ICAL_SUMMARY_PROPERTY);
    item.strBody = Text(c, ICAL_DESCRIPTION_PROPERTY);
    item.start = Shown(file, TimeOf(file, ICAL_DTSTART_PROPERTY));
    item.due = Shown(file, TimeOf(file, ICAL_DUE_PROPERTY));
    if (!item.due.isValid() && item.start.isValid())
        if (icalproperty* d = icalcomponent_get_first_property(c, ICAL_DURATION_PROPERTY))
            item.due = Shifted(file, item.start, Seconds(icalproperty_get_duration(d)));
    CheckOrder(file, item.start, item.due, true);
    Alarm alarm;
    if (FirstAlarm(file, alarm)) {
        item.reminder = alarm.absolute ? Shown(file, alarm.at)
                                       : Shifted(file, alarm.toEnd ? item.due : item.start, alarm.seconds);
        item.bReminderSet = item.reminder.isValid();
    }
    item.completed = Shown(file, TimeOf(file, ICAL_COMPLETED_PROPERTY));
    icalproperty* status = icalcomponent_get_first_property(c, ICAL_STATUS_PROPERTY);
    item.bComplete =
        item.completed.isValid() || (status && icalproperty_get_status(status) == ICAL_STATUS_COMPLETED);
    item.bPrivate = IsPrivate(c);
    return item;
}

// What the file held before a save, to tell what the user changed; nothing
// for a new item, or for a file that no longer reads as one.
template <class Item> std::optional<Item> Before(const ItemFile& file, Item (*read)(const ItemFile&))
{
    if (!file.existed)
        return std::nullopt;
    try {
        return read(file);
    } catch (const CAppError&) {
        return std::nullopt;
    }
}

} // namespace

CCalendarAppointment CCalendarStore::LoadAppointment(const QString& id) const
{
    CCalendarAppointment item = AppointmentOf(ReadItem(m_folders[Appointments], Appointments, id));
    item.strId = id;
    return item;
}

CCalendarTask CCalendarStore::LoadTask(const QString& id) const
{
    CCalendarTask item = TaskOf(ReadItem(m_folders[Tasks], Tasks, id));
    item.strId = id;
    return item;
}

CCalendarNote CCalendarStore::LoadNote(const QString& id) const
{
    ItemFile file = ReadItem(m_folders[Notes], Notes, id);
    CCalendarNote item;
    item.strId = id;
    item.strSubject = Text(file.item, ICAL_SUMMARY_PROPERTY);
    item.strBody = Text(file.item, ICAL_DESCRIPTION_PROPERTY);
    return item;
}

void CCalendarStore::Save(CCalendarAppointment& item) const
{
    QString id = item.strId;
    ItemFile file = OpenForSave(m_folders[Appointments], Appointments, id);
    icalcomponent* c = file.item;
    const std::optional<CCalendarAppointment> before = Before(file, &AppointmentOf);
    SetText(c, ICAL_SUMMARY_PROPERTY, item.strSubject);
    SetText(c, ICAL_LOCATION_PROPERTY, item.strLocation);
    SetText(c, ICAL_DESCRIPTION_PROPERTY, item.strBody);
    const TimeForm startRead = FormOf(c, ICAL_DTSTART_PROPERTY);
    const TimeForm endRead = FormOf(c, ICAL_DTEND_PROPERTY);
    // A whole-day event stays one while both its ends stay at midnight.
    const bool wholeDay = startRead.kind == TimeForm::Date && !endRead.Timed() && IsMidnight(item.start) &&
                          IsMidnight(item.end);
    const TimeForm startForm = TargetForm(c, startRead, wholeDay);
    const QDateTime startBefore = before ? before->start : QDateTime();
    const QDateTime endBefore = before ? before->end : QDateTime();
    const bool timesKept = before && startBefore == item.start && endBefore == item.end;
    KeepOrSetTime(file, ICAL_DTSTART_PROPERTY, startBefore, item.start, startRead, startForm);
    // An end given by a duration, or by none, stays so while neither end moved.
    if (!(timesKept && endRead.kind == TimeForm::None && startRead.kind == startForm.kind)) {
        const TimeForm endForm = endRead.Timed() && !wholeDay ? endRead : startForm;
        RemoveAll(c, ICAL_DURATION_PROPERTY);
        KeepOrSetTime(file, ICAL_DTEND_PROPERTY, endBefore, item.end, endRead, endForm);
    }
    const bool reminderKept = timesKept && before->bReminderSet == item.bReminderSet &&
                              (!item.bReminderSet || before->nReminderMinutes == item.nReminderMinutes);
    if (!reminderKept) {
        RemoveAlarms(c);
        if (item.bReminderSet) {
            icaltriggertype trigger{icaltime_null_time(), icaldurationtype_from_int(-60 * item.nReminderMinutes)};
            AddAlarm(c, trigger, item.strSubject);
        }
    }
    SetPrivate(c, item.bPrivate);
    WriteItem(m_folders[Appointments], id, file);
    item.strId = id;
}

void CCalendarStore::Save(CCalendarTask& item) const
{
    QString id = item.strId;
    ItemFile file = OpenForSave(m_folders[Tasks], Tasks, id);
    icalcomponent* c = file.item;
    const std::optional<CCalendarTask> before = Before(file, &TaskOf);
    SetText(c, ICAL_SUMMARY_PROPERTY, item.strSubject);
    SetText(c, ICAL_DESCRIPTION_PROPERTY, item.strBody);
    const TimeForm startRead = FormOf(c, ICAL_DTSTART_PROPERTY);
    const TimeForm dueRead = FormOf(c, ICAL_DUE_PROPERTY);
    // Start and due are days unless one carries a time, or was read with one.
    const bool asDates =
        IsMidnight(item.start) && IsMidnight(item.due) && !startRead.Timed() && !dueRead.Timed();
    const QDateTime startBefore = before ? before->start : QDateTime();
    const QDateTime dueBefore = before ? before->due : QDateTime();
    const bool timesKept = before && startBefore == item.start && dueBefore == item.due;
    KeepOrSetTime(file, ICAL_DTSTART_PROPERTY, startBefore, item.start, startRead,
                  TargetForm(c, startRead, asDates));
    if (!(timesKept && dueRead.kind == TimeForm::None)) {
        RemoveAll(c, ICAL_DURATION_PROPERTY);
        KeepOrSetTime(file, ICAL_DUE_PROPERTY, dueBefore, item.due, dueRead, TargetForm(c, dueRead, asDates));
    }
    const bool reminderKept = timesKept && before->bReminderSet == item.bReminderSet &&
                              (!item.bReminderSet || before->reminder == item.reminder);
    if (!reminderKept) {
        RemoveAlarms(c);
        if (item.bReminderSet && item.reminder.isValid())
            AddAlarm(c, icaltriggertype{UtcValue(item.reminder), icaldurationtype_null_duration()},
                     item.strSubject);
    }
    icalproperty* status = icalcomponent_get_first_property(c, ICAL_STATUS_PROPERTY);
    const bool wasComplete = status && icalproperty_get_status(status) == ICAL_STATUS_COMPLETED;
    if (item.bComplete) {
        const QDateTime completed = item.completed.isValid() ? item.completed : QDateTime::currentDateTimeUtc();
        if (!(before && before->bComplete && before->completed == completed))
            SetTime(c, ICAL_COMPLETED_PROPERTY, completed);
        if (!wasComplete) {
            RemoveAll(c, ICAL_STATUS_PROPERTY);
            icalcomponent_add_property(c, icalproperty_new_status(ICAL_STATUS_COMPLETED));
        }
    } else {
        RemoveAll(c, ICAL_COMPLETED_PROPERTY);
        if (wasComplete) {
            RemoveAll(c, ICAL_STATUS_PROPERTY);
            RemoveAll(c, ICAL_PERCENTCOMPLETE_PROPERTY);
            icalcomponent_add_property(c, icalproperty_new_status(ICAL_STATUS_NEEDSACTION));
        }
    }
    SetPrivate(c, item.bPrivate);
    WriteItem(m_folders[Tasks], id, file);
    item.strId = id;
}

void CCalendarStore::Save(CCalendarNote& item) const
{
    QString id = item.strId;
    ItemFile file = OpenForSave(m_folders[Notes], Notes, id);
    SetText(file.item, ICAL_SUMMARY_PROPERTY, item.strSubject);
    SetText(file.item, ICAL_DESCRIPTION_PROPERTY, item.strBody);
    WriteItem(m_folders[Notes], id, file);
    item.strId = id;
}
