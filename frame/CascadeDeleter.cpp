#include "frame/CascadeDeleter.h"

#include "core/TessaroDoc.h"
#include "core/Utilities.h"
#include "platform/sys/AppError.h"

CCascadeDeleter::CCascadeDeleter(CTessaroDoc& doc, const DeleteCascade& cascade)
    : m_doc(doc), m_cascade(cascade)
{
}

void CCascadeDeleter::NoteAsked(const std::vector<long>& ids)
{
    m_told.clear();
    try {
        for (long id : ids)
            m_told[id] = ShownRows(m_doc.m_session, &m_doc.m_propsRowset, m_cascade, id);
    } catch (const CAppError& e) {
        // Uncounted, a record's delete asks again about everything on it.
        REPORT_COM_ERROR(e);
    }
}

bool CCascadeDeleter::DeleteRecord(long id)
{
    // A record asked about takes only what hung on it then; an empty note
    // (not counted) lets the delete name everything and ask again.
    CascadeRows& told = m_told[id];
    return RunDeleteCascade(m_doc.m_session, &m_doc.m_propsRowset, m_cascade, id, &told);
}
