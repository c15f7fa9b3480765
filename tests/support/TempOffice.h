#pragma once
#include <QString>
#include <QTemporaryDir>

// A temporary office folder (data file, Vestoria.ini, Sablony, vzory,
// dokumenty, tmp) made the current directory for the test's life, then
// removed. COffice (office fixture) also sends the program's temporary files
// to its tmp folder.
class CTempOffice
{
public:
    CTempOffice();
    ~CTempOffice();
    CTempOffice(const CTempOffice&) = delete;
    CTempOffice& operator=(const CTempOffice&) = delete;

    const QString& Path() const { return m_path; }
    // A path inside the office folder.
    QString File(const QString& name) const;
    QString IniPath() const { return File(QStringLiteral("Vestoria.ini")); }
    // Writes a text file inside the folder (UTF-8), making its folders.
    void WriteFile(const QString& name, const QByteArray& content) const;

private:
    QTemporaryDir m_dir;
    QString m_path;
    QString m_previousDir;
};
