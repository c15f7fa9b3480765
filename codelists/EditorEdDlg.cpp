/*
 * Asks for the name and extension of one new editor and hands them back in m_strNazov and
 * m_strExt. The caller may preset the name, OK follows whether the name is blank, and the
 * extension is checked only when the data is read back from the controls.
 */
#include "codelists/EditorEdDlg.h"

#include "codelists/CodeListUi.h"
#include "codelists/EditorFiles.h"
#include "platform/sys/TextUtil.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/MessageService.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CEditorEdDlg::CEditorEdDlg(QWidget* parent) : CDialog(parent)
{
    setWindowTitle(QStringLiteral("Editor"));
    m_editNazov = new QLineEdit(this);
    m_editNazov->setObjectName(QStringLiteral("1042"));
    m_editNazov->setMaxLength(50);
    m_editExt = new QLineEdit(this);
    m_editExt->setObjectName(QStringLiteral("1147"));
    m_editExt->setMaxLength(10);
    PaintInfoBox(m_editExt);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Názov"), this), 0, 0, 1, 2);
    layout->addWidget(m_editNazov, 1, 0, 1, 2);
    AddLabelledRow(layout, 2, QStringLiteral("Typ súboru (prípona) :"), m_editExt);
    layout->setRowStretch(3, 1);
    // Sets m_btnOk, which the lambda below and OnInitDialog use.
    layout->addLayout(NewOkCancelRow(this, &m_btnOk), 4, 0, 1, 2);
    resize(DialogUnits(this, 149, 98));

    connect(m_editNazov, &QLineEdit::textChanged, this,
            [this] { m_btnOk->setEnabled(!TrimRight(m_editNazov->text()).isEmpty()); });
}

bool CEditorEdDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // textChanged does not fire when the preset name is empty, so the state of OK is set here as
    // well.
    m_btnOk->setEnabled(!TrimRight(m_editNazov->text()).isEmpty());
    return true;
}

void CEditorEdDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, m_editNazov, m_strNazov);
    DDX_Text(pDX, m_editExt, m_strExt);
    if (pDX->m_bSaveAndValidate) {
        // The extension names the editor's files in vzory/.
        m_strExt = m_strExt.trimmed();
        // Blanks around the extension are dropped first: " doc " passes as "doc", while ".doc"
        // fails because of the dot. An empty extension passes.
        if (!IsValidExtension(m_strExt)) {
            Messages().Show(this, QStringLiteral("Prípona súboru môže mať najviac 10 písmen alebo číslic.  "),
                            AppTitle(), mb::OK | mb::ICONWARNING);
            // Both members already hold the new input at this point, so they are not to be used
            // after a failed exchange.
            pDX->Fail();
        }
    }
}
