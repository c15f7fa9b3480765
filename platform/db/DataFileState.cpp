/*
 * Keeps a process-wide list of data files found damaged and has the user told once about each.
 * MarkDamaged records a file's key and queues the message for the UI thread, IsDamaged looks the
 * key up, and Forget drops both the mark and the report, so later damage is reported again. The
 * sets are guarded by g_mutex, and g_count follows the size of g_damaged.
 */
#include "platform/db/DataFileState.h"

#include "platform/ui/MessageService.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QSet>

#include <sqlite3.h>

#include <atomic>
#include <mutex>
#include <sys/stat.h>

namespace {

std::mutex g_mutex;
QSet<QString> g_damaged;
QSet<QString> g_reported;
// Nothing damaged (the normal case) is answered without the mutex.
std::atomic<int> g_count{0};

} // namespace

QString CDataFileState::KeyOf(const QString& path)
{
    // Device and inode identify the file itself, so a link or another spelling of the path gives
    // the same key. The path serves only when stat fails.
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) == 0)
        return QStringLiteral("%1:%2")
            .arg(static_cast<qulonglong>(st.st_dev))
            .arg(static_cast<qulonglong>(st.st_ino));
    return QFileInfo(path).absoluteFilePath();
}

QString CDataFileState::KeyOf(sqlite3* db)
{
    const char* name = db ? sqlite3_db_filename(db, "main") : nullptr;
    // An in-memory or temporary database has no file name; its empty key is ignored by MarkDamaged
    // and IsDamaged.
    return name && *name ? KeyOf(QString::fromUtf8(name)) : QString();
}

QString CDataFileState::DamagedText()
{
    return QStringLiteral(
        "Súbor s údajmi je poškodený. Program doň už nebude nič zapisovať, aby sa poškodenie "
        "nezväčšilo. Ukončite program a požiadajte správcu, aby súbor s údajmi obnovil zo "
        "zálohy.");
}

bool CDataFileState::IsDamageCode(int rc)
{
    // A file whose header is not SQLite's (zeroed, overwritten) is damaged too.
    const int primary = rc & 0xFF;
    // Extended codes carry the primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and 267 &
    // 0xFF is 11, SQLITE_CORRUPT.
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

void CDataFileState::MarkDamaged(const QString& key)
{
    if (key.isEmpty())
        return;
    {
        std::lock_guard<std::mutex> guard(g_mutex);
        if (g_damaged.contains(key))
            return;
        g_damaged.insert(key);
        g_count.fetch_add(1);
    }
    // Found in the middle of a statement, maybe by a worker or while a list
    // paints: the box waits for the UI thread's event loop.
    if (QCoreApplication* app = QCoreApplication::instance()) {
        // Queued after the lock is released, because TakeReport takes the same mutex. If Forget
        // runs first, no box appears.
        QMetaObject::invokeMethod(
            app,
            [key] {
                if (TakeReport(key))
                    ShowAppMessage(DamagedText(), mb::OK | mb::ICONERROR);
            },
            Qt::QueuedConnection);
    }
}

bool CDataFileState::IsDamaged(const QString& key)
{
    if (g_count.load() == 0 || key.isEmpty())
        return false;
    std::lock_guard<std::mutex> guard(g_mutex);
    return g_damaged.contains(key);
}

void CDataFileState::Forget(const QString& key)
{
    std::lock_guard<std::mutex> guard(g_mutex);
    // The count drops only when the key was there, so it stays equal to the size of the set.
    if (g_damaged.remove(key))
        g_count.fetch_sub(1);
    g_reported.remove(key);
}

bool CDataFileState::TakeReport(const QString& key)
{
    std::lock_guard<std::mutex> guard(g_mutex);
    // Test and insert share one lock, so only one of several callers gets true.
    if (!g_damaged.contains(key) || g_reported.contains(key))
        return false;
    g_reported.insert(key);
    return true;
}
