// The users command: the users list for the administrator, the own row for anyone else.
#include "core/TessaroDoc.h"

#include "core/UzivatelDlg.h"
#include "core/UzivatelTable.h"
#include "core/UzivateliaDlg.h"
#include "platform/sys/AppError.h"
#include "platform/ui/MessageService.h"

void CTessaroDoc::OnUser()
{
    QWidget* owner = m_pFrame ? m_pFrame->Window() : nullptr;
    if (m_nUserID == 1) {
        CUzivateliaDlg dlg(this, owner);
        dlg.DoModal();
        return;
    }

    CUzivatelTable table;
    if (Failed(table.OpenUser(m_session, m_propsRowset, m_nUserID))) {
        ShowErrorBox(nullptr, QStringLiteral("Problém s otvorením tabuľky \"Uzivatel\"."), "TessaroDoc",
                     __LINE__);
        return;
    }
    if (table.MoveFirst() != S_OK) {
        ShowErrorBox(nullptr, QStringLiteral("Problém s najdením užívateľa."), "TessaroDoc", __LINE__);
        return;
    }
    CUzivatelDlg dlg(this, owner);
    dlg.m_nID = table.m_ID;
    dlg.m_strMeno = table.m_Meno;
    dlg.m_strPriezvisko = table.m_Priezvisko;
    dlg.m_strHesloPovodne = table.m_Heslo;
    dlg.m_nSkupina = table.m_ID_Skupina;
    table.Close();
    if (dlg.DoModal() != mb::IDOK)
        return;
    try {
        // His group stays: only the administrator changes it.
        CUzivatelTable::WriteUser(m_session, dlg.m_nID, dlg.m_strPriezvisko, dlg.m_strMeno, dlg.m_strHeslo,
                                  -1);
    } catch (const CAppError&) {
        ShowErrorBox(nullptr, QStringLiteral("Problém so zápisom záznamu do tabuľky \"Uzivatel\"."),
                     "TessaroDoc", __LINE__);
        return;
    }
    // The next login shows the surname with the first name again.
    m_strUserName = dlg.m_strPriezvisko;
    RebuildTree();
}
