/*
 * Finds the programs that can open a file type and splits an Exec line into arguments. The folder
 * lists, in order of precedence, lead to two sources: desktop entries, parsed by ReadEntry, and
 * mimeapps lists, parsed by ReadKeyFile. Lineage widens a type to its more general ones, and
 * RegisteredFor and DefaultFor match those against both sources. Ids tie the two together, and the
 * first folder holding an id decides what it means. Nothing read is kept between calls, so a
 * change on the disk shows at the next query, at the cost of reading again.
 */
#include "platform/sys/DesktopEntry.h"

#include <QCollator>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMap>
#include <QMimeDatabase>
#include <QStandardPaths>

#include <algorithm>

namespace {

using Group = QMap<QString, QString>;
using KeyFile = QMap<QString, Group>;

// The string escapes of desktop files: \s \n \t \r \\.
QString Unescape(const QString& value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        // A backslash at the very end has nothing to escape and is copied as it stands.
        if (value[i] != QLatin1Char('\\') || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        const QChar c = value[++i];
        switch (c.unicode()) {
        case 's':
            out += QLatin1Char(' ');
            break;
        case 'n':
            out += QLatin1Char('\n');
            break;
        case 't':
            out += QLatin1Char('\t');
            break;
        case 'r':
            out += QLatin1Char('\r');
            break;
        case '\\':
            out += QLatin1Char('\\');
            break;
        default: // kept for the list and Exec rules that come after
            out += QLatin1Char('\\');
            out += c;
        }
    }
    return out;
}

// A file that can't be opened gives an empty map, so callers may pass paths that don't exist.
// Values are returned still escaped, because lists and strings are unescaped differently.
KeyFile ReadKeyFile(const QString& path)
{
    KeyFile groups;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return groups;
    QString group;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            group = line.mid(1, line.size() - 2);
            continue;
        }
        // Only the first "=" divides the line: "Exec=env A=1 app" gives the key "Exec" and the
        // value "env A=1 app".
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // The first value of a key within a group wins. Lines before any group header, or with
        // nothing ahead of the "=", are ignored.
        if (eq > 0 && !group.isEmpty() && !groups[group].contains(line.left(eq).trimmed()))
            groups[group][line.left(eq).trimmed()] = line.mid(eq + 1).trimmed();
    }
    return groups;
}

// A list value: separated by ";", "\;" standing for itself.
QStringList ListValue(const QString& value)
{
    // Blank items are dropped, so a closing ";" adds nothing: "a\;b;c;" gives "a;b" and "c".
    QStringList items;
    QString item;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] == QLatin1Char('\\') && i + 1 < value.size() && value[i + 1] == QLatin1Char(';')) {
            item += QLatin1Char(';');
            ++i;
        } else if (value[i] == QLatin1Char(';')) {
            if (!item.trimmed().isEmpty())
                items << item.trimmed();
            item.clear();
        } else {
            item += value[i];
        }
    }
    if (!item.trimmed().isEmpty())
        items << item.trimmed();
    return items;
}

// The most specific Slovak key present wins, even if its value is empty; a key missing in all
// forms gives an empty string.
QString Localized(const Group& group, const QString& key)
{
    for (const QString& locale : {QStringLiteral("sk_SK"), QStringLiteral("sk")}) {
        const QString localized = key + QLatin1Char('[') + locale + QLatin1Char(']');
        if (group.contains(localized))
            return Unescape(group.value(localized));
    }
    return Unescape(group.value(key));
}

// A missing key counts as false, and so does "1"; only the word "true", in either case, is
// accepted.
bool IsTrue(const Group& group, const QString& key)
{
    return group.value(key).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

// An entry that may start a program; Hidden ones count as deleted.
std::optional<CDesktopEntry> ReadEntry(const QString& path, const QString& id)
{
    const KeyFile file = ReadKeyFile(path);
    // An unreadable file or one without this group gives an empty group, which then fails the Type
    // test.
    const Group group = file.value(QStringLiteral("Desktop Entry"));
    if (group.value(QStringLiteral("Type")) != QLatin1String("Application") ||
        IsTrue(group, QStringLiteral("Hidden")))
        return std::nullopt;
    // TryExec names a program that must be present for the entry to count. A bare name is searched
    // for in PATH; an absolute path may also be checked directly.
    const QString tryExec = Unescape(group.value(QStringLiteral("TryExec")));
    if (!tryExec.isEmpty() && QStandardPaths::findExecutable(tryExec).isEmpty() &&
        !(QDir::isAbsolutePath(tryExec) && QFileInfo(tryExec).isExecutable()))
        return std::nullopt;
    CDesktopEntry entry;
    entry.strId = id;
    entry.strName = Localized(group, QStringLiteral("Name"));
    // Exec has two layers of escapes: this removes the string layer, ExecArguments the quoting
    // one. A quoted "\\$5" in the file becomes "\$5" here and $5 as the argument.
    entry.strExec = Unescape(group.value(QStringLiteral("Exec")));
    entry.mimeTypes = ListValue(group.value(QStringLiteral("MimeType")));
    entry.bNoDisplay = IsTrue(group, QStringLiteral("NoDisplay"));
    if (entry.strExec.trimmed().isEmpty())
        return std::nullopt;
    // A nameless entry is shown by its id without the suffix: "org.example.Editor.desktop" becomes
    // "org.example.Editor".
    if (entry.strName.isEmpty())
        entry.strName = QFileInfo(id).completeBaseName();
    return entry;
}

// Relative folders are dropped, so "/a:b::/c" gives "/a" and "/c". The fallback serves when no
// absolute folder remains, which includes an unset variable.
QStringList SplitDirs(const QByteArray& value, const QStringList& fallback)
{
    QStringList dirs;
    for (const QString& d : QString::fromLocal8Bit(value).split(QLatin1Char(':'), Qt::SkipEmptyParts))
        if (QDir::isAbsolutePath(d))
            dirs << d;
    return dirs.isEmpty() ? fallback : dirs;
}

// The stable sort leaves entries whose names compare equal in the order they came in.
void SortByName(QList<CDesktopEntry>& entries)
{
    QCollator collator(QLocale(QLocale::Slovak, QLocale::Slovakia));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(entries.begin(), entries.end(), [&](const CDesktopEntry& a, const CDesktopEntry& b) {
        return collator.compare(a.strName, b.strName) < 0;
    });
}

} // namespace

struct CXdgApplications::Lists
{
    // Per mimeapps list, most important first.
    QList<KeyFile> files;
    // Joins the ids of all files in file order and keeps the first of duplicates, so an id from a
    // more important list stays ahead.
    QStringList Ids(const QString& group, const QString& type) const
    {
        QStringList ids;
        for (const KeyFile& f : files)
            for (const QString& id : ListValue(f.value(group).value(type)))
                if (!ids.contains(id))
                    ids << id;
        return ids;
    }
};

CXdgApplications CXdgApplications::FromEnvironment()
{
    const QString home = QDir::homePath();
    // The two HOME variables name one folder each, so only the first is kept; it goes ahead of the
    // system folders.
    QStringList configDirs =
        SplitDirs(qgetenv("XDG_CONFIG_HOME"), {home + QStringLiteral("/.config")}).mid(0, 1);
    configDirs += SplitDirs(qgetenv("XDG_CONFIG_DIRS"), {QStringLiteral("/etc/xdg")});
    QStringList dataDirs =
        SplitDirs(qgetenv("XDG_DATA_HOME"), {home + QStringLiteral("/.local/share")}).mid(0, 1);
    dataDirs += SplitDirs(qgetenv("XDG_DATA_DIRS"),
                          {QStringLiteral("/usr/local/share"), QStringLiteral("/usr/share")});
    // Lower case because these names become file name prefixes: "KDE" leads to
    // "kde-mimeapps.list".
    QStringList desktops;
    for (const QString& d :
         QString::fromLocal8Bit(qgetenv("XDG_CURRENT_DESKTOP")).split(QLatin1Char(':'), Qt::SkipEmptyParts))
        desktops << d.toLower();
    return CXdgApplications(configDirs, dataDirs, desktops);
}

CXdgApplications::CXdgApplications(QStringList configDirs, QStringList dataDirs, QStringList desktops)
    : m_configDirs(std::move(configDirs)), m_dataDirs(std::move(dataDirs)), m_desktops(std::move(desktops))
{
}

// Within a folder the desktop's own lists precede the common one, and configuration folders
// precede data folders. Readers rely on this order for precedence.
QStringList CXdgApplications::MimeAppsLists() const
{
    QStringList paths;
    const auto add = [&](const QString& dir) {
        for (const QString& desktop : m_desktops)
            paths << dir + QLatin1Char('/') + desktop + QStringLiteral("-mimeapps.list");
        paths << dir + QStringLiteral("/mimeapps.list");
    };
    for (const QString& dir : m_configDirs)
        add(dir);
    for (const QString& dir : m_dataDirs) {
        add(dir + QStringLiteral("/applications"));
        paths << dir + QStringLiteral("/applications/defaults.list");
    }
    return paths;
}

// The type, then the more general types it belongs to; not the catch-all of
// every file, which would make any viewer of raw bytes a file's program.
QStringList CXdgApplications::Lineage(const QString& mimeType) const
{
    // The requested name stays first even when the MIME database doesn't know it. If it is an
    // alias, the database's main name follows, so entries registered under either are matched.
    QStringList lineage{mimeType};
    const QMimeType type = QMimeDatabase().mimeTypeForName(mimeType);
    if (type.isValid()) {
        if (!lineage.contains(type.name()))
            lineage << type.name();
        for (const QString& parent : type.allAncestors())
            if (!lineage.contains(parent) && parent != QLatin1String("application/octet-stream"))
                lineage << parent;
    }
    return lineage;
}

QList<CDesktopEntry> CXdgApplications::Installed() const
{
    QList<CDesktopEntry> entries;
    QStringList seen;
    for (const QString& dir : m_dataDirs) {
        const QString root = dir + QStringLiteral("/applications");
        QDirIterator it(root, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // The id is the path below "applications" with "-" for "/": "vendor/app.desktop"
            // becomes "vendor-app.desktop".
            const QString id = QDir(root).relativeFilePath(path).replace(QLatin1Char('/'), QLatin1Char('-'));
            if (seen.contains(id))
                continue; // a more important folder has it (or hides it)
            // Noted before the entry is read, so a Hidden or unusable one still masks the same id
            // in later folders.
            seen << id;
            if (auto entry = ReadEntry(path, id))
                entries << *entry;
        }
    }
    return entries;
}

std::optional<CDesktopEntry> CXdgApplications::Find(const QString& id) const
{
    // A slash would let an id from a mimeapps list point outside the "applications" folders.
    if (id.isEmpty() || id.contains(QLatin1Char('/')) || !id.endsWith(QLatin1String(".desktop")))
        return std::nullopt;
    for (const QString& dir : m_dataDirs) {
        const QString path = dir + QStringLiteral("/applications/") + id;
        // The first existing file decides, even when ReadEntry rejects it; later folders are then
        // not tried.
        if (QFileInfo::exists(path))
            return ReadEntry(path, id);
    }
    // "vendor-app.desktop" may live as "vendor/app.desktop".
    for (const CDesktopEntry& entry : Installed())
        if (entry.strId == id)
            return entry;
    return std::nullopt;
}

std::optional<CDesktopEntry> CXdgApplications::DefaultFor(const QString& mimeType) const
{
    Lists lists;
    for (const QString& path : MimeAppsLists())
        lists.files << ReadKeyFile(path);
    // Goes from the exact type to more general ones; a default whose program isn't installed is
    // passed over for the next id.
    for (const QString& type : Lineage(mimeType)) {
        for (const QString& id : lists.Ids(QStringLiteral("Default Applications"), type))
            if (auto entry = Find(id))
                return entry;
        // RegisteredFor walks the lineage as well, so this may already return a program registered
        // only for a more general type.
        const QList<CDesktopEntry> registered = RegisteredFor(type);
        if (!registered.isEmpty())
            return registered.first();
    }
    return std::nullopt;
}

QList<CDesktopEntry> CXdgApplications::RegisteredFor(const QString& mimeType) const
{
    Lists lists;
    for (const QString& path : MimeAppsLists())
        lists.files << ReadKeyFile(path);
    // Scanned once, ahead of the loop, since each scan reads the entries from disk again.
    const QList<CDesktopEntry> installed = Installed();
    QList<CDesktopEntry> found;
    QStringList defaults;
    const auto take = [&](const CDesktopEntry& entry) {
        if (std::none_of(found.begin(), found.end(),
                         [&](const CDesktopEntry& e) { return e.strId == entry.strId; }))
            found << entry;
    };
    for (const QString& type : Lineage(mimeType)) {
        defaults += lists.Ids(QStringLiteral("Default Applications"), type);
        // A removal holds only for the type it names: a program removed for text/x-csrc can still
        // come in through text/plain. It applies whichever list it stands in.
        const QStringList removed = lists.Ids(QStringLiteral("Removed Associations"), type);
        for (const QString& id : lists.Ids(QStringLiteral("Added Associations"), type))
            if (!removed.contains(id))
                if (auto entry = Find(id))
                    take(*entry);
        for (const CDesktopEntry& entry : installed)
            if (entry.mimeTypes.contains(type) && !removed.contains(entry.strId))
                take(entry);
    }
    // Sorting discards the order of discovery, so the default has to be moved to the front
    // afterwards.
    SortByName(found);
    // The default leads.
    for (const QString& id : defaults) {
        const auto it =
            std::find_if(found.begin(), found.end(), [&](const CDesktopEntry& e) { return e.strId == id; });
        // Defaults run from the exact type to general ones; the first that is among the found
        // programs leads, and the rest keep their place by name.
        if (it != found.end()) {
            // Copied first, because erase invalidates the iterator.
            const CDesktopEntry first = *it;
            found.erase(it);
            found.prepend(first);
            break;
        }
    }
    return found;
}

QList<CDesktopEntry> CXdgApplications::All() const
{
    // NoDisplay entries are left out only here; RegisteredFor still offers them.
    QList<CDesktopEntry> entries;
    for (const CDesktopEntry& entry : Installed())
        if (!entry.bNoDisplay)
            entries << entry;
    SortByName(entries);
    return entries;
}

QStringList ExecArguments(const QString& exec, const QString& path)
{
    QStringList args;
    QString current;
    // Tells an empty quoted argument, which must be kept, from a mere gap between arguments.
    bool inArgument = false;
    bool quoted = false;
    bool fileCode = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        const QChar next = i + 1 < exec.size() ? exec[i + 1] : QChar();
        if (quoted) {
            // Inside quotes a backslash escapes only these four characters; before others it stays
            // in the text. Percent signs are ordinary here.
            if (c == QLatin1Char('\\') && QStringLiteral("\"`$\\").contains(next) && !next.isNull()) {
                current += next;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                current += c;
            }
            continue;
        }
        // A quote doesn't start a new argument by itself: a"b c"d becomes the single argument "ab
        // cd".
        if (c == QLatin1Char('"')) {
            quoted = true;
            inArgument = true;
        } else if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n')) {
            if (inArgument)
                args << current;
            current.clear();
            inArgument = false;
        } else if (c == QLatin1Char('%') && !next.isNull()) {
            // Consumes the code letter. A dropped code leaves inArgument alone, so "app %i %f"
            // yields no empty argument between the program and the path.
            ++i;
            if (next == QLatin1Char('%')) {
                current += QLatin1Char('%');
                inArgument = true;
            } else if (QStringLiteral("fFuU").contains(next)) {
                // Added after splitting, so spaces in the path don't divide it: "--file=%f" with
                // "/tmp/a b.txt" stays one argument.
                current += path;
                inArgument = true;
                fileCode = true;
            } // any other field code is dropped
        } else if (c == QLatin1Char('\\') && !next.isNull()) {
            current += next;
            inArgument = true;
            ++i;
        } else {
            current += c;
            inArgument = true;
        }
    }
    // The last argument has no blank after it to end it; an unclosed quote also ends here.
    if (inArgument)
        args << current;
    // With no program on the line the list stays empty, or the file itself would stand in the
    // program's place.
    if (!fileCode && !args.isEmpty())
        args << path;
    return args;
}
