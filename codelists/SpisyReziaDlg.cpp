/*
 * Builds the overhead fee dialogs and exchanges their amounts. A dialog creates its edits, passes
 * them to BuildFeeDialog for layout, and later lets DDX_Fee carry each amount through a text
 * member.
 */
#include "codelists/SpisyReziaDlg.h"

#include "codelists/CodeListUi.h"
#include "core/Utilities.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FormLayout.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

QLineEdit* MakeAmountEdit(QWidget* parent, int id)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::number(id));
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

} // namespace

// To be called once per dialog, after its edits exist, since it installs the dialog's top layout.
void BuildFeeDialog(CDialog* dlg, std::initializer_list<std::pair<const char*, QLineEdit*>> rows)
{
    dlg->setWindowTitle(QStringLiteral("Režijný poplatok"));
    auto* form = new QFormLayout;
    for (const auto& [label, edit] : rows)
        form->addRow(QString::fromUtf8(label), edit);
    auto* layout = new QVBoxLayout(dlg);
    layout->addLayout(form);
    layout->addStretch(1);
    layout->addLayout(NewOkCancelRow(dlg));
}

void DDX_Fee(CDataExchange* pDX, QLineEdit* edit, QString& text, double& amount)
{
    // On loading, the text must be formatted before DDX_Text shows it; on saving, DDX_Text fetches
    // the typed text, which ParseDoubleField then reads.
    if (!pDX->m_bSaveAndValidate)
        text = FormatAmount(amount);
    DDX_Text(pDX, edit, text);
    ParseDoubleField(pDX, text, amount, QStringLiteral("Prosím zadajte číslo.  "));
}

CSpisyReziaDlg::CSpisyReziaDlg(QWidget* parent) : CDialog(parent)
{
    m_editPoplatok = MakeAmountEdit(this, 1478);
    BuildFeeDialog(this, {{"Poplatok:", m_editPoplatok}});
    resize(DialogUnits(this, 126, 70));
}

void CSpisyReziaDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Fee(pDX, m_editPoplatok, m_strPoplatok, m_dPoplatok);
}
