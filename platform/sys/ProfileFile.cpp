#include "platform/sys/ProfileFile.h"

#include "platform/sys/OfficeFile.h"

#include <QFile>
#include <QStringList>

namespace {

// A link in the file's place reads as no file: its target, another account's
// own file perhaps, would be written into the shared ini at the next write,
// which replaces the link by a file of the office.
QStringList ReadLines(const QString& path)
{
    QFile f;
    if (OpenOfficeFile(f, path) != OfficeFileOpen::Opened)
        return {};
    QString text = QString::fromUtf8(f.readAll());
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

bool IsSection(const QString& line, QString* name)
{
    const QString t = line.trimmed();
    if (t.size() < 2 || !t.startsWith(QLatin1Char('[')))
        return false;
    const int end = t.indexOf(QLatin1Char(']'));
    if (end < 0)
        return false;
    *name = t.mid(1, end - 1).trimmed();
    return true;
}

bool IsKey(const QString& line, const QString& key, QString* value)
{
    const int eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return false;
    if (line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) != 0)
        return false;
    QString v = line.mid(eq + 1).trimmed();
    // Surrounding quotes are dropped, as the profile functions do.
    if (v.size() >= 2 && ((v.startsWith(QLatin1Char('"')) && v.endsWith(QLatin1Char('"'))) ||
                          (v.startsWith(QLatin1Char('\'')) && v.endsWith(QLatin1Char('\'')))))
        v = v.mid(1, v.size() - 2);
    *value = v;
    return true;
}

} // namespace

QString CProfileFile::GetString(const QString& path, const QString& section, const QString& key,
                                const QString& def)
{
    const QStringList lines = ReadLines(path);
    bool inSection = false;
    for (const QString& line : lines) {
        QString name;
        if (IsSection(line, &name)) {
            inSection = name.compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        QString value;
        if (inSection && IsKey(line, key, &value))
            return value;
    }
    return def;
}

int CProfileFile::GetInt(const QString& path, const QString& section, const QString& key, int def)
{
    const QString marker = QStringLiteral("\x01missing");
    const QString v = GetString(path, section, key, marker);
    if (v == marker)
        return def;
    // Leading integer: digits after an optional sign; anything else ends it.
    int i = 0;
    bool neg = false;
    if (i < v.size() && (v[i] == QLatin1Char('-') || v[i] == QLatin1Char('+'))) {
        neg = v[i] == QLatin1Char('-');
        ++i;
    }
    long long n = 0;
    for (; i < v.size() && v[i].isDigit() && v[i].unicode() < 128; ++i) {
        n = n * 10 + (v[i].unicode() - '0');
        if (n > 0x7fffffffLL)
            n = 0x7fffffffLL;
    }
    return static_cast<int>(neg ? -n : n);
}

bool CProfileFile::WriteString(const QString& path, const QString& section, const QString& key,
                               const QString& value)
{
    QStringList lines = ReadLines(path);
    int sectionStart = -1;
    int sectionEnd = lines.size();
    for (int i = 0; i < lines.size(); ++i) {
        QString name;
        if (IsSection(lines[i], &name)) {
            if (sectionStart >= 0) {
                sectionEnd = i;
                break;
            }
            if (name.compare(section, Qt::CaseInsensitive) == 0)
                sectionStart = i;
        }
    }
    const QString entry = key + QLatin1Char('=') + value;
    if (sectionStart < 0) {
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines << QString();
        lines << QLatin1Char('[') + section + QLatin1Char(']') << entry;
    } else {
        bool replaced = false;
        for (int i = sectionStart + 1; i < sectionEnd; ++i) {
            QString old;
            if (IsKey(lines[i], key, &old)) {
                lines[i] = entry;
                replaced = true;
                break;
            }
        }
        if (!replaced) {
            // After the section's last non-empty line.
            int at = sectionEnd;
            while (at > sectionStart + 1 && lines[at - 1].trimmed().isEmpty())
                --at;
            lines.insert(at, entry);
        }
    }
    // The office's accounts share the file; a rewritten one (a new file
    // renamed over the old) keeps the old one's mode and group.
    COfficeSaveFile f(path);
    const QByteArray text = (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
    return f.Open() && f.Write(text) && f.Commit();
}
