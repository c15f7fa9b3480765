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

// Makes the office folder: the data file (built under a temporary name and
// put in place only when complete, never over an existing file), the
// administrator as user 1, Vestoria.ini and the folders with the default
// report templates (existing files are kept). Raises CAppError.
void CreateOffice(const NewOfficeRequest& request);
