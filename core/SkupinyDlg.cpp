/*
 * Lets the user add, change and delete groups in memory and leaves the outcome to the caller in
 * m_Items. Each list row carries the index of its group in m_Items, and the later actions find the
 * group through it, so a deleted group is marked and not erased. Adding and changing both go
 * through EditRights on copies, so a cancelled rights dialog leaves the groups as they were.
 */
#include "core/SkupinyDlg.h"

#include "core/PravaDlg.h"
#include "core/Utilities.h"
#include "platform/sys/TextUtil.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/MessageService.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

CSkupinyDlg::CSkupinyDlg(QWidget* parent) : CDialog(parent)
{
    setWindowTitle(QStringLiteral("Skupiny a prístupové práva"));
    m_editNazov = new QLineEdit(this);
    m_editNazov->setObjectName(QStringLiteral("1136"));
    m_editNazov->setMaxLength(50);
    m_btnAdd = new QPushButton(QStringLiteral("&Pridať"), this);
    m_btnAdd->setEnabled(false);
    m_listGroups = new QListWidget(this);
    m_listGroups->setObjectName(QStringLiteral("1005"));
    m_btnEdit = new QPushButton(QStringLiteral("&Zmeniť"), this);
    m_btnDelete = new QPushButton(QStringLiteral("&Vymazať"), this);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Názov skupiny:"), this), 0, 0);
    grid->addWidget(m_editNazov, 1, 0);
    grid->addWidget(m_btnAdd, 1, 1);
    grid->addWidget(m_listGroups, 2, 0, 3, 1);
    grid->addWidget(m_btnEdit, 2, 1);
    grid->addWidget(m_btnDelete, 3, 1);
    grid->setRowStretch(4, 1);

    QDialogButtonBox* buttons = NewOkCancelBox(this);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);

    connect(m_btnAdd, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(m_btnEdit, &QPushButton::clicked, this, [this] { OnEdit(); });
    connect(m_btnDelete, &QPushButton::clicked, this, [this] { OnDelete(); });
    connect(m_listGroups, &QListWidget::itemDoubleClicked, this, [this] { OnEdit(); });
    // textEdited comes from the user's typing and not from text set by code, so emptying the field
    // after an add does not enable the button again.
    connect(m_editNazov, &QLineEdit::textEdited, this, [this] {
        if (!m_btnAdd->isEnabled())
            m_btnAdd->setEnabled(true);
    });
}

bool CSkupinyDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (size_t i = 0; i < m_Items.size(); ++i) {
        auto* item = new QListWidgetItem(m_Items[i].Nazov, m_listGroups);
        // The row number cannot serve as the index, since it shifts when a row above goes. With A,
        // B, C and A deleted, C is in row 1 but keeps index 2.
        item->setData(Qt::UserRole, static_cast<int>(i));
    }
    if (m_listGroups->count() > 0) {
        m_listGroups->setCurrentRow(0);
    } else {
        m_bEmpty = true;
        EnableEditButtons(false);
    }
    return true;
}

void CSkupinyDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, m_editNazov, m_strNazov);
}

void CSkupinyDlg::EnableEditButtons(bool on)
{
    m_btnEdit->setEnabled(on);
    m_btnDelete->setEnabled(on);
}

int CSkupinyDlg::EditRights(QString& name, RightsWords& words)
{
    // The replacement follows the same contract: name and words count only when it returns
    // mb::IDOK.
    if (m_pfnEditRights)
        return m_pfnEditRights(name, words);
    CPravaDlg dlg(this);
    dlg.m_strNazov = name;
    dlg.m_Rights = words;
    const int result = dlg.DoModal();
    if (result == mb::IDOK) {
        name = dlg.m_strNazov;
        words = dlg.m_Rights;
    }
    return result;
}

void CSkupinyDlg::OnAdd()
{
    UpdateData(true);
    m_strNazov = TrimRight(m_strNazov);
    if (!m_strNazov.isEmpty()) {
        bool duplicate = false;
        // Compares with the rows still listed, ignoring case, so the name of a group deleted in
        // this dialog can be used again.
        for (int i = 0; i < m_listGroups->count(); ++i)
            if (m_listGroups->item(i)->text().compare(m_strNazov, Qt::CaseInsensitive) == 0)
                duplicate = true;
        if (duplicate) {
            ShowAppMessage(QStringLiteral("Duplicitný názov skupiny ...  "), mb::OK | mb::ICONWARNING);
        } else {
            QString name = m_strNazov;
            // Built only to read the rights a fresh dialog starts with; it is not shown.
            CPravaDlg defaults;
            RightsWords words = defaults.m_Rights;
            if (EditRights(name, words) == mb::IDOK) {
                m_Items.push_back({0, 1, name, words});
                auto* item = new QListWidgetItem(name, m_listGroups);
                item->setData(Qt::UserRole, static_cast<int>(m_Items.size() - 1));
                m_listGroups->setCurrentItem(item);
                m_strNazov.clear();
                m_btnAdd->setEnabled(false);
                if (m_bEmpty) {
                    EnableEditButtons(true);
                    m_bEmpty = false;
                }
            }
        }
    }
    // Writes the name back to the field: empty after an add, trimmed but kept after a duplicate or
    // a cancel.
    UpdateData(false);
    m_editNazov->setFocus();
}

void CSkupinyDlg::OnEdit()
{
    QListWidgetItem* entry = m_listGroups->currentItem();
    if (!entry)
        return;
    SkupinaItem& item = m_Items[static_cast<size_t>(entry->data(Qt::UserRole).toInt())];
    QString name = item.Nazov;
    RightsWords words = item.words;
    if (EditRights(name, words) != mb::IDOK)
        return;
    // A group with ID 0 stays in state 1, since it has no stored row to change yet.
    if (item.ID != 0)
        item.state = 2;
    if (name != item.Nazov) {
        entry->setText(name);
        item.Nazov = name;
    }
    item.words = words;
}

void CSkupinyDlg::OnDelete()
{
    QListWidgetItem* entry = m_listGroups->currentItem();
    if (!entry)
        return;
    if (AppMessageBox(nullptr, QStringLiteral("Určite zrušiť položku?  "), QStringLiteral("Vestoria"),
                      mb::YESNO | mb::ICONQUESTION | mb::DEFBUTTON2) != mb::IDYES)
        return;
    const int row = m_listGroups->row(entry);
    // Erasing the entry would shift the indexes held by the other rows. The index is read here
    // because the list row is destroyed next.
    m_Items[static_cast<size_t>(entry->data(Qt::UserRole).toInt())].state = 3;
    delete m_listGroups->takeItem(row);
    if (m_listGroups->count() == 0) {
        EnableEditButtons(false);
        m_bEmpty = true;
        m_listGroups->clearSelection();
        m_editNazov->setFocus();
    } else {
        // Selects the row above, or the new first one: after deleting row 2 it is row 1, after row
        // 0 it is row 0.
        m_listGroups->setCurrentRow(row > 0 ? row - 1 : 0);
    }
}

void CSkupinyDlg::OnOK()
{
    // Enter in the name field adds the group instead of closing.
    if (m_editNazov->hasFocus()) {
        // OnAdd returns the focus to the name field, so Enter there keeps the dialog open even
        // with an empty name.
        OnAdd();
        return;
    }
    done(mb::IDOK);
}
