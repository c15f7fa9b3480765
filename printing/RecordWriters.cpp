/*
 * Describes, as data, how each kind of record is read and printed: the select that reads it, the
 * form of its columns, the lists that hang under a record and, for clients and contacts, an
 * address block. FindWriter picks an entry by list type or by table number, ColumnText turns one
 * field of a row into text, and ListsOwnedRecords tells how a sub-list is linked to its record.
 * Everything refers to columns by their zero-based position in the select, so a select and the
 * groups, values, key columns and address function beside it must change together.
 */
#include "printing/RecordWriters.h"

#include "core/CellFormat.h"
#include "printing/PrintSheets.h"
#include "printing/RecordPrintJob.h"

#include <algorithm>
#include <iterator>

namespace {

// Names an attribute table and its foreign key. The code list it joins is not stored, because its
// name is the table's name with "_ciselnik" appended.
struct AttributeTable
{
    const char* table;
    const char* codeColumn;
};
// The position is the table number minus 11, so the order is fixed: entry 0 serves table 11 and
// entry 5 serves table 16. Inserting or sorting entries would make a table number read another
// table.
const AttributeTable kAttributeTables[] = {
    {"Zameranie", "ID_ZamCis"}, {"Vztah", "ID_VztahCis"},     {"Zvlastnosti_partnera", "ID_ZvlParCis"},
    {"Styky", "ID_StykyCIs"},   {"Odbornost", "ID_OdborCis"}, {"Zvlastnosti_kontaktu", "ID_ZvlKonCis"},
};

// Builds one select for six tables of the same shape. The bool is unused, but the signature has to
// match the other select callbacks in kWriters.
QString AttributeSelect(int nTable, bool)
{
    // The clamp keeps the index within 0 to 5. Table 13 gives index 2, Zvlastnosti_partnera; a
    // number outside 11 to 16 falls back to the first or last entry.
    const AttributeTable& a = kAttributeTables[std::clamp(nTable, 11, 16) - 11];
    const QString t = QString::fromLatin1(a.table);
    // For table 12 this joins Vztah_ciselnik with Vztah on Vztah_ciselnik.ID = Vztah.ID_VztahCis.
    // The inner join drops rows whose code has no entry in the code list. The name must stay the
    // second column, because the sub-lists of these tables sort by "2".
    return QStringLiteral(
               "SELECT %1.Popis, %1_ciselnik.Nazov, %1_ciselnik.Anotacia \t\t\tFROM %1_ciselnik INNER JOIN "
               "%1 ON %1_ciselnik.ID = %1.%2")
        .arg(t, QString::fromLatin1(a.codeColumn));
}

} // namespace

// Formats one field from the row in r: first the condition on ifCol, then the conversion that form
// asks for. A field whose condition fails gives an empty string, the same as an empty column.
QString ColumnText(const ColumnField& c, CRecordPrintQuery& r)
{
    // A negative ifCol means no condition. With ifCol = 3 and only = 1, a phone row whose Subjekt
    // is 2 prints nothing for this field.
    if (c.ifCol >= 0 && r.Long(c.ifCol) != c.only)
        return QString();
    switch (c.form) {
    case Form::Date: {
        // A null converts to 0.0, which is also a valid number, so the null flag is passed along
        // for the formatter to tell the two apart.
        const QVariant v = r.Value(c.col);
        return CellFormat::Date(v.toDouble(), v.isNull());
    }
    case Form::DateTime: {
        const QVariant v = r.Value(c.col);
        return CellFormat::DateTimeSecondsBlankYear(v.toDouble(), v.isNull());
    }
    case Form::Number:
        return QString::number(r.Long(c.col));
    case Form::Dotted:
        // The dot is added whatever the column holds: 12 prints as "12." and an empty text as a
        // lone dot.
        return r.Text(c.col) + QStringLiteral(".");
    case Form::AndNext:
        // Reads the column after c.col as well, so the select must keep the pair adjacent, as
        // Telefon.Cislo (4) and Telefon.Klapka (5) are. The space stays when the second one is
        // empty.
        return r.Text(c.col) + QStringLiteral(" ") + r.Text(c.col + 1);
    case Form::Text:
        break;
    }
    return r.Text(c.col);
}

namespace {

// Three lines: name and legal form, street, then postal code and town. The indexes are positions
// in the client select below, where 14 is Forma.Nazov and 9, the postal code, comes before 8, the
// town.
QString PartnerAddress(CRecordPrintQuery& r)
{
    // One arg call with all five texts replaces the markers in a single pass, so a "%1" inside a
    // client's name is printed as it is and not filled in.
    return QStringLiteral("%1 %2\r\n%3\r\n%4  %5")
        .arg(r.Text(1), r.Text(14), r.Text(7), r.Text(9), r.Text(8));
}

// Builds surname and first name, street, and postal code with town from the contact select, then
// puts the optional parts in front so that a missing one leaves no stray space or blank line.
QString KontaktAddress(CRecordPrintQuery& r)
{
    QString s =
        QStringLiteral("%1 %2\r\n%3\r\n%4  %5").arg(r.Text(2), r.Text(3), r.Text(7), r.Text(9), r.Text(8));
    // The title has to go on before the salutation. The result then reads salutation, line break,
    // title, surname, first name; in the other order the title would land in front of the
    // salutation.
    if (!r.Text(4).isEmpty())
        s = r.Text(4) + QStringLiteral(" ") + s;
    if (!r.Text(5).isEmpty())
        s = r.Text(5) + QStringLiteral("\r\n") + s;
    return s;
}

// Groups has one entry per select column, so a new column needs one too. In the sub-lists, field
// is 128 plus the table number: 130 is table 2, 145 is table 17. Each where takes a single key;
// the Named links name the column of the parent row that holds it, for example 15, ID_Autor, for a
// client's author. The bare "ID = ?" works because the user select reads one table; where a select
// joins tables, the column must be qualified.
const CRecordWriter kWriters[] = {
    {.tables = {1},
     .listType = 1,
     .select =
         [](int, bool bKeyed) -> QString {
             // Both spellings of the join return the same columns and keep clients without a legal
             // form, whose column 14 is then null. Only the order of the tables differs, so an
             // edit to one must be repeated in the other.
             return QStringLiteral(
                        "SELECT Partner.ID, Partner.Nazov, Partner.Nazov1, Partner.Interne_cislo, "
                        "Partner.ICO, Partner.DIC, Partner.Datum, Partner.Ulica, Partner.Mesto, Partner.PSC, "
                        "Partner.Okres, Partner.Stat, Partner.www, Partner.Ine, "
                        "Forma.Nazov, Partner.ID_Autor FROM ") +
                    (bKeyed ? QStringLiteral("Partner LEFT JOIN Forma ON Forma.ID = Partner.ID_Forma")
                            : QStringLiteral("Forma RIGHT JOIN Partner ON Forma.ID = Partner.ID_Forma"));
         },
     // the address columns and the long text are groups of their own
     .groups = {0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 2, 0, 0},
     .values = {{.field = 1, .col = 1},
                {.field = 2, .col = 14},
                {.field = 3, .col = 2},
                {.field = 4, .col = 3, .form = Form::Dotted},
                {.field = 5, .col = 4},
                {.field = 6, .col = 5},
                {.field = 7, .col = 6, .form = Form::Date},
                {.field = 8, .col = 13},
                {.field = 32, .col = 7},
                {.field = 33, .col = 8},
                {.field = 34, .col = 9},
                {.field = 35, .col = 10},
                {.field = 36, .col = 11},
                {.field = 37, .col = 12}},
     .subLists =
         {
             {.field = 130,
              .where = "Kontakt.ID_Partner = ?",
              .order = "Kontakt.Priezvisko, Kontakt.Meno, Kontakt.ID"},
             {.field = 132, .where = "Dokument.ID_Partner = ?", .order = "Dokument.Cislo, Dokument.ID"},
             {.field = 133, .where = "Diar.ID_Partner = ?", .order = "Diar.Zaciatok, Diar.ID"},
             {.field = 135,
              .where = "Telefon.ID_Subjekt = ? AND Telefon.Subjekt = 1",
              .order = "Telefon.ID_Typ, Telefon.Cislo, Telefon.Klapka, Telefon.ID"},
             {.field = 137, .where = "ID = ?", .keyCol = 15, .link = Link::Named},
             {.field = 139, .where = "Zameranie.ID_Partner = ?", .order = "2, Zameranie.ID"},
             {.field = 140, .where = "Vztah.ID_Partner = ?", .order = "2, Vztah.ID"},
             {.field = 141,
              .where = "Zvlastnosti_partnera.ID_Partner = ?",
              .order = "2, Zvlastnosti_partnera.ID"},
             {.field = 145,
              .where = "Email.ID_Subjekt = ? AND Email.Subjekt = 1",
              .order = "Email.email, Email.ID"},
         },
     .address = PartnerAddress},
    {.tables = {2},
     .listType = 2,
     .select =
         [](int, bool bKeyed) -> QString {
             // Each of the three lookups is an outer join, so a contact without title, salutation
             // or function is still printed. The nested right joins need their parentheses to keep
             // Kontakt the preserved side at every level.
             return QStringLiteral(
                        " SELECT Kontakt.ID, Kontakt.ID_Partner, Kontakt.Priezvisko, \t\t\tKontakt.Meno, "
                        "Titul.Nazov, Oslovenie.Nazov, Kontakt.ID_Autor, \t\t\tKontakt.Ulica, Kontakt.Mesto, "
                        "Kontakt.PSC, Kontakt.Okres, Kontakt.Stat, \t\t\tKontakt.Oddelenie, Kontakt.Popis, "
                        "Kontakt.www, Kontakt.Ine, Kontakt.Datum, Funkcia.Nazov \t\t\tFROM ") +
                    (bKeyed
                         ? QStringLiteral("Kontakt LEFT JOIN Titul ON Titul.ID = Kontakt.ID_Titul LEFT JOIN "
                                          "Oslovenie ON Oslovenie.ID = Kontakt.ID_Oslovenie LEFT JOIN "
                                          "Funkcia ON Funkcia.ID = Kontakt.ID_Funkcia")
                         : QStringLiteral(
                               "Funkcia RIGHT JOIN (Oslovenie RIGHT JOIN (Titul RIGHT JOIN Kontakt "
                               "ON Titul.ID = Kontakt.ID_Titul) ON Oslovenie.ID = "
                               "Kontakt.ID_Oslovenie) ON Funkcia.ID = Kontakt.ID_Funkcia"));
         },
     .groups = {0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 0, 2, 1, 2, 0, 0},
     .values = {{.field = 1, .col = 5},
                {.field = 2, .col = 4},
                {.field = 3, .col = 3},
                {.field = 4, .col = 2},
                {.field = 5, .col = 16, .form = Form::Date},
                {.field = 6, .col = 17},
                {.field = 7, .col = 12},
                {.field = 8, .col = 13},
                {.field = 9, .col = 15},
                {.field = 32, .col = 7},
                {.field = 33, .col = 8},
                {.field = 34, .col = 9},
                {.field = 35, .col = 10},
                {.field = 36, .col = 11},
                {.field = 37, .col = 14}},
     .subLists =
         {
             {.field = 129, .where = "Partner.ID = ?", .keyCol = 1, .link = Link::Named},
             {.field = 132, .where = "Dokument.ID_Kontakt = ?", .order = "Dokument.Cislo, Dokument.ID"},
             {.field = 133, .where = "Diar.ID_Kontakt = ?", .order = "Diar.Zaciatok, Diar.ID"},
             {.field = 135,
              .where = "Telefon.ID_Subjekt = ? AND (Telefon.Subjekt = 2 OR Telefon.Subjekt = 3)",
              .order = "Telefon.ID_Typ, Telefon.Cislo, Telefon.Klapka, Telefon.ID"},
             {.field = 137, .where = "ID = ?", .keyCol = 6, .link = Link::Named},
             {.field = 142, .where = "Styky.ID_Kontakt = ?", .order = "2, Styky.ID"},
             {.field = 143, .where = "Odbornost.ID_Kontakt = ?", .order = "2, Odbornost.ID"},
             {.field = 144,
              .where = "Zvlastnosti_Kontaktu.ID_Kontakt = ?",
              .order = "2, Zvlastnosti_Kontaktu.ID"},
             {.field = 145,
              .where = "Email.ID_Subjekt = ? AND (Email.Subjekt = 2 OR Email.Subjekt = 3)",
              .order = "Email.email, Email.ID"},
         },
     .address = KontaktAddress},
    {.tables = {4},
     .listType = 8,
     .select =
         [](int, bool bKeyed) -> QString {
             // The partner, contact and author stay as bare IDs in columns 2, 3 and 5; the
             // sub-lists use them as keys to fetch the names. Only the binder, Sanon, is joined
             // here.
             return QStringLiteral(
                        "SELECT Dokument.ID, Dokument.Cislo, Dokument.ID_Partner, \t\t\tDokument.ID_Kontakt, "
                        "Dokument.ID_Projekt, Dokument.ID_Autor, Dokument.Nazov, \t\t\tDokument.Poznamka, "
                        "Dokument.Datum, Dokument.Druh, Sanon.Nazov \t\t\tFROM ") +
                    (bKeyed ? QStringLiteral("Dokument LEFT JOIN Sanon ON Sanon.ID = Dokument.ID_Sanon")
                            : QStringLiteral("Sanon RIGHT JOIN Dokument ON Sanon.ID = Dokument.ID_Sanon"));
         },
     .groups = {0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0},
     .values = {{.field = 1, .col = 6},
                {.field = 2, .col = 1},
                {.field = 3, .col = 10},
                {.field = 4, .col = 7},
                {.field = 5, .col = 8, .form = Form::Date},
                {.field = 6, .col = 9, .form = Form::Number}},
     .subLists = {{.field = 129,
                   .where = "Partner.ID = ?",
                   .order = "Partner.Nazov",
                   .keyCol = 2,
                   .link = Link::Named},
                  {.field = 130,
                   .where = "Kontakt.ID = ?",
                   .order = "Kontakt.Priezvisko, Kontakt.Meno",
                   .keyCol = 3,
                   .link = Link::Named},
                  {.field = 137, .where = "ID = ?", .keyCol = 5, .link = Link::Named}}},
    {.tables = {5},
     .listType = 10,
     .select =
         [](int, bool bKeyed) -> QString {
             // Columns 5 and 6 are two different users, the author and the handler. They are
             // looked up through sub-lists 137 and 146, which share one user writer under table
             // numbers 9 and 18.
             return QStringLiteral(
                        "SELECT Diar.ID, Kategoria.Nazov, Diar.ID_Partner, Diar.ID_Projekt, "
                        "\t\t\tDiar.ID_Kontakt, Diar.ID_Autor, Diar.ID_Vybavuje, Udalost_Typ.Nazov, "
                        "\t\t\tDiar.Zaciatok, Diar.Koniec, Diar.Upozornenie, Diar.Vybavene, "
                        "\t\t\tDiar.Popis, Diar.Nazov, Diar.Miesto \t\t\tFROM ") +
                    (bKeyed
                         ? QStringLiteral("Diar LEFT JOIN Kategoria ON Kategoria.ID = Diar.ID_Kategoria LEFT "
                                          "JOIN Udalost_Typ ON Udalost_Typ.ID = Diar.ID_UdalostTyp")
                         : QStringLiteral(
                               "Udalost_Typ RIGHT JOIN (Kategoria RIGHT JOIN Diar ON Kategoria.ID = "
                               "Diar.ID_Kategoria) ON Udalost_Typ.ID = Diar.ID_UdalostTyp"));
         },
     .groups = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0},
     .values = {{.field = 1, .col = 7},
                {.field = 2, .col = 1},
                {.field = 3, .col = 8, .form = Form::DateTime},
                {.field = 4, .col = 9, .form = Form::DateTime},
                {.field = 5, .col = 11, .form = Form::DateTime},
                {.field = 6, .col = 10, .form = Form::DateTime},
                {.field = 7, .col = 13},
                {.field = 8, .col = 14},
                {.field = 9, .col = 12}},
     .subLists = {{.field = 129, .where = "Partner.ID = ?", .keyCol = 2, .link = Link::Named},
                  {.field = 130, .where = "Kontakt.ID = ?", .keyCol = 4, .link = Link::Named},
                  {.field = 137, .where = "ID = ?", .keyCol = 5, .link = Link::Named},
                  {.field = 146, .where = "ID = ?", .keyCol = 6, .link = Link::Named}}},
    // the author (9) and a diary entry's handling user (18)
    {.tables = {9, 18},
     .select = [](int, bool) { return QStringLiteral("SELECT ID, Priezvisko, Meno, Kod FROM Uzivatel"); },
     .groups = {0, 0, 0, 0},
     .values = {{.field = 1, .col = 2}, {.field = 2, .col = 1}, {.field = 3, .col = 3}}},
    {.tables = {7},
     .select =
         [](int, bool) {
             // A row with Subjekt 1 and ID_Typ 3 fills fields 2, 3, 5 and 6 and leaves 4 empty.
             // The inner join leaves out numbers whose type is missing from the type table.
             return QStringLiteral(
                 " \tSELECT \t\tTelefon.ID, Telefon.ID_Typ, Telefon.ID_Subjekt, Telefon.Subjekt, "
                 "\t\tTelefon.Cislo, Telefon.Klapka, Telefon_Typ.Nazov \t\tFROM Telefon INNER "
                 "JOIN Telefon_typ ON Telefon.ID_Typ = Telefon_Typ.ID");
         },
     .groups = {0, 0, 0, 0, 0, 0, 0},
     // the number and its extension: a client's, a mobile's, a fax's, any
     .values = {{.field = 2, .col = 4, .form = Form::AndNext, .ifCol = 3, .only = 1},
                {.field = 3, .col = 4, .form = Form::AndNext, .ifCol = 3, .only = 1},
                {.field = 4, .col = 4, .form = Form::AndNext, .ifCol = 1, .only = 2},
                {.field = 5, .col = 4, .form = Form::AndNext, .ifCol = 1, .only = 3},
                {.field = 6, .col = 4, .form = Form::AndNext}}},
    {.tables = {17},
     .select =
         [](int, bool) {
             // Fields 2 and 3 print the address only for Subjekt 1, while field 4 prints it for
             // any owner, so a contact's row (Subjekt 2 or 3) shows up through field 4 alone.
             return QStringLiteral(
                 " \tSELECT \t\tID, \t\tID_Subjekt, \t\tSubjekt, \t\temail  \t\tFROM Email");
         },
     .groups = {0, 0, 0, 0},
     .values = {{.field = 2, .col = 3, .ifCol = 2, .only = 1},
                {.field = 3, .col = 3, .ifCol = 2, .only = 1},
                {.field = 4, .col = 3}}},
    // an attribute table joined with its code list
    {.tables = {11, 12, 13, 14, 15, 16},
     .select = AttributeSelect,
     .groups = {0, 0, 0},
     .values = {{.field = 1, .col = 1}, {.field = 2, .col = 2}, {.field = 3, .col = 0}}},
};

} // namespace

// The writer a list type prints with, or the writer of a table's fields; null for none.
const CRecordWriter* FindWriter(int nListType, int nTable)
{
    // The first match wins. The table numbers do not overlap between entries, so their order in
    // kWriters does not affect the result.
    const auto it = std::find_if(std::begin(kWriters), std::end(kWriters), [&](const CRecordWriter& w) {
        // A nonzero list type decides alone and nTable is ignored; zero switches to the table
        // number. So (8, 0) finds the document writer and (0, 18) the user writer.
        return nListType ? w.listType == nListType : std::ranges::count(w.tables, nTable) > 0;
    });
    // The pointer goes into the static array, so it stays valid for the whole run and the caller
    // must not delete it.
    return it == std::end(kWriters) ? nullptr : &*it;
}

// Both numbers matter, since one field can be linked differently under different tables: for
// documents (4) field 130 is a Named link to a single contact and gives false.
bool ListsOwnedRecords(int nTable, int nField)
{
    const CRecordWriter* writer = FindWriter(0, nTable);
    // A table without a writer, such as 3, counts as owning nothing.
    if (!writer)
        return false;
    // Plain value fields such as 32 are not among the sub-lists, so they give false as well, as
    // does a writer with no sub-lists.
    return std::ranges::any_of(writer->subLists,
                               [&](const SubList& s) { return s.field == nField && s.link == Link::Owned; });
}
