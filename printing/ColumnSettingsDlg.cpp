/*
 * Edits the caption, width, line break and indent of one print column. The caller sets the public
 * members before the dialog runs and reads them afterwards; DoDataExchange carries them to the
 * controls and back, refusing numbers out of range.
 */
#include "printing/ColumnSettingsDlg.h"

#include "codelists/CodeListUi.h"
#include "core/Utilities.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/MessageService.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// A whole number in [min, max] in an edit; anything else is refused with the
// usual message and the edit focused.
void DDX_ShortRange(CDataExchange* pDX, QLineEdit* edit, short& value, int min, int max)
{
    QString text = pDX->m_bSaveAndValidate ? QString() : QString::number(value);
    DDX_Text(pDX, edit, text);
    if (!pDX->m_bSaveAndValidate)
        return;
    pDX->PrepareCtrl(edit);
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    // An empty text or "12,5" is refused here. Were Fail() to return, n would be 0 and go on to
    // the range check.
    if (!ok) {
        Messages().Show(pDX->m_pDlgWnd, QStringLiteral("Zadajte celé číslo.  "), AppTitle(),
                        mb::OK | mb::ICONWARNING);
        pDX->Fail();
    }
    // The range is checked on the int, before the cast: 70000 would otherwise turn into 4464 as a
    // short.
    DDV_IntRange(pDX, n, min, max, QString());
    value = static_cast<short>(n);
}

} // namespace

CColumnSettingsDlg::CColumnSettingsDlg(QWidget* parent) : CDialog(parent)
{
    setWindowTitle(QStringLiteral("Nastavenie stĺpca"));
    m_checkNewLine = new QCheckBox(QStringLiteral("umiestnniť na nový riadok"), this);
    m_checkNewLine->setObjectName(QStringLiteral("1232"));
    m_editLength = new QLineEdit(this);
    m_editLength->setObjectName(QStringLiteral("1235"));
    m_editName = new QLineEdit(this);
    m_editName->setObjectName(QStringLiteral("1183"));
    m_editName->setMaxLength(50);
    m_editIndent = new QLineEdit(this);
    m_editIndent->setObjectName(QStringLiteral("1154"));
    for (QLineEdit* e : {m_editLength, m_editIndent}) {
        e->setMaxLength(6);
        e->setAlignment(Qt::AlignRight);
        e->setMaximumWidth(DialogUnits(this, 40, 0).width());
    }

    auto* grid = new QGridLayout;
    AddLabelledRow(grid, 0, QStringLiteral("Zobraziteľný názov:"), m_editName, 0, 3);
    AddLabelledRow(grid, 1, QStringLiteral("Dĺžka:"), m_editLength);
    grid->addWidget(m_checkNewLine, 2, 0, 1, 4);
    AddLabelledRow(grid, 3, QStringLiteral("Odsadenie:"), m_editIndent);
    grid->setColumnStretch(3, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addLayout(NewOkCancelRow(this));
    resize(DialogUnits(this, 200, 90).expandedTo(sizeHint()));

    // Qt emits clicked for the user's clicks but not for setChecked(), so OnInitDialog calls
    // OnNewLine itself.
    connect(m_checkNewLine, &QCheckBox::clicked, this, [this] { OnNewLine(); });
}

bool CColumnSettingsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Reads the check box, so it has to follow the base class's initialisation.
    OnNewLine();
    return true;
}

void CColumnSettingsDlg::OnNewLine()
{
    // A disabled indent keeps its text, and DoDataExchange still checks and stores it.
    m_editIndent->setEnabled(m_checkNewLine->isChecked());
}

void CColumnSettingsDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Check(pDX, m_checkNewLine, m_bNewLine);
    DDX_ShortRange(pDX, m_editLength, m_nLength, 1, 30000);
    DDX_Text(pDX, m_editName, m_strDisplayName);
    DDX_ShortRange(pDX, m_editIndent, m_nIndent, 0, 30000);
}
