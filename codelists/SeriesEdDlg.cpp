/*
 * Runs an edit dialog for a name and an optional number series. The constructor creates all the
 * fields but lays out only the name row; a derived constructor calls AddSeriesRows to place the
 * others, after any rows of its own. DoDataExchange moves the values between members and fields,
 * while the two handlers keep the series fields and OK in step with the input.
 */
#include "codelists/SeriesEdDlg.h"

#include "codelists/CodeListUi.h"
#include "core/Utilities.h"
#include "platform/sys/TextUtil.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FormLayout.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

CSeriesEdDlg::CSeriesEdDlg(const QString& caption, QWidget* parent) : CDialog(parent)
{
    setWindowTitle(caption);
    m_editNazov = new QLineEdit(this);
    m_editNazov->setObjectName(QStringLiteral("1042"));
    m_editNazov->setMaxLength(50);
    m_checkCislovat = new QCheckBox(this);
    m_checkCislovat->setObjectName(QStringLiteral("1353"));
    m_editPrefix = new QLineEdit(this);
    m_editPrefix->setObjectName(QStringLiteral("1146"));
    m_editPrefix->setMaxLength(30);
    m_editCislo = new QLineEdit(this);
    m_editCislo->setObjectName(QStringLiteral("1117"));
    m_editCislo->setAlignment(Qt::AlignRight);
    // Nine digits give at most 999999999, which still fits a 32-bit long.
    m_editCislo->setMaxLength(9);
    m_editCislo->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_editCislo));
    m_editPostfix = new QLineEdit(this);
    m_editPostfix->setObjectName(QStringLiteral("1202"));
    m_editPostfix->setMaxLength(30);

    m_form = new QFormLayout;
    m_form->addRow(QStringLiteral("Názov :"), m_editNazov);
    QHBoxLayout* buttons = NewOkCancelRow(this, &m_btnOk);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(m_form);
    layout->addStretch(1);
    layout->addLayout(buttons);

    connect(m_editNazov, &QLineEdit::textChanged, this, [this] { OnChangeNazov(); });
    // Qt emits clicked for the user's actions but not for setChecked, so OnInitDialog has to call
    // OnCislovat for the starting state.
    connect(m_checkCislovat, &QCheckBox::clicked, this, [this] { OnCislovat(); });
}

void CSeriesEdDlg::AddSeriesRows()
{
    m_form->addRow(QStringLiteral("Číslovať :"), m_checkCislovat);
    auto* series = new QGridLayout;
    series->addWidget(new QLabel(QStringLiteral("Prefix"), this), 0, 0);
    series->addWidget(new QLabel(QStringLiteral("Číslo"), this), 0, 1);
    series->addWidget(new QLabel(QStringLiteral("Postfix"), this), 0, 2);
    series->addWidget(m_editPrefix, 1, 0);
    series->addWidget(m_editCislo, 1, 1);
    series->addWidget(m_editPostfix, 1, 2);
    series->setColumnStretch(0, 3);
    series->setColumnStretch(1, 2);
    series->setColumnStretch(2, 3);
    m_form->addRow(QString(), series);
}

bool CSeriesEdDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    OnCislovat();
    // A name that is empty from the start emits no textChanged; without this call OK would stay
    // enabled for a new record.
    OnChangeNazov();
    m_editNazov->setFocus();
    return true;
}

void CSeriesEdDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, m_editNazov, m_strNazov);
    if (pDX->m_bSaveAndValidate) {
        int checked = 0;
        DDX_Check(pDX, m_checkCislovat, checked);
        // Confirming the dialog with the box left unticked keeps -1 as it is instead of turning it
        // into 0. A ticked box turns -1 into 1, and 1 becomes 0 when unticked.
        if (m_bCislovat != -1 || checked)
            m_bCislovat = checked;
    } else {
        int checked = m_bCislovat == 1 ? 1 : 0;
        DDX_Check(pDX, m_checkCislovat, checked);
    }
    // The series is exchanged whether or not the box is ticked, so unticking it does not reset the
    // prefix, number or postfix.
    DDX_Text(pDX, m_editPrefix, m_strPrefix);
    DDX_Long(pDX, m_editCislo, m_strCislo, m_nCislo, EmptyInt::ShowsZero,
             QStringLiteral("Zadajte celé číslo.  "));
    DDX_Text(pDX, m_editPostfix, m_strPostfix);
}

void CSeriesEdDlg::OnCislovat()
{
    const bool on = m_checkCislovat->isChecked();
    m_editPrefix->setEnabled(on);
    m_editCislo->setEnabled(on);
    m_editPostfix->setEnabled(on);
}

void CSeriesEdDlg::OnChangeNazov()
{
    // A name of blanks only trims to nothing and disables OK.
    m_btnOk->setEnabled(!TrimRight(m_editNazov->text()).isEmpty());
}
