#pragma once
// Opening the office's data file for the document.

class CDataSource;
class CSession;
class CDbPropSet;

// The data file of the office: "Vestoria.db" in the current directory.
inline constexpr const char* kDataFileName = "Vestoria.db";

// Opens the data file of the current directory (never creating it) and the
// document's session on it, and fills the two rowset property sets. On a
// failure shows the system's message ("Problém s otvorením databáze
// "Vestoria.db"." for the file, "Problém s vytvorením objektu "Session"." for
// the session; a file this user may only read, a damaged file or one that is
// no data file at all, and a file of a newer program in words of their own)
// and returns false; the caller ends the start. Nothing is written into a
// file it refuses.
bool OpenDataFile(CDataSource& dataSource, CSession& session, CDbPropSet& propsRowset, CDbPropSet& propsRead);
