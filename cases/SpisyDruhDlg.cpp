/*
 * Asks for one agenda in a modal dialog and gives back its number, or 0 when none was chosen.
 * Choose runs the whole exchange; meanwhile each change in the box goes through OnSelChange, which
 * lets OK be pressed once SelectedDruh is not 0.
 */
#include "cases/SpisyDruhDlg.h"

#include "codelists/CodeListUi.h"
#include "codelists/SpisyDruhBox.h"
#include "platform/ui/MessageService.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CSpisyDruhDlg::CSpisyDruhDlg(QWidget* parent) : CDialog(parent)
{
    setWindowTitle(QStringLiteral("Druh agendy"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    m_boxDruh = new CSpisyDruhBox(false, this);
    m_boxDruh->setObjectName(QStringLiteral("1004"));
    m_pOk = new QPushButton(QStringLiteral("OK"), this);
    m_pOk->setObjectName(QStringLiteral("IDOK"));
    m_pOk->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Zrušiť"), this);
    cancel->setObjectName(QStringLiteral("IDCANCEL"));
    connect(m_pOk, &QPushButton::clicked, this, &CSpisyDruhDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CSpisyDruhDlg::reject);
    connect(m_boxDruh, &QComboBox::currentIndexChanged, this, [this] { OnSelChange(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_boxDruh);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(m_pOk);
    row->addWidget(cancel);
    layout->addLayout(row);
    resize(DialogUnits(this, 140, 65));
}

CSpisyDruhDlg::~CSpisyDruhDlg() = default;

void CSpisyDruhDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, *m_boxDruh);
}

bool CSpisyDruhDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Nothing chosen at first: OK waits for an agenda.
    m_boxDruh->setCurrentIndex(-1);
    // Set by hand, because a box already at -1 emits no currentIndexChanged and OnSelChange would
    // not run.
    m_pOk->setEnabled(false);
    return true;
}

// The result is the data stored with the entry, not its position. An entry whose data is 0 or no
// number counts as no choice.
int CSpisyDruhDlg::SelectedDruh() const
{
    const int index = m_boxDruh->currentIndex();
    return index < 0 ? 0 : m_boxDruh->itemData(index).toInt();
}

void CSpisyDruhDlg::OnSelChange()
{
    m_pOk->setEnabled(SelectedDruh() != 0);
}

int CSpisyDruhDlg::Choose(QWidget* parent)
{
    CSpisyDruhDlg dlg(parent);
    // The box is read while dlg still exists; after a cancel its selection is ignored.
    return dlg.DoModal() == mb::IDOK ? dlg.SelectedDruh() : 0;
}
