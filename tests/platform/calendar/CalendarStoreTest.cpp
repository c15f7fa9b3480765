// Calendar items as iCalendar files: what is written reads back the same, files
// of other calendar programs read in local time, and the open operations
// store only what the user saved.
#include "platform/automation/CalendarStore.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/CalendarEditor.h"
#include "tests/support/OutsideFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>

#include <ctime>
#include <functional>

namespace {

// Has a comma, a semicolon and letters outside ASCII, so it comes back equal only if escaping and
// encoding work both ways.
const QString kSubject = QStringLiteral("Pojednávanie, Okresný súd; Žilina");

// Items get into the folders in two ways: the store saves them, or WriteForeign puts a file there
// by hand as another program would. The tests then look from two sides, at the record the store
// loads and at the raw text from FileText, since a writer and a reader that share a mistake would
// still agree with each other.
class CalendarStoreTest : public ::testing::Test
{
protected:
    // The folders are only named here, not made. WriteForeign makes the one it needs, and the
    // first Save of a test may find none.
    CCalendarStore Store() const
    {
        return CCalendarStore(m_dir.filePath("stretnutia"), m_dir.filePath("ulohy"),
                              m_dir.filePath("poznamky"));
    }
    // Returns the text as it is on disk, with folds and escapes. A file that cannot be opened
    // gives an empty string, so a check for a line in it fails without stopping the test.
    QString FileText(CCalendarStore::Kind kind, const QString& id) const
    {
        QFile f(QDir(Store().Folder(kind)).filePath(id + ".ics"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // The body goes between the calendar's opening and closing lines as it is, so it must end with
    // a line break. A file already under this ID is replaced. ASSERT_TRUE needs a function that
    // returns void and leaves only this helper, not the test that called it.
    void WriteForeign(CCalendarStore::Kind kind, const QString& id, const QByteArray& body) const
    {
        QDir().mkpath(Store().Folder(kind));
        QFile f(QDir(Store().Folder(kind)).filePath(id + ".ics"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Iny//Kalendar//SK\r\n" + body +
                "END:VCALENDAR\r\n");
    }
    QStringList Files() const
    {
        // Goes kind by kind, and a folder that does not exist yet adds nothing. Two lists compare
        // equal when the same files are there; their contents are not compared.
        QStringList all;
        for (const auto kind : {CCalendarStore::Appointments, CCalendarStore::Tasks, CCalendarStore::Notes})
            for (const QFileInfo& f : QDir(Store().Folder(kind)).entryInfoList(QDir::Files))
                all << f.absoluteFilePath();
        return all;
    }

    QTemporaryDir m_dir;
};

// The local time zone of one test: east of UTC, as the offices are, so the
// last second of 9999 in UTC is already past the last day here.
class CLocalZone
{
public:
    // The old value is read in the initialisers, before the body overwrites it.
    explicit CLocalZone(const char* zone) : m_had(qEnvironmentVariableIsSet("TZ")), m_old(qgetenv("TZ"))
    {
        // tzset makes the C library read TZ again; until then it may go on with the zone it
        // already knows.
        qputenv("TZ", zone);
        ::tzset();
    }
    // Puts the old zone back even when a failed ASSERT leaves the test early, so later tests in
    // the same process are not affected.
    ~CLocalZone()
    {
        if (m_had)
            qputenv("TZ", m_old);
        else
            qunsetenv("TZ");
        ::tzset();
    }
    // A copy would restore the variable a second time, perhaps after another zone had been set.
    CLocalZone(const CLocalZone&) = delete;
    CLocalZone& operator=(const CLocalZone&) = delete;

private:
    // Tells a TZ that was not set from an empty one; qgetenv returns an empty value for both.
    bool m_had;
    QByteArray m_old;
};

// Seconds are dropped by the editors; the values here have none.
QDateTime Local(int y, int mo, int d, int h = 0, int mi = 0)
{
    // With no zone given, QDateTime takes local time. The moment it means therefore depends on TZ,
    // and a test that uses CLocalZone has to create it first.
    return QDateTime(QDate(y, mo, d), QTime(h, mi));
}

TEST_F(CalendarStoreTest, EachKindReadsBackAsWritten)
{
    const CCalendarStore store = Store();

    CCalendarAppointment a;
    a.strSubject = kSubject;
    a.strLocation = QStringLiteral("Súd, miestnosť 12; 2. poschodie");
    a.start = Local(2026, 3, 29, 1, 30); // the night the clocks go forward
    // In Central Europe 2:00 becomes 3:00 that night, so there the two times are 00:30 and 02:00
    // in UTC, an hour and a half apart and not two and a half.
    a.end = Local(2026, 3, 29, 4, 0);
    a.bReminderSet = true;
    a.nReminderMinutes = 15;
    // Holds the four characters that iCalendar text escapes: line break, comma, semicolon and
    // backslash. The backslash stands last, where an undoubled one would run into whatever follows
    // it.
    a.strBody = QStringLiteral("Riadok 1\nRiadok 2, s čiarkou; a bodkočiarkou\\");
    a.bPrivate = true;
    // The record has no ID yet; Save gives it one and writes it back into a.
    store.Save(a);
    // 36 characters is a UUID without its braces: 32 hexadecimal digits and 4 hyphens. The ID is
    // also the file name, with .ics added.
    EXPECT_EQ(a.strId.size(), 36);
    EXPECT_FALSE(a.strId.contains('{'));
    const CCalendarAppointment a2 = store.LoadAppointment(a.strId);
    EXPECT_EQ(a2.strId, a.strId);
    EXPECT_EQ(a2.strSubject, a.strSubject);
    EXPECT_EQ(a2.strLocation, a.strLocation);
    EXPECT_EQ(a2.start, a.start);
    EXPECT_EQ(a2.end, a.end);
    EXPECT_TRUE(a2.bReminderSet);
    EXPECT_EQ(a2.nReminderMinutes, 15);
    EXPECT_EQ(a2.strBody, a.strBody);
    EXPECT_TRUE(a2.bPrivate);
    const QString event = FileText(CCalendarStore::Appointments, a.strId);
    // The trigger counts from the start, and minus 15 minutes means before it.
    for (const char* part : {"BEGIN:VEVENT", "CLASS:PRIVATE", "TRIGGER:-PT15M", "BEGIN:VALARM", "UID:"})
        EXPECT_TRUE(event.contains(part)) << part << "\n" << event.toStdString();
    // An appointment made here is written in UTC. Where local time is an hour ahead, 1:30 becomes
    // 20260329T003000Z.
    EXPECT_TRUE(event.contains("DTSTART:" + a.start.toUTC().toString("yyyyMMdd'T'HHmmss'Z'")));

    CCalendarTask t;
    t.strSubject = kSubject;
    // Midnight makes this a whole day. It must reach the file as VALUE=DATE:20261201, with no time
    // or zone that could move it to a neighbouring day elsewhere.
    t.start = Local(2026, 12, 1);
    t.due = Local(2026, 12, 18);
    t.bReminderSet = true;
    // Unlike the minutes of an appointment, a task's reminder is a moment of its own. It is
    // written as an absolute time in UTC, not as an offset from the due date.
    t.reminder = Local(2026, 12, 17, 9, 15);
    t.bComplete = true;
    // Completion keeps its time of day, 10:05, while start and due are whole days.
    t.completed = Local(2026, 12, 14, 10, 5);
    t.bPrivate = true;
    t.strBody = QStringLiteral("Podať odvolanie");
    store.Save(t);
    const CCalendarTask t2 = store.LoadTask(t.strId);
    EXPECT_EQ(t2.strSubject, t.strSubject);
    EXPECT_EQ(t2.start, t.start);
    EXPECT_EQ(t2.due, t.due);
    EXPECT_TRUE(t2.bReminderSet);
    EXPECT_EQ(t2.reminder, t.reminder);
    EXPECT_TRUE(t2.bComplete);
    EXPECT_EQ(t2.completed, t.completed);
    EXPECT_TRUE(t2.bPrivate);
    EXPECT_EQ(t2.strBody, t.strBody);
    const QString todo = FileText(CCalendarStore::Tasks, t.strId);
    for (const char* part : {"BEGIN:VTODO", "DTSTART;VALUE=DATE:20261201", "DUE;VALUE=DATE:20261218",
                             "STATUS:COMPLETED", "CLASS:PRIVATE"})
        EXPECT_TRUE(todo.contains(part)) << part << "\n" << todo.toStdString();
    EXPECT_TRUE(todo.contains("COMPLETED:" + t.completed.toUTC().toString("yyyyMMdd'T'HHmmss'Z'")));
    EXPECT_TRUE(
        todo.contains("TRIGGER;VALUE=DATE-TIME:" + t.reminder.toUTC().toString("yyyyMMdd'T'HHmmss'Z'")))
        << todo.toStdString();

    // Saved again as not done and public: the flags go, the rest stays.
    CCalendarTask t3 = t2;
    // t3 still carries the completion time of 14 December. With the flag off, the store must drop
    // that time too, which the check on t4 shows.
    t3.bComplete = false;
    t3.bPrivate = false;
    t3.bReminderSet = false;
    // t3 has the ID of t, so this replaces the same file.
    store.Save(t3);
    const CCalendarTask t4 = store.LoadTask(t.strId);
    EXPECT_FALSE(t4.bComplete);
    EXPECT_FALSE(t4.completed.isValid());
    EXPECT_FALSE(t4.bPrivate);
    EXPECT_FALSE(t4.bReminderSet);
    EXPECT_EQ(t4.due, t.due);

    CCalendarNote n;
    n.strSubject = kSubject;
    n.strBody = QStringLiteral("Klient volal; zavolať späť, zajtra");
    store.Save(n);
    const CCalendarNote n2 = store.LoadNote(n.strId);
    EXPECT_EQ(n2.strSubject, n.strSubject);
    EXPECT_EQ(n2.strBody, n.strBody);
    EXPECT_TRUE(FileText(CCalendarStore::Notes, n.strId).contains("BEGIN:VJOURNAL"));

    // By now there is one file of each kind here.
    for (const QString& path : Files())
        EXPECT_FALSE(QFileInfo(path).isExecutable()) << path.toStdString();
}

// Files of other programs: every form of time they use comes in local time.
TEST_F(CalendarStoreTest, ForeignFilesReadInLocalTime)
{
    // The expected values are worked out through named zones and then turned into local time, so
    // the test holds whatever zone it runs in. It needs the system's time zone data, hence the
    // ASSERT.
    const QTimeZone bratislava("Europe/Bratislava");
    ASSERT_TRUE(bratislava.isValid());
    const auto inBratislava = [&](int y, int mo, int d, int h, int mi) {
        return QDateTime(QDate(y, mo, d), QTime(h, mi), bratislava).toLocalTime();
    };
    const auto utc = [](int y, int mo, int d, int h, int mi) {
        return QDateTime(QDate(y, mo, d), QTime(h, mi), QTimeZone::utc()).toLocalTime();
    };

    // The zone named without a definition in the file.
    WriteForeign(
        CCalendarStore::Appointments, "tzid",
        "BEGIN:VEVENT\r\nUID:tzid\r\nDTSTAMP:20260101T000000Z\r\nSUMMARY:Porada\r\n"
        "DTSTART;TZID=Europe/Bratislava:20260710T090000\r\n"
        "DTEND;TZID=Europe/Bratislava:20260710T103000\r\nCLASS:CONFIDENTIAL\r\n"
        "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:x\r\nTRIGGER;RELATED=END:-PT45M\r\nEND:VALARM\r\n"
        "END:VEVENT\r\n");
    // A zone the file defines under a name of its own, one hour east of UTC all year.
    WriteForeign(CCalendarStore::Appointments, "vtimezone",
                 "BEGIN:VTIMEZONE\r\nTZID:Stredna Europa\r\nBEGIN:STANDARD\r\nDTSTART:19700101T000000\r\n"
                 "TZOFFSETFROM:+0100\r\nTZOFFSETTO:+0100\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n"
                 "BEGIN:VEVENT\r\nUID:vtimezone\r\nDTSTAMP:20260101T000000Z\r\n"
                 "DTSTART;TZID=Stredna Europa:20260710T090000\r\nDURATION:PT2H\r\nEND:VEVENT\r\n");
    // Floating time and a day without time.
    WriteForeign(CCalendarStore::Appointments, "floating",
                 "BEGIN:VEVENT\r\nUID:floating\r\nDTSTAMP:20260101T000000Z\r\n"
                 "DTSTART:20260710T090000\r\nDTEND:20260710T093000\r\nEND:VEVENT\r\n");
    // A whole-day event without an end lasts that one day. The end is exclusive, so it reads as
    // midnight of 11 July.
    WriteForeign(CCalendarStore::Appointments, "allday",
                 "BEGIN:VEVENT\r\nUID:allday\r\nDTSTAMP:20260101T000000Z\r\n"
                 "DTSTART;VALUE=DATE:20260710\r\nEND:VEVENT\r\n");
    // The alarm is tied to the end, which for a task is the due date: one day before 31 January is
    // 30 January at midnight. Counted from the start it would fall on 9 January.
    WriteForeign(
        CCalendarStore::Tasks, "task",
        "BEGIN:VTODO\r\nUID:task\r\nDTSTAMP:20260101T000000Z\r\nSUMMARY:Lehota\r\n"
        "DTSTART:20260110T080000Z\r\nDUE;VALUE=DATE:20260131\r\n"
        "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:x\r\nTRIGGER;RELATED=END:-P1D\r\nEND:VALARM\r\n"
        "END:VTODO\r\n");

    const CCalendarStore store = Store();
    const CCalendarAppointment tzid = store.LoadAppointment("tzid");
    EXPECT_EQ(tzid.start, inBratislava(2026, 7, 10, 9, 0));
    EXPECT_EQ(tzid.end, inBratislava(2026, 7, 10, 10, 30));
    EXPECT_TRUE(tzid.bReminderSet);
    // The field counts minutes before the start. The event runs 90 minutes from 9:00, the alarm
    // comes at 9:45, so the value is -45.
    EXPECT_EQ(tzid.nReminderMinutes, 45 - 90) << "45 minutes before the end is 45 minutes after the start";
    EXPECT_FALSE(tzid.bPrivate) << "confidential is not private";

    const CCalendarAppointment defined = store.LoadAppointment("vtimezone");
    // 9:00 at the file's fixed +0100 is 8:00 UTC. Summer time would have made it 7:00, so this
    // shows that the definition in the file is used.
    EXPECT_EQ(defined.start, utc(2026, 7, 10, 8, 0));
    // The file gives a duration of two hours in place of an end.
    EXPECT_EQ(defined.end, utc(2026, 7, 10, 10, 0));

    const CCalendarAppointment floating = store.LoadAppointment("floating");
    // Floating time names no zone: 9:00 is 9:00 wherever the file is read.
    EXPECT_EQ(floating.start, Local(2026, 7, 10, 9, 0));
    EXPECT_EQ(floating.end, Local(2026, 7, 10, 9, 30));
    const CCalendarAppointment allday = store.LoadAppointment("allday");
    EXPECT_EQ(allday.start, Local(2026, 7, 10));
    EXPECT_EQ(allday.end, Local(2026, 7, 11));

    const CCalendarTask task = store.LoadTask("task");
    EXPECT_EQ(task.start, utc(2026, 1, 10, 8, 0));
    EXPECT_EQ(task.due, Local(2026, 1, 31));
    EXPECT_TRUE(task.bReminderSet);
    EXPECT_EQ(task.reminder, Local(2026, 1, 30));
    EXPECT_FALSE(task.bComplete);

    // Saving a foreign appointment keeps what the editors do not show.
    CCalendarAppointment changed = tzid;
    // bPrivate is false in this record, because confidential does not count as private. Saving
    // must still leave the class in the file alone and not make the item public.
    changed.strSubject = QStringLiteral("Porada zmenená");
    store.Save(changed);
    const QString text = FileText(CCalendarStore::Appointments, "tzid");
    EXPECT_TRUE(text.contains("CLASS:CONFIDENTIAL")) << text.toStdString();
    EXPECT_EQ(store.LoadAppointment("tzid").start, tzid.start);
}

// An editor that answers from the test: saves with a change, or closes.
class CScriptedCalendarEditor : public ICalendarEditor
{
public:
    // SetCalendarEditor hands back the editor it replaces, and the destructor restores it.
    // m_previous is declared last, so the other members are already built when this object is
    // registered.
    CScriptedCalendarEditor() : m_previous(SetCalendarEditor(this)) {}
    ~CScriptedCalendarEditor() override { SetCalendarEditor(m_previous); }

    bool EditAppointment(QWidget*, CCalendarAppointment& item) override { return Answer(item); }
    bool EditTask(QWidget*, CCalendarTask& item) override { return Answer(item); }
    bool EditNote(QWidget*, CCalendarNote& item) override { return Answer(item); }

    bool save = false;
    QString subject;  // what a save types in
    QStringList seen; // the subjects the editor was opened on

private:
    // Notes the subject before changing it, so seen holds what the store loaded. True stands for a
    // save, false for a closed window, which leaves the item as it came.
    template <class Item> bool Answer(Item& item)
    {
        seen << item.strSubject;
        if (save)
            item.strSubject = subject;
        return save;
    }
    ICalendarEditor* m_previous;
};

TEST_F(CalendarStoreTest, OpenStoresOnlyWhatTheUserSaved)
{
    const CCalendarStore store = Store();
    CScriptedCalendarEditor editor;
    using Open = std::function<bool(QString & id, QString & subject)>;
    // Wraps the three open functions in one signature so that the same steps run for each kind.
    // The ID goes in and out, and it is copied back after a closed window too, which lets the test
    // see that a new item was given none.
    const struct
    {
        const char* kind;
        Open open;
    } kinds[] = {
        {"appointment",
         [&](QString& id, QString& subject) {
             CCalendarAppointment item;
             item.strId = id;
             const bool saved = OpenCalendarAppointment(nullptr, item, store);
             id = item.strId;
             subject = item.strSubject;
             return saved;
         }},
        {"task",
         [&](QString& id, QString& subject) {
             CCalendarTask item;
             item.strId = id;
             const bool saved = OpenCalendarTask(nullptr, item, store);
             id = item.strId;
             subject = item.strSubject;
             return saved;
         }},
        {"note",
         [&](QString& id, QString& subject) {
             CCalendarNote item;
             item.strId = id;
             const bool saved = OpenCalendarNote(nullptr, item, store);
             id = item.strId;
             subject = item.strSubject;
             return saved;
         }},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        // Taken anew for each kind, since the kinds before it have left their files.
        const QStringList before = Files();
        QString id, subject;
        editor.save = false;
        EXPECT_FALSE(k.open(id, subject)) << "\"Zavrieť\" on a new item";
        EXPECT_TRUE(id.isEmpty());
        EXPECT_EQ(Files(), before) << "nothing written";

        editor.save = true;
        editor.subject = kSubject;
        ASSERT_TRUE(k.open(id, subject));
        EXPECT_EQ(id.size(), 36);
        EXPECT_EQ(subject, kSubject);
        // Exactly one file more: a save leaves no temporary or backup file beside the item.
        EXPECT_EQ(Files().size(), before.size() + 1);

        // Opened again by its ID: the editor sees the stored item; closing changes nothing.
        editor.save = false;
        // A copy, because open writes to id.
        const QString stored = id;
        EXPECT_FALSE(k.open(id, subject));
        // Only the ID was passed in, so this subject can only have come from the stored file.
        EXPECT_EQ(editor.seen.last(), kSubject);
        EXPECT_EQ(id, stored);

        // An ID that names no item is an automation error, before any window.
        for (const QString& wrong : QStringList{QStringLiteral("8d7f0b8e-0000-4000-8000-000000000000"),
                                                QStringLiteral("../") + id, QStringLiteral("/etc/passwd")}) {
            // open takes a reference it may write to, while wrong is still needed for the check of
            // the message. The list has an unknown UUID, a path that climbs out of the folder and
            // an absolute path; an ID becomes a file name, so the last two must not lead
            // elsewhere.
            QString badId = wrong;
            // The count before the call; it must be the same after the error.
            const qsizetype windows = editor.seen.size();
            try {
                k.open(badId, subject);
                ADD_FAILURE() << "no error for " << wrong.toStdString();
            } catch (const CAppError& e) {
                EXPECT_EQ(e.Result(), AutomationError::kCalendarItemFailed);
                EXPECT_TRUE(e.Description().contains(wrong)) << e.Description().toStdString();
            }
            EXPECT_EQ(editor.seen.size(), windows);
        }
    }
}

// Long lines and folds of every form read as the text they hold.
TEST_F(CalendarStoreTest, LongAndFoldedLinesReadWhole)
{
    // 3 << 20 is 3,145,728 letters on one unfolded line, still under the 8 MB at which a file is
    // refused.
    const QByteArray longText(3 << 20, 'a');
    // A fold is a line break and one space or tab, and just those are taken out. The subject is
    // cut inside a word and joins without a gap; the location is cut by a bare line feed and a
    // tab, and the space after the tab stays as the gap between its words. The space at the end of
    // the subject is dropped. The unknown blocks, one inside the other, are passed over.
    WriteForeign(CCalendarStore::Appointments, "dlhy",
                 "BEGIN:VEVENT\r\nUID:dlhy\r\nDTSTART:20260710T090000Z\r\nSUMMARY:Poj\r\n ednávanie \r\n"
                 "LOCATION:Okresný\n\t súd\nDESCRIPTION:" +
                     longText +
                     "\r\nBEGIN:X-SKUPINA\r\nBEGIN:X-VNUTRI\r\nX-A:1\r\nEND:X-VNUTRI\r\n"
                     "END:X-SKUPINA\r\nEND:VEVENT\r\n");
    const CCalendarAppointment item = Store().LoadAppointment("dlhy");
    EXPECT_EQ(item.strSubject, QStringLiteral("Pojednávanie"));
    EXPECT_EQ(item.strLocation, QStringLiteral("Okresný súd"));
    EXPECT_EQ(item.strBody.size(), longText.size());
    EXPECT_EQ(item.strBody, QString::fromLatin1(longText));
    // A timed event with neither end nor duration ends the moment it starts, unlike a whole day,
    // which gets a day.
    EXPECT_EQ(item.end, item.start);
}

// Every day up to the last one the windows show reads and saves back, in the
// zone's local time: the last second of 9999 here, days past the year 3000.
TEST_F(CalendarStoreTest, DaysUpToTheLastOneReadAndSaveBack)
{
    // Comes before the calls to Local(), which depend on the zone.
    const CLocalZone zone("Europe/Bratislava");
    // In December the zone is an hour ahead of UTC: 22:00 is 23:00 here, and 22:59:59 is 23:59:59,
    // the last second of the last day.
    WriteForeign(CCalendarStore::Appointments, "okraj",
                 "BEGIN:VEVENT\r\nUID:okraj\r\nDTSTART:99991231T220000Z\r\nDTEND:99991231T225959Z\r\n"
                 "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:x\r\nTRIGGER:-PT15M\r\nEND:VALARM\r\n"
                 "END:VEVENT\r\n");
    WriteForeign(CCalendarStore::Tasks, "okraj",
                 "BEGIN:VTODO\r\nUID:okraj\r\nDTSTART;VALUE=DATE:30010101\r\nDUE;VALUE=DATE:99991231\r\n"
                 "END:VTODO\r\n");
    const CCalendarStore store = Store();
    CScriptedCalendarEditor editor;
    editor.save = true;
    editor.subject = kSubject;
    // The first round reads the files written above and saves them through the editor; the second
    // reads what that save wrote. An error in writing thus shows up in the second round.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "as written by hand" : "as saved");
        CCalendarAppointment a;
        a.strId = QStringLiteral("okraj");
        ASSERT_TRUE(OpenCalendarAppointment(nullptr, a, store));
        EXPECT_EQ(a.start, Local(9999, 12, 31, 23, 0));
        // Local() takes no seconds, so the value is spelled out. The 59 seconds last through the
        // save because the scripted editor touches only the subject.
        EXPECT_EQ(a.end, QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59)));
        EXPECT_TRUE(a.bReminderSet);
        EXPECT_EQ(a.nReminderMinutes, 15);
        CCalendarTask t;
        t.strId = QStringLiteral("okraj");
        ASSERT_TRUE(OpenCalendarTask(nullptr, t, store));
        EXPECT_EQ(t.start, Local(3001, 1, 1));
        EXPECT_EQ(t.due, Local(9999, 12, 31));
    }
    // After two saves the end still has its exact text.
    EXPECT_TRUE(FileText(CCalendarStore::Appointments, "okraj").contains("DTEND:99991231T225959Z"));
    EXPECT_TRUE(FileText(CCalendarStore::Tasks, "okraj").contains("DUE;VALUE=DATE:99991231"));
}

// Files no person or program writes as an item are refused with a message
// before anything uses them: no window opens and nothing is saved back.
TEST_F(CalendarStoreTest, AbsurdFilesAreRefusedAndLeftAsTheyAre)
{
    // One case needs the hour's difference: 23:59:59 UTC on the last day of 9999 is already
    // 0:59:59 on the next day here.
    const CLocalZone zone("Europe/Bratislava");
    // Each block that is opened is also closed, so the file is refused for its depth and not for
    // being broken. A reader that called itself for each level could run out of stack here.
    QByteArray deep;
    for (int i = 0; i < 100000; ++i)
        deep += "BEGIN:X-VNORENE\r\n";
    for (int i = 0; i < 100000; ++i)
        deep += "END:X-VNORENE\r\n";
    // Left open on purpose: a case adds its own property and then the END line.
    const QByteArray event = "BEGIN:VEVENT\r\nUID:x\r\nDTSTART:20260710T090000Z\r\n";
    const QByteArray task = "BEGIN:VTODO\r\nUID:x\r\nDTSTART:20260710T090000Z\r\n";
    // Ends in the colon, so a case can add a duration at once. The reminder with an absolute time
    // cuts the colon off with chopped(1) to fit a VALUE parameter in.
    const QByteArray alarm = "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:x\r\nTRIGGER:";
    // The durations are chosen to fail in different ways. P4294967297W is 2^32 + 1 weeks, which in
    // 32 bits would wrap to one harmless week. P3000000D is about 8,200 years and passes the year
    // 9999 with no overflow. P300000W is about 5,700 years, so counted back from 2026 the reminder
    // falls long before the first day.
    const struct
    {
        const char* name;
        CCalendarStore::Kind kind;
        // WriteForeign adds the calendar lines around it. The 20000 repeated lines pass the limit
        // together with those and the journal's own, and 9 << 20 letters make 9 MiB against a
        // limit of 8 MB.
        QByteArray body;
        // A part of the expected message in UTF-8. The first range case checks both dates of the
        // range, the others only how the phrase begins.
        const char* message;
    } cases[] = {
        {"nested 100,000 deep", CCalendarStore::Appointments, event + deep + "END:VEVENT\r\n",
         "vnorené hlbšie ako 16 úrovní"},
        {"a duration of P99999999999W", CCalendarStore::Appointments,
         event + "DURATION:P99999999999W\r\nEND:VEVENT\r\n", "mimo rozsahu 14.09.1752 až 31.12.9999"},
        {"a duration libical would wrap to a week", CCalendarStore::Appointments,
         event + "DURATION:P4294967297W\r\nEND:VEVENT\r\n", "mimo rozsahu"},
        {"an end after the last day", CCalendarStore::Appointments,
         event + "DURATION:P3000000D\r\nEND:VEVENT\r\n", "mimo rozsahu"},
        {"a start before the first day", CCalendarStore::Appointments,
         "BEGIN:VEVENT\r\nUID:x\r\nDTSTART:17000101T090000Z\r\nEND:VEVENT\r\n", "mimo rozsahu"},
        {"a reminder thousands of years before", CCalendarStore::Appointments,
         event + alarm + "-P300000W\r\nEND:VALARM\r\nEND:VEVENT\r\n", "mimo rozsahu"},
        {"a task due after the last day", CCalendarStore::Tasks,
         task + "DURATION:P99999999999W\r\nEND:VTODO\r\n", "mimo rozsahu"},
        {"a task reminder that overflows", CCalendarStore::Tasks,
         task + alarm + "-P99999999999W\r\nEND:VALARM\r\nEND:VTODO\r\n", "mimo rozsahu"},
        {"an end 27 years before the start", CCalendarStore::Appointments,
         event + "DURATION:-P10000D\r\nEND:VEVENT\r\n", "končí skôr, ako začína"},
        {"an end before the start", CCalendarStore::Appointments,
         event + "DTEND:20260710T085900Z\r\nEND:VEVENT\r\n", "končí skôr, ako začína"},
        {"a start in year 0", CCalendarStore::Appointments,
         "BEGIN:VEVENT\r\nUID:x\r\nDTSTART:00000101T090000Z\r\nEND:VEVENT\r\n", "mimo rozsahu"},
        {"an end in year 0", CCalendarStore::Appointments,
         event + "DTEND;VALUE=DATE:00000101\r\nEND:VEVENT\r\n", "mimo rozsahu"},
        {"an end past the last day in local time", CCalendarStore::Appointments,
         event + "DTEND:99991231T235959Z\r\nEND:VEVENT\r\n", "mimo rozsahu"},
        {"a reminder in year 0", CCalendarStore::Appointments,
         event + alarm.chopped(1) + ";VALUE=DATE-TIME:00000101T000000Z\r\nEND:VALARM\r\nEND:VEVENT\r\n",
         "mimo rozsahu"},
        {"a task due the day before its start", CCalendarStore::Tasks,
         task + "DUE;VALUE=DATE:20260709\r\nEND:VTODO\r\n", "končí skôr, ako začína"},
        {"a task with a negative duration", CCalendarStore::Tasks, task + "DURATION:-P2D\r\nEND:VTODO\r\n",
         "končí skôr, ako začína"},
        {"a task due in year 0", CCalendarStore::Tasks, task + "DUE:00000101T000000Z\r\nEND:VTODO\r\n",
         "mimo rozsahu"},
        {"a task done past the last day", CCalendarStore::Tasks,
         task + "COMPLETED:99991231T235959Z\r\nEND:VTODO\r\n", "mimo rozsahu"},
        {"more than 8 MB", CCalendarStore::Notes,
         "BEGIN:VJOURNAL\r\nUID:x\r\nDESCRIPTION:" + QByteArray(9 << 20, 'a') + "\r\nEND:VJOURNAL\r\n",
         "je väčší ako 8 MB"},
        {"more than 20000 lines", CCalendarStore::Notes,
         "BEGIN:VJOURNAL\r\nUID:x\r\n" + QByteArray("X-RIADOK:1\r\n").repeated(20000) + "END:VJOURNAL\r\n",
         "má viac ako 20000 riadkov"},
        {"a zero byte", CCalendarStore::Notes,
         "BEGIN:VJOURNAL\r\nUID:x\r\nSUMMARY:a" + QByteArray(1, '\0') + "b\r\nEND:VJOURNAL\r\n",
         "nie je to textový súbor"},
    };
    const CCalendarStore store = Store();
    CScriptedCalendarEditor editor;
    // Were a window opened, it would save at once, so a file let through would show both in seen
    // and in the changed text.
    editor.save = true;
    editor.subject = kSubject;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteForeign(c.kind, "x", c.body);
        const QString path = QDir(store.Folder(c.kind)).filePath("x.ics");
        // Read back from the disk, to be compared with the file after the refusal.
        const QString before = FileText(c.kind, "x");
        // Indexed by c.kind below, so the order must follow the values of Kind: appointments,
        // tasks, notes.
        const std::function<void()> open[] = {
            [&] {
                CCalendarAppointment item;
                item.strId = "x";
                OpenCalendarAppointment(nullptr, item, store);
            },
            [&] {
                CCalendarTask item;
                item.strId = "x";
                OpenCalendarTask(nullptr, item, store);
            },
            [&] {
                CCalendarNote item;
                item.strId = "x";
                OpenCalendarNote(nullptr, item, store);
            },
        };
        try {
            open[c.kind]();
            ADD_FAILURE() << "opened";
        } catch (const CAppError& e) {
            EXPECT_EQ(e.Result(), AutomationError::kCalendarItemFailed);
            EXPECT_TRUE(e.Description().contains(QString::fromUtf8(c.message)))
                << e.Description().toStdString();
            // The message must name the file, with the path written as the platform shows it.
            EXPECT_TRUE(e.Description().contains(QDir::toNativeSeparators(path)));
        }
        // seen is not cleared between cases, so one opened window fails the cases after it as
        // well.
        EXPECT_TRUE(editor.seen.isEmpty()) << "no window opened";
        EXPECT_EQ(FileText(c.kind, "x"), before) << "nothing saved back";
    }
}

// The folder of the items may be shared: a link another account put in an
// item's place, leading to a file of its own or to nothing yet, is refused
// with a message naming the item, neither shown nor saved through, and the
// file it leads to stays as it was.
TEST_F(CalendarStoreTest, ALinkInAnItemsPlaceIsNeitherShownNorSavedThrough)
{
    const CCalendarStore store = Store();
    const QString path = QDir(store.Folder(CCalendarStore::Appointments)).filePath("x.ics");
    // Nothing has been saved yet, and the link needs its folder to be there.
    QDir().mkpath(store.Folder(CCalendarStore::Appointments));
    CScriptedCalendarEditor editor;
    editor.save = true;
    editor.subject = kSubject;
    // Fills the record by hand and calls Save without loading first, so the refusal has to come
    // from Save itself.
    const auto save = [&] {
        CCalendarAppointment item;
        item.strId = "x";
        item.strSubject = kSubject;
        store.Save(item);
    };
    const struct
    {
        const char* name;
        // A link to a missing file needs its own case: QFile::exists follows links and reports
        // false, so a check for existence alone would take the place as free and write through it.
        bool leadsNowhere;
        std::function<void()> run;
    } cases[] = {
        {"opened", false,
         [&] {
             CCalendarAppointment item;
             item.strId = "x";
             OpenCalendarAppointment(nullptr, item, store);
         }},
        {"saved", false, save},
        {"saved where the link leads nowhere", true, save},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new file for each case. It holds a valid event under the expected UID, so if the link
        // were followed the item would open without an error.
        const COutsideFile outside("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:x\r\n"
                                   "DTSTART:20260710T090000Z\r\nSUMMARY:Súkromné: tajné\r\nEND:VEVENT\r\n"
                                   "END:VCALENDAR\r\n");
        // Only a name beside the outside file; nothing is created there.
        const QString nowhere = outside.Beside("novy.ics");
        // Takes away the link of the case before, as QFile::link does not replace an existing
        // name. Removing a link leaves the file it leads to alone.
        QFile::remove(path);
        // The first argument of QFile::link is where the link leads, the second is the link
        // itself.
        ASSERT_TRUE(c.leadsNowhere ? QFile::link(nowhere, path) : outside.LinkFrom(path));
        try {
            c.run();
            ADD_FAILURE() << "not refused";
        } catch (const CAppError& e) {
            EXPECT_EQ(e.Result(), AutomationError::kCalendarItemFailed);
            EXPECT_TRUE(e.Description().contains(QDir::toNativeSeparators(path) + "\" je symbolický odkaz"))
                << e.Description().toStdString();
        }
        EXPECT_TRUE(editor.seen.isEmpty()) << "no window opened";
        EXPECT_EQ(outside.Changed(), "");
        // Writing through the link that leads nowhere would have created this file.
        EXPECT_FALSE(QFileInfo::exists(nowhere));
        // A word from the outside file must not turn up in the test's own folder either, for
        // instance in a copy made while saving.
        EXPECT_EQ(outside.FoundIn(m_dir.path(), "tajné"), QStringList());
    }
}

} // namespace

// An item of another calendar program, opened and saved here, keeps the form
// of its times: its zone with the zone's definition, its whole days, its
// duration, its repeat rule and alarm; a time the user changes is written in
// the form it had, never turned into UTC.
TEST_F(CalendarStoreTest, ForeignItemsSaveBackInTheFormTheyWereRead)
{
    // The same zone as in the files, so the clock times given through Local() are the digits
    // expected in the saved lines.
    const CLocalZone zone("Europe/Bratislava");
    // The zone with its yearly changes, on the last Sundays of March and October. It is used by
    // the series and by the task.
    const QByteArray vtimezone =
        "BEGIN:VTIMEZONE\r\nTZID:Europe/Bratislava\r\n"
        "BEGIN:DAYLIGHT\r\nTZOFFSETFROM:+0100\r\nTZOFFSETTO:+0200\r\nTZNAME:CEST\r\n"
        "DTSTART:19700329T020000\r\nRRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU\r\nEND:DAYLIGHT\r\n"
        "BEGIN:STANDARD\r\nTZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\nTZNAME:CET\r\n"
        "DTSTART:19701025T030000\r\nRRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU\r\nEND:STANDARD\r\n"
        "END:VTIMEZONE\r\n";
    // Puts the four files back in their first form; called again before each change below, since a
    // save rewrites them.
    const auto write = [&] {
        // Ten weekly meetings from 5 March to 7 May cross the change of 29 March. Kept in the zone
        // they stay at 9:30; a start turned into 08:30 UTC would move the later ones to 10:30
        // local time.
        WriteForeign(CCalendarStore::Appointments, "series",
                     vtimezone + "BEGIN:VEVENT\r\nUID:series\r\nDTSTAMP:20260101T000000Z\r\nSUMMARY:Porada\r\n"
                                 "DTSTART;TZID=Europe/Bratislava:20260305T093000\r\n"
                                 "DTEND;TZID=Europe/Bratislava:20260305T103000\r\n"
                                 "RRULE:FREQ=WEEKLY;COUNT=10\r\nEXDATE;TZID=Europe/Bratislava:20260312T093000\r\n"
                                 "X-INY-PROGRAM:ano\r\nBEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:x\r\n"
                                 "TRIGGER;RELATED=END:-PT45M\r\nEND:VALARM\r\nEND:VEVENT\r\n");
        // The end day is exclusive: up to 27 December means the 24th, 25th and 26th.
        WriteForeign(CCalendarStore::Appointments, "vianoce",
                     "BEGIN:VEVENT\r\nUID:vianoce\r\nDTSTAMP:20260101T000000Z\r\nSUMMARY:Sviatky\r\n"
                     "DTSTART;VALUE=DATE:20261224\r\nDTEND;VALUE=DATE:20261227\r\nEND:VEVENT\r\n");
        WriteForeign(CCalendarStore::Appointments, "floating",
                     "BEGIN:VEVENT\r\nUID:floating\r\nDTSTAMP:20260101T000000Z\r\n"
                     "DTSTART:20260710T090000\r\nDURATION:PT1H30M\r\nEND:VEVENT\r\n");
        WriteForeign(CCalendarStore::Tasks, "lehota",
                     vtimezone + "BEGIN:VTODO\r\nUID:lehota\r\nDTSTAMP:20260101T000000Z\r\nSUMMARY:Lehota\r\n"
                                 "DUE;TZID=Europe/Bratislava:20260331T170000\r\nEND:VTODO\r\n");
    };
    // The line break is part of the match, so a local time is not taken as found when the file has
    // the same digits followed by Z. On a failure the whole file is printed.
    const auto has = [&](CCalendarStore::Kind kind, const char* id, const char* line) {
        const QString text = FileText(kind, QString::fromLatin1(id));
        return ::testing::AssertionResult(text.contains(QString::fromLatin1(line) + "\r\n"))
               << id << " lacks " << line << ":\n"
               << text.toStdString();
    };
    const CCalendarStore store = Store();

    // Opened and saved with only the subject changed.
    write();
    CScriptedCalendarEditor editor;
    editor.save = true;
    editor.subject = kSubject;
    for (const char* id : {"series", "vianoce", "floating"}) {
        CCalendarAppointment a;
        a.strId = QString::fromLatin1(id);
        ASSERT_TRUE(OpenCalendarAppointment(nullptr, a, store)) << id;
    }
    CCalendarTask t;
    t.strId = QStringLiteral("lehota");
    ASSERT_TRUE(OpenCalendarTask(nullptr, t, store));
    const auto A = CCalendarStore::Appointments;
    // The alarm must stay tied to the end in its own words, although the loaded record holds it as
    // minutes from the start. The excluded date and the unknown property are in no field the
    // editor sees, and must last as well.
    for (const char* line :
         {"DTSTART;TZID=Europe/Bratislava:20260305T093000", "DTEND;TZID=Europe/Bratislava:20260305T103000",
          "RRULE:FREQ=WEEKLY;COUNT=10", "EXDATE;TZID=Europe/Bratislava:20260312T093000", "X-INY-PROGRAM:ano",
          "TRIGGER;RELATED=END:-PT45M", "TZID:Europe/Bratislava", "BEGIN:DAYLIGHT", "TZOFFSETTO:+0200"})
        EXPECT_TRUE(has(A, "series", line));
    EXPECT_TRUE(has(A, "vianoce", "DTSTART;VALUE=DATE:20261224"));
    EXPECT_TRUE(has(A, "vianoce", "DTEND;VALUE=DATE:20261227"));
    EXPECT_TRUE(has(A, "floating", "DTSTART:20260710T090000"));
    // The times were not changed, so the length stays a duration and is not turned into an end.
    EXPECT_TRUE(has(A, "floating", "DURATION:PT1H30M"));
    EXPECT_TRUE(has(CCalendarStore::Tasks, "lehota", "DUE;TZID=Europe/Bratislava:20260331T170000"));
    EXPECT_EQ(store.LoadAppointment("series").strSubject, kSubject);

    // Times changed by the user: each in the form it had.
    const struct
    {
        const char* id;
        QDateTime start, end;
        // Lines the saved file must hold. In the last change the whole day has no zone to keep
        // once it is given hours, so its times go out in UTC: 9:00 in December is 08:00, and 10:00
        // is 09:00.
        std::vector<const char*> lines;
    } changes[] = {
        {"series",
         Local(2026, 3, 5, 10, 0),
         Local(2026, 3, 5, 11, 0),
         {"DTSTART;TZID=Europe/Bratislava:20260305T100000", "DTEND;TZID=Europe/Bratislava:20260305T110000",
          "RRULE:FREQ=WEEKLY;COUNT=10"}},
        {"vianoce", Local(2026, 12, 25), Local(2026, 12, 28),
         {"DTSTART;VALUE=DATE:20261225", "DTEND;VALUE=DATE:20261228"}},
        {"floating", Local(2026, 7, 10, 10, 0), Local(2026, 7, 10, 12, 0),
         {"DTSTART:20260710T100000", "DTEND:20260710T120000"}},
        // A whole day given hours is a timed event at both ends.
        {"vianoce", Local(2026, 12, 24, 9, 0), Local(2026, 12, 24, 10, 0),
         {"DTSTART:20261224T080000Z", "DTEND:20261224T090000Z"}},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.id);
        // Needed before each change: one ID comes twice, and its second change has to start from
        // whole days again.
        write();
        CCalendarAppointment a = store.LoadAppointment(QString::fromLatin1(change.id));
        a.start = change.start;
        a.end = change.end;
        store.Save(a);
        for (const char* line : change.lines)
            EXPECT_TRUE(has(A, change.id, line));
        // A changed end is written as DTEND, and iCalendar does not allow a duration beside it.
        // This matters for the floating event, whose 90 minutes would contradict the new end at
        // 12:00.
        EXPECT_FALSE(FileText(A, QString::fromLatin1(change.id)).contains("DURATION"));
        // Loaded again to show that the new lines also read as the times the user gave.
        const CCalendarAppointment back = store.LoadAppointment(QString::fromLatin1(change.id));
        EXPECT_EQ(back.start, change.start);
        EXPECT_EQ(back.end, change.end);
    }
    write();
    t = store.LoadTask(QStringLiteral("lehota"));
    // Only the due time moves; the ID, and with it the file, stays the same.
    t.due = Local(2026, 4, 1, 16, 0);
    store.Save(t);
    EXPECT_TRUE(has(CCalendarStore::Tasks, "lehota", "DUE;TZID=Europe/Bratislava:20260401T160000"));
    // The task never had a start, and saving a new due time must not give it one.
    EXPECT_FALSE(store.LoadTask("lehota").start.isValid());
}
