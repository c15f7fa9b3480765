#pragma once
#include <QString>

#include <span>

class CSession;

// One forward step of the data file's schema: the statements that take a
// file from version nVersion - 1 to nVersion (several statements allowed,
// run as one script). Steps are never edited once shipped; a change is a new
// step.
struct SchemaStep
{
    int nVersion;
    const char* pszSql;
    // Run after pszSql (either may be null), for a step that first looks at
    // the data.
    void (*pfnRun)(CSession&) = nullptr;
};

// The schema of the data file: its version row (table SchemaVersion), the
// schema a new file is made with, and the steps that bring an older office
// up to date when the program opens it.
class CSchemaMigration
{
public:
    // The version that schema.sql plus every shipped step produce.
    static int CurrentVersion();

    // Loads the schema and its seed rows into a new, empty data file and
    // writes the version row, in one transaction. Raises CAppError.
    static void CreateSchema(CSession& session);

    // Run by every open of the data file, before anything reads it: applies
    // the shipped steps after the file's version, each in its own
    // transaction, and rebuilds the text indexes when the file was indexed
    // by older rules of the Slovak collation. Another workstation may migrate
    // at the same moment: the version is read again under the write lock.
    // Raises CAppError for a file without a version row, for a file of a
    // newer program (a newer schema or newer collation rules; nothing is
    // written then), and when a step fails (the file then stays at the last
    // version that completed).
    static void Migrate(CSession& session);

    // As Migrate with the given steps (ascending versions ending at
    // targetVersion); Migrate passes the shipped ones.
    static void Migrate(CSession& session, std::span<const SchemaStep> steps, int targetVersion,
                        int collationVersion);

    // The version row of an open data file: schema version and the version
    // of the collation its indexes were built with (0, 0 when missing).
    static int FileVersion(CSession& session);
    static int FileCollationVersion(CSession& session);

    // The texts the new-file schema is made from (compiled in).
    static QString SchemaScript();
    static QString SeedScript();
};
