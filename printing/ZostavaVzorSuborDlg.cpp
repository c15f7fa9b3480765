/*
 * Shows the template files of an office folder and returns the name of the chosen one.
 * OnInitDialog fills the list once from the disk, and OnOK copies the selected name into
 * m_strSubor, where it can be read after the dialog has closed.
 */
#include "printing/ZostavaVzorSuborDlg.h"

#include "codelists/CodeListUi.h"
#include "core/OfficeTemplates.h"
#include "core/ReportTemplate.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/MessageService.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

CZostavaVzorSuborDlg::CZostavaVzorSuborDlg(const QString& officeDir, QWidget* parent)
    : CDialog(parent), m_strOfficeDir(officeDir)
{
    setWindowTitle(QStringLiteral("Vzor zostavy"));
    setObjectName(QStringLiteral("30734"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("1601"));
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { accept(); });

    auto* label = new QLabel(QStringLiteral("&Vyberte súbor so vzorom"), this);
    label->setBuddy(m_list);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_list, 1);
    layout->addLayout(NewOkCancelRow(this, &m_btnOK));
    resize(DialogUnits(this, 180, 140));
}

bool CZostavaVzorSuborDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Regular files only: no folders, no hidden files (nor links out of the folder).
    const QDir dir(SablonyDir(m_strOfficeDir, QString()));
    // QDir leaves hidden files out unless QDir::Hidden is given. The names are sorted by the rules
    // of the locale, without regard to case.
    const QStringList files =
        dir.entryList(QDir::Files | QDir::NoSymLinks, QDir::Name | QDir::IgnoreCase | QDir::LocaleAware);
    for (const QString& file : files)
        if (IsPlainTemplateName(file))
            m_list->addItem(file);
    // With the first row selected, OK returns a file even if the user touches nothing.
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
    // Counts the items that passed the name check, not the files in the folder. A missing or empty
    // folder gives an empty list and so a disabled OK.
    m_btnOK->setEnabled(m_list->count() > 0);
    return true;
}

void CZostavaVzorSuborDlg::OnOK()
{
    const auto selected = m_list->selectedItems();
    m_strSubor = selected.isEmpty() ? QString() : selected.first()->text();
    EndDialog(mb::IDOK);
}
