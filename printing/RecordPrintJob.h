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

#include <atomic>
#include <condition_variable>
#include <map>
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
    void Close();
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

class CPartnerPrintQuery : public CRecordPrintQuery
{
public:
    CPartnerPrintQuery();
};
class CKontaktPrintQuery : public CRecordPrintQuery
{
public:
    CKontaktPrintQuery();
};
class CDokumentPrintQuery : public CRecordPrintQuery
{
public:
    CDokumentPrintQuery();
};
class CDiarPrintQuery : public CRecordPrintQuery
{
public:
    CDiarPrintQuery();
};
// The author or handling user: ID, Priezvisko, Meno and Kod only.
class CUzivatelPrintQuery : public CRecordPrintQuery
{
public:
    CUzivatelPrintQuery();
};
class CTelefonPrintQuery : public CRecordPrintQuery
{
public:
    CTelefonPrintQuery();
};
class CEmailPrintQuery : public CRecordPrintQuery
{
public:
    CEmailPrintQuery();
};
// An attribute table (11 to 16) joined with its code list.
class CCodeListJoinQuery : public CRecordPrintQuery
{
public:
    explicit CCodeListJoinQuery(int nTable);
};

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

    // The writers: the outermost call has no position and both flags clear.
    void FormatPartner(const QString& strWhere, const QString& strOrderBy, QByteArray& priv, size_t* pPos,
                       bool bNested, bool bFirstLine);
    void FormatKontakt(const QString& strWhere, const QString& strOrderBy, QByteArray& priv, size_t* pPos,
                       bool bNested, bool bFirstLine);
    void FormatDokument(const QString& strWhere, const QString& strOrderBy, QByteArray& priv, size_t* pPos,
                        bool bNested, bool bFirstLine);
    void FormatDiar(const QString& strWhere, const QString& strOrderBy, QByteArray& priv, size_t* pPos,
                    bool bNested, bool bFirstLine);
    // nTable 9 for an author, 18 for a diary entry's handling user.
    void FormatUzivatel(int nTable, const QString& strWhere, const QString& strOrderBy, QByteArray& priv,
                        size_t* pPos, bool bNested, bool bFirstLine);
    void FormatTelefon(const QString& strWhere, const QString& strOrderBy, QByteArray& priv, size_t* pPos,
                       bool bNested, bool bFirstLine);
    void FormatEmail(const QString& strWhere, const QString& strOrderBy, QByteArray& priv, size_t* pPos,
                     bool bNested, bool bFirstLine);
    void FormatAttributes(int nTable, const QString& strWhere, const QString& strOrderBy, QByteArray& priv,
                          size_t* pPos, bool bNested, bool bFirstLine);

private:
    struct Writer;
    void WorkerThread(int nListType, const QString& strWhere, const QString& strOrderBy);
    void RunWriter(const Writer& writer, CRecordPrintQuery& query, const QString& strWhere,
                   const QString& strOrderBy, QByteArray& priv, size_t* pPos, bool bNested, bool bFirstLine);
    // The client or contact person a record names, by `format` (FormatPartner
    // or FormatKontakt) with its key column; nothing for none.
    using FormatFn = void (CRecordPrintJob::*)(const QString&, const QString&, QByteArray&, size_t*, bool,
                                               bool);
    void FormatLinked(FormatFn format, const char* idColumn, long nId, const QString& strOrderBy,
                      QByteArray& priv, size_t& pos);
    // The user a record names (nTable as for FormatUzivatel); nothing for none.
    void FormatUserOf(int nTable, long nUserId, QByteArray& priv, size_t& pos);
    // The sub-list field n of a client or contact person `id`; false for
    // another field.
    struct OwnedLists;
    static const OwnedLists kPartnerLists;
    static const OwnedLists kKontaktLists;
    bool FormatOwnedList(const OwnedLists& owner, int n, long id, QByteArray& priv, size_t& pos);
    // A database error of the worker: shown on the user-interface thread.
    void ReportError(const QString& strDescription);

    // Reader: one line entry at the read position; false at the end of a record
    // or of the data. bMore: another entry of the same record follows.
    bool ReadLine(long& nHeader, QString& text, bool& bMore);
    bool WaitForBytes(qsizetype nEnd);
    bool ReadInt(qsizetype pos, qint32& value);

    struct FieldLook
    {
        long nID = 0;
        QString strName;
        int nLength = 0;
        int nIndent = 0;
        bool bNewLine = false;
    };
    FieldLook LookOf(const CPrintField& field) const;

    CTessaroDoc& m_doc;
    int m_nListType;
    CPrintFieldList m_fields;
    std::map<long, CPrintField*> m_fieldMap;
    std::vector<std::pair<bool, short>> m_loadedLines; // new-line flag and indent as loaded
    bool m_bAddressMode = false;
    QString m_strDataPath;
    CListPrintContext* m_pContext = nullptr;
    CSession* m_pSession = nullptr; // the worker's own connection while it runs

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
    };
    std::vector<PageStart> m_pageStarts; // element n: where page n + 2 begins
    int m_nLastTable = 0;                // table of the last value line laid out
};
