/*
 * Describes how the code-list records map to their tables: each function names a table and pairs
 * its columns with the record's members, a caption and, where needed, a function that shapes the
 * value for storing. The two helpers at the top turn the records' -1 for none into NULL. Nothing
 * is read or written here, and a member without an entry, such as nID or nState, is not part of
 * the row.
 */
#include "codelists/CodeListRows.h"

#include "codelists/PlainCodeLists.h"

namespace {

using namespace FieldStore;

// A choice kept as -1 for none (NULL), stored as a byte.
QVariant ChoiceOrNull(const QVariant& value)
{
    // -1 has to be caught before the mask, which would turn it into 255. A choice of 2 stays 2.
    const qlonglong v = value.toLongLong();
    return v == -1 ? QVariant() : QVariant::fromValue<qlonglong>(v & 0xFF);
}

// A flag kept as 1, 0 or -1 for none (NULL), stored -1/0.
QVariant FlagOrNull(const QVariant& value)
{
    const qlonglong v = value.toLongLong();
    // The same number means opposite things on the two sides: -1 in the record is none, while -1
    // in the column is yes. So 1 is stored as -1, 0 as 0 and -1 as NULL; other numbers are stored
    // as 0.
    return v == -1 ? QVariant() : QVariant::fromValue<qlonglong>(v == 1 ? -1 : 0);
}

} // namespace

RecordRow PlainCodeListRow(const PlainCodeListDef& def, CodeListRecord& r)
{
    using Kind = PlainCodeListDef::Kind;
    // Starts without fields; the switch adds them by the kind of list, and a new kind needs its
    // own case or its row stays empty.
    RecordRow row{QString::fromUtf8(def.table), {}};
    switch (def.kind) {
    case Kind::Annotated:
        row.fields = {
            {.column = "Nazov", .member = r.strNazov, .store = Left<50>, .caption = "Názov"},
            {.column = "Anotacia", .member = r.strAnotacia, .store = Left<1023>, .caption = "Anotácia"}};
        break;
    case Kind::Accessor:
    case Kind::Posta:
        row.fields = {{.column = "Nazov", .member = r.strNazov, .store = Left<50>, .caption = "Názov"}};
        break;
    case Kind::Query:
        // A template argument must be known at compile time, so the length is matched against
        // fixed cases: 100 takes Text<101>, 10 takes Text<11>, and any other length falls to
        // Text<51>.
        row.fields = {{.column = "Nazov",
                       .member = r.strNazov,
                       .store = def.nMaxLen == 100  ? Text<101>
                                : def.nMaxLen == 10 ? Text<11>
                                                    : Text<51>,
                       .caption = "Názov"}};
        break;
    case Kind::Expense:
        row.fields = {{.column = "Nazov", .member = r.strNazov, .store = Text<51>, .caption = "Názov"}};
        break;
    }
    return row;
}

RecordRow BankaRow(BankaRecord& r)
{
    return {QStringLiteral("Banka"),
            {{.column = "Nazov", .member = r.strNazov, .store = Left<50>, .caption = "Názov"},
             {.column = "Kod", .member = r.strKod, .store = Left<10>, .caption = "Kód"}}};
}

RecordRow DphRow(DphRecord& r)
{
    // The rate has no function of its own for storing, unlike the name.
    return {QStringLiteral("DPH"),
            {{.column = "Nazov", .member = r.strNazov, .store = Text<51>, .caption = "Názov"},
             {.column = "Sadzba", .member = r.fSadzba, .caption = "Sadzba"}}};
}

RecordRow PostaDruhRow(PostaDruhRecord& r)
{
    // Typ and Akcia are numbered choices, while Cislovana is a yes/no flag; with ChoiceOrNull its
    // 1 would be stored as 1 and not as -1. nCisloLoaded is left out, being only the number as
    // read, for comparison.
    return {QStringLiteral("Posta_druh"),
            {{.column = "Nazov", .member = r.strNazov, .store = Left<50>, .caption = "Názov"},
             {.column = "Typ", .member = r.nTyp, .store = ChoiceOrNull, .caption = "Typ"},
             {.column = "Akcia", .member = r.nAkcia, .store = ChoiceOrNull, .caption = "Akcia"},
             {.column = "Cislovana", .member = r.nCislovana, .store = FlagOrNull, .caption = "Číslovaná"},
             {.column = "Prefix", .member = r.strPrefix, .store = Left<30>, .caption = "Prefix"},
             {.column = "Cislo", .member = r.nCislo, .caption = "Číslo"},
             {.column = "Postfix", .member = r.strPostfix, .store = Left<30>, .caption = "Postfix"}}};
}

RecordRow EditorRow(EditorRecord& r)
{
    // The extension names the editor's blank in vzory/: never changed on a stored row.
    return {QStringLiteral("Editor"),
            {{.column = "Nazov", .member = r.strNazov, .store = Left<50>, .caption = "Názov"}}};
}

RecordRow VzorRow(VzorRecord& r)
{
    // Only the IDs of the binder and the editor belong to the row. The editor's name, path and
    // extension and the document's path are kept in the record but have no column here.
    return {QStringLiteral("Vzor"),
            {{.column = "Nazov", .member = r.strNazov, .store = Left<50>, .caption = "Názov"},
             {.column = "ID_Sanon", .member = r.nID_Sanon, .caption = "Šanón"},
             {.column = "ID_Editor", .member = r.nID_Editor, .caption = "Editor"}}};
}

RecordRow SanonRow(SanonRecord& r)
{
    // The number series has the same columns as in PostaDruhRow, and Cislovat is a flag like
    // Cislovana there.
    return {QStringLiteral("Sanon"),
            {{.column = "Nazov", .member = r.strNazov, .store = Left<50>, .caption = "Názov"},
             {.column = "Cislovat", .member = r.nCislovat, .store = FlagOrNull, .caption = "Číslovať"},
             {.column = "Prefix", .member = r.strPrefix, .store = Left<30>, .caption = "Prefix"},
             {.column = "Cislo", .member = r.nCislo, .caption = "Číslo"},
             {.column = "Postfix", .member = r.strPostfix, .store = Left<30>, .caption = "Postfix"}}};
}
