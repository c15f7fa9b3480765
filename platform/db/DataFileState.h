#pragma once
#include <QString>

struct sqlite3;

// What this run knows of a data file's health, shared by every session on it
// (the document's, a numbering's, each worker's). Once SQLite reports the file
// damaged, the layer writes nothing more into it in this run: a write on a
// damaged file only spreads the damage, and the administrator restores it
// from a backup. The user is told once, through the common message service,
// on the UI thread.
//
// Files are known by device and inode, so every spelling of the path (a
// symbolic link, a second mount) is the same file.
class CDataFileState
{
public:
    // The key of a file: device and inode; the absolute path when it cannot be
    // read (a file that is gone).
    static QString KeyOf(const QString& path);
    static QString KeyOf(sqlite3* db);

    // Records that the file is damaged and schedules the message (once per file).
    static void MarkDamaged(const QString& key);
    static bool IsDamaged(const QString& key);
    // A file made anew, or found sound by the check at open, is no longer
    // damaged (a restored backup may get the inode of the damaged file).
    static void Forget(const QString& key);
    // True for the first caller only: that caller shows the message. The open
    // of the data file shows it at once; a damage found later is shown by the
    // layer as soon as the UI thread is back in its event loop.
    static bool TakeReport(const QString& key);

    // "Súbor s údajmi je poškodený …": the message, and the description of
    // every write the layer refuses on a damaged file.
    static QString DamagedText();

    // Whether an SQLite result code says the file is damaged (its pages, or
    // its header: "file is not a database").
    static bool IsDamageCode(int rc);
};
