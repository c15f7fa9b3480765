#pragma once
#include <QString>

// The office's report templates: the folder Sablony/ of the office folder.

// The path of template `file` in the office folder `officeDir` (ending in a
// separator, as the document's m_strAppDir).
QString SablonyDir(const QString& officeDir, const QString& file);

// Copies every default template compiled into the program that the office's
// Sablony/ does not hold yet (a template the office has, changed or not,
// stays; a symbolic link, a pipe or a device in its place is replaced, never
// followed nor opened). Makes the folder when it is missing. Raises CAppError
// naming the folder, or every template that failed with the system's reason.
void CopyMissingTemplates(const QString& officeDir);
