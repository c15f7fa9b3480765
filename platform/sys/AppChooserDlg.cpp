/*
 * Shows a file's candidate programs and turns the user's choice into an argument list plus a
 * program name. A choice comes either from a list row, whose Exec line ExecArguments expands, or
 * from a program file picked on the disk. Both ways store their result before closing with
 * mb::IDOK, so the two getters are meaningful only after that result.
 */
#include "platform/sys/AppChooserDlg.h"

#include "platform/ui/MessageService.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// Rows are added in the order of m_applications, so a row number is also the index into it;
// sorting the list widget would break that.
CAppChooserDlg::CAppChooserDlg(const QString& path, QList<CDesktopEntry> applications, QWidget* parent)
    : CDialog(parent), m_strPath(path), m_applications(std::move(applications))
{
    setWindowTitle(QStringLiteral("Otvoriť v programe"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(
        QStringLiteral("Vyberte program, ktorým sa otvorí súbor \"%1\":").arg(QFileInfo(path).fileName()),
        this);
    label->setWordWrap(true);
    layout->addWidget(label);
    m_list = new QListWidget(this);
    for (const CDesktopEntry& app : m_applications)
        m_list->addItem(app.strName);
    label->setBuddy(m_list);
    layout->addWidget(m_list, 1);

    auto* buttons = new QHBoxLayout;
    m_btnOther = new QPushButton(QStringLiteral("&Iný program..."), this);
    m_btnOk = new QPushButton(QStringLiteral("OK"), this);
    m_btnOk->setObjectName(QStringLiteral("1"));
    m_btnOk->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Zrušiť"), this);
    cancel->setObjectName(QStringLiteral("2"));
    buttons->addWidget(m_btnOther);
    buttons->addStretch(1);
    buttons->addWidget(m_btnOk);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    connect(m_btnOther, &QPushButton::clicked, this, &CAppChooserDlg::OnOther);
    connect(m_btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    // An empty list gets no current row and so no signal, which is why the button is also set once
    // by hand below.
    connect(m_list, &QListWidget::currentRowChanged, this,
            [this](int row) { m_btnOk->setEnabled(row >= 0); });
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
    m_btnOk->setEnabled(m_list->currentRow() >= 0);
    resize(420, 360);
}

void CAppChooserDlg::OnOK()
{
    const int row = m_list->currentRow();
    // Without a current row the dialog stays open and the stored result is untouched.
    if (row < 0 || row >= m_applications.size())
        return;
    m_arguments = ExecArguments(m_applications[row].strExec, m_strPath);
    m_strProgram = m_applications[row].strName;
    done(mb::IDOK);
}

void CAppChooserDlg::OnOther()
{
    const QString program = Messages().AskOpenFileName(this, QStringLiteral("Iný program"),
                                                       QStringLiteral("/usr/bin"), QString());
    if (program.isEmpty())
        return;
    const QFileInfo info(program);
    // Folders usually carry the execute bit too, so that bit alone would let one through.
    if (!info.isFile() || !info.isExecutable()) {
        Messages().Show(this, QStringLiteral("Súbor %1 nie je program.  ").arg(program), AppTitle(),
                        mb::OK | mb::ICONWARNING);
        return;
    }
    // There is no Exec line here, so the file simply follows the program as its one argument.
    m_arguments = QStringList{info.absoluteFilePath(), m_strPath};
    m_strProgram = info.fileName();
    done(mb::IDOK);
}
