/*
 * Supplies the fee terms of one case, either from the document part or from the case's Spisy row.
 * CaseFeeTermsFor prefers the published part when it carries the same case ID, and otherwise calls
 * ReadCaseFeeTerms. In both, nSpisId tells whether terms were found: it stays 0 when there are
 * none.
 */
#include "cases/CaseFeeTerms.h"

#include "cases/Odmena2Page.h"
#include "core/SqlHelpers.h"
#include "core/TessaroDoc.h"
#include "core/Utilities.h"
#include "platform/db/Command.h"
#include "platform/sys/AppError.h"

CaseFeeTerms ReadCaseFeeTerms(CSession& session, long spisId, int officeMinutes)
{
    CaseFeeTerms terms;
    if (spisId == 0)
        return terms;
    CCommand cmd(session);
    cmd.Prepare(QStringLiteral("SELECT Odmena_druh, Odmena_zmluvna, Text_tarif2, Odmena_tarifna, Text_tarif, "
                               "ID_Mena, Rezia, Delenie_hodiny FROM Spisy WHERE ID = ?"),
                CCommand::kReadOnly);
    cmd.Bind(1, IdParam(spisId));
    if (!cmd.Step())
        return terms;
    // Set only once the row is found, so callers can tell a case with zero amounts from no case.
    terms.nSpisId = spisId;
    terms.nKind = cmd.Value(0).toInt();
    // The contract amount and its text belong to the kind stored with them.
    if (terms.nKind >= OdmenaHodinova && terms.nKind <= OdmenaPodielova) {
        terms.dAmount = cmd.Value(1).toDouble();
        terms.strText = cmd.Value(2).toString();
    }
    terms.dTariff = cmd.Value(3).toDouble();
    terms.strTariffText = cmd.Value(4).toString();
    terms.nMena = cmd.Value(5).toInt();
    terms.dOverhead = cmd.Value(6).toDouble();
    const int minutes = cmd.Value(7).toInt();
    // A stored step of 10 is kept; a stored 0 with officeMinutes 15 gives 15.
    terms.nMinutes = minutes > 0 ? minutes : officeMinutes;
    cmd.Reset();
    return terms;
}

CaseFeeTerms CaseFeeTermsFor(CTessaroDoc& doc, long spisId)
{
    // The zero test matters because a part nobody has filled has nSpisId 0 and would otherwise
    // match a call without a case.
    const CaseFeeTerms& shown = doc.Part<CaseFeeTerms>();
    if (spisId != 0 && shown.nSpisId == spisId)
        return shown;
    try {
        return ReadCaseFeeTerms(doc.m_session, spisId, doc.m_nDelenieHodiny);
    } catch (const CAppError& e) {
        REPORT_COM_ERROR(e);
        return {};
    }
}
