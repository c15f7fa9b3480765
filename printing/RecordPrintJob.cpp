#include "printing/RecordPrintJob.h"

#include "core/TessaroDoc.h"
#include "platform/db/Command.h"
#include "platform/db/DbError.h"
#include "platform/db/Session.h"
#include "platform/sys/AppError.h"
#include "platform/sys/OleDate.h"
#include "platform/ui/MessageService.h"
#include "printing/PrintSheets.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QMetaObject>
#include <QPaintDevice>
#include <QPainter>
#include <QtEndian>

#include <algorithm>
#include <exception>
#include <functional>
#include <span>

namespace {

constexpr qsizetype kChunkBytes = 5000;

QString DateText(const QVariant& v)
{
    if (v.isNull())
        return QString();
    const QDate d = COleDate(v.toDouble()).GetDate();
    if (!d.isValid())
        return QString();
    return QString::asprintf("%02d.%02d.%4d", d.day(), d.month(), d.year());
}

QString DateTimeText(const QVariant& v)
{
    if (v.isNull())
        return QString();
    const QDateTime t = COleDate(v.toDouble()).GetDateTime();
    if (!t.isValid())
        return QString();
    return QString::asprintf("%02d.%02d.%4d  %02d:%02d:%02d", t.date().day(), t.date().month(),
                             t.date().year(), t.time().hour(), t.time().minute(), t.time().second());
}

void PutInt(QByteArray& out, qint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

struct AttributeTable
{
    const char* table;
    const char* codeColumn;
};
const AttributeTable kAttributeTables[] = {
    {"Zameranie", "ID_ZamCis"}, {"Vztah", "ID_VztahCis"},     {"Zvlastnosti_partnera", "ID_ZvlParCis"},
    {"Styky", "ID_StykyCIs"},   {"Odbornost", "ID_OdborCis"}, {"Zvlastnosti_kontaktu", "ID_ZvlKonCis"},
};

QString AttributeSelect(int nTable)
{
    const AttributeTable& a = kAttributeTables[std::clamp(nTable, 11, 16) - 11];
    const QString t = QString::fromLatin1(a.table);
    return QStringLiteral(
               "SELECT %1.Popis, %1_ciselnik.Nazov, %1_ciselnik.Anotacia \t\t\tFROM %1_ciselnik INNER JOIN "
               "%1 ON %1_ciselnik.ID = %1.%2")
        .arg(t, QString::fromLatin1(a.codeColumn));
}

} // namespace

// ---------------------------------------------------------------------------
// Query objects

CRecordPrintQuery::CRecordPrintQuery(QString strSelect, std::vector<int> groupOfColumn)
    : m_strSelect(std::move(strSelect)), m_groupOfColumn(std::move(groupOfColumn))
{
    const int groups =
        m_groupOfColumn.empty() ? 1 : *std::max_element(m_groupOfColumn.begin(), m_groupOfColumn.end()) + 1;
    m_fetched.assign(static_cast<size_t>(groups), false);
    m_values.resize(m_groupOfColumn.size());
}

CRecordPrintQuery::~CRecordPrintQuery() = default;

QString CRecordPrintQuery::Statement(const QString& strWhere, const QString& strOrderBy) const
{
    QString s = m_strSelect;
    if (!strWhere.isEmpty())
        s += QStringLiteral(" WHERE ") + strWhere;
    if (!strOrderBy.isEmpty())
        s += QStringLiteral(" ORDER BY ") + strOrderBy;
    return s;
}

void CRecordPrintQuery::Open(CSession& session, const QString& strWhere, const QString& strOrderBy)
{
    m_cmd = std::make_unique<CCommand>(session);
    // The list's WHERE holds stored search conditions: one statement, reading only.
    m_cmd->Prepare(Statement(strWhere, strOrderBy), CCommand::kReadOnly);
}

void CRecordPrintQuery::Close()
{
    m_cmd.reset();
}

bool CRecordPrintQuery::MoveNext()
{
    std::fill(m_fetched.begin(), m_fetched.end(), false);
    std::fill(m_values.begin(), m_values.end(), QVariant());
    if (!m_cmd || !m_cmd->Step())
        return false;
    FetchGroup(0); // the first group comes with the row
    return true;
}

void CRecordPrintQuery::FetchGroup(int group)
{
    if (m_fetched[static_cast<size_t>(group)])
        return;
    for (size_t c = 0; c < m_groupOfColumn.size(); ++c)
        if (m_groupOfColumn[c] == group)
            m_values[c] = m_cmd->Value(static_cast<int>(c));
    m_fetched[static_cast<size_t>(group)] = true;
}

QVariant CRecordPrintQuery::Value(int col)
{
    FetchGroup(m_groupOfColumn[static_cast<size_t>(col)]);
    return m_values[static_cast<size_t>(col)];
}

QString CRecordPrintQuery::Text(int col)
{
    const QVariant v = Value(col);
    return v.isNull() ? QString() : v.toString();
}

long CRecordPrintQuery::Long(int col)
{
    return static_cast<long>(Value(col).toLongLong());
}

bool CRecordPrintQuery::IsNull(int col)
{
    return Value(col).isNull();
}

int CRecordPrintQuery::FetchedGroups() const
{
    return static_cast<int>(std::count(m_fetched.begin(), m_fetched.end(), true));
}

CPartnerPrintQuery::CPartnerPrintQuery()
    : CRecordPrintQuery(
          QStringLiteral("SELECT Partner.ID, Partner.Nazov, Partner.Nazov1, Partner.Interne_cislo, "
                         "Partner.ICO, Partner.DIC, Partner.Datum, Partner.Ulica, Partner.Mesto, "
                         "Partner.PSC, Partner.Okres, Partner.Stat, Partner.www, Partner.Ine, "
                         "Forma.Nazov, Partner.ID_Autor FROM Forma RIGHT JOIN Partner ON Forma.ID = "
                         "Partner.ID_Forma"),
          // the address columns and the long text are groups of their own
          {0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 2, 0, 0})
{
}

CKontaktPrintQuery::CKontaktPrintQuery()
    : CRecordPrintQuery(
          QStringLiteral(
              " SELECT Kontakt.ID, Kontakt.ID_Partner, Kontakt.Priezvisko, \t\t\tKontakt.Meno, "
              "Titul.Nazov, Oslovenie.Nazov, Kontakt.ID_Autor, \t\t\tKontakt.Ulica, Kontakt.Mesto, "
              "Kontakt.PSC, Kontakt.Okres, Kontakt.Stat, \t\t\tKontakt.Oddelenie, Kontakt.Popis, "
              "Kontakt.www, Kontakt.Ine, Kontakt.Datum, Funkcia.Nazov \t\t\tFROM Funkcia RIGHT JOIN "
              "(Oslovenie RIGHT JOIN (Titul RIGHT JOIN Kontakt ON Titul.ID = Kontakt.ID_Titul) ON "
              "Oslovenie.ID = Kontakt.ID_Oslovenie) ON Funkcia.ID = Kontakt.ID_Funkcia"),
          {0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 0, 2, 1, 2, 0, 0})
{
}

CDokumentPrintQuery::CDokumentPrintQuery()
    : CRecordPrintQuery(
          QStringLiteral("SELECT Dokument.ID, Dokument.Cislo, Dokument.ID_Partner, \t\t\t"
                         "Dokument.ID_Kontakt, Dokument.ID_Projekt, Dokument.ID_Autor, Dokument.Nazov, "
                         "\t\t\tDokument.Poznamka, Dokument.Datum, Dokument.Druh, Sanon.Nazov \t\t\t"
                         "FROM Sanon RIGHT JOIN Dokument ON Sanon.ID = Dokument.ID_Sanon"),
          {0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0})
{
}

CDiarPrintQuery::CDiarPrintQuery()
    : CRecordPrintQuery(
          QStringLiteral(
              "SELECT Diar.ID, Kategoria.Nazov, Diar.ID_Partner, Diar.ID_Projekt, \t\t\t"
              "Diar.ID_Kontakt, Diar.ID_Autor, Diar.ID_Vybavuje, Udalost_Typ.Nazov, \t\t\t"
              "Diar.Zaciatok, Diar.Koniec, Diar.Upozornenie, Diar.Vybavene, \t\t\t"
              "Diar.Popis, Diar.Nazov, Diar.Miesto \t\t\tFROM Udalost_Typ RIGHT JOIN (Kategoria RIGHT "
              "JOIN Diar ON Kategoria.ID = Diar.ID_Kategoria) ON Udalost_Typ.ID = Diar.ID_UdalostTyp"),
          {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0})
{
}

CUzivatelPrintQuery::CUzivatelPrintQuery()
    : CRecordPrintQuery(QStringLiteral("SELECT ID, Priezvisko, Meno, Kod FROM Uzivatel"), {0, 0, 0, 0})
{
}

CTelefonPrintQuery::CTelefonPrintQuery()
    : CRecordPrintQuery(
          QStringLiteral(" \tSELECT \t\tTelefon.ID, Telefon.ID_Typ, Telefon.ID_Subjekt, "
                         "Telefon.Subjekt, \t\tTelefon.Cislo, Telefon.Klapka, Telefon_Typ.Nazov \t\t"
                         "FROM Telefon INNER JOIN Telefon_typ ON Telefon.ID_Typ = Telefon_Typ.ID"),
          {0, 0, 0, 0, 0, 0, 0})
{
}

CEmailPrintQuery::CEmailPrintQuery()
    : CRecordPrintQuery(
          QStringLiteral(" \tSELECT \t\tID, \t\tID_Subjekt, \t\tSubjekt, \t\temail  \t\tFROM Email"),
          {0, 0, 0, 0})
{
}

CCodeListJoinQuery::CCodeListJoinQuery(int nTable) : CRecordPrintQuery(AttributeSelect(nTable), {0, 0, 0})
{
}

// ---------------------------------------------------------------------------
// The job

// What one writer is: its table, its address block (clients and contacts)
// and, by field number, a value to write (true) or a sub-list to call.
struct CRecordPrintJob::Writer
{
    int nTable = 0;
    std::function<QString(CRecordPrintQuery&)> address;
    std::function<bool(int nField, CRecordPrintQuery&, QString& value, size_t& nPos)> field;
};

CRecordPrintJob::CRecordPrintJob(CTessaroDoc& doc, int nListType) : m_doc(doc), m_nListType(nListType)
{
    const long hr =
        LoadLastSettingFields(doc.m_session, &doc.m_propsRowset, nListType, doc.m_nUserID, m_fields);
    if (Failed(hr))
        throw CAppError(hr, CAppError::SystemMessage(hr));
    for (const auto& f : m_fields)
        m_loadedLines.push_back({f->m_bNewLine, f->m_nIndent});
    m_strDataPath = doc.m_dataSource.Path();
}

CRecordPrintJob::~CRecordPrintJob()
{
    m_bStop = true;
    if (m_worker.IsCreated())
        m_worker.Join();
}

void CRecordPrintJob::Setup(CListPrintContext& context)
{
    m_pContext = &context;
}

long CRecordPrintJob::Start(int nListType, const QString& strWhere, const QString& strOrderBy)
{
    {
        std::lock_guard lock(m_mutex);
        m_stream.clear();
        m_nReadPos = 0;
        m_bEnded = false;
    }
    m_worker.Create([this, nListType, strWhere,
                     strOrderBy](CWorkerThread&) { WorkerThread(nListType, strWhere, strOrderBy); },
                    false);
    return 0;
}

bool CRecordPrintJob::WorkerEnded() const
{
    std::lock_guard lock(m_mutex);
    return m_bEnded;
}

QByteArray CRecordPrintJob::WaitForStream()
{
    std::unique_lock lock(m_mutex);
    m_cvData.wait(lock, [this] { return m_bEnded; });
    return m_stream;
}

void CRecordPrintJob::ReportError(const QString& strDescription)
{
    // The worker shows no box and does not wait: the printing side may be
    // waiting for it on the user-interface thread.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [strDescription] { ShowAppMessage(strDescription, mb::OK | mb::ICONERROR); }, Qt::QueuedConnection);
}

void CRecordPrintJob::WorkerThread(int nListType, const QString& strWhere, const QString& strOrderBy)
{
    QByteArray priv;
    CSession session;
    try {
        session.Open(m_strDataPath);
        m_pSession = &session;
        switch (nListType) {
        case 1:
            FormatPartner(strWhere, strOrderBy, priv, nullptr, false, false);
            break;
        case 2:
            FormatKontakt(strWhere, strOrderBy, priv, nullptr, false, false);
            break;
        case 8:
            FormatDokument(strWhere, strOrderBy, priv, nullptr, false, false);
            break;
        case 10:
            FormatDiar(strWhere, strOrderBy, priv, nullptr, false, false);
            break;
        default:
            break;
        }
    } catch (const CAppError& e) {
        ReportError(e.Description());
    } catch (const std::exception& e) {
        // Whatever ends the worker, the reader must learn that it has ended.
        ReportError(QString::fromLocal8Bit(e.what()));
    }
    m_pSession = nullptr;
    std::lock_guard lock(m_mutex);
    m_bEnded = true;
    m_cvData.notify_all();
}

void CRecordPrintJob::WriteField(long nFieldId, QString& text, QByteArray& priv)
{
    if (text.isEmpty())
        text = QStringLiteral(" ");
    const QByteArray bytes = text.toUtf8();
    const qint32 L = static_cast<qint32>(bytes.size());
    PutInt(priv, 8 + L + 1);
    PutInt(priv, static_cast<qint32>(static_cast<qint16>(nFieldId)));
    PutInt(priv, L);
    priv.append(bytes);
    priv.append('\0');
    text.clear();
}

void CRecordPrintJob::WriteField(const CPrintField& field, QString& text, QByteArray& priv)
{
    WriteField(field.m_nID, text, priv);
}

long CRecordPrintJob::AppendChunk(QByteArray& priv, qsizetype nBytes)
{
    nBytes = std::min(nBytes, priv.size());
    {
        std::lock_guard lock(m_mutex);
        m_stream.append(priv.constData(), nBytes);
        m_cvData.notify_all();
    }
    priv.remove(0, nBytes);
    return S_OK;
}

void CRecordPrintJob::RunWriter(const Writer& writer, CRecordPrintQuery& query, const QString& strWhere,
                                const QString& strOrderBy, QByteArray& priv, size_t* pPos, bool bNested,
                                bool bFirstLine)
{
    if (!bNested) {
        m_fieldMap.clear();
        for (const auto& f : m_fields)
            m_fieldMap[f->m_nID] = f.get();
    }
    try {
        query.Open(*m_pSession, strWhere, strOrderBy);
        qsizetype nRecordStart = priv.size();
        bool bAnyRow = false;
        size_t nStop = pPos ? *pPos : 0;
        while (query.MoveNext()) {
            bAnyRow = true;
            bool bWrote = false;
            if (!bNested && m_bAddressMode && writer.address) {
                QString text = writer.address(query);
                WriteField(0, text, priv);
                bWrote = true;
            } else {
                bool bFirstUsed = false;
                size_t i = bNested ? *pPos : 0;
                while (i < m_fields.size()) {
                    CPrintField& f = *m_fields[i];
                    if (PrintFieldId::Table(f.m_nID) != writer.nTable) {
                        if (bNested)
                            break;
                        QString empty;
                        WriteField(f, empty, priv);
                        ++i;
                        continue;
                    }
                    if (bFirstLine && !bFirstUsed) {
                        std::lock_guard lock(m_mutex);
                        f.m_bNewLine = true;
                        f.m_nIndent = 10;
                    }
                    bFirstUsed = true;
                    size_t nNext = i + 1;
                    QString value;
                    if (writer.field(static_cast<int>(PrintFieldId::Field(f.m_nID)), query, value, nNext)) {
                        WriteField(f, value, priv);
                        bWrote = true;
                    }
                    i = nNext;
                }
                nStop = i;
            }
            if (!bWrote) {
                // Only sub-lists: the record is dropped with what they wrote.
                priv.truncate(nRecordStart);
            } else {
                if (!bNested) {
                    PutInt(priv, 0);
                    if (priv.size() > kChunkBytes)
                        AppendChunk(priv, priv.size());
                }
                nRecordStart = priv.size();
            }
            if (m_bStop)
                break;
        }
        query.Close();
        if (!bNested)
            AppendChunk(priv, priv.size());
        else if (bAnyRow)
            *pPos = nStop;
    } catch (const CAppError& e) {
        query.Close();
        ReportError(e.Description());
        if (!bNested) {
            // The complete records stay readable.
            qsizetype nEnd = 0;
            for (qsizetype p = 0; p + 4 <= priv.size();) {
                const qint32 n = qFromLittleEndian<qint32>(priv.constData() + p);
                p += 4 + n;
                if (n == 0)
                    nEnd = p;
            }
            AppendChunk(priv, nEnd);
        }
    }
}

namespace {

// How a column's value becomes a line's text.
enum class Form
{
    Text,
    Date,
    DateTime,
    Number,
    Dotted
};

// A value field of a writer's table and the column that holds it.
struct ColumnField
{
    int nField;
    int nCol;
    Form form = Form::Text;
};

// A value field takes its column's text; one no table names is written empty;
// a sub-list the writer does not know writes nothing (false).
bool ColumnValue(std::span<const ColumnField> columns, int nField, CRecordPrintQuery& r, QString& v)
{
    for (const ColumnField& c : columns) {
        if (c.nField != nField)
            continue;
        switch (c.form) {
        case Form::Text:
            v = r.Text(c.nCol);
            break;
        case Form::Date:
            v = DateText(r.Value(c.nCol));
            break;
        case Form::DateTime:
            v = DateTimeText(r.Value(c.nCol));
            break;
        case Form::Number:
            v = QString::number(r.Long(c.nCol));
            break;
        case Form::Dotted:
            v = r.Text(c.nCol) + QStringLiteral(".");
            break;
        }
        return true;
    }
    if (nField > PrintFieldId::kSubListBase)
        return false;
    v.clear();
    return true;
}

const ColumnField kPartnerColumns[] = {
    {1, 1},
    {2, 14},
    {3, 2},
    {4, 3, Form::Dotted},
    {5, 4},
    {6, 5},
    {7, 6, Form::Date},
    {8, 13},
    {32, 7},
    {33, 8},
    {34, 9},
    {35, 10},
    {36, 11},
    {37, 12},
};
const ColumnField kKontaktColumns[] = {
    {1, 5},  {2, 4},  {3, 3},   {4, 2},   {5, 16, Form::Date},
    {6, 17}, {7, 12}, {8, 13},  {9, 15},  {32, 7},
    {33, 8}, {34, 9}, {35, 10}, {36, 11}, {37, 14},
};
const ColumnField kDokumentColumns[] = {
    {1, 6}, {2, 1}, {3, 10}, {4, 7}, {5, 8, Form::Date}, {6, 9, Form::Number},
};
const ColumnField kDiarColumns[] = {
    {1, 7},
    {2, 1},
    {3, 8, Form::DateTime},
    {4, 9, Form::DateTime},
    {5, 11, Form::DateTime},
    {6, 10, Form::DateTime},
    {7, 13},
    {8, 14},
    {9, 12},
};
const ColumnField kUzivatelColumns[] = {{1, 2}, {2, 1}, {3, 3}};
const ColumnField kAttributeColumns[] = {{1, 1}, {2, 2}, {3, 0}};

} // namespace

// The sub-lists of a client and of a contact person: the owner's column in
// Dokument, Diar and the attribute tables, its Subjekt values in Telefon and
// Email (%1 for the table), and its three attribute lists from the field
// `firstAttribute` on.
struct CRecordPrintJob::OwnedLists
{
    const char* idColumn;
    const char* subjekt;
    int firstAttribute;
    const char* attributeTables[3];
};

const CRecordPrintJob::OwnedLists CRecordPrintJob::kPartnerLists = {
    "ID_Partner", "%1.Subjekt = 1", 139, {"Zameranie", "Vztah", "Zvlastnosti_partnera"}};
const CRecordPrintJob::OwnedLists CRecordPrintJob::kKontaktLists = {
    "ID_Kontakt", "(%1.Subjekt = 2 OR %1.Subjekt = 3)", 142, {"Styky", "Odbornost", "Zvlastnosti_Kontaktu"}};

bool CRecordPrintJob::FormatOwnedList(const OwnedLists& owner, int n, long id, QByteArray& priv, size_t& pos)
{
    const QLatin1String idColumn(owner.idColumn);
    const auto subjekt = [&](const char* table) -> QString {
        return QStringLiteral("%1.ID_Subjekt = %2 AND ").arg(QLatin1String(table)).arg(id) +
               QString::fromLatin1(owner.subjekt).arg(QLatin1String(table));
    };
    switch (n) {
    case 132:
        FormatDokument(QStringLiteral("Dokument.%1 = %2").arg(idColumn).arg(id),
                       QStringLiteral("Dokument.Cislo"), priv, &pos, true, true);
        return true;
    case 133:
        FormatDiar(QStringLiteral("Diar.%1 = %2").arg(idColumn).arg(id), QStringLiteral("Diar.Zaciatok"),
                   priv, &pos, true, true);
        return true;
    case 135:
        FormatTelefon(subjekt("Telefon"), QStringLiteral("Telefon.ID_Typ, Telefon.Cislo, Telefon.Klapka"),
                      priv, &pos, true, true);
        return true;
    case 145:
        FormatEmail(subjekt("Email"), QStringLiteral("Email.email"), priv, &pos, true, true);
        return true;
    default:
        if (n < owner.firstAttribute || n >= owner.firstAttribute + 3)
            return false;
        FormatAttributes(n - 128,
                         QStringLiteral("%1.%2 = %3")
                             .arg(QLatin1String(owner.attributeTables[n - owner.firstAttribute]), idColumn)
                             .arg(id),
                         QStringLiteral("2"), priv, &pos, true, true);
        return true;
    }
}

void CRecordPrintJob::FormatLinked(FormatFn format, const char* idColumn, long nId, const QString& strOrderBy,
                                   QByteArray& priv, size_t& pos)
{
    if (nId != 0)
        (this->*format)(QStringLiteral("%1 = %2").arg(QLatin1String(idColumn)).arg(nId), strOrderBy, priv,
                        &pos, true, false);
}

void CRecordPrintJob::FormatUserOf(int nTable, long nUserId, QByteArray& priv, size_t& pos)
{
    if (nUserId != 0)
        FormatUzivatel(nTable, QStringLiteral("ID = %1").arg(nUserId), QString(), priv, &pos, true, false);
}

void CRecordPrintJob::FormatPartner(const QString& strWhere, const QString& strOrderBy, QByteArray& priv,
                                    size_t* pPos, bool bNested, bool bFirstLine)
{
    CPartnerPrintQuery q;
    Writer w;
    w.nTable = 1;
    w.address = [](CRecordPrintQuery& r) {
        return QStringLiteral("%1 %2\r\n%3\r\n%4  %5")
            .arg(r.Text(1), r.Text(14), r.Text(7), r.Text(9), r.Text(8));
    };
    w.field = [&](int n, CRecordPrintQuery& r, QString& v, size_t& pos) {
        const long id = r.Long(0);
        if (FormatOwnedList(kPartnerLists, n, id, priv, pos))
            return false;
        switch (n) {
        case 130:
            FormatKontakt(QStringLiteral("Kontakt.ID_Partner = %1").arg(id),
                          QStringLiteral("Kontakt.Priezvisko, Kontakt.Meno"), priv, &pos, true, true);
            return false;
        case 137:
            FormatUserOf(9, r.Long(15), priv, pos);
            return false;
        default:
            return ColumnValue(kPartnerColumns, n, r, v);
        }
    };
    RunWriter(w, q, strWhere, strOrderBy, priv, pPos, bNested, bFirstLine);
}

void CRecordPrintJob::FormatKontakt(const QString& strWhere, const QString& strOrderBy, QByteArray& priv,
                                    size_t* pPos, bool bNested, bool bFirstLine)
{
    CKontaktPrintQuery q;
    Writer w;
    w.nTable = 2;
    w.address = [](CRecordPrintQuery& r) {
        QString s = QStringLiteral("%1 %2\r\n%3\r\n%4  %5")
                        .arg(r.Text(2), r.Text(3), r.Text(7), r.Text(9), r.Text(8));
        if (!r.Text(4).isEmpty())
            s = r.Text(4) + QStringLiteral(" ") + s;
        if (!r.Text(5).isEmpty())
            s = r.Text(5) + QStringLiteral("\r\n") + s;
        return s;
    };
    w.field = [&](int n, CRecordPrintQuery& r, QString& v, size_t& pos) {
        if (FormatOwnedList(kKontaktLists, n, r.Long(0), priv, pos))
            return false;
        switch (n) {
        case 129:
            FormatLinked(&CRecordPrintJob::FormatPartner, "Partner.ID", r.Long(1), QString(), priv, pos);
            return false;
        case 137:
            FormatUserOf(9, r.Long(6), priv, pos);
            return false;
        default:
            return ColumnValue(kKontaktColumns, n, r, v);
        }
    };
    RunWriter(w, q, strWhere, strOrderBy, priv, pPos, bNested, bFirstLine);
}

void CRecordPrintJob::FormatDokument(const QString& strWhere, const QString& strOrderBy, QByteArray& priv,
                                     size_t* pPos, bool bNested, bool bFirstLine)
{
    CDokumentPrintQuery q;
    Writer w;
    w.nTable = 4;
    w.field = [&](int n, CRecordPrintQuery& r, QString& v, size_t& pos) {
        switch (n) {
        case 129:
            FormatLinked(&CRecordPrintJob::FormatPartner, "Partner.ID", r.Long(2),
                         QStringLiteral("Partner.Nazov"), priv, pos);
            return false;
        case 130:
            FormatLinked(&CRecordPrintJob::FormatKontakt, "Kontakt.ID", r.Long(3),
                         QStringLiteral("Kontakt.Priezvisko, Kontakt.Meno"), priv, pos);
            return false;
        case 137:
            FormatUserOf(9, r.Long(5), priv, pos);
            return false;
        default:
            return ColumnValue(kDokumentColumns, n, r, v);
        }
    };
    RunWriter(w, q, strWhere, strOrderBy, priv, pPos, bNested, bFirstLine);
}

void CRecordPrintJob::FormatDiar(const QString& strWhere, const QString& strOrderBy, QByteArray& priv,
                                 size_t* pPos, bool bNested, bool bFirstLine)
{
    CDiarPrintQuery q;
    Writer w;
    w.nTable = 5;
    w.field = [&](int n, CRecordPrintQuery& r, QString& v, size_t& pos) {
        switch (n) {
        case 129:
            FormatLinked(&CRecordPrintJob::FormatPartner, "Partner.ID", r.Long(2), QString(), priv, pos);
            return false;
        case 130:
            FormatLinked(&CRecordPrintJob::FormatKontakt, "Kontakt.ID", r.Long(4), QString(), priv, pos);
            return false;
        case 137:
            FormatUserOf(9, r.Long(5), priv, pos);
            return false;
        case 146:
            FormatUserOf(18, r.Long(6), priv, pos);
            return false;
        default:
            return ColumnValue(kDiarColumns, n, r, v);
        }
    };
    RunWriter(w, q, strWhere, strOrderBy, priv, pPos, bNested, bFirstLine);
}

void CRecordPrintJob::FormatUzivatel(int nTable, const QString& strWhere, const QString& strOrderBy,
                                     QByteArray& priv, size_t* pPos, bool bNested, bool bFirstLine)
{
    CUzivatelPrintQuery q;
    Writer w;
    w.nTable = nTable;
    w.field = [](int n, CRecordPrintQuery& r, QString& v, size_t&) {
        return ColumnValue(kUzivatelColumns, n, r, v);
    };
    RunWriter(w, q, strWhere, strOrderBy, priv, pPos, bNested, bFirstLine);
}

void CRecordPrintJob::FormatTelefon(const QString& strWhere, const QString& strOrderBy, QByteArray& priv,
                                    size_t* pPos, bool bNested, bool bFirstLine)
{
    CTelefonPrintQuery q;
    Writer w;
    w.nTable = 7;
    w.field = [](int n, CRecordPrintQuery& r, QString& v, size_t&) {
        if (n > 128)
            return false;
        const QString number = r.Text(4) + QStringLiteral(" ") + r.Text(5);
        switch (n) {
        case 2:
        case 3:
            v = r.Long(3) == 1 ? number : QString();
            break;
        case 4:
            v = r.Long(1) == 2 ? number : QString();
            break;
        case 5:
            v = r.Long(1) == 3 ? number : QString();
            break;
        case 6:
            v = number;
            break;
        default:
            v.clear();
            break;
        }
        return true;
    };
    RunWriter(w, q, strWhere, strOrderBy, priv, pPos, bNested, bFirstLine);
}

void CRecordPrintJob::FormatEmail(const QString& strWhere, const QString& strOrderBy, QByteArray& priv,
                                  size_t* pPos, bool bNested, bool bFirstLine)
{
    CEmailPrintQuery q;
    Writer w;
    w.nTable = 17;
    w.field = [](int n, CRecordPrintQuery& r, QString& v, size_t&) {
        if (n > 128)
            return false;
        switch (n) {
        case 2:
        case 3:
            v = r.Long(2) == 1 ? r.Text(3) : QString();
            break;
        case 4:
            v = r.Text(3);
            break;
        default:
            v.clear();
            break;
        }
        return true;
    };
    RunWriter(w, q, strWhere, strOrderBy, priv, pPos, bNested, bFirstLine);
}

void CRecordPrintJob::FormatAttributes(int nTable, const QString& strWhere, const QString& strOrderBy,
                                       QByteArray& priv, size_t* pPos, bool bNested, bool bFirstLine)
{
    CCodeListJoinQuery q(nTable);
    Writer w;
    w.nTable = nTable;
    w.field = [](int n, CRecordPrintQuery& r, QString& v, size_t&) {
        return ColumnValue(kAttributeColumns, n, r, v);
    };
    RunWriter(w, q, strWhere, strOrderBy, priv, pPos, bNested, bFirstLine);
}

// ---------------------------------------------------------------------------
// The reader

bool CRecordPrintJob::WaitForBytes(qsizetype nEnd)
{
    std::unique_lock lock(m_mutex);
    m_cvData.wait(lock, [&] { return m_stream.size() >= nEnd || m_bEnded; });
    return m_stream.size() >= nEnd;
}

bool CRecordPrintJob::ReadInt(qsizetype pos, qint32& value)
{
    if (!WaitForBytes(pos + 4))
        return false;
    std::lock_guard lock(m_mutex);
    value = qFromLittleEndian<qint32>(m_stream.constData() + pos);
    return true;
}

bool CRecordPrintJob::ReadLine(long& nHeader, QString& text, bool& bMore)
{
    bMore = false;
    const qsizetype P = m_nReadPos;
    qint32 N = 0;
    if (!ReadInt(P, N))
        N = 0;
    if (N <= 0) {
        if (N == 0 && WaitForBytes(P + 4))
            m_nReadPos = P + 4;
        return false;
    }
    if (!WaitForBytes(P + 4 + N))
        return false;
    {
        std::lock_guard lock(m_mutex);
        const char* p = m_stream.constData() + P + 4;
        nHeader = qFromLittleEndian<qint32>(p);
        const qint32 L = qFromLittleEndian<qint32>(p + 4);
        const qsizetype len = std::min<qsizetype>(std::max<qint32>(L, 0), N - 8);
        QByteArray bytes(p + 8, len);
        const qsizetype zero = bytes.indexOf('\0');
        if (zero >= 0)
            bytes.truncate(zero);
        text = QString::fromUtf8(bytes);
    }
    m_nReadPos = P + 4 + N;
    qint32 next = 0;
    if (ReadInt(m_nReadPos, next)) {
        if (next != 0)
            bMore = true;
        else
            m_nReadPos += 4; // the record end stays consumed
    }
    return true;
}

long CRecordPrintJob::ReadNextRecord(QString& text)
{
    text.clear();
    bool bAny = false;
    long nHeader = 0;
    QString line;
    bool bMore = true;
    while (bMore && ReadLine(nHeader, line, bMore)) {
        bAny = true;
        text += line + QStringLiteral("\r\n");
    }
    if (text.size() >= 2)
        text.chop(2);
    return bAny ? S_OK : DB_S_ENDOFROWSET;
}

long CRecordPrintJob::SeekPageStart()
{
    int& n = m_pContext->m_nCurPage;
    if (n > 1 && m_pageStarts.size() < static_cast<size_t>(n - 1))
        n = static_cast<int>(m_pageStarts.size()) + 1;
    const PageStart start = n <= 1 ? PageStart{} : m_pageStarts[static_cast<size_t>(n - 2)];
    std::lock_guard lock(m_mutex);
    m_nReadPos = start.pos;
    m_nLastTable = start.nLastTable;
    return S_OK;
}

void CRecordPrintJob::SavePageStart()
{
    const size_t n = static_cast<size_t>(std::max(1, m_pContext->m_nCurPage));
    if (m_pageStarts.size() < n)
        m_pageStarts.resize(n);
    std::lock_guard lock(m_mutex);
    m_pageStarts[n - 1] = PageStart{m_nReadPos, m_nLastTable};
}

CRecordPrintJob::FieldLook CRecordPrintJob::LookOf(const CPrintField& field) const
{
    std::lock_guard lock(m_mutex);
    const int dpi = m_pContext->m_pDevice ? m_pContext->m_pDevice->logicalDpiX() : 96;
    FieldLook look;
    look.nID = field.m_nID;
    look.strName = field.m_strDisplayName;
    look.nLength = CDeviceLength::FromMm(field.m_nLength, dpi);
    look.nIndent = CDeviceLength::FromMm(field.m_nIndent, dpi);
    look.bNewLine = field.m_bNewLine;
    return look;
}

namespace {

// The rectangle of the last cell laid out (right 0: none on this line yet).
struct CellRect
{
    int left = 0, top = 0, right = 0, bottom = 0;
};

// The lines a text needs in a cell of width W, at least one.
int LinesOf(const QString& text, int W, const QFont& font, QPaintDevice* device, int H)
{
    if (W <= 0 || text.isEmpty())
        return 1;
    const QFontMetrics fm(font, device);
    const QRect r = fm.boundingRect(QRect(0, 0, W, 1 << 24), Qt::TextWordWrap, text);
    // A wrapped text is as many lines high as its bounding box, rounded:
    // one line's box may be a little higher than the line spacing.
    return std::max(1, (r.height() + H / 2) / H);
}

// Places a cell: a new line starts below the last cell at the field's indent;
// another cell follows the last one on its line.
void Place(CellRect& rc, int X0, int A, int H, int W, int I, bool bNewLine, int nLines)
{
    if (bNewLine) {
        rc.top = rc.bottom;
        rc.left = X0 + I;
        rc.right = rc.left + W;
    } else {
        if (rc.right != 0)
            rc.left = X0 + A + rc.right;
        rc.right = rc.left + W;
    }
    rc.bottom = rc.top + H * nLines;
}

} // namespace

long CRecordPrintJob::LayoutNextRecord(int& nLine, int nLastLine, PrintLineList& cells, int nListType)
{
    const CListPrintContext& ctx = *m_pContext;
    const int H = ctx.m_nLineHeight;
    const int X0 = ctx.m_rcMargins[0];
    const int Y0 = ctx.m_nTopY;
    const int A = ctx.m_nAveCharWidth;

    CellRect rc{X0, H * nLine + Y0, 0, H * nLine + Y0 + H};
    const int nRecordTop = rc.top;
    int nMaxBottom = rc.top; // the bottom of the cells laid out: none yet
    // Only a record at the top of its page keeps a line that does not fit:
    // anywhere else it would be neither drawn nor printed later.
    const bool bPageTop = nLine <= (ctx.m_nCurPage - 1) * ctx.m_nLinesPerPage + 1;
    bool bGroupOpen = false;
    size_t nGroupMark = 0;
    CellRect rcGroup;
    int nGroupMaxBottom = 0;
    bool bAllEmpty = true;
    bool bAny = false;
    bool bValueKept = false;

    auto addCell = [&](CellRect& at, const QString& text, const FieldLook& look, bool bNewLine,
                       bool bCaption) {
        const int lines =
            LinesOf(text, look.nLength, bCaption ? ctx.m_fontBold : ctx.m_fontText, ctx.m_pDevice, H);
        Place(at, X0, A, H, look.nLength, look.nIndent, bNewLine, lines);
        PrintLine cell;
        cell.text = text;
        cell.rc = QRect(at.left, at.top, std::max(0, at.right - at.left), at.bottom - at.top);
        cell.format = Qt::AlignLeft | Qt::AlignTop;
        cell.bold = bCaption;
        cells.push_back(cell);
        nMaxBottom = std::max(nMaxBottom, at.bottom);
    };
    auto dropGroup = [&] {
        cells.resize(nGroupMark);
        rc = rcGroup;
        nMaxBottom = nGroupMaxBottom;
    };

    for (;;) {
        const qsizetype nEntryStart = m_nReadPos;
        long nHeader = 0;
        QString text;
        bool bMore = false;
        if (!ReadLine(nHeader, text, bMore))
            break;
        bAny = true;
        const auto it = m_fieldMap.find(static_cast<long>(static_cast<qint16>(nHeader & 0xFFFF)));
        if (it == m_fieldMap.end())
            return CAppError::kFail;
        const FieldLook look = LookOf(*it->second);
        const int T = static_cast<int>(PrintFieldId::Table(look.nID));

        if (T > nListType && T != 9 && T != 18 && T != m_nLastTable) {
            if (bAllEmpty && bGroupOpen)
                dropGroup();
            bGroupOpen = true;
            nGroupMark = cells.size();
            rcGroup = rc;
            nGroupMaxBottom = nMaxBottom;
            // The group's caption row, on a line of its own; the values follow below it.
            CellRect rcCaption = rc;
            int nCaptionBottom = rc.bottom + H;
            bool bFirst = true;
            auto f = std::find_if(m_fields.begin(), m_fields.end(),
                                  [&](const auto& p) { return p.get() == it->second; });
            for (; f != m_fields.end() && PrintFieldId::Table((*f)->m_nID) == T; ++f) {
                const FieldLook cap = LookOf(**f);
                addCell(rcCaption, cap.strName, cap, bFirst, true);
                nCaptionBottom = std::max(nCaptionBottom, rcCaption.bottom);
                if (bFirst)
                    bAllEmpty = true;
                bFirst = false;
            }
            const int nShift = nCaptionBottom - rc.bottom;
            rc.top += nShift;
            rc.bottom += nShift;
            nMaxBottom = std::max(nMaxBottom, rc.bottom);
        } else if (T != m_nLastTable && bGroupOpen) {
            if (bAllEmpty)
                dropGroup();
            bGroupOpen = false;
        }

        // The value cell.
        while (!text.isEmpty() && text.back().isSpace())
            text.chop(1);
        const bool bWasAllEmpty = bAllEmpty;
        bAllEmpty = bAllEmpty && text.isEmpty();
        const CellRect rcBefore = rc;
        const int nMaxBefore = nMaxBottom;
        const int nLastTableBefore = m_nLastTable;
        addCell(rc, text, look, look.bNewLine, false);
        m_nLastTable = T;

        // A line that does not fit goes, with the rest of the record, onto
        // the next page.
        if ((bValueKept || !bPageTop) && nLine + (nMaxBottom - nRecordTop) / H > nLastLine) {
            cells.pop_back();
            rc = rcBefore;
            nMaxBottom = nMaxBefore;
            bAllEmpty = bWasAllEmpty;
            m_nLastTable = nLastTableBefore;
            m_nReadPos = nEntryStart;
            break;
        }
        bValueKept = true;
        if (!bMore)
            break;
    }
    if (bAllEmpty && bGroupOpen)
        dropGroup();
    nLine += (nMaxBottom - nRecordTop) / H;
    return bAny ? S_OK : DB_S_ENDOFROWSET;
}

long CRecordPrintJob::PrintColumnCaptions(QPainter& painter, QRect& R, int nListType)
{
    const CListPrintContext& ctx = *m_pContext;
    const int H = ctx.m_nLineHeight;
    const int X0 = ctx.m_rcMargins[0];
    const int A = ctx.m_nAveCharWidth;
    CellRect rc{X0, R.top() + H, 0, R.top() + 2 * H};
    int nMaxBottom = rc.bottom;
    painter.save();
    painter.setFont(ctx.m_fontBold);
    const int dpi = ctx.m_pDevice ? ctx.m_pDevice->logicalDpiX() : 96;
    for (size_t i = 0; i < m_fields.size(); ++i) {
        FieldLook look = LookOf(*m_fields[i]);
        // The lines as the setting has them: the writers' first-line marks
        // come while pages are printed, and every pass must get the same heading.
        look.bNewLine = m_loadedLines[i].first;
        look.nIndent = CDeviceLength::FromMm(m_loadedLines[i].second, dpi);
        if (look.nLength == 0 || PrintFieldId::Field(look.nID) > PrintFieldId::kSubListBase)
            continue;
        const long T = PrintFieldId::Table(look.nID);
        const QString caption = T > nListType && T != 9 && T != 18 ? QString() : look.strName;
        const int lines = LinesOf(caption, look.nLength, ctx.m_fontBold, ctx.m_pDevice, H);
        Place(rc, X0, A, H, look.nLength, look.nIndent, look.bNewLine, lines);
        nMaxBottom = std::max(nMaxBottom, rc.bottom);
        painter.drawText(QRect(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, caption);
    }
    R.setBottom(nMaxBottom - 1);
    const int nRight = ctx.m_rcDraw.right() + 1 - ctx.m_rcMargins[2];
    painter.setPen(QPen(QColor(0xC0, 0xC0, 0xC0), 3));
    painter.drawLine(X0, nMaxBottom, nRight, nMaxBottom);
    painter.restore();
    return 0;
}
