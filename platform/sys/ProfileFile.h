#pragma once
#include <QString>

// An ini file with the old profile-string semantics: sections and keys match
// without regard to case, a missing file or key gives the default, and the
// file is created on the first write, readable and writable by its owner and
// group only (mode 0660 whatever the umask: the office's accounts share it).
// A rewrite keeps the file's mode and group. Text is UTF-8. A symbolic link in
// the file's place reads as a missing file and is replaced at the next write.
class CProfileFile
{
public:
    static QString GetString(const QString& path, const QString& section, const QString& key,
                             const QString& def);
    // The leading integer of the value (sign allowed); the default when missing.
    static int GetInt(const QString& path, const QString& section, const QString& key, int def);
    static bool WriteString(const QString& path, const QString& section, const QString& key,
                            const QString& value);
};
