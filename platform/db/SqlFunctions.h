#pragma once

struct sqlite3;

// Registers on one connection what the data file's SQL needs beyond plain
// SQLite, and what every connection must agree on:
//  - the collation SLOVAK (see SlovakCollation.h) that the schema names for
//    every text column;
//  - LIKE (two and three arguments) ignoring case for every letter;
//  - the aggregate First(x): the value of the group's first row;
//  - jet_plus(a, b): '+' of the system's dialect: text + text joins the
//    texts, a NULL gives NULL, numbers add (the dialect translator writes it);
//  - phone_key(x): a phone number's digits alone, with "00" for a leading
//    "+" and before digits kept with their country code (not starting with
//    0, 10 or more: IsCountryCoded), and a leading "00421" read as "0" (NULL
//    stays NULL), so every spelling of one number compares equal;
//  - round_half(x, n): x rounded half away from zero to n decimals on its
//    decimal value, as money is rounded (RoundDecimal; NULL stays NULL).
//  - and those a higher folder added with AddSqlFunctions.
// Returns SQLITE_OK or the SQLite error code of the failed registration.
// The layer calls it on every connection it opens; call it yourself only on a
// connection opened outside the layer.
int RegisterSqlFunctions(sqlite3* db);

// Functions of a higher folder, registered with the rest on every connection
// opened after the call: call it during static initialization, before any
// connection opens. `registrar` returns SQLITE_OK or the SQLite error code.
using SqlFunctionRegistrar = int (*)(sqlite3* db);
void AddSqlFunctions(SqlFunctionRegistrar registrar);
