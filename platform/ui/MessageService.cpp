#include "platform/ui/MessageService.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace {

class CWindowedMessages : public IMessageService
{
public:
    int Show(QWidget* owner, const QString& text, const QString& caption, unsigned style) override
    {
        if (!owner)
            owner = QApplication::activeWindow();
        QMessageBox box(owner);
        box.setWindowTitle(caption);
        // The system's texts use CR LF; a label shows LF.
        QString shown = text;
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        shown.replace(QLatin1Char('\t'), QStringLiteral("    "));
        box.setText(shown.trimmed());
        switch (style & mb::IconMask) {
        case mb::ICONERROR:
            box.setIcon(QMessageBox::Critical);
            break;
        case mb::ICONQUESTION:
            box.setIcon(QMessageBox::Question);
            break;
        case mb::ICONWARNING:
            box.setIcon(QMessageBox::Warning);
            break;
        case mb::ICONINFORMATION:
            box.setIcon(QMessageBox::Information);
            break;
        default:
            break;
        }
        struct Button
        {
            int id;
            const char* text;
            QMessageBox::ButtonRole role;
        };
        std::vector<Button> buttons;
        switch (style & mb::TypeMask) {
        case mb::OKCANCEL:
            buttons = {{mb::IDOK, "OK", QMessageBox::AcceptRole},
                       {mb::IDCANCEL, "Zrušiť", QMessageBox::RejectRole}};
            break;
        case mb::YESNOCANCEL:
            buttons = {{mb::IDYES, "Áno", QMessageBox::YesRole},
                       {mb::IDNO, "Nie", QMessageBox::NoRole},
                       {mb::IDCANCEL, "Zrušiť", QMessageBox::RejectRole}};
            break;
        case mb::YESNO:
            buttons = {{mb::IDYES, "Áno", QMessageBox::YesRole}, {mb::IDNO, "Nie", QMessageBox::NoRole}};
            break;
        case mb::RETRYCANCEL:
            buttons = {{mb::IDRETRY, "Opakovať", QMessageBox::AcceptRole},
                       {mb::IDCANCEL, "Zrušiť", QMessageBox::RejectRole}};
            break;
        default:
            buttons = {{mb::IDOK, "OK", QMessageBox::AcceptRole}};
            break;
        }
        std::vector<std::pair<QAbstractButton*, int>> map;
        for (size_t i = 0; i < buttons.size(); ++i) {
            QPushButton* b = box.addButton(QString::fromUtf8(buttons[i].text), buttons[i].role);
            map.emplace_back(b, buttons[i].id);
            if ((i == 1 && (style & mb::DEFBUTTON2)) || (i == 0 && !(style & mb::DEFBUTTON2)))
                box.setDefaultButton(b);
        }
        box.exec();
        for (const auto& [button, id] : map)
            if (box.clickedButton() == button)
                return id;
        // Closed by Esc or the window's close box: the cancelling answer.
        const unsigned type = style & mb::TypeMask;
        if (type == mb::YESNO)
            return mb::IDNO;
        return type == mb::OK ? mb::IDOK : mb::IDCANCEL;
    }

    QString AskOpenFileName(QWidget* owner, const QString& caption, const QString& dir,
                            const QString& filter) override
    {
        return QFileDialog::getOpenFileName(owner, caption, dir, filter);
    }

    QString AskSaveFileName(QWidget* owner, const QString& caption, const QString& path,
                            const QString& filter) override
    {
        return QFileDialog::getSaveFileName(owner, caption, path, filter);
    }

    QString AskDirectory(QWidget* owner, const QString& caption, const QString& dir) override
    {
        return QFileDialog::getExistingDirectory(owner, caption, dir);
    }
};

CWindowedMessages g_windowed;
IMessageService* g_messages = &g_windowed;

} // namespace

IMessageService& Messages()
{
    return *g_messages;
}

IMessageService* SetMessageService(IMessageService* service)
{
    IMessageService* previous = g_messages;
    g_messages = service ? service : &g_windowed;
    return previous;
}

QString AppTitle()
{
    return QStringLiteral("Vestoria");
}

int ShowAppMessage(const QString& text, unsigned style, QWidget* owner)
{
    return Messages().Show(owner, text, AppTitle(), style);
}

QString SourceBaseName(const char* file)
{
    // "/src/clients/SelePartnerDlg.cpp" and "SelePartnerDlg" both name "SelePartnerDlg".
    return QFileInfo(QString::fromUtf8(file)).completeBaseName();
}

void ShowErrorBox(QWidget* owner, const QString& description, const char* file, int line)
{
    // One pass: a description holding "%1" (a discount of "50%1") stays as typed.
    const QString text = QStringLiteral("Popis: ") + description + QStringLiteral("  \r\n\r\nRiadok: (") +
                         SourceBaseName(file) + QStringLiteral(" / ") + QString::number(line) +
                         QStringLiteral(")  ");
    ShowErrorBox(owner, text);
}

void ShowErrorBox(QWidget* owner, const QString& text)
{
    Messages().Show(owner, text, QStringLiteral("Chyba ..."), mb::OK | mb::ICONERROR);
}
