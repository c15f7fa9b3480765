/*
 * Builds a small dialog in code: an icon beside two lines of text, with an OK button below. The
 * constructor leaves the version label empty and OnInitDialog fills it, so VersionText has
 * something to return only after the dialog was initialised.
 */
#include "core/AboutDlg.h"

#include "core/Utilities.h"
#include "platform/sys/Format.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

CAboutDlg::CAboutDlg(QWidget* parent) : CDialog(parent)
{
    setWindowTitle(QStringLiteral("Info"));
    auto* icon = new QLabel(this);
    // A null window icon would give an empty pixmap, so the style's information icon takes its
    // place.
    icon->setPixmap(windowIcon().isNull()
                        ? style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32)
                        : windowIcon().pixmap(32, 32));
    m_version = new QLabel(this);
    m_version->setObjectName(QStringLiteral("1627"));
    auto* copyright = new QLabel(QStringLiteral("Program pre advokátsku kanceláriu"), this);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &CAboutDlg::accept);

    // Layouts created without a parent are adopted by the layout they are added to.
    auto* texts = new QVBoxLayout;
    texts->addWidget(m_version);
    texts->addWidget(copyright);
    auto* row = new QHBoxLayout;
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addLayout(texts, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
}

bool CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_version->setText(FormatC(QStringLiteral("Vestoria ver. %s"), {GetProgramVersion()}));
    return true;
}

QString CAboutDlg::VersionText() const
{
    return m_version->text();
}
