#pragma once
// The communication item's rows besides Posta itself: its items
// (Posta_polozky), the kinds as far as they number items and switch the mail
// on, and the delete cascade. Everything runs on the document's session.
#include "core/DbQuery.h"
#include "core/RecordState.h"
#include "platform/db/TableDef.h"

#include <QString>
#include <vector>

class CSession;
struct DeleteCascade;
class CTessaroDoc;

// Posta_druh.Typ
namespace PostaTyp {
enum : int
{
    Odoslana = 0,
    Prijata = 1
};
} // namespace PostaTyp

// Posta_druh.Akcia
namespace PostaAkcia {
enum : int
{
    Ziadna = 0,
    Mail = 1,
    CallCentrum = 2
};
} // namespace PostaAkcia

// One item of a communication item as the attachments page and the callers
// that pre-attach documents hold it.
struct CPostaPolozkaEntry
{
    long nID = 0; // Posta_polozky.ID; 0 not stored yet
    long nID_Autor = 0;
    long nID_Dokument = 0; // 0: free text
    int nState = RecordState::Loaded;
    QString strNazov;
    QString strAutor; // surname, then a blank and the given name when there is one
};
using CPostaPolozkaArray = std::vector<CPostaPolozkaEntry>;

// The author as the items show him.
QString PostaAutorText(const QString& priezvisko, const QVariant& meno);

struct CPostaPolozkyRow
{
    long m_ID = 0;
    long m_ID_Posta = 0;
    long m_ID_Autor = 0;
    long m_ID_Dokument = 0;
    QString m_Nazov;
};

inline constexpr CColumnDef<CPostaPolozkyRow> kPostaPolozkyColumns[] = {
    {.name = "ID", .type = DbType::I4, .member = &CPostaPolozkyRow::m_ID},
    {.name = "ID_Posta", .type = DbType::I4, .null = NullMeans::NoRow, .member = &CPostaPolozkyRow::m_ID_Posta},
    {.name = "ID_Autor", .type = DbType::I4, .null = NullMeans::NoRow, .member = &CPostaPolozkyRow::m_ID_Autor},
    {.name = "ID_Dokument", .type = DbType::I4, .null = NullMeans::NoRow, .member = &CPostaPolozkyRow::m_ID_Dokument},
    {.name = "Nazov", .type = DbType::Text, .bytes = 101, .member = &CPostaPolozkyRow::m_Nazov},
};
inline constexpr CTableDef<CPostaPolozkyRow> kPostaPolozkyTable{.name = "Posta_polozky",
                                                                .columns = kPostaPolozkyColumns};
using CPostaPolozkyRecord = CTableAccessor<CPostaPolozkyRow, kPostaPolozkyTable, kEveryColumnB>;

// Opened with "ID = %ld" to update one item, "ID = 0" to insert one.
class CPostaPolozkyQuery : public CDbQuery<CPostaPolozkyRecord>
{
public:
    CPostaPolozkyQuery();
};

// The items of one owner with their authors' names.
class CPostaPrilohyRecord : public CAccessorRecord
{
public:
    long m_ID = 0;
    long m_ID_Posta = 0;
    long m_ID_Autor = 0;
    QString m_Priezvisko;
    QString m_Meno;
    long m_ID_Dokument = 0;
    QString m_Nazov;

    enum Col
    {
        colID,
        colID_Posta,
        colID_Autor,
        colPriezvisko,
        colMeno,
        colID_Dokument,
        colNazov
    };

protected:
    void DescribeColumns(CColumnMap& map) override;
};

class CPostaPrilohyQuery : public CDbQuery<CPostaPrilohyRecord>
{
public:
    CPostaPrilohyQuery();
};

// A kind as the communication dialog offers it.
struct PostaDruhEntry
{
    long nID = 0;
    QString strNazov;
    int nTyp = PostaTyp::Odoslana;
    int nAkcia = PostaAkcia::Ziadna;
    int nCislovana = 0; // NULL reads -1: numbered
    QString strPrefix;
    long nCislo = 0;
    QString strPostfix;

    bool IsNumbered() const { return nCislovana != 0; }
    QString NumberText() const { return NumberText(nCislo); }
    QString NumberText(long cislo) const { return strPrefix + QString::number(cislo) + strPostfix; }
};

// Every kind by name; raises CAppError with `kinds` holding what was read.
void ReadPostaDruhy(CSession& session, std::vector<PostaDruhEntry>& kinds);

// A number taken from a kind: the counter value and its text.
struct PostaNumber
{
    bool bTaken = false; // false: the kind does not number (or is gone)
    long nCislo = 0;
    QString strText;
};

// Takes the next number of the kind `druhId` and advances its counter, inside
// the caller's write transaction (the dialog, the mail import, the call
// centre). A kind that does not number gives none and keeps its counter; a
// kind that is gone gives none. Raises CAppError.
PostaNumber TakePostaNumber(CSession& session, long druhId);
// The same over the kind filter the caller names (the first row of it).
PostaNumber TakePostaNumberWhere(CSession& session, const QString& druhFilter);

// The item's delete: its expenses and its row; its items go with the row
// (the data file's key), the documents and planning entries stay.
const DeleteCascade& PostaCascade();
// The item's delete, together (a savepoint inside a caller's transaction).
// Raises CAppError with nothing deleted.
void DeletePostaRows(CSession& session, long postaId);
