/*
 * Holds what template dialogs share: choosing a file through the registry, checking its name, and
 * a form whose OK writes the template. The base dialog builds just the name field; a derived one
 * supplies the file field that NamedWithFile reads, the enabling of OK and the write itself.
 */
#include "codelists/TemplateFileChooser.h"

#include "codelists/CodeListUi.h"
#include "core/ReportTemplate.h"
#include "core/SubsystemRegistry.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/MessageService.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

std::optional<QString> ChooseTemplateFile(CTessaroDoc& doc, QWidget* parent)
{
    const auto* chooser = CSubsystemRegistry::Instance().Extension<TemplateFileChooser>();
    // A missing chooser gives the same result as a cancel, so callers need no separate case for
    // it.
    if (!chooser || !chooser->choose)
        return std::nullopt;
    return chooser->choose(doc, parent);
}

bool AcceptTemplateName(QWidget* owner, const QString& file)
{
    if (IsPlainTemplateName(file))
        return true;
    Messages().Show(owner,
                    QStringLiteral("Vzor musí byť súbor priamo v priečinku Sablony:  \n%1  ").arg(file),
                    AppTitle(), mb::OK | mb::ICONWARNING);
    return false;
}

QPushButton* AddTemplateFileRow(QWidget* owner, QGridLayout* grid, int row, QLineEdit*& edit)
{
    edit = new QLineEdit(owner);
    edit->setObjectName(QStringLiteral("1621"));
    edit->setEnabled(false);
    auto* browse = MakeButton(owner, QStringLiteral("..."), 1622);
    browse->setFixedWidth(DialogUnits(owner, 16, 0).width());
    AddLabelledRow(grid, row, QStringLiteral("&Vzor:"), edit);
    grid->addWidget(browse, row, 2);
    grid->setColumnStretch(1, 1);
    return browse;
}

CTemplateVzorDlg::CTemplateVzorDlg(CTessaroDoc& doc, const QString& title, int resource, int nameLength,
                                   QWidget* parent)
    : CDialog(parent), m_doc(doc)
{
    setWindowTitle(title);
    setObjectName(QString::number(resource));
    m_editNazov = new QLineEdit(this);
    m_editNazov->setObjectName(QStringLiteral("1042"));
    m_editNazov->setMaxLength(nameLength);
    EnterMovesFocus(m_editNazov);
    // UpdateOkButton is pure virtual here, so it must not run before the derived object exists;
    // the first call comes from OnInitDialog.
    connect(m_editNazov, &QLineEdit::textChanged, this, [this] { UpdateOkButton(); });
}

bool CTemplateVzorDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    UpdateOkButton();
    return true;
}

void CTemplateVzorDlg::OnOK()
{
    // The order matters: UpdateData brings m_strSubor up to date, then the file name is checked,
    // then written. A refusal at any step leaves the dialog open.
    if (!UpdateData(true))
        return;
    if (!AcceptTemplateName(this, m_strSubor))
        return;
    if (Write())
        EndDialog(mb::IDOK);
}

bool CTemplateVzorDlg::NamedWithFile() const
{
    return !m_editNazov->text().trimmed().isEmpty() && !m_editSubor->text().trimmed().isEmpty();
}
