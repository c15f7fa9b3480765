#pragma once
// A caller's list as a record dialog walks it, given by the rows' IDs (0: a
// row that cannot be read). Header only: it needs frame, which only the test
// folders from frame up link.
#include "frame/RecordWalk.h"

#include <utility>
#include <vector>

class CIdWalk : public IRecordWalk
{
public:
    explicit CIdWalk(std::vector<long> ids) : m_ids(std::move(ids)) {}
    int Count() const override { return static_cast<int>(m_ids.size()); }
    long IdAt(int row) override { return m_ids[static_cast<size_t>(row)]; }

private:
    std::vector<long> m_ids;
};
