#include "printing/RecordPrintJob.h"

#include "core/CellFormat.h"
#include "core/TessaroDoc.h"
#include "platform/db/Command.h"
#include "platform/db/DbError.h"
#include "platform/db/Session.h"
#include "platform/sys/AppError.h"
#include "platform/ui/MessageService.h"
#include "printing/PrintSheets.h"
#include "printing/RecordWriters.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QMetaObject>
#include <QPaintDevice>
#include <QPainter>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <span>

namespace {

constexpr qsizetype kChunkBytes = 5000;
// A sub-list of the records its owner owns prints each one on a new line, so far in (mm).
constexpr short kSubListIndentMm = 10;

void PutInt(QByteArray& out, qint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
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

void CRecordPrintQuery::Open(std::unique_ptr<CCommand> cmd)
{
    m_cmd = std::move(cmd);
}

std::unique_ptr<CCommand> CRecordPrintQuery::Close()
{
    if (m_cmd)
        m_cmd->Reset();
    return std::move(m_cmd);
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

// A value field takes its column's text; one the writer does not name is
// written empty; a sub-list calls its writer and writes nothing itself (false).
bool CRecordPrintJob::FieldValue(const CRecordWriter& writer, int nField, CRecordPrintQuery& r, QString& v,
                                 QByteArray& priv, size_t& pos)
{
    for (const SubList& s : writer.subLists) {
        if (s.field != nField)
            continue;
        const long key = r.Long(s.keyCol);
        if (s.link == Link::Named && key == 0)
            return false;
        const int nTable = nField - static_cast<int>(PrintFieldId::kSubListBase);
        Format(*FindWriter(0, nTable), nTable, QString::fromLatin1(s.where), QString::fromLatin1(s.order),
               key, priv, &pos, true, s.link == Link::Owned);
        return false;
    }
    for (const ColumnField& c : writer.values) {
        if (c.field == nField) {
            v = ColumnText(c, r);
            return true;
        }
    }
    if (nField > PrintFieldId::kSubListBase)
        return false;
    v.clear();
    return true;
}

// ---------------------------------------------------------------------------
// The job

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
    // Every record's layout asks what a column needs: its caption is measured once a pass.
    const QFontMetricsF bold(context.m_fontBold, context.m_pDevice);
    m_captionWidths.clear();
    for (const auto& f : m_fields)
        m_captionWidths[f.get()] = static_cast<int>(std::ceil(bold.horizontalAdvance(f->m_strDisplayName)));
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
        if (const CRecordWriter* writer = FindWriter(nListType))
            Format(*writer, writer->tables.front(), strWhere, strOrderBy, 0, priv, nullptr, false, false);
    } catch (const CAppError& e) {
        ReportError(e.Description());
    } catch (const std::exception& e) {
        // Whatever ends the worker, the reader must learn that it has ended.
        ReportError(QString::fromLocal8Bit(e.what()));
    }
    m_idleStatements.clear();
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

std::unique_ptr<CCommand> CRecordPrintJob::SubListStatement(const QString& strSql)
{
    const auto it = m_idleStatements.find(strSql);
    if (it != m_idleStatements.end()) {
        std::unique_ptr<CCommand> cmd = std::move(it->second);
        m_idleStatements.erase(it);
        return cmd;
    }
    auto cmd = std::make_unique<CCommand>(*m_pSession);
    cmd->Prepare(strSql, CCommand::kReadOnly);
    return cmd;
}

void CRecordPrintJob::Format(const CRecordWriter& writer, int nTable, const QString& strWhere,
                             const QString& strOrderBy, long nKey, QByteArray& priv, size_t* pPos,
                             bool bNested, bool bFirstLine)
{
    CRecordPrintQuery query(writer.select(nTable, bNested), writer.groups);
    // A sub-list runs once per row of its owner: its statement is prepared
    // once for the print and given back after each run (a sub-list within
    // itself takes a second one).
    const QString strStatement = bNested ? query.Statement(strWhere, strOrderBy) : QString();
    if (!bNested) {
        m_fieldMap.clear();
        for (const auto& f : m_fields)
            m_fieldMap[f->m_nID] = f.get();
    }
    try {
        if (bNested) {
            std::unique_ptr<CCommand> cmd = SubListStatement(strStatement);
            cmd->Bind(1, QVariant::fromValue<qlonglong>(nKey));
            query.Open(std::move(cmd));
        } else {
            query.Open(*m_pSession, strWhere, strOrderBy);
        }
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
                    if (PrintFieldId::Table(f.m_nID) != nTable) {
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
                        f.m_nIndent = kSubListIndentMm;
                    }
                    bFirstUsed = true;
                    size_t nNext = i + 1;
                    QString value;
                    if (FieldValue(writer, static_cast<int>(PrintFieldId::Field(f.m_nID)), query, value, priv,
                                   nNext)) {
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
        std::unique_ptr<CCommand> cmd = query.Close();
        if (!bNested) {
            AppendChunk(priv, priv.size());
        } else {
            m_idleStatements.emplace(strStatement, std::move(cmd));
            if (bAnyRow)
                *pPos = nStop;
        }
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
    m_bContinues = start.bContinues;
    return S_OK;
}

void CRecordPrintJob::SavePageStart()
{
    const size_t n = static_cast<size_t>(std::max(1, m_pContext->m_nCurPage));
    if (m_pageStarts.size() < n)
        m_pageStarts.resize(n);
    std::lock_guard lock(m_mutex);
    m_pageStarts[n - 1] = PageStart{m_nReadPos, m_nLastTable, m_bContinues};
}

CRecordPrintJob::FieldLook CRecordPrintJob::LookOf(const CPrintField& field) const
{
    std::lock_guard lock(m_mutex);
    const int dpi = Dpi();
    FieldLook look;
    look.nID = field.m_nID;
    look.strName = field.m_strDisplayName;
    look.nLength = CDeviceLength::FromMm(field.m_nLength, dpi);
    look.nIndent = CDeviceLength::FromMm(field.m_nIndent, dpi);
    look.bNewLine = field.m_bNewLine;
    // Narrowed below its caption or half its width, a column would print its
    // caption and values a few letters a line, over pages and pages.
    const auto caption = m_captionWidths.find(&field);
    look.nNeed = std::max(caption == m_captionWidths.end() ? 0 : caption->second, look.nLength / 2);
    return look;
}

CRecordPrintJob::FieldLook CRecordPrintJob::LoadedLookOf(size_t i) const
{
    FieldLook look = LookOf(*m_fields[i]);
    look.bNewLine = m_loadedLines[i].first;
    look.nIndent = CDeviceLength::FromMm(m_loadedLines[i].second, Dpi());
    return look;
}

int CRecordPrintJob::Dpi() const
{
    return m_pContext->m_pDevice ? m_pContext->m_pDevice->logicalDpiX() : 96;
}

namespace {

// Where the next cell goes: the last cell's left, right and top, and the
// bottom of the tallest cell of its printed line (right 0: no cell on the
// line yet).
struct CellRect
{
    int left = 0, top = 0, right = 0, bottom = 0;
};

// What the placement takes of the page: the left margin X0, the average
// character A, the line height H, the printable right edge, and the device
// the texts are measured on.
struct CellPage
{
    int X0 = 0, A = 0, H = 0, nRight = 0;
    const QPaintDevice* device = nullptr;

    explicit CellPage(const CListPrintContext& ctx)
        : X0(ctx.m_rcMargins[0]), A(ctx.m_nAveCharWidth), H(ctx.m_nLineHeight),
          nRight(ctx.m_rcDraw.right() + 1 - ctx.m_rcMargins[2]), device(ctx.m_pDevice)
    {
    }
    // The free space between a cell and the next one on its line.
    int FreeSpace() const { return X0 + A; }
    // How far a text wider than the cell ending at `right` may print beyond
    // it: into the free space up to an average character short of the next
    // column, and not past the printable right edge.
    int RunOn(int right) const { return std::clamp(nRight - right, 0, FreeSpace() - A); }
};

// Places a cell of `text` in `font` for the field `look` and gives it back:
// a new line starts below the tallest cell of the last line, at the field's
// indent; another cell follows the last one on its line, past the free
// space. A cell that would pass the printable right edge ends there when
// that leaves it what it needs; otherwise, and when it starts at or past the
// edge, it is left out: no width, nothing printed. The cell is as high as
// the lines its text breaks into.
PrintLine Place(CellRect& rc, const CellPage& page, const CRecordPrintJob::FieldLook& look, bool bNewLine,
                const QString& text, const QFont& font)
{
    if (bNewLine) {
        rc.top = rc.bottom;
        rc.left = page.X0 + look.nIndent;
    } else if (rc.right != 0) {
        rc.left = rc.right + page.FreeSpace();
    }
    const int nRoom = page.nRight - rc.left;
    const bool bShown = nRoom > 0 && (nRoom >= look.nLength || nRoom >= look.nNeed);
    rc.right = rc.left + (bShown ? std::min(look.nLength, nRoom) : 0);
    PrintLine cell;
    cell.text = bShown ? text : QString();
    cell.format = Qt::AlignLeft | Qt::AlignTop;
    cell.nRunOn = page.RunOn(rc.right);
    const int nWidth = rc.right - rc.left;
    const int nLines =
        static_cast<int>(CellTextLines(cell.text, font, page.device, nWidth, cell.nRunOn).size());
    const int bottom = rc.top + page.H * nLines;
    rc.bottom = bNewLine ? bottom : std::max(rc.bottom, bottom);
    cell.rc = QRect(rc.left, rc.top, nWidth, bottom - rc.top);
    return cell;
}

} // namespace

long CRecordPrintJob::LayoutNextRecord(int& nLine, int nLastLine, PrintLineList& cells, int nListType)
{
    const CListPrintContext& ctx = *m_pContext;
    const CellPage page(ctx);
    const int H = page.H;
    const int X0 = page.X0;
    const int Y0 = ctx.m_nTopY;

    const int nRecordTop = H * nLine + Y0;
    // The rest of a record split between pages begins with a new line: on the page's first line.
    CellRect rc{X0, nRecordTop, 0, m_bContinues ? nRecordTop : nRecordTop + H};
    const bool bPageTop = nLine <= (ctx.m_nCurPage - 1) * ctx.m_nLinesPerPage + 1;
    const auto fits = [&](int nBottom) { return nLine + (nBottom - nRecordTop) / H <= nLastLine; };

    // Of each cell: its printed line (a caption row counts with the group's
    // first line of values), and the entry and last table to read again from
    // when the record is split there.
    struct Origin
    {
        int nLineNo;
        qsizetype nEntry;
        int nLastTable;
    };
    const size_t nFirst = cells.size();
    std::vector<Origin> origins;
    int nLineNo = 0;
    struct Group
    {
        bool bOpen = false;
        size_t nMark = 0;
        CellRect rc;
        int nLineNo = 0;
    } group;
    bool bAllEmpty = true;
    bool bAny = false;
    std::optional<Origin> stop; // where the reading stopped inside the record

    auto addCell = [&](CellRect& at, const QString& text, const FieldLook& look, bool bNewLine, bool bCaption,
                       const Origin& origin) {
        PrintLine cell = Place(at, page, look, bNewLine, text, bCaption ? ctx.m_fontBold : ctx.m_fontText);
        cell.bold = bCaption;
        cells.push_back(cell);
        origins.push_back(origin);
    };
    auto dropGroup = [&] {
        cells.resize(group.nMark);
        origins.resize(group.nMark - nFirst);
        rc = group.rc;
        nLineNo = group.nLineNo;
    };

    for (;;) {
        const qsizetype nEntry = m_nReadPos;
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
        const bool bGroupStart = T > nListType && T != 9 && T != 18 && T != m_nLastTable;

        // No line from here on fits this page: the rest is read again on the next one.
        // (A group that may still prove empty and go is read to its end first.)
        const bool bLineStart = bGroupStart || look.bNewLine;
        if (bLineStart && cells.size() > nFirst && !fits(rc.bottom + H) && !(group.bOpen && bAllEmpty)) {
            stop = Origin{nLineNo + 1, nEntry, m_nLastTable};
            break;
        }

        bool bGroupFirstLine = false;
        if (bGroupStart) {
            if (bAllEmpty && group.bOpen)
                dropGroup();
            group = Group{.bOpen = true, .nMark = cells.size(), .rc = rc, .nLineNo = nLineNo};
            // The group's caption row, on a line of its own; the values follow below it.
            const Origin origin{++nLineNo, nEntry, m_nLastTable};
            CellRect rcCaption = rc;
            bool bFirst = true;
            auto f = std::find_if(m_fields.begin(), m_fields.end(),
                                  [&](const auto& p) { return p.get() == it->second; });
            for (; f != m_fields.end() && PrintFieldId::Table((*f)->m_nID) == T; ++f) {
                const FieldLook cap = LookOf(**f);
                addCell(rcCaption, cap.strName, cap, bFirst, true, origin);
                if (bFirst)
                    bAllEmpty = true;
                bFirst = false;
            }
            rc.top = rc.bottom = rcCaption.bottom;
            bGroupFirstLine = true;
        } else if (T != m_nLastTable && group.bOpen) {
            if (bAllEmpty)
                dropGroup();
            group.bOpen = false;
        }

        // The value cell.
        while (!text.isEmpty() && text.back().isSpace())
            text.chop(1);
        bAllEmpty = bAllEmpty && text.isEmpty();
        if (look.bNewLine && !bGroupFirstLine)
            ++nLineNo;
        addCell(rc, text, look, look.bNewLine, false, Origin{nLineNo, nEntry, m_nLastTable});
        m_nLastTable = T;
        if (!bMore)
            break;
    }
    if (bAllEmpty && group.bOpen)
        dropGroup();

    // A record is split between two of its printed lines, never inside one:
    // the first line that does not fit goes, with the rest of the record,
    // onto the next page. The first line at the top of a page stays, however
    // high: no page would take it.
    int nBottom = nRecordTop;
    std::optional<Origin> cut = stop;
    for (size_t i = nFirst; i < cells.size();) {
        const int nThisLine = origins[i - nFirst].nLineNo;
        int nLineBottom = nBottom;
        size_t j = i;
        for (; j < cells.size() && origins[j - nFirst].nLineNo == nThisLine; ++j)
            nLineBottom = std::max(nLineBottom, cells[j].rc.top() + cells[j].rc.height());
        if (!fits(nLineBottom) && (i > nFirst || !bPageTop)) {
            cut = origins[i - nFirst];
            cells.resize(i);
            break;
        }
        nBottom = nLineBottom;
        i = j;
    }
    if (cut) {
        m_nReadPos = cut->nEntry;
        m_nLastTable = cut->nLastTable;
        if (cells.size() > nFirst)
            m_bContinues = true;
    } else if (bAny) {
        m_bContinues = false;
    }
    nLine += (nBottom - nRecordTop) / H;
    return bAny ? S_OK : DB_S_ENDOFROWSET;
}

long CRecordPrintJob::PrintColumnCaptions(QPainter& painter, QRect& R, int nListType)
{
    const CListPrintContext& ctx = *m_pContext;
    const CellPage page(ctx);
    const int H = page.H;
    const int X0 = page.X0;
    CellRect rc{X0, R.top() + H, 0, R.top() + 2 * H};
    int nMaxBottom = rc.bottom;
    painter.save();
    painter.setFont(ctx.m_fontBold);
    for (size_t i = 0; i < m_fields.size(); ++i) {
        // The lines as the setting has them: the writers' first-line marks
        // come while pages are printed, and every pass must get the same heading.
        const FieldLook look = LoadedLookOf(i);
        if (look.nLength == 0 || PrintFieldId::Field(look.nID) > PrintFieldId::kSubListBase)
            continue;
        const long T = PrintFieldId::Table(look.nID);
        const QString caption = T > nListType && T != 9 && T != 18 ? QString() : look.strName;
        const PrintLine cell = Place(rc, page, look, look.bNewLine, caption, ctx.m_fontBold);
        nMaxBottom = std::max(nMaxBottom, rc.bottom);
        DrawCellText(painter, cell.rc, Qt::AlignLeft | Qt::AlignVCenter, cell.text, ctx.m_fontBold, H,
                     cell.nRunOn);
    }
    R.setBottom(nMaxBottom - 1);
    painter.setPen(QPen(QColor(0xC0, 0xC0, 0xC0), 3));
    painter.drawLine(X0, nMaxBottom, page.nRight, nMaxBottom);
    painter.restore();
    return 0;
}

QStringList CRecordPrintJob::FieldsLeftOut() const
{
    // The value cells' places as a record's layout finds them: each field's
    // line as the setting has it, and the first field of a sub-list of owned
    // records on a new line, as its writer marks it.
    const CellPage page(*m_pContext);
    CellRect rc{page.X0, 0, 0, page.H};
    QStringList names;
    long nMarkedTable = -1; // the table whose next field a sub-list of owned records starts
    for (size_t i = 0; i < m_fields.size(); ++i) {
        const long id = m_fields[i]->m_nID;
        const bool bMarked = PrintFieldId::Table(id) == nMarkedTable;
        nMarkedTable = -1;
        if (PrintFieldId::IsSubList(id)) {
            if (ListsOwnedRecords(PrintFieldId::Table(id), PrintFieldId::Field(id)))
                nMarkedTable = PrintFieldId::SubListTable(id);
            continue;
        }
        FieldLook look = LoadedLookOf(i);
        if (bMarked) {
            look.bNewLine = true;
            look.nIndent = CDeviceLength::FromMm(kSubListIndentMm, Dpi());
        }
        const PrintLine cell = Place(rc, page, look, look.bNewLine, QString(), m_pContext->m_fontText);
        if (look.nLength > 0 && cell.rc.width() == 0)
            names << look.strName;
    }
    return names;
}
