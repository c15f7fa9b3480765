#include "tools/newoffice/NewOffice.h"

#include "core/PasswordHash.h"
#include "core/SchemaMigration.h"
#include "platform/db/Command.h"
#include "platform/db/DataSource.h"
#include "platform/db/Session.h"
#include "platform/sys/AppError.h"
#include "platform/sys/ProfileFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

const QString kSource = QStringLiteral("NewOffice");

// The login's password edit takes at most this many characters.
constexpr int kMaxPasswordLength = 20;

[[noreturn]] void Fail(const QString& text)
{
    throw CAppError(CAppError::kFail, text, kSource);
}

void InsertAdministrator(CSession& session, const NewOfficeRequest& request)
{
    auto textOrNull = [](const QString& text) {
        return text.trimmed().isEmpty() ? QVariant() : QVariant(text.trimmed());
    };
    CCommand command(session);
    command.Prepare(QStringLiteral("INSERT INTO Uzivatel (ID, Priezvisko, Meno, Heslo, Blokuj, ID_Skupina) "
                                   "VALUES (1, ?, ?, ?, 0, 0)"),
                    CCommand::kNative);
    command.Bind(1, textOrNull(request.strPriezvisko));
    command.Bind(2, textOrNull(request.strMeno));
    command.Bind(3, HashPassword(request.strPassword));
    command.Execute();
}

// Builds the complete data file at `path` (which must not exist).
void BuildDataFile(const QString& path, const NewOfficeRequest& request)
{
    CDataSource source;
    source.Create(path);
    CSession session;
    session.Open(source);
    CSchemaMigration::CreateSchema(session);
    InsertAdministrator(session, request);
    session.Close();
}

// Puts the finished file in place; link() refuses an existing target, so a
// data file that appeared meanwhile is never replaced.
void PublishDataFile(const QString& built, const QString& target)
{
    const QByteArray from = QFile::encodeName(built);
    const QByteArray to = QFile::encodeName(target);
    if (::link(from.constData(), to.constData()) != 0) {
        const int error = errno;
        if (error == EEXIST)
            Fail(QStringLiteral("Súbor s údajmi %1 už existuje; nová kancelária sa nevytvára.").arg(target));
        Fail(QStringLiteral("Súbor s údajmi %1 sa nepodarilo vytvoriť: %2")
                 .arg(target, QString::fromLocal8Bit(std::strerror(error))));
    }
    ::unlink(from.constData());
}

void WriteIniDefaults(const QString& folder)
{
    const QString ini = QDir(folder).filePath(QStringLiteral("Vestoria.ini"));
    if (QFileInfo::exists(ini))
        return;
    // The office defaults the program also assumes without the file.
    const struct
    {
        const char* section;
        const char* key;
        const char* value;
    } defaults[] = {
        {"Fakturacia", "DPH", "N"},
        {"Fakturacia", "Splatnost", "14"},
        {"Ukon", "DelenieHodiny", "60"},
        {"Font", "Vyska", "11"},
    };
    for (const auto& d : defaults)
        if (!CProfileFile::WriteString(ini, QString::fromLatin1(d.section), QString::fromLatin1(d.key),
                                       QString::fromLatin1(d.value)))
            Fail(QStringLiteral("Súbor %1 sa nepodarilo zapísať.").arg(ini));
}

void MakeFolders(const QString& folder)
{
    QDir dir(folder);
    for (const char* sub : {"Sablony", "vzory", "dokumenty"})
        if (!dir.mkpath(QString::fromLatin1(sub)))
            Fail(QStringLiteral("Priečinok %1 sa nepodarilo vytvoriť.")
                     .arg(dir.filePath(QString::fromLatin1(sub))));

    // The default report templates; a template the office already has stays.
    QDirIterator it(QStringLiteral(":/office/Sablony"), QDir::Files);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = dir.filePath(QStringLiteral("Sablony/") + it.fileName());
        if (QFileInfo::exists(target))
            continue;
        if (!QFile::copy(source, target))
            Fail(QStringLiteral("Vzor %1 sa nepodarilo skopírovať.").arg(target));
        QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                          QFileDevice::ReadOther);
    }
}

} // namespace

QString DataFilePath(const QString& folder)
{
    return QDir(folder).filePath(QStringLiteral("Vestoria.db"));
}

void CheckOfficeFolder(const QString& folder)
{
    const QString path = DataFilePath(folder);
    if (QFileInfo::exists(path))
        Fail(QStringLiteral("Súbor s údajmi %1 už existuje; nová kancelária sa nevytvára.").arg(path));
}

QString PasswordProblem(const QString& password)
{
    if (password.isEmpty())
        return QStringLiteral("Heslo správcu nesmie byť prázdne.");
    if (password.size() > kMaxPasswordLength)
        return QStringLiteral(
                   "Heslo správcu môže mať najviac %1 znakov (viac sa pri prihlásení nedá napísať).")
            .arg(kMaxPasswordLength);
    return QString();
}

void CreateOffice(const NewOfficeRequest& request)
{
    CheckOfficeFolder(request.strFolder);
    const QString problem = PasswordProblem(request.strPassword);
    if (!problem.isEmpty())
        Fail(problem);
    if (!QDir().mkpath(request.strFolder))
        Fail(QStringLiteral("Priečinok %1 sa nepodarilo vytvoriť.").arg(request.strFolder));

    const QString target = DataFilePath(request.strFolder);
    const QString built = target + QStringLiteral(".new-%1").arg(::getpid());
    QFile::remove(built);
    try {
        BuildDataFile(built, request);
        PublishDataFile(built, target);
    } catch (...) {
        QFile::remove(built);
        QFile::remove(built + QStringLiteral("-journal"));
        throw;
    }
    WriteIniDefaults(request.strFolder);
    MakeFolders(request.strFolder);
}
