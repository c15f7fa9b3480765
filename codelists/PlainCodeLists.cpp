/*
 * Runs the simple code lists from one table of definitions, so that a list is mostly a row of data
 * and not a dialog of its own. RunPlainCodeList loads the rows into records, lets a dialog edit
 * them in memory and hands them to WritePlainCodeList for saving. The definition's kind picks the
 * record type for reading and writing, the dialog and the style of error reports. Load, Write and
 * ErrorsOf each branch on that kind and have to stay in agreement. Rows the program depends on are
 * guarded by BuiltInRefusal, both while editing and at the save.
 */
#include "codelists/PlainCodeLists.h"

#include "codelists/CiselnikAnotDlg.h"
#include "codelists/CiselnikDlg.h"
#include "codelists/CodeListRows.h"
#include "codelists/TelefonTypTable.h"
#include "core/Accessors.h"
#include "core/Queries.h"
#include "core/RecordWriteBack.h"
#include "core/TessaroDoc.h"
#include "platform/sys/Format.h"
#include "platform/ui/MessageService.h"

#include <memory>

namespace {

using Kind = PlainCodeListDef::Kind;

// The number after the caption is the longest name allowed, and for the Query kind it also picks
// the record width. Only the Annotated and Accessor kinds call the read function, so the others
// leave it null. Entries without a count statement have no refusal text either: their rows are
// deleted without a check for use. Pointers and references to these entries are handed out and
// kept in lambdas, so the table must not change at run time.
const std::vector<PlainCodeListDef> kLists = {
    {32788, Kind::Annotated, "Vztah_ciselnik", "Číseník vzťahov", 50,
     &CVztahCiselnikAccessor::GetDefaultCommand, "SELECT COUNT(*) FROM Vztah WHERE ID_VztahCis = ?",
     "Vzťah \"%s\" je použitý, nebude vymazaný.  ", nullptr},
    {32789, Kind::Annotated, "Zameranie_ciselnik", "Číseník zameraní", 50,
     &CZameranieCiselnikAccessor::GetDefaultCommand, "SELECT COUNT(*) FROM Zameranie WHERE ID_ZamCis = ?",
     "Zameranie partnera \"%s\" je použité, nebude vymazané.  ", nullptr},
    {32791, Kind::Annotated, "Zvlastnosti_partnera_ciselnik", "Číseník zvláštností partnera", 50,
     &CZvlPartneraCiselnikAccessor::GetDefaultCommand,
     "SELECT COUNT(*) FROM Zvlastnosti_partnera WHERE ID_ZvlParCis = ?",
     "Zvláštnosť partnera \"%s\" je použitá, nebude vymazaná.  ", nullptr},
    {32798, Kind::Annotated, "Styky_ciselnik", "Číseník stykov", 50,
     &CStykyCiselnikAccessor::GetDefaultCommand, "SELECT COUNT(*) FROM Styky WHERE ID_StykyCis = ?",
     "Styk kontaktu \"%s\" je použitý, nebude vymazaný.  ", nullptr},
    {32785, Kind::Annotated, "Odbornost_ciselnik", "Číseník odborností", 50,
     &COdbornostCiselnikAccessor::GetDefaultCommand, "SELECT COUNT(*) FROM Odbornost WHERE ID_OdborCis = ?",
     "Odbornosť \"%s\" je použitá, nebude vymazaná.  ", nullptr},
    {32790, Kind::Annotated, "Zvlastnosti_kontaktu_ciselnik", "Číseník zvláštností kontaktu", 50,
     &CZvlKontaktuCiselnikAccessor::GetDefaultCommand,
     "SELECT COUNT(*) FROM Zvlastnosti_kontaktu WHERE ID_ZvlKonCis = ?",
     "Zvláštnosť kontaktu \"%s\" je použitá, nebude vymazaná.  ", nullptr},
    {32783, Kind::Accessor, "Forma", "Právne formy", 50, &CFormaAccessor::GetDefaultCommand,
     "SELECT COUNT(*) FROM Partner WHERE ID_Forma = ?", "Právna forma \"%s\" je použitá, nebude vymazaná.  ",
     nullptr},
    {32787, Kind::Accessor, "Titul", "Tituly", 50, &CTitulAccessor::GetDefaultCommand,
     "SELECT COUNT(*) FROM Kontakt WHERE ID_Titul = ?", "Titul \"%s\" je použitý, nebude vymazaný.  ",
     nullptr},
    {32786, Kind::Accessor, "Oslovenie", "Oslovenia", 50, &COslovenieAccessor::GetDefaultCommand,
     "SELECT COUNT(*) FROM Kontakt WHERE ID_Oslovenie = ?", "Oslovenie \"%s\" je použité, nebude vymazané.  ",
     nullptr},
    {32784, Kind::Accessor, "Funkcia", "Funkcie", 50, &CFunkciaAccessor::GetDefaultCommand,
     "SELECT COUNT(*) FROM Kontakt WHERE ID_Funkcia = ?",
     "Funkcia kontaktu \"%s\" je použitá, nebude vymazaná.  ", nullptr},
    {32792, Kind::Accessor, "Telefon_typ", "Telefóny", 50, &CTelefonTypTable::GetDefaultCommand,
     "SELECT COUNT(*) FROM Telefon WHERE ID_Typ = ?", "Druh telefónu \"%s\" je použitý, nebude vymazaný.  ",
     "TelefonTyp"},
    {32771, Kind::Query, "Spisy_trestne_vec", "Trestné veci", 100, nullptr, nullptr, nullptr, nullptr},
    {32825, Kind::Query, "Spisy_sporova_vec", "Sporová agenda", 100, nullptr, nullptr, nullptr, nullptr},
    {32829, Kind::Query, "Spisy_nespor_obch_vec", "Nesporová obchodná agenda", 100, nullptr, nullptr, nullptr,
     nullptr},
    {32775, Kind::Query, "Spisy_nespor_obcan_vec", "Nesporová agenda - občania", 100, nullptr, nullptr,
     nullptr, nullptr},
    {32828, Kind::Query, "Diar_nazov", "Názvy pre úkony/plánovanie", 100, nullptr, nullptr, nullptr, nullptr},
    {32836, Kind::Query, "Konstantny_symbol", "Konštantný symbol", 10, nullptr,
     "SELECT COUNT(*) FROM Faktura WHERE ID_KS = ?",
     "Konštantný symbol \"%s\" je použitý, nebude vymazaný.  ", nullptr},
    {32837, Kind::Query, "Forma_uhrady", "Forma úhrady", 50, nullptr,
     "SELECT COUNT(*) FROM Faktura WHERE ID_Forma_uhrady = ?",
     "Forma úhrady \"%s\" je použitá, nebude vymazaná.  ", nullptr},
    {32821, Kind::Expense, "Vydavky_druh", "Druh výdavku", 50, nullptr,
     "SELECT COUNT(*) FROM Vydavky WHERE ID_Druh = ?", "Druh výdavku \"%s\" je použitý, nebude vymazaný.  ",
     nullptr},
    {32810, Kind::Posta, "Posta_rozl", "Rozlíšenie pošty", 50, nullptr,
     "SELECT COUNT(*) FROM Posta WHERE ID_Rozl = ?", "Rozlíšenie pošty \"%s\" je použité, nebude vymazané.  ",
     nullptr},
    {32811, Kind::Posta, "Posta_doruc", "Spôsoby doručenia pošty", 50, nullptr,
     "SELECT COUNT(*) FROM Posta WHERE ID_Doruc = ?",
     "Spôsob doručenia pošty \"%s\" je použitý, nebude vymazaný.  ", nullptr},
};

// Rows with the IDs 1 to nLast that the program relies on.
struct BuiltInRows
{
    // Matched by its text against the definition's table, so both must be spelled the same, letter
    // case included.
    const char* table;
    // Inclusive: with 4, the row with ID 4 is guarded and the one with ID 5 is not.
    long nLast;
    const char* deleteRefusal; // %s = the name
    const char* blankRefusal;
};

// Guarded rows may be renamed but neither deleted nor left without a name, since they are looked
// up by ID and not by name.
const BuiltInRows kBuiltIn[] = {
    {"Telefon_typ", 4,
     "Druh telefónu \"%s\" je základný: zoznamy telefónov ho hľadajú podľa jeho čísla, preto ho nemožno "
     "vymazať. Ak ho nepotrebujete, premenujte ho.",
     "Tento druh telefónu je základný a nemôže zostať bez názvu. Zadajte jeho nový názov alebo zmenu "
     "zrušte."},
};

std::function<RecordRow(CodeListRecord&)> RowOf(const PlainCodeListDef& def)
{
    // The definition is captured by reference and the function outlives this call, so only a
    // definition that stays alive, such as an entry of kLists, may be passed.
    return [&def](CodeListRecord& r) { return PlainCodeListRow(def, r); };
}

WriteBackErrors ErrorsOf(const PlainCodeListDef& def)
{
    WriteBackErrors errors;
    errors.table = QString::fromUtf8(def.table);
    switch (def.kind) {
    case Kind::Annotated:
    case Kind::Accessor:
        errors.style = WriteBackErrors::Style::Steps;
        // Set only where the definition gives another name, which of the present lists is just
        // Telefon_typ; otherwise the table's own name is left to stand.
        if (def.otherName)
            errors.readInsertDeleteTable = QString::fromUtf8(def.otherName);
        break;
    case Kind::Query:
        errors.style = WriteBackErrors::Style::ErrorText;
        break;
    case Kind::Posta:
        errors.style = WriteBackErrors::Style::Named;
        break;
    case Kind::Expense:
        errors.style = WriteBackErrors::Style::TextWithTable;
        // Expense is the only kind that also names its table for the missing-row report.
        errors.noRowTable = errors.table;
        break;
    }
    return errors;
}

// The name of a record: NULL for an empty text where the list stores it so.
void PutName(CAccessorRecord& record, int status, QString& buffer, const QString& name, int bytes,
             bool nullWhenEmpty)
{
    if (nullWhenEmpty) {
        record.SetColumnString(status, name, buffer, bytes);
    } else {
        // The text is stored as it is, so an empty name stays an empty string and does not become
        // NULL.
        buffer = name;
        record.SetStatus(status, DBSTATUS_S_OK);
    }
}

// The query object of the Query kind: the name's width follows the list.
template <int Bytes>
bool LoadQuery(CSession& session, const CDbPropSet* props, const PlainCodeListDef& def,
               std::vector<CodeListRecord>& out)
{
    // Bytes is the name's length limit plus one, for example 101 for a list of 100 characters.
    // WriteQuery must be given the same width for the same list.
    CDbQuery<CNazovRecord<Bytes>> q;
    q.m_strSQL = QStringLiteral("SELECT ID, Nazov FROM ") + QString::fromUtf8(def.table);
    q.m_strOrderBy = QStringLiteral("Nazov");
    RecordRows::ReadAll<CDbQuery<CNazovRecord<Bytes>>, CodeListRecord>(
        q, session, props, out, [](CDbQuery<CNazovRecord<Bytes>>& row) {
            row.GetData(1);
            return CodeListRecord{.nID = row.m_ID, .strNazov = row.m_Nazov};
        });
    return true;
}

template <int Bytes>
long WriteQuery(CSession& session, const CDbPropSet* props, const PlainCodeListDef& def,
                const CodeListRecord& r, bool insert)
{
    // Repeats the statement of LoadQuery, so a row is written through the same columns it was read
    // from. An empty name goes in as NULL.
    CDbQuery<CNazovRecord<Bytes>> q;
    q.m_strSQL = QStringLiteral("SELECT ID, Nazov FROM ") + QString::fromUtf8(def.table);
    q.m_strOrderBy = QStringLiteral("Nazov");
    return RecordRows::Write<CDbQuery<CNazovRecord<Bytes>>>(
        q, session, props, r.nID, insert,
        [&r](CDbQuery<CNazovRecord<Bytes>>& row) { PutName(row, 1, row.m_Nazov, r.strNazov, Bytes, true); });
}

// The query of a communication list.
std::unique_ptr<CDbQuery<CNazovRecord<51>>> PostaQuery(const PlainCodeListDef& def)
{
    // Whatever is not Posta_rozl gets the delivery query, so a third list of this kind would need
    // a branch of its own here.
    if (QString::fromUtf8(def.table) == QStringLiteral("Posta_rozl"))
        return std::make_unique<CPostaRozlQuery>();
    return std::make_unique<CPostaDorucQuery>();
}

// Fills the records in the order the query returns them. Each branch opens the rowset type of its
// kind and copies the columns into the common record, which is all the dialogs and the writer see.
// The annotation is filled for the Annotated kind only and stays empty for the rest.
void Load(CTessaroDoc& doc, const PlainCodeListDef& def, std::vector<CodeListRecord>& out)
{
    CSession& session = doc.m_session;
    const CDbPropSet* props = &doc.m_propsRowset;
    switch (def.kind) {
    case Kind::Annotated: {
        CDbTable<CCiselnikAccessor> t;
        // The statement comes from the list's own accessor, which lets lists with different tables
        // share one record type.
        t.m_strSQL = def.readSql();
        RecordRows::ReadAll<CDbTable<CCiselnikAccessor>, CodeListRecord>(
            t, session, props, out, [](CDbTable<CCiselnikAccessor>& row) {
                return CodeListRecord{
                    .nID = row.m_ID, .strNazov = row.m_Nazov, .strAnotacia = row.m_Anotacia};
            });
        return;
    }
    case Kind::Accessor: {
        CDbTable<CIdNazovAccessor> t;
        t.m_strSQL = def.readSql();
        RecordRows::ReadAll<CDbTable<CIdNazovAccessor>, CodeListRecord>(
            t, session, props, out, [](CDbTable<CIdNazovAccessor>& row) {
                return CodeListRecord{.nID = row.m_ID, .strNazov = row.m_Nazov};
            });
        return;
    }
    case Kind::Query:
        // The width is a template argument and cannot be taken from the definition at run time,
        // hence the fixed choices: 100 gives 101, 10 gives 11, and any other limit falls to 51. A
        // new limit above 50 needs its own branch both here and in Write.
        if (def.nMaxLen == 100)
            LoadQuery<101>(session, props, def, out);
        else if (def.nMaxLen == 10)
            LoadQuery<11>(session, props, def, out);
        else
            LoadQuery<51>(session, props, def, out);
        return;
    case Kind::Posta: {
        auto q = PostaQuery(def);
        RecordRows::ReadAll<CDbQuery<CNazovRecord<51>>, CodeListRecord>(
            *q, session, props, out, [](CDbQuery<CNazovRecord<51>>& row) {
                row.GetData(1);
                return CodeListRecord{.nID = row.m_ID, .strNazov = row.m_Nazov};
            });
        return;
    }
    case Kind::Expense: {
        // This query has a type of its own because its record holds one more column than the name,
        // which Write has to deal with.
        CVydavkyDruhQuery q;
        RecordRows::ReadAll<CVydavkyDruhQuery, CodeListRecord>(
            q, session, props, out, [](CVydavkyDruhQuery& row) {
                row.GetData(1);
                return CodeListRecord{.nID = row.m_ID, .strNazov = row.m_Nazov};
            });
        return;
    }
    }
}

// Stores one record and returns the result code for the writer to judge. Every call builds a fresh
// rowset object, so no column value or status is carried over from the record before. With insert
// set a row is added, otherwise the record's ID names the row to change.
long Write(CTessaroDoc& doc, const PlainCodeListDef& def, const CodeListRecord& r, bool insert)
{
    CSession& session = doc.m_session;
    const CDbPropSet* props = &doc.m_propsRowset;
    const QString table = QString::fromUtf8(def.table);
    switch (def.kind) {
    case Kind::Annotated: {
        CDbTable<CCiselnikAccessor> t;
        // Unlike Load, which uses the definition's read function, the write selects straight from
        // the table by its name.
        t.m_strSQL = QStringLiteral("SELECT * FROM ") + table;
        return RecordRows::Write<CDbTable<CCiselnikAccessor>>(t, session, props, r.nID, insert,
                                                              [&r](CDbTable<CCiselnikAccessor>& row) {
                                                                  row.m_Nazov = r.strNazov;
                                                                  row.m_Anotacia = r.strAnotacia;
                                                              });
    }
    case Kind::Accessor: {
        CDbTable<CIdNazovAccessor> t;
        t.m_strSQL = QStringLiteral("SELECT * FROM ") + table;
        return RecordRows::Write<CDbTable<CIdNazovAccessor>>(
            t, session, props, r.nID, insert,
            [&r](CDbTable<CIdNazovAccessor>& row) { row.m_Nazov = r.strNazov; });
    }
    case Kind::Query:
        // The same widths as in Load: Konstantny_symbol with its limit of 10 is read and written
        // through 11.
        if (def.nMaxLen == 100)
            return WriteQuery<101>(session, props, def, r, insert);
        if (def.nMaxLen == 10)
            return WriteQuery<11>(session, props, def, r, insert);
        return WriteQuery<51>(session, props, def, r, insert);
    case Kind::Posta: {
        auto q = PostaQuery(def);
        // The false keeps an empty name as an empty text, where the Query and Expense kinds store
        // NULL.
        return RecordRows::Write<CDbQuery<CNazovRecord<51>>>(
            *q, session, props, r.nID, insert,
            [&r](CDbQuery<CNazovRecord<51>>& row) { PutName(row, 1, row.m_Nazov, r.strNazov, 51, false); });
    }
    case Kind::Expense: {
        CVydavkyDruhQuery q;
        return RecordRows::Write<CVydavkyDruhQuery>(
            q, session, props, r.nID, insert, [&r, insert](CVydavkyDruhQuery& row) {
                // The date column needs a status on both paths. A new row gets NULL, so it starts
                // without an end date, while a change ignores the column and leaves a date already
                // stored as it is.
                PutName(row, 1, row.m_Nazov, r.strNazov, 51, true);
                // The valid-until date is not edited here.
                row.SetStatus(2, insert ? DBSTATUS_S_ISNULL : DBSTATUS_S_IGNORE);
            });
    }
    }
    // Each case above returns, so this is reached only by a kind that has no case.
    return 0;
}

} // namespace

const std::vector<PlainCodeListDef>& PlainCodeLists()
{
    // The table is filled during static initialization, so a global initializer in another source
    // file must not count on it being ready.
    return kLists;
}

// Gives a pointer into the table, valid as long as the program runs, or null when the command
// belongs to no plain list; the caller has to test for that. For example, 32792 finds Telefon_typ.
const PlainCodeListDef* FindPlainCodeList(unsigned nCommand)
{
    for (const PlainCodeListDef& def : kLists)
        if (def.nCommand == nCommand)
            return &def;
    return nullptr;
}

// Answers whether a deletion or a new name is forbidden for a built-in row; an empty result means
// it is allowed. A null pNewName stands for a deletion, anything else for a rename. For ID 3 of
// Telefon_typ a deletion is refused, a real new name passes, and a name of two spaces is refused
// because it is trimmed first. A record with ID 0 or 5 passes either way.
QString BuiltInRefusal(const PlainCodeListDef& def, const CodeListRecord& record, const QString* pNewName)
{
    for (const BuiltInRows& rows : kBuiltIn) {
        // The names are compared by content, as the two tables hold separate string literals whose
        // addresses need not be equal.
        if (qstrcmp(rows.table, def.table) != 0 || record.nID < 1 || record.nID > rows.nLast)
            continue;
        if (!pNewName)
            return FormatC(QString::fromUtf8(rows.deleteRefusal), {record.strNazov});
        if (pNewName->trimmed().isEmpty())
            return QString::fromUtf8(rows.blankRefusal);
    }
    return QString();
}

// Reads the list and then records the state of each row as it was read. A failure in either step
// is reported here, so the caller only has to stop. After false the records may be partly filled
// and must not be edited or saved.
bool LoadPlainCodeList(CTessaroDoc& doc, const PlainCodeListDef& def, std::vector<CodeListRecord>& records)
{
    try {
        Load(doc, def, records);
        // Has to follow the read and come before any editing, because the snapshot is what a later
        // save compares the record with.
        TakeSnapshots<CodeListRecord>(doc.m_session, records, RowOf(def));
    } catch (const WriteBackFailure& failure) {
        ReportWriteBackFailure(ErrorsOf(def), failure);
        return false;
    }
    return true;
}

// Drops forbidden changes first, then gives the remaining work to one RecordWriter set up from the
// definition. The records are altered on the way, since a refused one loses its mark.
bool WritePlainCodeList(CTessaroDoc& doc, const PlainCodeListDef& def, std::vector<CodeListRecord>& records,
                        QWidget* owner)
{
    // The dialog refuses these already; a list edited elsewhere is held to the same rule.
    for (CodeListRecord& r : records) {
        // Only these two states can touch an existing row; a new record has no built-in ID to
        // guard.
        if (r.nState != RecordState::Deleted && r.nState != RecordState::Changed)
            continue;
        // For a changed record strNazov already holds the new name, so it is the text to be
        // checked.
        const QString refusal =
            BuiltInRefusal(def, r, r.nState == RecordState::Deleted ? nullptr : &r.strNazov);
        if (!refusal.isEmpty()) {
            ShowRefusal(refusal);
            // Without its mark the record no longer asks for a deletion or a change, so one
            // refusal does not hold up the other records.
            r.nState = RecordState::Loaded;
        }
    }
    RecordWriter<CodeListRecord> writer;
    writer.table = QString::fromUtf8(def.table);
    // Each count statement takes the row's ID and tells whether the row is still in use. With none
    // given, the writer has nothing to check before a deletion.
    if (def.countSql)
        writer.counts << QString::fromUtf8(def.countSql);
    writer.refusal = [&def](const CodeListRecord& r) {
        return FormatC(QString::fromUtf8(def.refusal), {r.strNazov});
    };
    // The lambdas refer to the document and the definition, which is enough because the writer
    // does not outlive this call.
    writer.write = [&doc, &def](const CodeListRecord& r, bool insert) { return Write(doc, def, r, insert); };
    writer.row = RowOf(def);
    writer.errors = ErrorsOf(def);
    return WRITE_RECORDS_WHOLE(owner, doc.m_session, records, writer, PlainCodeListWhat(def));
}

QString PlainCodeListWhat(const PlainCodeListDef& def)
{
    // Built from the caption and not the table name, so messages call the list what its dialog
    // does. The edit loop and the save share this text.
    return CodeListWhat(QString::fromUtf8(def.dialogText));
}

// Goes through one whole session with a list: load, edit, save. The dialog is passed as a factory
// and the save as a function, so EditUntilResolved decides when each is run. Everything they
// capture by reference lives until that call returns.
void RunPlainCodeList(CTessaroDoc& doc, const PlainCodeListDef& def)
{
    std::vector<CodeListRecord> records;
    // The failure has already been shown by the load, so nothing more is said.
    if (!LoadPlainCodeList(doc, def, records))
        return;
    const QString text = QString::fromUtf8(def.dialogText);
    const CodeListOkWrite<CodeListRecord> write = [&doc, &def](std::vector<CodeListRecord>& edited,
                                                               QWidget* owner) {
        return WritePlainCodeList(doc, def, edited, owner);
    };
    // This dialog takes neither a length limit nor a refusal hook. A built-in row in an annotated
    // list would therefore be guarded only at the save; at present kBuiltIn names no such list.
    if (def.kind == Kind::Annotated) {
        EditUntilResolved<CCiselnikAnotDlg, CodeListRecord>(
            doc, records, PlainCodeListWhat(def), RowOf(def),
            [&text] { return std::make_unique<CCiselnikAnotDlg>(text); }, write);
        return;
    }
    EditUntilResolved<CCiselnikDlg, CodeListRecord>(
        doc, records, PlainCodeListWhat(def), RowOf(def),
        [&] {
            auto dlg = std::make_unique<CCiselnikDlg>(text, def.nMaxLen);
            // Applies the same rule as the save, but at the moment of the edit, so the user learns
            // of a refusal before pressing OK.
            dlg->m_fnRefuseChange = [&def](const CodeListRecord& r, const QString* pNewName) {
                return BuiltInRefusal(def, r, pNewName);
            };
            return dlg;
        },
        write);
}
