#pragma once
#include <QString>

// What a new office folder is made from.
struct NewOfficeRequest
{
    QString strFolder;     // absolute; made when missing
    QString strPriezvisko; // the administrator's names
    QString strMeno;
    QString strPassword; // as typed; stored as a hash of its lower-case form
};

// The data file of an office folder.
QString DataFilePath(const QString& folder);

// Raises CAppError when the folder already holds a data file: a new office
// is never made over an existing one.
void CheckOfficeFolder(const QString& folder);

// Why a password cannot be the administrator's (empty when it can): it must
// not be empty and must fit the login's 20 characters.
QString PasswordProblem(const QString& password);

// Removes what runs killed outright left in the folder: files
// "Vestoria.db.new-<pid>" (and their journals) whose process is gone.
// Returns how many; raises CAppError when one cannot be removed.
int RemoveStaleBuildFiles(const QString& folder);

// Makes the office folder: the data file (built under a temporary name and
// put in place only when complete, never over an existing file, and removed
// on every other way out, SIGINT, SIGTERM, SIGHUP and SIGQUIT included), the
// starter rows, the administrator as user 1, Vestoria.ini and the folders with the default
// report templates (existing files are kept). Raises CAppError.
void CreateOffice(const NewOfficeRequest& request);
