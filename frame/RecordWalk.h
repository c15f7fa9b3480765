#pragma once
// The rows a record dialog walks with "<<" and ">>": the caller's list view
// or a tab page's query. Walking only reads: each step asks for one row's ID.
#include "core/FrameHost.h"
#include "platform/db/DbError.h"
#include "platform/db/Rowset.h"

class IRecordWalk
{
public:
    virtual ~IRecordWalk() = default;
    virtual int Count() const = 0;
    // The record ID of row `row`; 0 when the row cannot be read.
    virtual long IdAt(int row) = 0;
};

// A list view of the main window (its rows as the list shows them).
template <class TList> class CListWalk : public IRecordWalk
{
public:
    explicit CListWalk(TList& list) : m_list(list) {}
    int Count() const override { return m_list.GetItemCount(); }
    long IdAt(int row) override { return m_list.MoveToItem(row) < 0 ? 0 : m_list.CurrentRecordId(); }

private:
    TList& m_list;
};

// An open query whose record's m_ID is the record ID (a tab page's list).
template <class TQuery> class CQueryWalk : public IRecordWalk
{
public:
    explicit CQueryWalk(TQuery& query) : m_query(query) {}
    int Count() const override { return static_cast<int>(m_query.GetRowCount()); }
    long IdAt(int row) override { return m_query.MoveToRow(row) == S_OK ? m_query.m_ID : 0; }

private:
    TQuery& m_query;
};
