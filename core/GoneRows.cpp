#include "core/GoneRows.h"

#include "core/RecordFields.h"
#include "core/SqlHelpers.h"
#include "platform/db/Command.h"
#include "platform/ui/MessageService.h"

namespace {

// Holder-specific entries come before the general ones of a column.
constexpr RowReference kReferences[] = {
    // The records rows are filed under or point at.
    {"Diar", "ID_Rodic", "Diar", "nadradenú položku plánovania"},
    {"Faktura_uhrada", "ID_Faktura", "Faktura", "faktúru"},
    {"Faktura_uhrada", "ID_Zaloha", "Faktura", "zálohovú faktúru"},
    {nullptr, "ID_Partner", "Partner", "klienta"},
    {nullptr, "ID_AdrPartner", "Partner", "adresáta"},
    {nullptr, "ID_Kontakt", "Kontakt", "kontaktnú osobu"},
    {nullptr, "ID_AdrKontakt", "Kontakt", "adresáta"},
    {nullptr, "ID_Projekt", "Spisy", "spis"},
    {nullptr, "ID_Spis", "Spisy", "spis"},
    {nullptr, "ID_Dokument", "Dokument", "dokument"},
    {nullptr, "ID_Diar", "Diar", "položku plánovania"},
    {nullptr, "ID_Posta", "Posta", "komunikáciu"},
    // The code lists. The users stay (a blocked one remains the author of
    // what it made) and so do the currencies (the program edits none).
    {"Kontakt", "ID_Titul", "Titul", nullptr},
    {"Kontakt", "ID_Oslovenie", "Oslovenie", nullptr},
    {"Kontakt", "ID_Funkcia", "Funkcia", nullptr},
    {"Partner", "ID_Forma", "Forma", nullptr},
    {"Diar", "ID_UdalostTyp", "Udalost_Typ", nullptr},
    {"Diar", "ID_Kategoria", "Kategoria", nullptr},
    {"Dokument", "ID_Sanon", "Sanon", nullptr},
    {"Dokument", "ID_Vzor", "Vzor", nullptr},
    {"Dokument", "ID_Editor", "Editor", nullptr},
    {"Posta", "ID_Druh", "Posta_druh", nullptr},
    {"Posta", "ID_Rozl", "Posta_rozl", nullptr},
    {"Posta", "ID_Doruc", "Posta_doruc", nullptr},
    {"Vydavky", "ID_Druh", "Vydavky_druh", nullptr},
    {"Spisy", "ID_Druh", "Spisy_druh", nullptr},
    {"Faktura", "ID_Forma_uhrady", "Forma_uhrady", nullptr},
    {"Faktura", "ID_KS", "Konstantny_symbol", nullptr},
    {"Spisy2Klient", "ID_Vztah", "Klient_vztah", nullptr},
    {"Telefon", "ID_Typ", "Telefon_typ", nullptr},
    {"Uzivatel", "ID_Skupina", "Skupiny", nullptr},
    {"Styky", "ID_StykyCis", "Styky_ciselnik", nullptr},
    {"Odbornost", "ID_OdborCis", "Odbornost_ciselnik", nullptr},
    {"Zvlastnosti_kontaktu", "ID_ZvlKonCis", "Zvlastnosti_kontaktu_ciselnik", nullptr},
    {"Zameranie", "ID_ZamCis", "Zameranie_ciselnik", nullptr},
    {"Vztah", "ID_VztahCis", "Vztah_ciselnik", nullptr},
    {"Zvlastnosti_partnera", "ID_ZvlParCis", "Zvlastnosti_partnera_ciselnik", nullptr},
};

QString Capitalized(const QString& text)
{
    return text.isEmpty() ? text : text.front().toUpper() + text.mid(1);
}

} // namespace

CGoneRowError::CGoneRowError(const QString& text) : CAppError(kDbNoRow, text)
{
}

bool RowExists(CSession& session, const QString& table, long id)
{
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
    if (id <= 0 || RowExists(session, table, id))
        return;
    const QString then = role == GoneRowRole::CodeList ? QStringLiteral("Vyberte prosím inú.")
                                                       : QStringLiteral("Záznam sa neuložil.");
    throw CGoneRowError(QStringLiteral("%1 medzitým zmazal iný používateľ. %2").arg(Capitalized(what), then));
}

QString NamedRow(const QString& noun, const QString& name)
{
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
    try {
        for (const RecordField* f : fields) {
            const RowReference* reference = ReferenceOf(table, f->column);
            const QVariant value = f->Stored();
            bool number = false;
            const long id = static_cast<long>(value.toLongLong(&number));
            if (!reference || !number || id <= 0)
                continue;
            const QString named = QString::fromUtf8(reference->table);
            if (reference->noun)
                RequireRow(session, named, id,
                           NamedRow(QString::fromUtf8(reference->noun), wording.RecordName(named, id)));
            else
                RequireRow(session, named, id, CodeListEntry(wording.Caption(*f), wording.Value(*f, value)),
                           GoneRowRole::CodeList);
        }
    } catch (const CGoneRowError& e) {
        ShowGoneRow(e, owner);
        return false;
    }
    return true;
}

bool NamedRowsThere(CSession& session, const RecordRow& row, QWidget* owner, const IFieldWording& wording)
{
    std::vector<const RecordField*> fields;
    for (const RecordField& f : row.fields)
        if (!f.shownOnly)
            fields.push_back(&f);
    return FieldRowsThere(session, row.table, fields, owner, wording);
}

const RowReference* ReferenceOf(const QString& holder, const char* column)
{
    for (const RowReference& r : kReferences)
        if (qstrcmp(r.column, column) == 0 && (!r.holder || holder == QLatin1String(r.holder)))
            return &r;
    return nullptr;
}

std::span<const RowReference> RowReferences()
{
    return kReferences;
}
