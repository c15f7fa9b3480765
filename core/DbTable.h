#pragma once
#include "platform/db/DbPropSet.h"
#include "platform/db/Rowset.h"
#include "platform/db/SelectText.h"
#include "platform/db/Session.h"
#include "platform/sys/AppError.h"

#include <QString>

// The table template: a select text with an optional filter and sort, over an
// accessor record. Opened with "ID = %ld" to change one row and "ID = 0" to
// insert one. Writes through it send only the columns changed since the row
// was read (CRowset::SetData). Open never raises and keeps the record as the caller left it
// (a record filled before opening stays filled for the insert).
template <class TAccessor> class CDbTable : public TAccessor, public CRowset
{
public:
    CDbTable() { ClearRecord(); }
    ~CDbTable() override = default;

    // Every bound value to zero and every status word to 0; returns 0.
    virtual long ClearRecord()
    {
        this->ClearAllColumns();
        return 0;
    }

    // m_strSQL (the record's default select text when empty), then " WHERE "
    // and the filter, then " ORDER BY " and the sort, each when not empty. A
    // select text that ends in clauses of its own ("... ORDER BY Nazov") gets
    // the filter before them and the sort in place of its order (ComposeSelect).
    virtual QString GetSQL() const
    {
        QString sql = m_strSQL;
        if constexpr (requires { TAccessor::GetDefaultCommand(); }) {
            if (sql.isEmpty())
                sql = TAccessor::GetDefaultCommand();
        }
        return ComposeSelect(sql, m_strFilter, QString(), QString(), m_strSort);
    }

    // Returns the result of the open (0 or a negative CAppError code; the
    // description in LastError()). With `acceptErrors` the result
    // CAppError::kDbLocked is still returned, but the rows are counted as after
    // a success. The record holds exactly what it held before.
    long Open(CSession& session, const CDbPropSet* props = nullptr, bool acceptErrors = false)
    {
        m_pSession = &session;
        m_pProps = props;
        m_nRowCount = 0;
        long result = S_OK;
        try {
            OpenRowset(session, GetSQL(), this);
        } catch (const CAppError& e) {
            m_strOpenError = e.Description();
            result = e.Result();
            if (!(acceptErrors && result == CAppError::kDbLocked))
                return result;
        }
        const auto saved = this->TakeSnapshot();
        if (IsOpen()) {
            if (MoveFirst() == S_OK)
                m_nRowCount = GetRowCount();
            Restart();
        }
        this->RestoreSnapshot(saved);
        return result;
    }
    long Open(CSession& session, const CDbPropSet& props, bool acceptErrors = false)
    {
        return Open(session, &props, acceptErrors);
    }

    // Why the last Open failed.
    const QString& OpenError() const { return m_strOpenError; }

    QString m_strFilter;
    QString m_strSort;
    QString m_strSQL;
    CSession* m_pSession = nullptr;
    const CDbPropSet* m_pProps = nullptr;
    long m_nRowCount = 0;

private:
    QString m_strOpenError;
};
