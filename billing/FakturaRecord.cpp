/*
 * Loads, saves, numbers and deletes invoices. Five tables pair the columns of Faktura with members
 * of FakturaRow, and ReadFaktura, WriteFaktura and FakturaFields all walk them, so most columns
 * are handled by one table entry. The rest (Cislo, Rok, Storno, the currencies and the quantity)
 * are coded by hand in each. FakturaFields describes the same stored values as WriteFaktura
 * writes, so a change to how a column is stored belongs in both. DeleteFaktura refuses an invoice
 * that has payments or is deducted elsewhere as an advance.
 */
#include "billing/FakturaRecord.h"

#include "billing/FakturaQuery.h"
#include "core/BufferText.h"
#include "core/SqlHelpers.h"
#include "platform/db/Command.h"
#include "platform/db/Session.h"
#include "platform/db/Transaction.h"
#include "platform/sys/AppError.h"
#include "platform/sys/OleDate.h"

namespace {

QDate ToDate(const DBDATE& d)
{
    return QDate(d.year, d.month, d.day);
}

// Expects a valid date; WriteFaktura leaves the column NULL for an invalid one and does not call
// this.
DBDATE ToDbDate(const QDate& d)
{
    DBDATE out;
    out.year = static_cast<short>(d.year());
    out.month = static_cast<unsigned short>(d.month());
    out.day = static_cast<unsigned short>(d.day());
    return out;
}

// Turns a failed result into a CAppError carrying the query's own error text, so callers need no
// checks of their own.
void Check(CFakturaQuery& query, long hr)
{
    if (Failed(hr))
        throw CAppError(hr, query.LastError());
}

// Opens the query on the row `id`; true when it is there (its data read).
bool OpenRow(CSession& session, CFakturaQuery& query, long id)
{
    // The query is left open on the row it finds, which lets WriteFaktura update that same row
    // with SetData.
    query.m_strWhere = QStringLiteral("ID = ?");
    query.SetParameters({IdParam(id)});
    query.Open(session);
    if (query.MoveFirst() != S_OK)
        return false;
    // Accessor 0 fills the ID and accessor 1 everything else; both are needed for a complete row.
    Check(query, query.GetData(0));
    Check(query, query.GetData(1));
    return true;
}

using C = CFakturaAccessor;

// The text columns with their members, in one table for read and write.
struct TextColumn
{
    const char* name;
    int col;
    // The two member pointers let one loop copy in either direction: reading assigns row.*member
    // from query.*column, writing the reverse, with col naming the status word that tells NULL
    // from a value.
    QString C::*column;
    QString FakturaRow::*member;
    const char* caption = nullptr; // where no control of the dialog shows it
};
const TextColumn kTexts[] = {
    {"Dodavatel", C::colDodavatel, &C::m_Dodavatel, &FakturaRow::strDodavatel},
    {"Dodavatel_banka", C::colDodavatel_banka, &C::m_Dodavatel_banka, &FakturaRow::strDodavatelBanka},
    {"Dodavatel_DIC", C::colDodavatel_DIC, &C::m_Dodavatel_DIC, &FakturaRow::strDodavatelDic},
    {"Dodavatel_ICO", C::colDodavatel_ICO, &C::m_Dodavatel_ICO, &FakturaRow::strDodavatelIco},
    {"Dodavatel_mesto", C::colDodavatel_mesto, &C::m_Dodavatel_mesto, &FakturaRow::strDodavatelMesto},
    {"Dodavatel_pobocka", C::colDodavatel_pobocka, &C::m_Dodavatel_pobocka, &FakturaRow::strDodavatelPobocka},
    {"Dodavatel_PSC", C::colDodavatel_PSC, &C::m_Dodavatel_PSC, &FakturaRow::strDodavatelPsc},
    {"Dodavatel_ucet", C::colDodavatel_ucet, &C::m_Dodavatel_ucet, &FakturaRow::strDodavatelUcet},
    {"Dodavatel_ulica", C::colDodavatel_ulica, &C::m_Dodavatel_ulica, &FakturaRow::strDodavatelUlica},
    {"Dodavatel_ICDPH", C::colDodavatel_ICDPH, &C::m_Dodavatel_ICDPH, &FakturaRow::strDodavatelIcdph},
    {"Odberatel", C::colOdberatel, &C::m_Odberatel, &FakturaRow::strOdberatel},
    {"Odberatel_DIC", C::colOdberatel_DIC, &C::m_Odberatel_DIC, &FakturaRow::strOdberatelDic},
    {"Odberatel_ICO", C::colOdberatel_ICO, &C::m_Odberatel_ICO, &FakturaRow::strOdberatelIco},
    {"Odberatel_ICDPH", C::colOdberatel_ICDPH, &C::m_Odberatel_ICDPH, &FakturaRow::strOdberatelIcdph},
    {"Prefix", C::colPrefix, &C::m_Prefix, &FakturaRow::strPrefix},
    {"Cislo2", C::colCislo2, &C::m_Cislo2, &FakturaRow::strCislo2},
    {"Postfix", C::colPostfix, &C::m_Postfix, &FakturaRow::strPostfix},
    {"Vec", C::colVec, &C::m_Vec, &FakturaRow::strVec, "Vec"},
    {"Vybavuje", C::colVybavuje, &C::m_Vybavuje, &FakturaRow::strVybavuje, "Vybavuje"},
};

// IDs stored NULL when 0.
struct IdColumn
{
    const char* name;
    int col;
    long C::*column;
    // On reading, NULL becomes 0 again, so 0 means "none chosen" throughout FakturaRow.
    long FakturaRow::*member;
    const char* caption = nullptr;
};
const IdColumn kIds[] = {
    {"ID_Dodavatel", C::colID_Dodavatel, &C::m_ID_Dodavatel, &FakturaRow::nDodavatel},
    {"ID_Forma_uhrady", C::colID_Forma_uhrady, &C::m_ID_Forma_uhrady, &FakturaRow::nFormaUhrady},
    {"ID_Spis", C::colID_Spis, &C::m_ID_Spis, &FakturaRow::nSpis, "Spis"},
    {"ID_KS", C::colID_KS, &C::m_ID_KS, &FakturaRow::nKS},
    {"ID_Vybavuje", C::colID_Vybavuje, &C::m_ID_Vybavuje, &FakturaRow::nVybavuje},
    {"ID_Druh", C::colID_Druh, &C::m_ID_Druh, &FakturaRow::nDruh, "Druh faktúry"},
};

// Dates stored NULL when not valid.
struct DateColumn
{
    const char* name;
    int col;
    // The buffer holds a DBDATE and the row a QDate, so these columns pass through ToDate and
    // ToDbDate instead of plain assignment.
    DBDATE C::*column;
    QDate FakturaRow::*member;
    const char* caption = nullptr;
};
const DateColumn kDates[] = {
    {"Dan_plnenie", C::colDan_plnenie, &C::m_Dan_plnenie, &FakturaRow::danPlnenie},
    {"Datum1", C::colDatum1, &C::m_Datum1, &FakturaRow::datum1, "Obdobie od"},
    {"Datum2", C::colDatum2, &C::m_Datum2, &FakturaRow::datum2, "Obdobie do"},
    {"Splatnost", C::colSplatnost, &C::m_Splatnost, &FakturaRow::splatnost},
    {"Vystavene", C::colVystavene, &C::m_Vystavene, &FakturaRow::vystavene},
};

// Flags, always written.
struct FlagColumn
{
    const char* name;
    int col;
    // Stored as -1 for yes and 0 for no; reading takes any nonzero value as yes.
    short C::*column;
    bool FakturaRow::*member;
    const char* caption; // as the computation of the amount due ticks it
};
const FlagColumn kFlags[] = {
    {"DPH", C::colDPH, &C::m_DPH, &FakturaRow::bDph, "Fakturovať s DPH"},
    {"Ukony", C::colUkony, &C::m_Ukony, &FakturaRow::bUkony, "Odmena za úkony"},
    {"Rezia", C::colRezia, &C::m_Rezia, &FakturaRow::bRezia, "Režijný paušál"},
    {"Vydavky", C::colVydavky, &C::m_Vydavky, &FakturaRow::bVydavky, "Výdavky"},
};

// Amounts and rates, always written.
struct NumberColumn
{
    const char* name;
    int col;
    double C::*column;
    double FakturaRow::*member;
    const char* caption = nullptr;
};
// DPH_Sadzba is here for ReadFaktura and WriteFaktura; FakturaFields passes over it and adds its
// own version that depends on the VAT flag.
const NumberColumn kNumbers[] = {
    {"Zmluvna_odmena", C::colZmluvna_odmena, &C::m_Zmluvna_odmena, &FakturaRow::dZmluvnaOdmena,
     "Zmluvná odmena"},
    {"Kurz", C::colKurz, &C::m_Kurz, &FakturaRow::dKurz, "Kurz"},
    {"DPH_Sadzba", C::colDPH_Sadzba, &C::m_DPH_Sadzba, &FakturaRow::dSadzbaDph, "Sadzba DPH [%]"},
    {"Kurz2", C::colKurz2, &C::m_Kurz2, &FakturaRow::dKurz2, "Kurz"},
};

// A date member as a row field: its OLE day number, NULL when not valid.
CFieldRef DateRef(QDate& member)
{
    // Both lambdas hold a reference to the member, so the row has to outlive the field made from
    // it.
    return CFieldRef([&member]() -> QVariant { return member.isValid() ? QVariant(OleFromDate(member)) : QVariant(); },
                     [&member](const QVariant& v) { member = v.isNull() ? QDate() : DateFromOle(v.toDouble()); });
}

QVariant Trim(const QVariant& value)
{
    // Trimmed first, so a number of blanks alone becomes NULL and " 12a " is stored as "12a", as
    // WriteFaktura does it.
    return FieldStore::EmptyAsNull(value.toString().trimmed());
}

} // namespace

CFieldRef FakturaTextRef(QString& member, const char* column)
{
    return BufferTextRef(member, kFakturaTable, column);
}

// The fields refer to the members of `row` and do not copy them: the row must outlive the returned
// vector, and later changes to it show through the fields.
std::vector<RecordField> FakturaFields(FakturaRow& row, const std::function<QWidget*(const void*)>& controlOf)
{
    using namespace FieldStore;
    // A control is looked up by the address of the row member it edits; without a lookup function
    // each field simply has no control.
    const auto control = [&](const void* member) { return controlOf ? controlOf(member) : nullptr; };
    std::vector<RecordField> fields;
    for (const TextColumn& t : kTexts)
        fields.push_back({.column = t.name,
                          .member = FakturaTextRef(row.*t.member, t.name),
                          .store = EmptyAsNull,
                          .caption = t.caption,
                          .control = control(&(row.*t.member))});
    for (const IdColumn& t : kIds)
        fields.push_back({.column = t.name,
                          .member = row.*t.member,
                          .store = ZeroAsNull,
                          .caption = t.caption,
                          .control = control(&(row.*t.member))});
    for (const DateColumn& t : kDates)
        fields.push_back({.column = t.name,
                          .member = DateRef(row.*t.member),
                          .caption = t.caption,
                          .control = control(&(row.*t.member)),
                          .shown = &FieldShown::Day});
    for (const FlagColumn& t : kFlags)
        fields.push_back(
            {.column = t.name, .member = row.*t.member, .caption = t.caption, .shown = &FieldShown::YesNo});
    // The VAT rate is recognised by its member pointer and left out, otherwise DPH_Sadzba would be
    // listed twice.
    for (const NumberColumn& t : kNumbers)
        if (t.member != &FakturaRow::dSadzbaDph)
            fields.push_back({.column = t.name,
                              .member = row.*t.member,
                              .caption = t.caption,
                              .control = control(&(row.*t.member))});
    // Cislo2 came out of kTexts with the plain EmptyAsNull rule; it is replaced here so that the
    // typed number is also trimmed.
    for (RecordField& f : fields)
        if (qstrcmp(f.column, "Cislo2") == 0)
            f.store = Trim;
    // Without VAT the rate is stored 0.
    fields.push_back({.column = "DPH_Sadzba",
                      .member = CFieldRef([&row] { return QVariant(row.bDph ? row.dSadzbaDph : 0.0); },
                                          [&row](const QVariant& v) { row.dSadzbaDph = v.toDouble(); }),
                      .caption = "Sadzba DPH [%]"});
    // The list sorts by Cislo within a year: it follows the typed number.
    fields.push_back({.column = "Cislo",
                      .member = CFieldRef([&row] { return QVariant::fromValue<qlonglong>(LeadingInvoiceCounter(row.strCislo2)); },
                                          nullptr),
                      .store = ZeroAsNull,
                      .derived = true});
    // Year 0 stands for no year and is stored NULL, matching WriteFaktura and the empty year in
    // FormatInvoiceNumber.
    fields.push_back(
        {.column = "Rok", .member = row.nRok, .store = ZeroAsNull, .control = control(&row.nRok)});
    // No ZeroAsNull for the two currencies and the quantity: WriteFaktura stores their 0 as 0, and
    // the fields have to agree.
    fields.push_back({.column = "ID_Mena", .member = row.nMena, .caption = "Mena"});
    fields.push_back({.column = "ID_FaktMena", .member = row.nFaktMena, .caption = "Fakturačná mena"});
    fields.push_back({.column = "Mnozstvo2", .member = row.nMnozstvo2, .caption = "Množstvo"});
    return fields;
}

// Adds no separator of its own: "F", "12", "/" and 2024 give "F12/2024", and with year 0 the
// result is "F12/".
QString FormatInvoiceNumber(const QString& prefix, const QString& cislo2, const QString& postfix, int rok)
{
    // The year follows the postfix directly and is left out when there is none.
    return prefix + cislo2 + postfix + (rok != 0 ? QString::number(rok) : QString());
}

long LeadingInvoiceCounter(const QString& cislo2)
{
    const QString text = cislo2.trimmed();
    qsizetype n = 0;
    // Stops after nine digits, so the value fits a 32-bit long. "0012/A" gives 12, "1234567890"
    // gives 123456789, and "A12" gives 0 because it does not start with a digit.
    while (n < text.size() && n < 9 && text[n] >= u'0' && text[n] <= u'9')
        ++n;
    return n == 0 ? 0 : text.left(n).toLong();
}

bool ReadFaktura(CSession& session, long id, FakturaRow& row)
{
    CFakturaQuery query;
    if (!OpenRow(session, query, id))
        return false;
    auto known = [&](int col) { return query.GetStatus(col) != DBSTATUS_S_ISNULL; };
    // Reset only once the row has been found, so the caller's data stays untouched when the answer
    // is false.
    row = FakturaRow();
    row.nID = query.m_ID;
    for (const TextColumn& t : kTexts)
        row.*t.member = known(t.col) ? query.*t.column : QString();
    for (const IdColumn& t : kIds)
        row.*t.member = known(t.col) ? query.*t.column : 0;
    for (const DateColumn& t : kDates)
        row.*t.member = known(t.col) ? ToDate(query.*t.column) : QDate();
    // A NULL flag counts as not ticked.
    for (const FlagColumn& t : kFlags)
        row.*t.member = known(t.col) && query.*t.column != 0;
    for (const NumberColumn& t : kNumbers)
        row.*t.member = known(t.col) ? query.*t.column : 0;
    row.nRok = known(C::colRok) ? query.m_Rok : 0;
    row.nMena = known(C::colID_Mena) ? query.m_ID_Mena : 0;
    row.nFaktMena = known(C::colID_FaktMena) ? query.m_ID_FaktMena : 0;
    row.nMnozstvo2 = known(C::colMnozstvo2) ? query.m_Mnozstvo2 : 0;
    return true;
}

long WriteFaktura(CSession& session, const FakturaRow& row)
{
    CFakturaQuery query;
    // Opened for a new row (ID 0) as well, because the Insert below runs on this same query.
    const bool found = OpenRow(session, query, row.nID);
    // The invoice to update is no longer there; 0 tells the caller that nothing was written.
    if (row.nID != 0 && !found)
        return 0;
    // Storno is not the dialog's: an update writes back what was read, a new
    // row leaves it NULL.
    const bool stornoKnown = found && query.GetStatus(C::colStorno) != DBSTATUS_S_ISNULL;
    // Copied before the statuses are reset, together with stornoKnown, which has to be asked while
    // the status read from the row still stands.
    const short storno = query.m_Storno;
    // From here on a column is written NULL unless set() marks it, so every value below needs both
    // its buffer filled and its status set.
    query.SetAllStatus(DBSTATUS_S_ISNULL);
    auto set = [&](int col) { query.SetStatus(col, DBSTATUS_S_OK); };

    // A working copy: trimming the number and clearing the rate must not change the caller's row.
    FakturaRow values = row;
    values.strCislo2 = row.strCislo2.trimmed();
    if (!values.bDph)
        values.dSadzbaDph = 0;
    // An empty text keeps its NULL status. Only Cislo2 was trimmed, so blanks in another text are
    // written as they are.
    for (const TextColumn& t : kTexts)
        if (!(values.*t.member).isEmpty()) {
            query.*t.column = values.*t.member;
            set(t.col);
        }
    for (const IdColumn& t : kIds)
        if (values.*t.member != 0) {
            query.*t.column = values.*t.member;
            set(t.col);
        }
    for (const DateColumn& t : kDates)
        if ((values.*t.member).isValid()) {
            query.*t.column = ToDbDate(values.*t.member);
            set(t.col);
        }
    for (const FlagColumn& t : kFlags) {
        query.*t.column = values.*t.member ? -1 : 0;
        set(t.col);
    }
    for (const NumberColumn& t : kNumbers) {
        query.*t.column = values.*t.member;
        set(t.col);
    }
    // The list sorts by Cislo within a year: it follows the typed number.
    query.m_Cislo = LeadingInvoiceCounter(values.strCislo2);
    // A number without leading digits, such as "A12", leaves Cislo NULL.
    if (query.m_Cislo != 0)
        set(C::colCislo);
    query.m_Rok = static_cast<short>(values.nRok);
    if (values.nRok != 0)
        set(C::colRok);
    query.m_ID_Mena = values.nMena;
    query.m_ID_FaktMena = values.nFaktMena;
    query.m_Mnozstvo2 = static_cast<short>(values.nMnozstvo2);
    // Marked even when the value is 0, so these three are stored as 0 and not NULL; ReadFaktura
    // returns 0 either way.
    for (int col : {int(C::colID_Mena), int(C::colID_FaktMena), int(C::colMnozstvo2)})
        set(col);
    query.m_Storno = storno;
    if (stornoKnown)
        set(C::colStorno);

    // Accessor 1 leaves out the ID, so an update cannot change the key and an insert lets the
    // database assign it.
    Check(query, row.nID != 0 ? query.SetData(1) : query.Insert(1));
    query.Close();
    if (row.nID != 0)
        return row.nID;
    long id = 0;
    // SQLite keeps the last row ID per connection, so it has to be asked on this session before
    // anything else is inserted there.
    QueryScalar(DbType::I4, &id, session, QStringLiteral("SELECT last_insert_rowid()"));
    return id;
}

// A result above 0 means the number is already taken. The invoice's own row is left out by
// `ownId`, so saving it unchanged does not count as a duplicate.
long CountInvoiceNumber(CSession& session, const QString& prefix, const QString& cislo2,
                        const QString& postfix, int rok, long ownId)
{
    // Each text compared through its column (its collation), an empty one
    // also matching NULL; all four are parameters, never part of the SQL.
    long count = 0;
    // The eight values follow the question marks in order, each text twice: once for the
    // comparison, once for the test for empty. A year of 0 also matches rows whose Rok is NULL.
    QueryScalar(DbType::I4, &count, session,
                QStringLiteral("SELECT COUNT(*) FROM Faktura WHERE ID <> ?"
                               " AND (Prefix = ? OR (Prefix IS NULL AND ? = ''))"
                               " AND (Cislo2 = ? OR (Cislo2 IS NULL AND ? = ''))"
                               " AND (Postfix = ? OR (Postfix IS NULL AND ? = ''))"
                               " AND COALESCE(Rok, 0) = ?"),
                {IdParam(ownId), prefix, prefix, cislo2, cislo2, postfix, postfix, rok});
    return count;
}

// A condition for a query that supplies the aliases u (payment row), f (the invoice it belongs to)
// and z (the advance). A stored ID_Zaloha decides alone; only without one do the same case file
// and the document text count. Prefix "Z", Cislo 7, no postfix and year 2023 must read "Z7/2023"
// in Doklad. This text uses Cislo and its own slash, so it is not the result of
// FormatInvoiceNumber.
QString DeductsAdvanceSql()
{
    return QStringLiteral("(u.ID_Zaloha = z.ID OR (u.ID_Zaloha IS NULL AND f.ID_Spis = z.ID_Spis AND "
                          "u.Doklad = ifnull(z.Prefix, '') || ifnull(z.Cislo, 0) || ifnull(z.Postfix, '') || "
                          "'/' || ifnull(z.Rok, 0)))");
}

namespace {

// The numbers of the invoices that deduct advance `id`.
QStringList DeductingInvoices(CSession& session, long id)
{
    CCommand query(session);
    // DISTINCT lists an invoice once even if several of its payment rows deduct this advance, and
    // f.ID <> z.ID keeps the advance itself out. The ID is selected first so that two invoices
    // with the same number remain separate entries.
    query.Prepare(QStringLiteral("SELECT DISTINCT f.ID, f.Prefix, f.Cislo2, f.Postfix, f.Rok "
                                 "FROM Faktura_uhrada AS u JOIN Faktura AS f ON f.ID = u.ID_Faktura "
                                 "JOIN Faktura AS z ON z.ID = ?1 "
                                 "WHERE u.Typ = 2 AND f.ID <> z.ID AND %1 ORDER BY f.ID")
                      .arg(DeductsAdvanceSql()),
                  CCommand::kNative | CCommand::kReadOnly);
    query.Bind(1, IdParam(id));
    QStringList numbers;
    while (query.Step())
        numbers << FormatInvoiceNumber(query.Value(1).toString(), query.Value(2).toString(),
                                       query.Value(3).toString(), query.Value(4).toInt());
    return numbers;
}

} // namespace

FakturaDelete DeleteFaktura(CSession& session, long id, QString* number, QStringList* deductedBy)
{
    // The checks and both deletes share one transaction; the early returns come before anything is
    // deleted.
    CTransaction transaction(session);
    long payments = 0;
    QueryScalar(DbType::I4, &payments, session, QStringLiteral("SELECT COUNT(*) FROM Faktura_uhrada WHERE ID_Faktura = ?"),
                {IdParam(id)});
    // Payments take precedence: when there are any, the search is skipped and `deductedBy`
    // receives an empty list.
    const QStringList deducting = payments > 0 ? QStringList() : DeductingInvoices(session, id);
    if (payments > 0 || !deducting.isEmpty()) {
        FakturaRow row;
        if (!ReadFaktura(session, id, row))
            return FakturaDelete::Missing;
        // Both output pointers may be null, and they are filled only when the deletion is refused.
        if (number)
            *number = FormatInvoiceNumber(row.strPrefix, row.strCislo2, row.strPostfix, row.nRok);
        if (deductedBy)
            *deductedBy = deducting;
        return payments > 0 ? FakturaDelete::HasPayments : FakturaDelete::Deducted;
    }
    // Lines go before their invoice, so at no point does a line refer to an invoice already
    // deleted.
    ExecuteSql(session, QStringLiteral("DELETE FROM Faktura_body WHERE ID_Faktura = ?"), {IdParam(id)});
    ExecuteSql(session, QStringLiteral("DELETE FROM Faktura WHERE ID = ?"), {IdParam(id)});
    transaction.Commit();
    return FakturaDelete::Deleted;
}
