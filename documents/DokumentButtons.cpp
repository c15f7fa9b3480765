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

QPushButton* NewDialogButton(int id, const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::number(id));
    button->setAutoDefault(false);
    return button;
}

namespace {

QToolButton* NewArrow(int id, QWidget* parent)
{
    auto* arrow = new QToolButton(parent);
    arrow->setObjectName(QString::number(id));
    arrow->setArrowType(Qt::DownArrow);
    return arrow;
}

} // namespace

ArrowMenuButton::ArrowMenuButton(int buttonId, int arrowId, const QString& text, QWidget* parent)
    : button(NewDialogButton(buttonId, text, parent)), arrow(NewArrow(arrowId, parent))
{
}

QLayout* ArrowMenuButton::NewLayout() const
{
    auto* pair = new QHBoxLayout;
    pair->setSpacing(0);
    pair->addWidget(button);
    pair->addWidget(arrow);
    return pair;
}

void ArrowMenuButton::SetEnabled(bool on) const
{
    button->setEnabled(on);
    arrow->setEnabled(on);
}

void ArrowMenuButton::Popup(const QWidget* enabled) const
{
    if (!menu || !enabled->isEnabled())
        return;
    const QPoint right = arrow->mapToGlobal(QPoint(arrow->width(), arrow->height()));
    menu->popup(QPoint(right.x() - menu->sizeHint().width(), right.y()));
}

// ---- " Prepni" ----

COwnerSwitchButton::COwnerSwitchButton(QWidget* owner, CTessaroDoc& doc)
    : pair(1345, 1347, QStringLiteral(" Prepni"), owner), m_pOwner(owner), m_doc(doc)
{
    QObject::connect(pair.button, &QPushButton::clicked, owner, [this] {
        if (m_nType != 0 && !m_bOff)
            m_doc.OpenRecordByType(m_nType);
    });
    QObject::connect(pair.arrow, &QToolButton::clicked, owner, [this] { pair.Popup(pair.arrow); });
}

void COwnerSwitchButton::Setup()
{
    m_nType = SetupOwnerSwitch(m_doc, *pair.button, *pair.arrow, pair.menu, m_pOwner);
}

void COwnerSwitchButton::TurnOff()
{
    m_bOff = true;
    pair.SetEnabled(false);
}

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
    const int index = id - kFirstKindCommand;
    const DocumentPostaDialog* dialog = FindDocumentPostaDialog();
    if (!dialog || m_host.IsNewRecord() || index < 0 || index >= static_cast<int>(m_kinds.size()))
        return;
    const DocumentPostaItem item{m_values.nAutor, m_pAutor->currentText(), m_host.RecordId(),
                                 m_values.strNazov};
    if (!dialog->run(m_host.Doc(), &m_host, m_kinds[static_cast<size_t>(index)].nID, {item}))
        return;
    if (auto* page = dynamic_cast<IListPage*>(m_host.PageWidget(m_nPostaTab)))
        page->Reload();
    m_host.UpdateTabButtons();
}
