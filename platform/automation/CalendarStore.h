#pragma once
#include <QDateTime>
#include <QString>

// Calendar items kept as iCalendar files, one "<UID>.ics" per item in a folder
// per kind, so calendar programs that read a folder of such files show them.
// Times are given in local time; a value the file held without a time of day
// comes as that day at 0:00.

struct CCalendarAppointment
{
    QString strId;
    QString strSubject;
    QString strLocation;
    QDateTime start;
    QDateTime end;
    bool bReminderSet = false;
    int nReminderMinutes = 0; // before the start
    QString strBody;
    bool bPrivate = false;
};

struct CCalendarTask
{
    QString strId;
    QString strSubject;
    QDateTime start; // invalid: none
    QDateTime due;   // invalid: none
    bool bReminderSet = false;
    QDateTime reminder;
    bool bComplete = false;
    QDateTime completed; // only when bComplete
    QString strBody;
    bool bPrivate = false;
};

struct CCalendarNote
{
    QString strId;
    QString strSubject;
    QString strBody;
};

class CCalendarStore
{
public:
    enum Kind
    {
        Appointments,
        Tasks,
        Notes
    };

    // The folders of the settings (defaults under the user's data folder).
    CCalendarStore();
    CCalendarStore(QString appointments, QString tasks, QString notes);

    QString Folder(Kind kind) const { return m_folders[kind]; }
    // The folder a kind uses when the settings name none.
    static QString DefaultFolder(Kind kind);
    // The settings key naming a kind's folder (group "Calendar").
    static QString SettingsKey(Kind kind);

    // The days an item may hold: those the date fields of the item windows
    // show (14.09.1752 to 31.12.9999). A file with a date, duration or
    // reminder beyond them is refused, never cut to fit.
    static QDate FirstDay();
    static QDate LastDay();

    // A new identifier: a UUID without braces, 36 characters.
    static QString NewId();

    // Read an item by its ID. An ID that names no item, or a file that is not
    // an item of that kind, raises CAppError (AutomationError::kCalendarItemFailed);
    // so does a file too large, too long or nested too deep for an item, and
    // a symbolic link in the item's place (never followed: the folder may be
    // shared with other accounts).
    CCalendarAppointment LoadAppointment(const QString& id) const;
    CCalendarTask LoadTask(const QString& id) const;
    CCalendarNote LoadNote(const QString& id) const;

    // Write an item, giving it a new ID when it has none. What an existing
    // file holds beyond these fields is kept. The file is written aside and
    // renamed over the item's, never through a link in its place; a new one
    // is readable and writable by its owner and group only. Raises CAppError
    // on failure; the file on disk is then as before.
    void Save(CCalendarAppointment& item) const;
    void Save(CCalendarTask& item) const;
    void Save(CCalendarNote& item) const;

private:
    QString m_folders[3];
};
