#pragma once
#include "core/SubsystemRegistry.h"
#include "frame/DeleteCascade.h"

#include <map>

class CTessaroDoc;

// The list's delete of records whose delete is a cascade: each record takes
// only what hung on it when the user was asked, and what came since is named
// and asked about again.
class CCascadeDeleter : public IRecordDeleter
{
public:
    CCascadeDeleter(CTessaroDoc& doc, const DeleteCascade& cascade);
    void NoteAsked(const std::vector<long>& ids) override;
    bool DeleteRecord(long id) override;

private:
    CTessaroDoc& m_doc;
    const DeleteCascade& m_cascade;
    std::map<long, CascadeRows> m_told;
};
