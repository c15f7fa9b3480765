#pragma once
// The accounts of one office share its folder through one group: every file
// the program writes there is readable and writable by its owner and that
// group only, and every folder it makes there belongs to the group with the
// setgid bit, so that what is made in it takes the group too. Both are set
// explicitly: the umask of a login (022, 077) would take the group's rights.
#include <QByteArrayView>
#include <QString>

#include <memory>
#include <sys/types.h>

class QFile;
class QFileDevice;
class QIODevice;
class QTemporaryFile;

constexpr mode_t kOfficeFileMode = 0660;
constexpr mode_t kOfficeFolderMode = 02770;

// Gives the open file `fd` the office's rights. When `path` names another
// file (the one `fd` is written to replace, or the data file a sidecar
// follows), that file's mode and group, so what the administrator set stays;
// else (`path` is the file itself or nothing yet) kOfficeFileMode and, in a
// folder with the setgid bit, the folder's group (a file moved in from
// elsewhere would keep its own). Never an execute bit. A link in `path`'s
// place is no file whose rights to take: any account of the group may put
// one there, leading anywhere.
void ShareOfficeFile(int fd, const QString& path);
// The same for the file at `file` (copied or moved there by others), written
// to become the file at `path` (empty: `file` is already where it stays);
// false when it is no regular file this account can open.
bool ShareOfficeFile(const QString& file, const QString& path = QString());

// All of `bytes` written to `out`. A full disk takes what fits of a write
// without a word and says why only when nothing fits, so the rest is offered
// again; false when any of it could not be written, out.errorString() saying
// why (a full disk as such).
bool WriteWhole(QIODevice& out, QByteArrayView bytes);
// `file` flushed; a flush cut short is flushed again to learn why. False,
// file.errorString() saying why, when it could not be.
bool FlushWhole(QFileDevice& file);

// A file of the office written aside and renamed over `path` by Commit, as
// QSaveFile does; but a link in `path`'s place is replaced, never followed
// to write where it leads. The file has the rights ShareOfficeFile gives for
// `path`; one never committed is removed.
class COfficeSaveFile
{
public:
    explicit COfficeSaveFile(const QString& path);
    ~COfficeSaveFile();
    COfficeSaveFile(const COfficeSaveFile&) = delete;
    COfficeSaveFile& operator=(const COfficeSaveFile&) = delete;

    // Makes the file beside `path` ("<its name>.XXXXXX"). False when it
    // cannot be made.
    bool Open();
    QIODevice& Device();
    // All of `bytes` written to Device(); false when any of it could not be,
    // ErrorString saying why (a full disk as such).
    bool Write(QByteArrayView bytes);
    // Written out and renamed over `path`. False (the old file as it was)
    // when any of it failed.
    bool Commit();
    // Why it failed, in the user's words (SystemCauseText).
    QString ErrorString() const;

private:
    QString m_path;
    std::unique_ptr<QTemporaryFile> m_temp;
    QString m_error;
};

// How a file of the office was found when opened for reading.
enum class OfficeFileOpen
{
    Opened,
    Missing, // nothing at the path
    Link,    // a symbolic link in the file's own place, never followed
    Other,   // a folder, a device or a pipe; or a file this account cannot read
};

// Opens the file at `path` for reading, as `file`, when it is a regular file
// and no symbolic link stands in its own place: any account of the group can
// put one there, leading to another account's own files, and what is read is
// often written back into the office (a template copied, the ini rewritten),
// where the whole group could read it. Links to folders on the way are
// followed: an administrator may place a subfolder elsewhere. `file` is
// opened only when Opened is returned, on the file found then, and has no
// name of its own (say `path`).
OfficeFileOpen OpenOfficeFile(QFile& file, const QString& path);
// The same for a descriptor of the caller's, opened with `flags` (O_RDWR for
// a file locked in place) and blocking again; `fd` is set only when Opened is
// returned. Nothing is made: O_CREAT is no flag to give. When the open itself
// failed, errno tells why.
OfficeFileOpen OpenOfficeFile(int& fd, const QString& path, int flags);
// The message for a file refused because a link stands in its place.
QString OfficeLinkText(const QString& path);
// The message for a file refused because it is no regular file: a pipe, a
// device or a folder stands in its place.
QString OfficeNotRegularText(const QString& path);
// What a refusal says of a file, by what stands in its place.
struct OfficeRefusalTexts
{
    QString (*link)(const QString& path) = OfficeLinkText;
    QString (*notRegular)(const QString& path) = OfficeNotRegularText;
};
// Why the file at `path` is refused before it is read, replaced or handed to
// another program: `texts.link` for a symbolic link in its place,
// `texts.notRegular` for anything else but a regular file; empty for a
// regular file or nothing there. Looks without opening: a pipe would wait.
QString OfficeFileRefusal(const QString& path, const OfficeRefusalTexts& texts = {});

// Makes the new file at `path` (never one that exists), opened with `flags`
// (O_WRONLY, O_RDWR), for a file the user saves, such as an export: it gets
// the mode a saved file normally has (0666 less the umask), and inside the
// office folder (the current directory) the office's rights, so that every
// account of the group can open it. -1, errno telling why, when it cannot be
// made.
int CreateSavedFile(const QString& path, int flags);

// Whether link() failed with `err` because the file system has no hard links
// (a FAT volume says EPERM, others that the call is not supported).
bool NoHardLinks(int err);

// Makes a missing office folder (its missing parents as plain folders) with
// kOfficeFolderMode; an existing one stays as it is. False when none can be
// made.
bool MakeOfficeFolder(const QString& path);
