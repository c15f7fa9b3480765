/*
 * Builds two identical groups of controls, one for the header and one for the footer, and ties
 * them to the dialog's public members. NewGroup creates a group and leaves its control pointers in
 * a Line, which EnableLine and DoDataExchange then work on. Both groups must therefore exist
 * before the dialog is initialised or exchanges data.
 */
#include "printing/PrintHeaderDlg.h"

#include "codelists/CodeListUi.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FormLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

CPrintHeaderDlg::CPrintHeaderDlg(QWidget* parent) : CDialog(parent)
{
    setWindowTitle(QStringLiteral("Hlavičky tlače"));
    const char* headerIds[5] = {"1024", "1010", "1007", "1030", "1034"};
    const char* footerIds[5] = {"1027", "1014", "1018", "1039", "1044"};
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(NewGroup(QStringLiteral("Záhlavie"), m_header, headerIds));
    layout->addWidget(NewGroup(QStringLiteral("Zápätie"), m_footer, footerIds));
    layout->addStretch(1);
    layout->addLayout(NewOkCancelRow(this));
    resize(DialogUnits(this, 260, 130).expandedTo(sizeHint()));
}

// `ids` must follow the order of the `controls` array: on, text, align, page, date. The order of
// the alignment items matters as well, since their index is what m_nHeaderAlign and m_nFooterAlign
// hold.
QWidget* CPrintHeaderDlg::NewGroup(const QString& title, Line& line, const char* ids[5])
{
    auto* group = new QGroupBox(title, this);
    line.on = new QCheckBox(group);
    line.text = new QLineEdit(group);
    line.align = new QComboBox(group);
    line.align->addItems(
        {QStringLiteral("do ľava"), QStringLiteral("do stredu"), QStringLiteral("do prava")});
    line.page = new QCheckBox(QStringLiteral("Čísla stránok"), group);
    line.date = new QCheckBox(QStringLiteral("Dátum"), group);
    QWidget* controls[5] = {line.on, line.text, line.align, line.page, line.date};
    for (int i = 0; i < 5; ++i)
        controls[i]->setObjectName(QString::fromLatin1(ids[i]));
    // QLineEdit cuts longer text when it is set, so a stored line of over 100 characters is shown
    // shortened.
    line.text->setMaxLength(100);

    auto* grid = new QGridLayout(group);
    grid->addWidget(line.on, 0, 0);
    grid->addWidget(line.text, 0, 1, 1, 4);
    AddLabelledRow(grid, 1, QStringLiteral("Zarovnanie:"), line.align, 0, 2);
    grid->addWidget(line.page, 1, 3);
    grid->addWidget(line.date, 1, 4);
    grid->setColumnStretch(2, 1);

    // The lambda keeps a pointer to m_header or m_footer, so `line` has to live as long as the
    // dialog; a local Line would dangle.
    const Line* which = &line;
    connect(line.on, &QCheckBox::clicked, this, [which] { EnableLine(*which); });
    return group;
}

// Switching a line off only disables its controls. Their contents stay, and reappear usable when
// the line is switched on again.
void CPrintHeaderDlg::EnableLine(const Line& line)
{
    const bool on = line.on->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(line.text), static_cast<QWidget*>(line.align),
                       static_cast<QWidget*>(line.page), static_cast<QWidget*>(line.date)})
        w->setEnabled(on);
}

// `clicked` is emitted for the user's clicks and not for setChecked, so the starting state has to
// be applied here, after the base class has done its part.
bool CPrintHeaderDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    EnableLine(m_header);
    EnableLine(m_footer);
    return true;
}

void CPrintHeaderDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, m_header.text, m_strHeader);
    DDX_Text(pDX, m_footer.text, m_strFooter);
    DDX_CBIndex(pDX, m_footer.align, m_nFooterAlign);
    DDX_CBIndex(pDX, m_header.align, m_nHeaderAlign);
    DDX_Check(pDX, m_header.on, m_bHeader);
    DDX_Check(pDX, m_footer.on, m_bFooter);
    DDX_Check(pDX, m_header.page, m_bHeaderPage);
    DDX_Check(pDX, m_footer.page, m_bFooterPage);
    DDX_Check(pDX, m_header.date, m_bHeaderDate);
    DDX_Check(pDX, m_footer.date, m_bFooterDate);
}
