/*
 * Edits the saved mail account in one form: the constructor builds the fields, OnInitDialog fills
 * them from the loaded account, and OnOK reads them back, checks them and saves. Two combo boxes
 * choose where mail is read and how it is sent, and UpdateControls enables the matching groups
 * when either changes. OnOK checks what those two choices need but saves the fields of the
 * disabled groups too, so switching back later finds them filled. While the environment gives the
 * account, the form shows it and saves nothing.
 */
#include "platform/automation/MailSettingsDlg.h"

#include "platform/automation/MailMessage.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/MessageService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The object name is the field's handle for findChild; the user does not see it.
QLineEdit* NewEdit(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

// Port 0 cannot be connected to, and 65535 is the largest 16-bit number. setValue pulls a stored
// value outside the range to the nearer end, so 0 would show as 1.
QSpinBox* NewPort(QWidget* parent, const char* name)
{
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(QLatin1String(name));
    spin->setRange(1, 65535);
    return spin;
}

// OnInitDialog and OnOK cast between the index and CMailAccount::Security directly, so a new enum
// value needs its item at the same position, or a saved account would come back with another
// security.
QComboBox* NewSecurity(QWidget* parent, const char* name)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    // In the order of CMailAccount::Security.
    combo->addItems({QStringLiteral("TLS"), QStringLiteral("STARTTLS"),
                     QStringLiteral("bez šifrovania (len tento počítač)")});
    return combo;
}

// Starts empty, and the placeholder says that empty means unchanged; OnOK writes a password only
// when one was typed.
QLineEdit* NewPassword(QWidget* parent, const char* name)
{
    QLineEdit* edit = NewEdit(parent, name);
    edit->setEchoMode(QLineEdit::Password);
    edit->setPlaceholderText(QStringLiteral("(nezmenené)"));
    return edit;
}

} // namespace

CMailSettingsDlg::CMailSettingsDlg(QWidget* parent) : CDialog(parent), m_account(CMailAccount::Load())
{
    setObjectName(QStringLiteral("MailSettingsDlg"));
    setWindowTitle(QStringLiteral("Nastavenie pošty"));

    auto* top = new QGridLayout;
    m_comboStore = new QComboBox(this);
    m_comboStore->setObjectName(QStringLiteral("Store"));
    // Index 0 is Maildir and 1 is IMAP. OnInitDialog, UpdateControls and OnOK rely on that 1, so
    // the order must stay.
    m_comboStore->addItems({QStringLiteral("Priečinky Maildir na tomto počítači"), QStringLiteral("Server IMAP")});
    m_comboStore->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    AddLabelledRow(top, 0, QStringLiteral("&Pošta:"), m_comboStore);

    m_groupMaildir = new QGroupBox(QStringLiteral("Priečinky Maildir"), this);
    // The fields are created on the dialog, but the group's layout moves them under the group box,
    // so disabling the group disables them as well.
    auto* maildir = new QGridLayout(m_groupMaildir);
    m_editMaildirInbox = NewEdit(this, "MaildirInbox");
    m_editMaildirSent = NewEdit(this, "MaildirSent");
    m_editMaildirSent->setPlaceholderText(QStringLiteral("(.Sent v priečinku došlej pošty)"));
    AddLabelledRow(maildir, 0, QStringLiteral("&Došlá pošta:"), m_editMaildirInbox);
    AddLabelledRow(maildir, 1, QStringLiteral("&Odoslaná pošta:"), m_editMaildirSent);

    m_groupImap = new QGroupBox(QStringLiteral("Server IMAP"), this);
    auto* imap = new QGridLayout(m_groupImap);
    m_editImapHost = NewEdit(this, "ImapHost");
    m_spinImapPort = NewPort(this, "ImapPort");
    m_comboImapSecurity = NewSecurity(this, "ImapSecurity");
    m_editImapUser = NewEdit(this, "ImapUser");
    m_editImapPassword = NewPassword(this, "ImapPassword");
    m_editImapSent = NewEdit(this, "ImapSent");
    m_editImapSent->setPlaceholderText(QStringLiteral("(podľa servera)"));
    m_checkServerFilesSent = new QCheckBox(QStringLiteral("Server sám ukladá odoslanú poštu"), this);
    m_checkServerFilesSent->setObjectName(QStringLiteral("ServerFilesSent"));
    AddLabelledRow(imap, 0, QStringLiteral("&Server:"), m_editImapHost);
    // Host and port share row 0, the port's pair starting at column 2.
    AddLabelledRow(imap, 0, QStringLiteral("Por&t:"), m_spinImapPort, 2);
    AddLabelledRow(imap, 1, QStringLiteral("&Zabezpečenie:"), m_comboImapSecurity, 0, 3);
    AddLabelledRow(imap, 2, QStringLiteral("Po&užívateľ:"), m_editImapUser, 0, 3);
    AddLabelledRow(imap, 3, QStringLiteral("&Heslo:"), m_editImapPassword, 0, 3);
    AddLabelledRow(imap, 4, QStringLiteral("Odoslan&á pošta:"), m_editImapSent, 0, 3);
    // Row 5, columns 1 to 3: the box lines up with the fields and leaves the label column empty.
    imap->addWidget(m_checkServerFilesSent, 5, 1, 1, 3);

    auto* transportRow = new QGridLayout;
    m_comboTransport = new QComboBox(this);
    m_comboTransport->setObjectName(QStringLiteral("Transport"));
    // Index 0 is SMTP and 1 is sendmail, relied on in the same three methods as the store's index.
    m_comboTransport->addItems({QStringLiteral("Server SMTP"), QStringLiteral("Program sendmail")});
    m_comboTransport->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    AddLabelledRow(transportRow, 0, QStringLiteral("Odosi&elanie:"), m_comboTransport);

    m_groupSmtp = new QGroupBox(QStringLiteral("Server SMTP"), this);
    auto* smtp = new QGridLayout(m_groupSmtp);
    m_editSmtpHost = NewEdit(this, "SmtpHost");
    m_spinSmtpPort = NewPort(this, "SmtpPort");
    m_comboSmtpSecurity = NewSecurity(this, "SmtpSecurity");
    m_editSmtpUser = NewEdit(this, "SmtpUser");
    m_editSmtpPassword = NewPassword(this, "SmtpPassword");
    AddLabelledRow(smtp, 0, QStringLiteral("Serve&r:"), m_editSmtpHost);
    // The letter after & is a row's shortcut, and no two of these labels share one. P, o, r and t
    // are taken by other rows, so this label has none.
    AddLabelledRow(smtp, 0, QStringLiteral("Port:"), m_spinSmtpPort, 2);
    AddLabelledRow(smtp, 1, QStringLiteral("Za&bezpečenie:"), m_comboSmtpSecurity, 0, 3);
    AddLabelledRow(smtp, 2, QStringLiteral("Použí&vateľ:"), m_editSmtpUser, 0, 3);
    AddLabelledRow(smtp, 3, QStringLiteral("Hes&lo:"), m_editSmtpPassword, 0, 3);

    // These rows stand outside the groups: the sender's name and address serve both ways of
    // sending, and UpdateControls switches the sendmail path by itself.
    auto* sender = new QGridLayout;
    m_editSendmail = NewEdit(this, "Sendmail");
    m_editSendmail->setPlaceholderText(QStringLiteral("/usr/sbin/sendmail"));
    m_editFromName = NewEdit(this, "FromName");
    m_editFromAddress = NewEdit(this, "FromAddress");
    AddLabelledRow(sender, 0, QStringLiteral("Pro&gram sendmail:"), m_editSendmail);
    AddLabelledRow(sender, 1, QStringLiteral("&Meno odosielateľa:"), m_editFromName);
    AddLabelledRow(sender, 2, QStringLiteral("&Adresa odosielateľa:"), m_editFromAddress);

    // The fields take the width the group boxes leave them.
    for (QGridLayout* grid : {top, transportRow, sender})
        grid->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(this);
    // An account the environment gives is shown, not taken from here.
    if (CMailAccount::FromEnvironment()) {
        auto* note = new QLabel(
            QStringLiteral("Pošta je nastavená premennými prostredia VESTORIA_MAIL_MAILDIR, VESTORIA_MAIL_SENT, "
                           "VESTORIA_MAIL_SENDMAIL, VESTORIA_MAIL_FROM a VESTORIA_MAIL_FROM_NAME. Kým sú "
                           "nastavené, platia ony a tu sa nastavenie nedá zmeniť."),
            this);
        note->setObjectName(QStringLiteral("FromEnvironment"));
        note->setWordWrap(true);
        layout->addWidget(note);
    }
    // The layouts top, transportRow and sender were made without a parent; adding them here hands
    // them to the dialog's layout, which owns them from then on.
    layout->addLayout(top);
    layout->addWidget(m_groupMaildir);
    layout->addWidget(m_groupImap);
    layout->addLayout(transportRow);
    layout->addWidget(m_groupSmtp);
    layout->addLayout(sender);
    layout->addWidget(NewOkCancelBox(this));

    // Connected after the combo boxes are filled: adding the first items moves the index from -1
    // to 0, which would run UpdateControls while the later groups are still null.
    connect(m_comboStore, &QComboBox::currentIndexChanged, this, &CMailSettingsDlg::UpdateControls);
    connect(m_comboTransport, &QComboBox::currentIndexChanged, this, &CMailSettingsDlg::UpdateControls);
}

// No password is loaded into the form, so both password fields open empty.
bool CMailSettingsDlg::OnInitDialog()
{
    m_comboStore->setCurrentIndex(m_account.store == CMailAccount::Store::Imap ? 1 : 0);
    m_editMaildirInbox->setText(m_account.strMaildirInbox);
    m_editMaildirSent->setText(m_account.strMaildirSent);
    m_editImapHost->setText(m_account.strImapHost);
    m_spinImapPort->setValue(m_account.nImapPort);
    m_comboImapSecurity->setCurrentIndex(static_cast<int>(m_account.imapSecurity));
    m_editImapUser->setText(m_account.strImapUser);
    m_editImapSent->setText(m_account.strImapSentFolder);
    m_checkServerFilesSent->setChecked(m_account.bServerFilesSent);
    m_comboTransport->setCurrentIndex(m_account.transport == CMailAccount::Transport::Sendmail ? 1 : 0);
    m_editSmtpHost->setText(m_account.strSmtpHost);
    m_spinSmtpPort->setValue(m_account.nSmtpPort);
    m_comboSmtpSecurity->setCurrentIndex(static_cast<int>(m_account.smtpSecurity));
    m_editSmtpUser->setText(m_account.strSmtpUser);
    m_editSendmail->setText(m_account.strSendmail);
    m_editFromName->setText(m_account.strFromName);
    m_editFromAddress->setText(m_account.strFromAddress);
    // Needed despite the connected signals: a Maildir and SMTP account leaves both indexes at 0,
    // so no change is signalled and the unused parts would stay enabled.
    UpdateControls();
    // Must follow UpdateControls, which would enable the sendmail field again. Input fields alone
    // are turned off, not the buttons, so the dialog can still be closed; with both combo boxes
    // disabled, the user cannot trigger UpdateControls any more.
    if (CMailAccount::FromEnvironment())
        for (QWidget* field : findChildren<QWidget*>())
            if (qobject_cast<QLineEdit*>(field) || qobject_cast<QComboBox*>(field) ||
                qobject_cast<QSpinBox*>(field) || qobject_cast<QCheckBox*>(field))
                field->setEnabled(false);
    return true;
}

void CMailSettingsDlg::UpdateControls()
{
    const bool imap = m_comboStore->currentIndex() == 1;
    const bool sendmail = m_comboTransport->currentIndex() == 1;
    m_groupMaildir->setEnabled(!imap);
    m_groupImap->setEnabled(imap);
    m_groupSmtp->setEnabled(!sendmail);
    // Has no group box of its own to follow, so it is switched directly.
    m_editSendmail->setEnabled(sendmail);
}

// The result is false in every case. OnOK drops it and returns without calling EndDialog, so the
// dialog stays open with what was typed.
bool CMailSettingsDlg::Refuse(QWidget* field, const QString& text)
{
    Messages().Show(this, text, AppTitle(), mb::OK | mb::ICONWARNING);
    // Set after the message box has closed, since an open box holds the focus itself.
    field->setFocus();
    return false;
}

// The checks run from the top of the form to the bottom, and the first one that fails stops with
// its field focused. With an account from the environment the dialog ends as cancelled, so
// PromptWithDialog reports that nothing was saved.
void CMailSettingsDlg::OnOK()
{
    // Nothing typed here would be used while the environment gives the account.
    if (CMailAccount::FromEnvironment())
        return void(EndDialog(mb::IDCANCEL));
    // Filled as a separate object, so a refusal further down leaves m_account as it was loaded.
    CMailAccount a;
    a.store = m_comboStore->currentIndex() == 1 ? CMailAccount::Store::Imap : CMailAccount::Store::Maildir;
    a.strMaildirInbox = m_editMaildirInbox->text().trimmed();
    a.strMaildirSent = m_editMaildirSent->text().trimmed();
    a.strImapHost = m_editImapHost->text().trimmed();
    a.nImapPort = m_spinImapPort->value();
    a.imapSecurity = static_cast<CMailAccount::Security>(m_comboImapSecurity->currentIndex());
    a.strImapUser = m_editImapUser->text().trimmed();
    a.strImapSentFolder = m_editImapSent->text().trimmed();
    a.bServerFilesSent = m_checkServerFilesSent->isChecked();
    a.transport = m_comboTransport->currentIndex() == 1 ? CMailAccount::Transport::Sendmail
                                                        : CMailAccount::Transport::Smtp;
    a.strSmtpHost = m_editSmtpHost->text().trimmed();
    a.nSmtpPort = m_spinSmtpPort->value();
    a.smtpSecurity = static_cast<CMailAccount::Security>(m_comboSmtpSecurity->currentIndex());
    a.strSmtpUser = m_editSmtpUser->text().trimmed();
    a.strSendmail = m_editSendmail->text().trimmed();
    a.strFromName = m_editFromName->text().trimmed();
    a.strFromAddress = m_editFromAddress->text().trimmed();

    const bool imap = a.store == CMailAccount::Store::Imap;
    const bool smtp = a.transport == CMailAccount::Transport::Smtp;
    // Reading mail needs no sending way: an account may leave it all empty.
    const bool sending = !(smtp ? a.strSmtpHost : a.strSendmail).isEmpty() || !a.strFromAddress.isEmpty();
    const QString plainOnlyHere = QStringLiteral("Bez šifrovania sa dá pripojiť len k tomuto počítaču.");
    if (!imap && a.strMaildirInbox.isEmpty())
        return void(Refuse(m_editMaildirInbox, QStringLiteral("Zadajte priečinok došlej pošty.")));
    if (imap && a.strImapHost.isEmpty())
        return void(Refuse(m_editImapHost, QStringLiteral("Zadajte server IMAP.")));
    // Without encryption the login would cross the network readable, so Security::None passes only
    // for a host that IsLoopbackHost accepts.
    if (imap && a.imapSecurity == CMailAccount::Security::None && !IsLoopbackHost(a.strImapHost))
        return void(Refuse(m_comboImapSecurity, plainOnlyHere));
    // With an empty host but a sender address filled in, sending is true and the user is stopped
    // here. With both empty, sending is false and the account is saved for reading alone.
    if (sending && smtp && a.strSmtpHost.isEmpty())
        return void(Refuse(m_editSmtpHost, QStringLiteral("Zadajte server SMTP.")));
    if (smtp && a.smtpSecurity == CMailAccount::Security::None && !IsLoopbackHost(a.strSmtpHost))
        return void(Refuse(m_comboSmtpSecurity, plainOnlyHere));
    if (sending && !smtp && a.strSendmail.isEmpty())
        return void(Refuse(m_editSendmail, QStringLiteral("Zadajte program na odosielanie pošty.")));
    // Exactly one address is wanted, as it becomes the sender of the mails: a text that parses
    // into two is refused by the size check. When sending is false the list stays empty, so
    // front() may be used only under that condition.
    std::vector<CMailRecipient> from;
    if (sending && (!ParseMailRecipients(a.strFromAddress, &from) || from.size() != 1))
        return void(Refuse(m_editFromAddress, QStringLiteral("Adresa odosielateľa nie je platná.")));
    // Keeps the parsed address alone; the display name comes from strFromName, not from a name
    // typed along with the address.
    if (sending)
        a.strFromAddress = from.front().strAddress;

    // The keys are asked of the new account once its fields are final, not of m_account, so the
    // passwords are filed under what is about to be saved.
    const std::pair<QLineEdit*, QString> passwords[] = {{m_editImapPassword, a.ImapPasswordKey()},
                                                        {m_editSmtpPassword, a.SmtpPasswordKey()}};
    // Passwords are not trimmed, since a space can be part of one. They are written before Save,
    // so a failed write leaves the saved account unchanged and the dialog open.
    for (const auto& [edit, key] : passwords)
        if (!edit->text().isEmpty() && !MailPasswords::Write(key, edit->text()))
            return void(Refuse(edit, QStringLiteral("Heslo sa nedá uložiť.")));
    a.Save();
    m_account = a;
    EndDialog(mb::IDOK);
}
