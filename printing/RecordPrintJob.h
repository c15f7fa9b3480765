#pragma once
// The record print job: a worker thread formats the records of a list into a
// stream of line entries (one per chosen print field), and the printing side
// reads them back page by page, as cells of a plain list or as whole records
// for labels and envelopes.
//
// The stream: records of line entries, all integers 32-bit little-endian.
//   entry:  N (bytes that follow: 8 + L + 1), the field ID (sign-extended),
//           L (text bytes, at least 1), the UTF-8 text and a zero byte; an
//           empty value is a single blank
//   record end: a zero
#include "frame/ListPrintBase.h"
#include "platform/sys/WorkerThread.h"
#include "printing/PrintField.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

class CCommand;
class CSession;
class CTessaroDoc;

// A writer's query object: a fixed SELECT text, a WHERE and an ORDER BY, and
// the row's columns in groups that are read the first time a record needs
// one of their columns (a NULL column reads as an empty value).
class CRecordPrintQuery
{
public:
    CRecordPrintQuery(QString strSelect, std::vector<int> groupOfColumn);
    virtual ~CRecordPrintQuery();

    // The statement: the SELECT, " WHERE " and the WHERE text when there is
    // one, " ORDER BY " and the ORDER BY text when there is one.
    QString Statement(const QString& strWhere, const QString& strOrderBy) const;
    // Opens the statement on the session as a read-only query; raises CAppError.
    void Open(CSession& session, const QString& strWhere, const QString& strOrderBy);
    // Steps a statement prepared and bound already (a sub-list's, prepared once).
    void Open(std::unique_ptr<CCommand> cmd);
    // Ends the reading; hands the statement back, reset for another run.
    std::unique_ptr<CCommand> Close();
    // The next row; false at the end.
    bool MoveNext();
    QString Text(int col);
    long Long(int col);
    bool IsNull(int col);
    QVariant Value(int col);
    // How many column groups the current row has read (tests of the lazy reads).
    int FetchedGroups() const;

private:
    void FetchGroup(int group);

    QString m_strSelect;
    std::vector<int> m_groupOfColumn;
    std::vector<bool> m_fetched;
    std::vector<QVariant> m_values;
    std::unique_ptr<CCommand> m_cmd;
};

// One writer: the table of fields it writes, its query and its rows of values and sub-lists.
struct CRecordWriter;

class CRecordPrintJob : public IListPrintJob
{
public:
    // Loads the fields of the user's last print setting of the list type;
    // raises CAppError when they cannot be read.
    CRecordPrintJob(CTessaroDoc& doc, int nListType);
    // Stops the worker after its current record and waits for it.
    ~CRecordPrintJob() override;
    CRecordPrintJob(const CRecordPrintJob&) = delete;
    CRecordPrintJob& operator=(const CRecordPrintJob&) = delete;

    // Labels and envelopes: every client or contact record is its address block.
    void SetAddressMode(bool bOn) { m_bAddressMode = bOn; }

    // A field as the layout places it, in the pass's device units; nNeed:
    // the least room a column the right margin narrows must keep to show its
    // caption and its values' words whole (it is left out with less).
    struct FieldLook
    {
        long nID = 0;
        QString strName;
        int nLength = 0;
        int nIndent = 0;
        int nNeed = 0;
        bool bNewLine = false;
    };

    // Measures the captions in the pass's bold font.
    void Setup(CListPrintContext& context) override;
    // Starts the worker on the list's rows; 0.
    long Start(int nListType, const QString& strWhere, const QString& strOrderBy);

    long FormatRecords(int& nLine, int nLastLine, PrintLineList& lines, int nListType) override
    {
        return LayoutNextRecord(nLine, nLastLine, lines, nListType);
    }
    void DrawHeadings(QPainter& painter, QRect& rc, int nListType) override
    {
        PrintColumnCaptions(painter, rc, nListType);
    }
    virtual long LayoutNextRecord(int& nLine, int nLastLine, PrintLineList& cells, int nListType);
    virtual long PrintColumnCaptions(QPainter& painter, QRect& rc, int nListType);
    long ReadNextRecord(QString& text) override;
    long SeekPageStart() override;
    void SavePageStart() override;
    bool WorkerEnded() const override;

    // The names of the chosen fields the pass's page is too narrow for, in
    // print order: they start past the right margin, or it leaves them less
    // than they need (after Setup).
    QStringList FieldsLeftOut() const;

    // The fields in print order (the writers set new-line flags in them).
    const CPrintFieldList& Fields() const { return m_fields; }
    CPrintFieldList& Fields() { return m_fields; }
    // Waits for the worker and returns the whole stream (tests).
    QByteArray WaitForStream();

    // ---- the worker's side ----
    // Appends one line entry to the private stream and empties the text.
    void WriteField(const CPrintField& field, QString& text, QByteArray& priv);
    void WriteField(long nFieldId, QString& text, QByteArray& priv);
    // Moves the first nBytes of the private stream to the shared stream.
    long AppendChunk(QByteArray& priv, qsizetype nBytes);

private:
    void WorkerThread(int nListType, const QString& strWhere, const QString& strOrderBy);
    // A writer's run over the records of its query for the fields of table
    // nTable: the outermost call has no position and both flags clear; a
    // sub-list's run reads the rows of one key (its WHERE binds nKey to "?"),
    // walks the fields from *pPos and hands back where it stopped.
    void Format(const CRecordWriter& writer, int nTable, const QString& strWhere, const QString& strOrderBy,
                long nKey, QByteArray& priv, size_t* pPos, bool bNested, bool bFirstLine);
    // A sub-list's statement: prepared the first time, then one left idle by an earlier run.
    std::unique_ptr<CCommand> SubListStatement(const QString& strSql);
    // Field nField of the writer's record: its value (true), or a sub-list run (false).
    bool FieldValue(const CRecordWriter& writer, int nField, CRecordPrintQuery& r, QString& v,
                    QByteArray& priv, size_t& pos);
    // A database error of the worker: shown on the user-interface thread.
    void ReportError(const QString& strDescription);

    // Reader: one line entry at the read position; false at the end of a record
    // or of the data. bMore: another entry of the same record follows.
    bool ReadLine(long& nHeader, QString& text, bool& bMore);
    bool WaitForBytes(qsizetype nEnd);
    bool ReadInt(qsizetype pos, qint32& value);

    FieldLook LookOf(const CPrintField& field) const;
    // Field i's look with its line as the setting has it (not as the writers mark it).
    FieldLook LoadedLookOf(size_t i) const;
    // The pass's device resolution, across.
    int Dpi() const;

    CTessaroDoc& m_doc;
    int m_nListType;
    CPrintFieldList m_fields;
    std::map<long, CPrintField*> m_fieldMap;
    std::vector<std::pair<bool, short>> m_loadedLines; // new-line flag and indent as loaded
    std::map<const CPrintField*, int> m_captionWidths; // in the pass's bold font, device units
    bool m_bAddressMode = false;
    QString m_strDataPath;
    CListPrintContext* m_pContext = nullptr;
    CSession* m_pSession = nullptr; // the worker's own connection while it runs
    // The sub-lists' statements between their runs, by text; finalized before the connection closes.
    std::multimap<QString, std::unique_ptr<CCommand>> m_idleStatements;

    mutable std::mutex m_mutex;
    std::condition_variable m_cvData;
    QByteArray m_stream; // guarded by m_mutex
    qsizetype m_nReadPos = 0;
    bool m_bEnded = true; // no worker yet, or it has ended
    std::atomic<bool> m_bStop{false};
    CWorkerThread m_worker;

    struct PageStart
    {
        qsizetype pos = 0;
        int nLastTable = 0;
        bool bContinues = false;
    };
    std::vector<PageStart> m_pageStarts; // element n: where page n + 2 begins
    int m_nLastTable = 0;                // table of the last value line laid out
    bool m_bContinues = false;           // the read position is inside a record split between pages
};
