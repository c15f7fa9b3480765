#pragma once
#include "platform/db/DbPropSet.h"
#include "platform/db/Rowset.h"
#include "platform/db/SelectText.h"
#include "platform/db/Session.h"
#include "platform/sys/AppError.h"

#include <QString>

// The query template: a fixed select text and optional WHERE, GROUP BY,
// HAVING and ORDER BY parts, over an accessor record (the record's columns are
// members of the query). Open raises CAppError; navigation and writes are the
// rowset's (CRowset), used on the query directly.
template <class TAccessor> class CDbQuery : public TAccessor, public CRowset
{
public:
    CDbQuery() { ClearRecord(); }
    ~CDbQuery() override { ReleaseClauses(); }

    // m_strSQL, then " WHERE ", " GROUP BY ", " HAVING ", " ORDER BY " with each
    // non-empty clause, in that order. With an empty m_strSQL the record's
    // default select text (when it has one). A select text that ends in
    // clauses of its own ("... ORDER BY Nazov") gets the condition before
    // them (ComposeSelect).
    virtual QString GetSQL() const
    {
        QString sql = m_strSQL;
        if constexpr (requires { TAccessor::GetDefaultCommand(); }) {
            if (sql.isEmpty())
                sql = TAccessor::GetDefaultCommand();
        }
        return ComposeSelect(sql, m_strWhere, m_strGroupBy, m_strHaving, m_strOrderBy);
    }

    // Opens GetSQL() on the session and counts the rows into m_nRowCount.
    // Afterwards the record holds the first row (when there is one) and the
    // next MoveNext fetches the first row again. Raises CAppError.
    void Open(CSession& session, const CDbPropSet* props = nullptr)
    {
        m_pSession = &session;
        m_pProps = props;
        m_nRowCount = 0;
        try {
            OpenRowset(session, GetSQL(), this);
        } catch (...) {
            Close();
            throw;
        }
        if (GetRowCount() == 0)
            return;
        const long hr = MoveFirst();
        if (hr != S_OK) {
            if (Failed(hr)) {
                const QString text = LastError();
                Close();
                throw CAppError(hr, text, QStringLiteral("SQLite"));
            }
            return;
        }
        m_nRowCount = GetRowCount();
        Restart();
    }
    void Open(CSession& session, const CDbPropSet& props) { Open(session, &props); }

    // Every value and every status word to zero.
    void ClearRecord() { this->ClearAllColumns(); }

    // Releases the row and the rowset and empties the five texts.
    void ReleaseClauses()
    {
        Close();
        m_strSQL.clear();
        m_strWhere.clear();
        m_strGroupBy.clear();
        m_strHaving.clear();
        m_strOrderBy.clear();
    }

    QString m_strSQL;
    QString m_strWhere;
    QString m_strGroupBy;
    QString m_strHaving;
    QString m_strOrderBy;
    CSession* m_pSession = nullptr;
    const CDbPropSet* m_pProps = nullptr;
    long m_nRowCount = 0;
};
