#pragma once
#include <QString>
#include <QStringList>

class CSession;

// Helpers of the data-file tests: statements run on a real session.
namespace SchemaTest {
// Makes a new data file at `path` with the schema and its seed rows.
void CreateDataFile(const QString& path);
// Runs a statement and returns the first column of the first row (0 when none).
long long Scalar(CSession& session, const QString& sql);
// The first column of every row, as text (NULL as "<null>").
QStringList Column(CSession& session, const QString& sql);
// Prepares a statement; an empty text when it prepares, else SQLite's message.
QString PrepareError(CSession& session, const QString& sql);
// The names of the tables (or views) of the data file.
QStringList Objects(CSession& session, const char* type);
// Column names of a table in stored order.
QStringList ColumnsOf(CSession& session, const QString& table);
// The built tools live beside the tests: build/tools/<name>.
QString ToolPath(const char* name);
} // namespace SchemaTest
