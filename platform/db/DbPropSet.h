#pragma once
#include <QVariant>

#include <utility>
#include <vector>

// Property ids of a rowset property set, as the system's callers name them.
inline constexpr unsigned DBPROP_CANFETCHBACKWARDS = 18;
inline constexpr unsigned DBPROP_UPDATABILITY = 117;
inline constexpr unsigned DBPROP_IRowsetChange = 127;
inline constexpr unsigned DBPROP_IRowsetScroll = 133;
inline constexpr unsigned DBPROP_IRowsetUpdate = 134;
inline constexpr unsigned DBPROP_LOCKMODE = 236;

// A rowset property set as the system's callers build and pass it. Every
// rowset of this layer already scrolls both ways, counts exactly and can be
// written back when it reads one table, so the properties only document the
// caller's intent; they change nothing.
class CDbPropSet
{
public:
    void AddProperty(unsigned id, const QVariant& value) { m_props.emplace_back(id, value); }
    const std::vector<std::pair<unsigned, QVariant>>& Properties() const { return m_props; }
    bool IsEmpty() const { return m_props.empty(); }

private:
    std::vector<std::pair<unsigned, QVariant>> m_props;
};
