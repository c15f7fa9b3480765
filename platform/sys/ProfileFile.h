#pragma once
#include <QString>

#include <functional>
#include <vector>

// An ini file with the old profile-string semantics: sections and keys match
// without regard to case, a missing file or key gives the default, and the
// file is created on the first write, readable and writable by its owner and
// group only (mode 0660 whatever the umask: the office's accounts share it).
// A rewrite keeps the file's mode and group. Text is UTF-8. A symbolic link in
// the file's place reads as a missing file and is replaced at the next write.
// A write reads, changes and replaces the file in one step that no other
// write (another workstation's, another thread's) comes between: it holds an
// exclusive lock on "<file>-lock" beside it, a lock file shared as the
// office's files are (SharedLockFile.h): made when missing with the file's
// group and mode 0660, given them back by its owner's program, removed and
// made again by another account when empty and nobody's to open, refused when a
// link, anything but a regular file or a file with a second name stands
// there, and waited for a few seconds at most. A file there that cannot be
// read is never replaced.
class CProfileFile
{
public:
    struct Entry
    {
        QString section;
        QString key;
        QString value;
    };

    static QString GetString(const QString& path, const QString& section, const QString& key,
                             const QString& def);
    // The leading integer of the value (sign allowed); the default when missing.
    static int GetInt(const QString& path, const QString& section, const QString& key, int def);
    static bool WriteString(const QString& path, const QString& section, const QString& key,
                            const QString& value);
    // Writes all of `entries` at once, or nothing: false, `error` (when
    // given) saying why in a message that names the file, `busy` whether
    // another writer only held the file past the wait.
    static bool Write(const QString& path, const std::vector<Entry>& entries, QString* error = nullptr,
                      bool* busy = nullptr);
    // At a start: removes the names the ini's lock file was made under that a
    // program left beside it when it died while making it. How many went.
    static int RemoveLockNamesLeftAside(const QString& path);

    // The steps of a write, for a test to put a pause at each, as a slow
    // network folder or a busy workstation stretches them.
    enum class WriteStep
    {
        Waiting, // another writer holds the file: before the first wait
        Locked,  // before the file is read
        Read,    // read and changed: before it is written
        Written, // in place: before the next writer may go on
    };
    static void SetWriteStepHook(std::function<void(WriteStep)> hook);
};
