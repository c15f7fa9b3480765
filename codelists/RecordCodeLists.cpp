// The code lists with their own record dialogs: banks, VAT rates, kinds of
// communication and binders.
#include "codelists/BankyDlg.h"
#include "codelists/CodeListCommands.h"
#include "codelists/CodeListRows.h"
#include "codelists/DphDlg.h"
#include "codelists/PostaDruhDlg.h"
#include "codelists/SanonDlg.h"
#include "core/Accessors.h"
#include "core/Queries.h"
#include "core/RecordWriteBack.h"
#include "core/TessaroDoc.h"
#include "platform/sys/Format.h"

namespace {

// Runs a record list dialog over the records, its OK writing them with `write`.
template <class TDialog, class TRecord>
void EditInDialog(CTessaroDoc& doc, std::vector<TRecord>& records, const char* list,
                  RecordRow (*row)(TRecord&), bool (*write)(CTessaroDoc&, std::vector<TRecord>&, QWidget*))
{
    // Only the dialog type is named by the callers; the record type follows from the vector. The
    // last lambda adds doc to the call, because EditUntilResolved passes just the records and the
    // owner window.
    EditUntilResolved<TDialog, TRecord>(
        doc, records, CodeListWhat(QString::fromUtf8(list)), row, [] { return std::make_unique<TDialog>(); },
        [&doc, write](std::vector<TRecord>& edited, QWidget* owner) { return write(doc, edited, owner); });
}

// Runs a read, reports a WriteBackFailure and gives false, so the Load functions share one way of
// failing. Other exceptions pass through. The commands open their dialog only on true.
bool ReportRead(const WriteBackErrors& errors, const std::function<void()>& read)
{
    try {
        read();
    } catch (const WriteBackFailure& failure) {
        ReportWriteBackFailure(errors, failure);
        return false;
    }
    return true;
}

// A flag or a choice read as -1 when its column is NULL.
int OrNone(CAccessorRecord& record, int status, int value)
{
    // The status decides before the value counts, since the buffer of a NULL column says nothing.
    // As a combo index, -1 then means no item selected.
    return record.GetStatus(status) == DBSTATUS_S_ISNULL ? -1 : value;
}

// Writes a flag back: -1 (it was NULL and nobody set it) as NULL, 1 as true.
void PutFlag(CAccessorRecord& record, int status, short& buffer, int value)
{
    // True is -1 in an OLE DB boolean, so 1 in the record becomes -1 in the buffer. For a NULL the
    // buffer gets 0, which the status then overrides.
    buffer = value == 1 ? -1 : 0;
    record.SetStatus(status, value == -1 ? DBSTATUS_S_ISNULL : DBSTATUS_S_OK);
}

// Writes a combo index back as a one-byte column value: 2 is stored as 2, while -1 masks to 255, a
// value the NULL status keeps out of the table.
void PutChoice(CAccessorRecord& record, int status, unsigned char& buffer, int value)
{
    buffer = static_cast<unsigned char>(value & 0xFF);
    record.SetStatus(status, value == -1 ? DBSTATUS_S_ISNULL : DBSTATUS_S_OK);
}

// An empty text also gets the OK status, so it is not marked NULL. Setting the status matters
// where the column was NULL before, as the new text would otherwise not count.
void PutText(CAccessorRecord& record, int status, QString& buffer, const QString& text)
{
    buffer = text;
    record.SetStatus(status, DBSTATUS_S_OK);
}

// The next number of a series: written only when the user changed it, so a
// number another workstation handed out meanwhile is not given out again.
void PutCounter(CAccessorRecord& record, int status, long& buffer, long value, long loaded, bool insert)
{
    buffer = value;
    // Loaded 7 and still 7 gives the ignore status, so the stored number stays even if it has
    // risen to 9; 7 changed to 20 is written. An insert has no stored number to keep and always
    // writes.
    record.SetStatus(status, insert || value != loaded ? DBSTATUS_S_OK : DBSTATUS_S_IGNORE);
}

// ---- Banks ----

WriteBackErrors BankaErrors()
{
    WriteBackErrors errors;
    errors.style = WriteBackErrors::Style::Steps;
    errors.table = QStringLiteral("Banka");
    return errors;
}

// ---- VAT rates ----

WriteBackErrors DphErrors()
{
    WriteBackErrors errors;
    errors.style = WriteBackErrors::Style::TextWithTable;
    errors.table = QStringLiteral("DPH");
    errors.noRowTable = QStringLiteral("Dph");
    return errors;
}

// ---- Kinds of communication and binders ----

WriteBackErrors NamedErrors(const char* table)
{
    WriteBackErrors errors;
    errors.style = WriteBackErrors::Style::Named;
    errors.table = QString::fromUtf8(table);
    return errors;
}

} // namespace

// Reads Banka into records, then takes the snapshots. The snapshots come second because they need
// the records that ReadAll fills, and both steps run inside ReportRead, so a WriteBackFailure in
// either gives false.
bool LoadBanky(CTessaroDoc& doc, std::vector<BankaRecord>& records)
{
    return ReportRead(BankaErrors(), [&] {
        CDbTable<CBankaAccessor> t;
        RecordRows::ReadAll<CDbTable<CBankaAccessor>, BankaRecord>(
            t, doc.m_session, &doc.m_propsRowset, records, [](CDbTable<CBankaAccessor>& row) {
                return BankaRecord{.nID = row.m_ID, .strNazov = row.m_Nazov, .strKod = row.m_Kod};
            });
        TakeSnapshots<BankaRecord>(doc.m_session, records, &BankaRow);
    });
}

// Fills a RecordWriter with the parts that belong to banks and hands it to the shared write-back:
// the count query with its refusal, the function writing one record and the error wording. The row
// function is the same BankaRow that LoadBanky uses for its snapshots, so the two must stay
// matched.
bool WriteBanky(CTessaroDoc& doc, std::vector<BankaRecord>& records, QWidget* owner)
{
    RecordWriter<BankaRecord> writer;
    writer.table = QStringLiteral("Banka");
    // Bank accounts point to a bank by ID_Banka; a bank they still use is refused with the text
    // below.
    writer.counts << QStringLiteral("SELECT COUNT(*) FROM Bank_ucet WHERE ID_Banka = ?");
    writer.refusal = [](const BankaRecord& r) {
        return FormatC(QStringLiteral("Banka \"%s/%s\" je použitá, nebude vymazaná.  "),
                       {r.strNazov, r.strKod});
    };
    writer.write = [&doc](const BankaRecord& r, bool insert) {
        CDbTable<CBankaAccessor> t;
        t.m_strSQL = QStringLiteral("SELECT * FROM Banka");
        // The same path serves update and insert: nID and the flag tell Write which row is meant,
        // and the lambda only fills the columns.
        return RecordRows::Write<CDbTable<CBankaAccessor>>(t, doc.m_session, &doc.m_propsRowset, r.nID,
                                                           insert, [&r](CDbTable<CBankaAccessor>& row) {
                                                               row.m_Nazov = r.strNazov;
                                                               row.m_Kod = r.strKod;
                                                           });
    };
    writer.row = &BankaRow;
    writer.errors = BankaErrors();
    return WRITE_RECORDS_WHOLE(owner, doc.m_session, records, writer, CodeListWhat(QStringLiteral("Banky")));
}

// A failed read ends the command here, before a dialog could show an incomplete list.
void OnCiselnikBanky(CTessaroDoc& doc)
{
    std::vector<BankaRecord> records;
    if (LoadBanky(doc, records))
        EditInDialog<CBankyDlg>(doc, records, "Banky", &BankaRow, &WriteBanky);
}

bool LoadDph(CTessaroDoc& doc, std::vector<DphRecord>& records)
{
    return ReportRead(DphErrors(), [&] {
        CDphQuery q;
        RecordRows::ReadAll<CDphQuery, DphRecord>(
            q, doc.m_session, &doc.m_propsRowset, records, [](CDphQuery& row) {
                // Accessor 1 is fetched explicitly, so the fields are copied only after this call.
                row.GetData(1);
                return DphRecord{.nID = row.m_ID, .strNazov = row.m_Nazov, .fSadzba = row.m_Sadzba};
            });
        TakeSnapshots<DphRecord>(doc.m_session, records, &DphRow);
    });
}

bool WriteDph(CTessaroDoc& doc, std::vector<DphRecord>& records, QWidget* owner)
{
    // No count query or refusal is set for VAT rates, unlike the other three writers here.
    RecordWriter<DphRecord> writer;
    writer.table = QStringLiteral("DPH");
    writer.write = [&doc](const DphRecord& r, bool insert) {
        CDphQuery q;
        return RecordRows::Write<CDphQuery>(q, doc.m_session, &doc.m_propsRowset, r.nID, insert,
                                            [&r](CDphQuery& row) {
                                                row.SetColumnString(1, r.strNazov, row.m_Nazov, 51);
                                                row.m_Sadzba = r.fSadzba;
                                                // Marks the rate as a value to store; a status left
                                                // at NULL would outweigh the number just assigned.
                                                row.SetStatus(2, DBSTATUS_S_OK);
                                            });
    };
    writer.row = &DphRow;
    writer.errors = DphErrors();
    return WRITE_RECORDS_WHOLE(owner, doc.m_session, records, writer,
                               CodeListWhat(QStringLiteral("Sadzby DPH")));
}

void OnCiselnikDph(CTessaroDoc& doc)
{
    std::vector<DphRecord> records;
    if (LoadDph(doc, records))
        EditInDialog<CDphDlg>(doc, records, "Sadzby DPH", &DphRow, &WriteDph);
}

// Reads the kinds through a query whose column numbers 2, 3, 4 and 6 are used for the NULL tests;
// WritePostaDruh uses the same numbers, so a changed column order must be followed in both.
bool LoadPostaDruh(CTessaroDoc& doc, std::vector<PostaDruhRecord>& records)
{
    return ReportRead(NamedErrors("Posta_druh"), [&] {
        CPostaDruhQuery q;
        RecordRows::ReadAll<CPostaDruhQuery, PostaDruhRecord>(
            q, doc.m_session, &doc.m_propsRowset, records, [](CPostaDruhQuery& row) {
                row.GetData(1);
                PostaDruhRecord r;
                r.nID = row.m_ID;
                r.strNazov = row.m_Nazov;
                r.nTyp = OrNone(row, 2, row.m_Typ);
                r.nAkcia = OrNone(row, 3, row.m_Akcia);
                // A stored true arrives as -1, which the record keeps for NULL, so a non-zero
                // value is brought to 1 first.
                r.nCislovana = OrNone(row, 4, row.m_Cislovana != 0 ? 1 : 0);
                r.strPrefix = row.m_Prefix;
                // A NULL number is shown as 0. The loaded copy is 0 as well, so PutCounter leaves
                // an untouched NULL alone on update.
                r.nCislo = row.GetStatus(6) == DBSTATUS_S_ISNULL ? 0 : row.m_Cislo;
                r.nCisloLoaded = r.nCislo;
                r.strPostfix = row.m_Postfix;
                return r;
            });
        TakeSnapshots<PostaDruhRecord>(doc.m_session, records, &PostaDruhRow);
    });
}

bool WritePostaDruh(CTessaroDoc& doc, std::vector<PostaDruhRecord>& records, QWidget* owner)
{
    RecordWriter<PostaDruhRecord> writer;
    writer.table = QStringLiteral("Posta_druh");
    writer.counts << QStringLiteral("SELECT COUNT(*) FROM Posta WHERE ID_Druh = ?");
    writer.refusal = [](const PostaDruhRecord& r) {
        return FormatC(QStringLiteral("Typ pošty \"%s\" je použitý, nebude vymazaný.  "), {r.strNazov});
    };
    writer.write = [&doc](const PostaDruhRecord& r, bool insert) {
        CPostaDruhQuery q;
        return RecordRows::Write<CPostaDruhQuery>(
            q, doc.m_session, &doc.m_propsRowset, r.nID, insert, [&r, insert](CPostaDruhQuery& row) {
                // Only the number depends on insert; the other columns are written on update as
                // well, changed or not.
                PutText(row, 1, row.m_Nazov, r.strNazov);
                PutChoice(row, 2, row.m_Typ, r.nTyp);
                PutChoice(row, 3, row.m_Akcia, r.nAkcia);
                PutFlag(row, 4, row.m_Cislovana, r.nCislovana);
                PutText(row, 5, row.m_Prefix, r.strPrefix);
                PutCounter(row, 6, row.m_Cislo, r.nCislo, r.nCisloLoaded, insert);
                PutText(row, 7, row.m_Postfix, r.strPostfix);
            });
    };
    writer.row = &PostaDruhRow;
    writer.errors = NamedErrors("Posta_druh");
    return WRITE_RECORDS_WHOLE(owner, doc.m_session, records, writer,
                               CodeListWhat(QStringLiteral("Druhy komunikácie")));
}

void OnCiselnikDruhyKomunikacie(CTessaroDoc& doc)
{
    std::vector<PostaDruhRecord> records;
    if (LoadPostaDruh(doc, records))
        EditInDialog<CPostaDruhDlg>(doc, records, "Druhy komunikácie", &PostaDruhRow, &WritePostaDruh);
}

bool LoadSanony(CTessaroDoc& doc, std::vector<SanonRecord>& records)
{
    return ReportRead(NamedErrors("Sanon"), [&] {
        CSanonNumberingQuery q;
        RecordRows::ReadAll<CSanonNumberingQuery, SanonRecord>(
            q, doc.m_session, &doc.m_propsRowset, records, [](CSanonNumberingQuery& row) {
                row.GetData(1);
                SanonRecord r;
                r.nID = row.m_ID;
                r.strNazov = row.m_Nazov;
                r.nCislovat = OrNone(row, 2, row.m_Cislovat != 0 ? 1 : 0);
                r.strPrefix = row.m_Prefix;
                // A binder without a number starts at 1, where a kind of communication starts at
                // 0. Left unchanged, the 1 equals the loaded copy and the column stays NULL.
                r.nCislo = row.GetStatus(4) == DBSTATUS_S_ISNULL ? 1 : row.m_Cislo;
                r.nCisloLoaded = r.nCislo;
                r.strPostfix = row.m_Postfix;
                return r;
            });
        TakeSnapshots<SanonRecord>(doc.m_session, records, &SanonRow);
    });
}

bool WriteSanony(CTessaroDoc& doc, std::vector<SanonRecord>& records, QWidget* owner)
{
    RecordWriter<SanonRecord> writer;
    writer.table = QStringLiteral("Sanon");
    // Documents filed in a binder hold its ID, so a binder with documents is kept and the refusal
    // names it.
    writer.counts << QStringLiteral("SELECT COUNT(*) FROM Dokument WHERE ID_Sanon = ?");
    writer.refusal = [](const SanonRecord& r) {
        return FormatC(QStringLiteral("Šanón \"%s\" obsahuje dokumenty, nebude vymazaný.  "), {r.strNazov});
    };
    writer.write = [&doc](const SanonRecord& r, bool insert) {
        CSanonNumberingQuery q;
        return RecordRows::Write<CSanonNumberingQuery>(
            q, doc.m_session, &doc.m_propsRowset, r.nID, insert, [&r, insert](CSanonNumberingQuery& row) {
                PutText(row, 1, row.m_Nazov, r.strNazov);
                PutFlag(row, 2, row.m_Cislovat, r.nCislovat);
                PutText(row, 3, row.m_Prefix, r.strPrefix);
                PutCounter(row, 4, row.m_Cislo, r.nCislo, r.nCisloLoaded, insert);
                PutText(row, 5, row.m_Postfix, r.strPostfix);
            });
    };
    writer.row = &SanonRow;
    writer.errors = NamedErrors("Sanon");
    return WRITE_RECORDS_WHOLE(owner, doc.m_session, records, writer, CodeListWhat(QStringLiteral("Šanóny")));
}

void OnCiselnikSanony(CTessaroDoc& doc)
{
    std::vector<SanonRecord> records;
    if (LoadSanony(doc, records))
        EditInDialog<CSanonDlg>(doc, records, "Šanóny", &SanonRow, &WriteSanony);
}
