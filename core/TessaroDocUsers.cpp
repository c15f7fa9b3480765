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
    try {
        dlg.RememberLoaded();
    } catch (const CAppError&) {
        ShowErrorBox(nullptr, QStringLiteral("Problém s otvorením tabuľky \"Uzivatel\"."), "TessaroDoc", __LINE__);
        return;
    }
    // OK writes what was changed; only the administrator's combo changes his group.
    if (dlg.DoModal() != mb::IDOK)
        return;
    // The next login shows the surname with the first name again.
    m_strUserName = dlg.m_strPriezvisko;
    RebuildTree();
}
