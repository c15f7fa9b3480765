/*
 * Holds a number series and an empty invoice row while a new invoice is being filled in. Reserve
 * takes the series first and then inserts the row, looping as long as the user agrees to retry a
 * lock conflict. Issue or Remove then settles the row, and Release frees both holds.
 */
#include "billing/FakturaNew.h"

#include "core/Utilities.h"
#include "platform/sys/AppError.h"
#include "platform/sys/Format.h"
#include "platform/ui/MessageService.h"

bool CNewInvoice::Reserve(CSession& session, int druh, long spisId)
{
    for (;;) {
        try {
            if (!m_numbering.Reserve(session, druh)) {
                ShowAppMessage(FormatC(QStringLiteral("Problém s číslovaním faktúr  \n\nSúbor: (%s / %d)  "),
                                       {SourceBaseName(__FILE__), __LINE__}),
                               mb::OK | mb::ICONERROR);
                return false;
            }
            // A nonzero ID means an earlier call already inserted the row, so another Reserve does
            // not add a second one.
            if (m_nId == 0)
                m_nId = CInvoiceNumbering::InsertInvoice(session, spisId, druh, m_mark);
            return true;
        } catch (const CAppError& e) {
            if (!e.IsLockConflict()) {
                // Freed before the message box, so the series is not held while the user reads it.
                m_numbering.Release();
                ShowErrorBox(nullptr, e.Description(), __FILE__, __LINE__);
                return false;
            }
            // The series held by another new invoice, or the data file busy.
            if (AppMessageBox(
                    nullptr,
                    QStringLiteral("Zápis novej faktúry je uzamknutý.  \r\n\r\nOpakovať pokus o zápis?  "),
                    AppTitle(), mb::YESNO | mb::DEFBUTTON2) != mb::IDYES) {
                m_numbering.Release();
                return false;
            }
        }
    }
}

void CNewInvoice::Issue(CSession& session, const QString& cislo2, int rok)
{
    m_numbering.Advance(session, cislo2, rok);
    m_mark.Drop(session);
}

void CNewInvoice::Remove(CSession& session)
{
    try {
        CInvoiceNumbering::RemoveInvoice(session, m_nId);
        // Skipped when the removal throws, so a row that could not be removed keeps its mark.
        m_mark.Drop(session);
    } catch (const CAppError& e) {
        ShowErrorBox(nullptr, e.Description(), __FILE__, __LINE__);
    }
}

void CNewInvoice::Release()
{
    m_mark.Release();
    m_numbering.Release();
}
