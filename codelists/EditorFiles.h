#pragma once
// The files that belong to editor and template rows: the editors' blank
// documents "E<ID>.<Ext>" and the templates' documents "<ID>.<Ext>" in the
// office's vzory/ folder. An extension is read from the data file and typed
// by users, so every name built from one is checked to stay inside vzory/.
#include <QString>

// 0 to 10 letters or digits, nothing else (no dot, no separator).
bool IsValidExtension(const QString& ext);
// "E<ID>.<Ext>"; empty when the extension is not valid.
QString EditorBlankName(long id, const QString& ext);
// "<ID>.<Ext>"; empty when the extension is not valid.
QString TemplateFileName(long id, const QString& ext);
// The office's vzory/ folder (appDir ends with a separator).
QString VzoryDir(const QString& appDir);
// The path of a file in vzory/, or empty when the name is not a plain file
// name (a separator, "." or "..") and so could lead elsewhere.
QString VzoryPath(const QString& appDir, const QString& fileName);

// The blank document the program ships for the extension (any case), as a
// resource path; empty when it ships none for it.
QString ShippedBlank(const QString& ext);
// Creates a temporary file for a new editor's blank (private to the user),
// empty or a copy of the file `content`; returns its path. Raises CAppError
// when it cannot be made.
QString CreateTempBlank(const QString& ext, const QString& content = QString());
// Moves a file into vzory/ under `fileName`, never over an existing file, and
// gives it the office's mode and group (ShareOfficeFile). False when the move
// failed.
bool MoveIntoVzory(const QString& appDir, const QString& source, const QString& fileName);
// Copies a file into vzory/ under `fileName` as MoveIntoVzory moves it: the
// source stays, so a write that does not commit can remove the copy and try
// again. False when the copy failed (nothing left under the name).
bool CopyIntoVzory(const QString& appDir, const QString& source, const QString& fileName);
