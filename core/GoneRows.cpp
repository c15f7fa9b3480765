/*
 * Keeps one table of the columns that name rows of other tables, and refuses a save that would
 * name a deleted row. FieldRowsThere finds the reference of each field through ReferenceOf and has
 * RequireRow look for the row; RequireRow raises CGoneRowError, which is caught there, shown as a
 * warning and turned into false. The same table gives the texts by which RefusalText recognises a
 * refusal inside a database error, so the wording and its recognition share GoneRowText. The
 * lookups depend on the order of the table's entries.
 */
#include "core/GoneRows.h"

#include "core/RecordFields.h"
#include "core/SqlHelpers.h"
#include "platform/db/Command.h"
#include "platform/ui/MessageService.h"

#include <QComboBox>

namespace {

// Holder-specific entries come before the general ones of a column.
constexpr auto T = OnDelete::Takes;
constexpr auto R = OnDelete::Resets;
// The order counts, since ReferencesOf reads from the top. Diar.ID_Posta, for example, meets its
// own entry (Resets) before the general ID_Posta (Takes); with the two swapped, the general one
// would win. An entry with a null noun is a code list and keeps the default Leaves.
constexpr RowReference kReferences[] = {
    // The records rows are filed under or point at.
    {"Diar", "ID_Rodic", "Diar", "nadradenú položku plánovania", T, "NULL"},
    {"Diar", "ID_Posta", "Posta", "komunikáciu", R, "0"},
    {"Faktura_uhrada", "ID_Faktura", "Faktura", "faktúru", T, "NULL"},
    {"Faktura_uhrada", "ID_Zaloha", "Faktura", "zálohovú faktúru", T, "NULL"},
    {"Posta_polozky", "ID_Dokument", "Dokument", "dokument", R, "0"}, // an item of free text
    {"Vydavky", "ID_Dokument", "Dokument", "dokument", R, "NULL"},
    {"Vydavky", "ID_Posta", "Posta", "komunikáciu", R, "NULL"},
    {"Posta", "ID_AdrPartner", "Partner", "adresáta", R, "0"},
    {"Posta", "ID_AdrKontakt", "Kontakt", "adresáta", R, "0"},
    {"Projekt", "ID_Partner", "Partner", "klienta", R, "0"},
    {"Projekt", "ID_Kontakt", "Kontakt", "kontaktnú osobu", R, "0"},
    {"Spisy_suvis", "ID_Spis1", "Spisy", "spis", T, "NULL"},
    {"Spisy_suvis", "ID_Spis2", "Spisy", "súvisiaci spis", T, "NULL"},
    // A case's party, a phone number and an e-mail address name a client or
    // a contact person by the kind beside the number.
    {.holder = "Spisy2Klient", .column = "ID_Klient", .table = "Partner", .noun = "klienta", .onDelete = T,
     .kindColumn = "Typ", .kinds = "1"},
    {.holder = "Spisy2Klient", .column = "ID_Klient", .table = "Kontakt", .noun = "kontaktnú osobu",
     .onDelete = T, .kindColumn = "Typ", .kinds = "2"},
    {.holder = "Telefon", .column = "ID_Subjekt", .table = "Partner", .noun = "klienta", .onDelete = T,
     .kindColumn = "Subjekt", .kinds = "1"},
    {.holder = "Telefon", .column = "ID_Subjekt", .table = "Kontakt", .noun = "kontaktnú osobu",
     .onDelete = T, .kindColumn = "Subjekt", .kinds = "2, 3"},
    {.holder = "Email", .column = "ID_Subjekt", .table = "Partner", .noun = "klienta", .onDelete = T,
     .kindColumn = "Subjekt", .kinds = "1"},
    {.holder = "Email", .column = "ID_Subjekt", .table = "Kontakt", .noun = "kontaktnú osobu",
     .onDelete = T, .kindColumn = "Subjekt", .kinds = "2, 3"},
    {nullptr, "ID_Faktura", "Faktura", "faktúru", T, "NULL"},
    {nullptr, "ID_Partner", "Partner", "klienta", T},
    {nullptr, "ID_Kontakt", "Kontakt", "kontaktnú osobu", T},
    {nullptr, "ID_Projekt", "Spisy", "spis", T},
    {nullptr, "ID_Spis", "Spisy", "spis", T, "NULL"},
    {nullptr, "ID_Dokument", "Dokument", "dokument", T},
    {nullptr, "ID_Diar", "Diar", "položku plánovania", T, "NULL"},
    {nullptr, "ID_Posta", "Posta", "komunikáciu", T},
    // The code lists: a deleted entry stays named by the rows that chose it,
    // and is chosen again at their next save. The users stay (a blocked one
    // remains the author of what it made) and so do the currencies (the
    // program edits none).
    {"Kontakt", "ID_Titul", "Titul", nullptr},
    {"Kontakt", "ID_Oslovenie", "Oslovenie", nullptr},
    {"Kontakt", "ID_Funkcia", "Funkcia", nullptr},
    {"Partner", "ID_Forma", "Forma", nullptr},
    {"Diar", "ID_UdalostTyp", "Udalost_Typ", nullptr},
    {"Diar", "ID_Kategoria", "Kategoria", nullptr},
    {"Dokument", "ID_Sanon", "Sanon", nullptr},
    {"Dokument", "ID_Vzor", "Vzor", nullptr},
    {"Dokument", "ID_Editor", "Editor", nullptr},
    {"Vzor", "ID_Sanon", "Sanon", nullptr},
    {"Vzor", "ID_Editor", "Editor", nullptr},
    {"Posta", "ID_Druh", "Posta_druh", nullptr},
    {"Posta", "ID_Rozl", "Posta_rozl", nullptr},
    {"Posta", "ID_Doruc", "Posta_doruc", nullptr},
    {"Projekt", "ID_Rozl", "Projekt_rozl", nullptr},
    {"Vydavky", "ID_Druh", "Vydavky_druh", nullptr},
    {"Spisy", "ID_Druh", "Spisy_druh", nullptr},
    {"Klient_vztah", "ID_Druh", "Spisy_druh", nullptr},
    {"Faktura", "ID_Forma_uhrady", "Forma_uhrady", nullptr},
    {"Faktura", "ID_KS", "Konstantny_symbol", nullptr},
    {"Spisy2Klient", "ID_Vztah", "Klient_vztah", nullptr},
    {"Bank_ucet", "ID_Banka", "Banka", nullptr},
    {"Telefon", "ID_Typ", "Telefon_typ", nullptr},
    {"Uzivatel", "ID_Skupina", "Skupiny", nullptr},
    {"Styky", "ID_StykyCis", "Styky_ciselnik", nullptr},
    {"Odbornost", "ID_OdborCis", "Odbornost_ciselnik", nullptr},
    {"Zvlastnosti_kontaktu", "ID_ZvlKonCis", "Zvlastnosti_kontaktu_ciselnik", nullptr},
    {"Zameranie", "ID_ZamCis", "Zameranie_ciselnik", nullptr},
    {"Vztah", "ID_VztahCis", "Vztah_ciselnik", nullptr},
    {"Zvlastnosti_partnera", "ID_ZvlParCis", "Zvlastnosti_partnera_ciselnik", nullptr},
};

// An entry with a null holder matches on the column alone. Both names are compared
// case-sensitively, so callers must spell them as the table does.
bool Holds(const RowReference& r, const QString& holder, const QString& column)
{
    return column == QLatin1String(r.column) && (!r.holder || holder == QLatin1String(r.holder));
}

// The nouns are stored in lower case because they also stand inside a sentence. The empty test is
// needed because front() may not be called on an empty string.
QString Capitalized(const QString& text)
{
    return text.isEmpty() ? text : text.front().toUpper() + text.mid(1);
}

// "<What> medzitým zmazal iný používateľ." and what the user does now.
QString GoneText(const QString& what, GoneRowRole role)
{
    const QString then = role == GoneRowRole::CodeList ? QStringLiteral("Vyberte prosím inú.")
                                                       : QStringLiteral("Záznam sa neuložil.");
    // Both texts go in through one arg call, so a percent sign followed by a digit in a row's name
    // is not taken for a place marker.
    return QStringLiteral("%1 medzitým zmazal iný používateľ. %2").arg(Capitalized(what), then);
}

// The entry `id` of a code list's box goes from its choices; the box then
// shows no choice, so the user picks another.
void DropEntry(QWidget* control, long id)
{
    // A field whose control is null or no combo box has no choices to correct and is left alone.
    auto* box = qobject_cast<QComboBox*>(control);
    if (!box)
        return;
    // Runs backwards so that a removal does not shift the entries still to be visited.
    for (int i = box->count() - 1; i >= 0; --i)
        if (box->itemData(i).toLongLong() == id)
            box->removeItem(i);
    // Looks for the entry that means "none": its data must be set and equal 0, as an entry without
    // data would also convert to 0. With data 0, 5, 7 and id 5 the box keeps 0 and 7 and selects
    // index 0. Without such an entry, index -1 clears the selection.
    int none = -1;
    for (int i = 0; i < box->count() && none < 0; ++i)
        if (box->itemData(i).isValid() && box->itemData(i).toLongLong() == 0)
            none = i;
    box->setCurrentIndex(none);
}

} // namespace

CGoneRowError::CGoneRowError(const QString& text) : CAppError(kDbNoRow, text)
{
}

bool RowExists(CSession& session, const QString& table, long id)
{
    // A table name cannot be bound as a parameter, so it becomes part of the statement's text;
    // only the id is bound.
    CCommand read(session);
    read.Prepare(QStringLiteral("SELECT 1 FROM %1 WHERE ID = ?").arg(table),
                 CCommand::kNative | CCommand::kReadOnly);
    read.Bind(1, IdParam(id));
    const bool found = read.Step();
    read.Reset();
    return found;
}

void RequireRow(CSession& session, const QString& table, long id, const QString& what, GoneRowRole role)
{
    // The id is tested first, so a link to nothing costs no query.
    if (id <= 0 || RowExists(session, table, id))
        return;
    throw CGoneRowError(GoneText(what, role));
}

QString NamedRow(const QString& noun, const QString& name)
{
    // A blank name would give empty quotes, so the noun then stands alone. "klienta" with " Alfa "
    // gives klienta „Alfa“.
    return name.trimmed().isEmpty() ? noun : QStringLiteral("%1 „%2“").arg(noun, name.trimmed());
}

QString CodeListEntry(const QString& list, const QString& value)
{
    return QStringLiteral("položku „%1“ číselníka „%2“").arg(value.trimmed(), list);
}

void ShowGoneRow(const CGoneRowError& e, QWidget* owner)
{
    ShowAppMessage(e.Description(), mb::OK | mb::ICONWARNING, owner);
}

bool FieldRowsThere(CSession& session, const QString& table, const std::vector<const RecordField*>& fields,
                    QWidget* owner, const IFieldWording& wording)
{
    // Stops at the first row that is gone, so the user gets one message per attempt.
    for (const RecordField* f : fields) {
        const RowReference* reference = ReferenceOf(table, f->column);
        const QVariant value = f->Stored();
        bool number = false;
        const long id = static_cast<long>(value.toLongLong(&number));
        // Passes over columns that name no single table, values that are not numbers, and 0 or
        // less, which means no link.
        if (!reference || !number || id <= 0)
            continue;
        const QString named = QString::fromUtf8(reference->table);
        // Only a gone row is caught here; a failed read is another CAppError and goes on to the
        // caller. The name is fetched as an argument, so before the check and also for rows that
        // are there.
        try {
            if (reference->noun)
                RequireRow(session, named, id,
                           NamedRow(QString::fromUtf8(reference->noun), wording.RecordName(named, id)));
            else
                RequireRow(session, named, id, CodeListEntry(wording.Caption(*f), wording.Value(*f, value)),
                           GoneRowRole::CodeList);
        } catch (const CGoneRowError& e) {
            ShowGoneRow(e, owner);
            // Only a code list's box loses the entry, so the user cannot pick the same deleted one
            // again. A record link has no such choice to correct.
            if (!reference->noun)
                DropEntry(f->Control(), id);
            return false;
        }
    }
    return true;
}

bool NamedRowsThere(CSession& session, const RecordRow& row, QWidget* owner, const IFieldWording& wording)
{
    // The pointers lead into the row's own fields and hold only as long as the row does. Fields
    // marked shownOnly are not checked.
    std::vector<const RecordField*> fields;
    for (const RecordField& f : row.fields)
        if (!f.shownOnly)
            fields.push_back(&f);
    return FieldRowsThere(session, row.table, fields, owner, wording);
}

const RowReference* ReferenceOf(const QString& holder, const char* column)
{
    const std::vector<const RowReference*> all = ReferencesOf(holder, QString::fromUtf8(column));
    // Telefon.ID_Subjekt has two entries, one for Partner and one for Kontakt, and so gives null:
    // the number alone does not tell which table it names. A lone entry with a kind column gives
    // null for the same reason.
    return all.size() == 1 && !all.front()->kindColumn ? all.front() : nullptr;
}

std::vector<const RowReference*> ReferencesOf(const QString& holder, const QString& column)
{
    // Email.ID_Subjekt collects its two entries by kind. Posta_polozky.ID_Dokument stops at its
    // own entry and never reaches the general one. A column without an entry gives an empty list.
    // The pointers lead into the constant table and stay valid.
    std::vector<const RowReference*> found;
    for (const RowReference& r : kReferences) {
        if (!Holds(r, holder, column))
            continue;
        // A general entry stands only where the table has none of its own.
        if (!r.holder && !found.empty())
            break;
        // An entry without a kind is the whole answer and ends the search; entries with a kind may
        // have further ones below.
        found.push_back(&r);
        if (!r.kindColumn)
            break;
    }
    return found;
}

std::span<const RowReference> RowReferences()
{
    return kReferences;
}

// RefusalText searches error descriptions for exactly this text, so whatever raises a refusal in
// the data file must take its message from here. A code list has no noun and gets a general
// wording.
QString GoneRowText(const RowReference& reference)
{
    return reference.noun ? GoneText(QString::fromUtf8(reference.noun), GoneRowRole::Record)
                          : GoneText(QStringLiteral("položku číselníka"), GoneRowRole::CodeList);
}

namespace {

// The refusal's text as the user reads it; empty when `e` is none.
QString RefusalText(const CAppError& e)
{
    // This text may carry the row's name, which the general wordings below lack, so it is taken
    // whole and not searched for.
    if (dynamic_cast<const CGoneRowError*>(&e))
        return e.Description();
    const QString text = e.Description();
    // The database may put words of its own around the message. The search finds the refusal
    // within them and returns it alone, so the user sees none of the rest.
    for (const RowReference& r : kReferences)
        if (const QString refusal = GoneRowText(r); text.contains(refusal))
            return refusal;
    return QString();
}

} // namespace

bool IsGoneRowRefusal(const CAppError& e)
{
    return !RefusalText(e).isEmpty();
}

bool ShowIfGoneRow(const CAppError& e, QWidget* owner)
{
    const QString text = RefusalText(e);
    // False leaves the error to the caller, who still has to report it.
    if (text.isEmpty())
        return false;
    ShowAppMessage(text, mb::OK | mb::ICONWARNING, owner);
    return true;
}
