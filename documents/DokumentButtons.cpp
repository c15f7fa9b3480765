/*
 * Offers the sent communication kinds as a menu and starts a new communication item for the stored
 * document. Build must run before the menu is usable: it reads the kinds, and Run later finds the
 * chosen one by its position in that same list.
 */
#include "documents/DokumentButtons.h"

#include "core/TessaroDoc.h"
#include "frame/ListPageDlg.h"
#include "frame/OwnerSwitch.h"
#include "frame/RecordDlg.h"
#include "platform/sys/AppError.h"
#include "platform/ui/MessageService.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

// ---- " Odoslať" ----

CDokumentSendMenu::CDokumentSendMenu(CRecordDlg& host, int postaTab, const DokumentValues& values,
                                     const QComboBox* autor)
    : pair(1333, 1356, QStringLiteral(" Odoslať"), &host), m_host(host), m_nPostaTab(postaTab),
      m_values(values), m_pAutor(autor)
{
    // Sending needs a stored document and a sent kind (Build).
    pair.SetEnabled(false);
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{pair.button, pair.arrow})
        QObject::connect(b, &QAbstractButton::clicked, &host, [this] { pair.Popup(pair.button); });
}

void CDokumentSendMenu::Build()
{
    m_kinds.clear();
    try {
        m_kinds = ReadSentKinds(m_host.Doc());
    } catch (const CAppError&) {
        m_kinds.clear();
        ShowErrorBox(&m_host, QStringLiteral("Problém s tabuľkou \"Posta_druh\"."), "DokumentDlg", __LINE__);
    }
    // The old menu goes first, since its commands are positions in the previous list of kinds.
    delete pair.menu;
    pair.menu = nullptr;
    const bool usable = !m_kinds.empty() && FindDocumentPostaDialog() != nullptr;
    if (usable) {
        pair.menu = new QMenu(&m_host);
        InsertKindItems(pair.menu, m_kinds, [this](int id) { Run(id); });
    }
    pair.SetEnabled(usable);
}

void CDokumentSendMenu::Run(int id)
{
    // The first kind has index 0; an id outside the current list is dropped by the check below.
    const int index = id - kFirstKindCommand;
    const DocumentPostaDialog* dialog = FindDocumentPostaDialog();
    if (!dialog || m_host.IsNewRecord() || index < 0 || index >= static_cast<int>(m_kinds.size()))
        return;
    const DocumentPostaItem item{m_values.nAutor, m_pAutor->currentText(), m_host.RecordId(),
                                 m_values.strNazov};
    if (!dialog->run(m_host.Doc(), &m_host, m_kinds[static_cast<size_t>(index)].nID, {item}))
        return;
    // The page is reloaded only if the tab's widget is a list page; otherwise the cast gives null
    // and just the buttons are updated.
    if (auto* page = dynamic_cast<IListPage*>(m_host.PageWidget(m_nPostaTab)))
        page->Reload();
    m_host.UpdateTabButtons();
}
