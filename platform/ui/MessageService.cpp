/*
 * Messages() hands out the calling thread's CWriteGate, which forwards boxes and file questions to
 * g_messages, by default the Qt implementation. While a write is open on the thread, a box with
 * only an OK button is queued and answered at once; other boxes and file questions are first
 * reported through g_boxInWrite and then still shown. ShowHeld, registered as the hook for the end
 * of writes, shows the queue. The service and handler pointers are shared by all threads without a
 * lock, so they should be set before other threads use them.
 */
#include "platform/ui/MessageService.h"

#include "platform/db/OpenWrites.h"
#include "platform/ui/WriteGate.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include <utility>
#include <vector>

namespace {

class CWindowedMessages : public IMessageService
{
public:
    int Show(QWidget* owner, const QString& text, const QString& caption, unsigned style) override
    {
        // Without an owner the box attaches to the active window, so that it is modal to it.
        if (!owner)
            owner = QApplication::activeWindow();
        QMessageBox box(owner);
        box.setWindowTitle(caption);
        // The system's texts use CR LF; a label shows LF.
        QString shown = text;
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        shown.replace(QLatin1Char('\t'), QStringLiteral("    "));
        // Also drops the spaces and line ends that ShowErrorBox puts around its text.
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
        // The order of the entries counts: DEFBUTTON2 selects the one at index 1.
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
        // For buttons added this way the result of exec is no mb id, so the clicked button is
        // matched by its pointer.
        std::vector<std::pair<QAbstractButton*, int>> map;
        for (size_t i = 0; i < buttons.size(); ++i) {
            QPushButton* b = box.addButton(QString::fromUtf8(buttons[i].text), buttons[i].role);
            map.emplace_back(b, buttons[i].id);
            // YESNO with DEFBUTTON2 makes "Nie" the default, and without it "Áno".
            if ((i == 1 && (style & mb::DEFBUTTON2)) || (i == 0 && !(style & mb::DEFBUTTON2)))
                box.setDefaultButton(b);
        }
        box.exec();
        for (const auto& [button, id] : map)
            if (box.clickedButton() == button)
                return id;
        // Closed by Esc or the window's close box: the cancelling answer.
        const unsigned type = style & mb::TypeMask;
        // This type has no cancel button, so closing the box counts as No; a box with only OK
        // answers IDOK, and the rest IDCANCEL.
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

// The default handler only logs; the box or file question then goes ahead.
void WarnBoxInWrite(const QString& what)
{
    qWarning("A box is shown while a write transaction is open: %s", qUtf8Printable(what));
}

void (*g_boxInWrite)(const QString&) = WarnBoxInWrite;

// Every box passes here. While a write transaction is open on the thread
// every other workstation waits for it, and a write made from the box's event
// loop would join it: a box that only tells waits until the transaction has
// ended; one that asks is a fault of its caller, which must ask first.
class CWriteGate : public IMessageService
{
public:
    int Show(QWidget* owner, const QString& text, const QString& caption, unsigned style) override
    {
        if (OpenWritesOnThisThread() > 0) {
            // Only the type bits are compared, so an OK box is held whatever its icon.
            if ((style & mb::TypeMask) == mb::OK) {
                // The QPointer turns null if the owner is destroyed before the box shows; the Qt
                // service then falls back to the active window.
                m_held.push_back({QPointer<QWidget>(owner), text, caption, style});
                // The caller continues as if OK had been pressed, though nobody has seen the text
                // yet.
                return mb::IDOK;
            }
            g_boxInWrite(text);
        }
        return g_messages->Show(owner, text, caption, style);
    }
    QString AskOpenFileName(QWidget* owner, const QString& caption, const QString& dir,
                            const QString& filter) override
    {
        CheckNoWriteOpen(caption);
        return g_messages->AskOpenFileName(owner, caption, dir, filter);
    }
    QString AskSaveFileName(QWidget* owner, const QString& caption, const QString& path,
                            const QString& filter) override
    {
        CheckNoWriteOpen(caption);
        return g_messages->AskSaveFileName(owner, caption, path, filter);
    }
    QString AskDirectory(QWidget* owner, const QString& caption, const QString& dir) override
    {
        CheckNoWriteOpen(caption);
        return g_messages->AskDirectory(owner, caption, dir);
    }

    // The transactions have ended: what was held back shows, in order.
    static void ShowHeld()
    {
        // The queue is emptied before the first box shows: each box runs an event loop, and a box
        // held in that time goes into the fresh queue instead of changing the list being walked.
        auto held = std::exchange(Gate().m_held, {});
        for (const auto& box : held) {
            try {
                // Goes straight to the service, past the gate, so a held box is not queued again.
                g_messages->Show(box.owner.data(), box.text, box.caption, box.style);
            } catch (...) {
                // A box that cannot show tells nothing more; the rest still show.
            }
        }
    }

    static CWriteGate& Gate()
    {
        // One gate per thread, matching the per-thread count of open writes. ShowHeld therefore
        // has to run on the thread that queued the boxes, or it finds another queue.
        thread_local CWriteGate gate;
        return gate;
    }

private:
    struct HeldBox
    {
        QPointer<QWidget> owner;
        QString text, caption;
        unsigned style;
    };

    std::vector<HeldBox> m_held;
};

// The comma expression registers the hook during static initialisation; the constant exists only
// to make that call happen.
[[maybe_unused]] const bool kShowHeldWhenWritesEnd = (SetWritesEndedHook(&CWriteGate::ShowHeld), true);

} // namespace

IMessageService& Messages()
{
    // The reference belongs to the calling thread and ends with it, so fetch it anew on each
    // thread rather than passing it on.
    return CWriteGate::Gate();
}

void CheckNoWriteOpen(const QString& what)
{
    // This only reports: the caller goes on afterwards unless the handler throws.
    if (OpenWritesOnThisThread() > 0)
        g_boxInWrite(what);
}

BoxInWriteHandler SetBoxInWriteHandler(BoxInWriteHandler handler)
{
    // Null puts the logging default back, so g_boxInWrite can be called without a check. The
    // returned handler lets a caller restore the one before.
    return std::exchange(g_boxInWrite, handler ? handler : WarnBoxInWrite);
}

IMessageService* SetMessageService(IMessageService* service)
{
    IMessageService* previous = g_messages;
    // The service is not owned and must outlive its use here. Null brings back the windowed one,
    // so g_messages is never null.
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

// Only the last suffix is cut: "Main.View.cpp" gives "Main.View".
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
    // Being of the OK type, an error raised inside a write transaction is held by the gate and
    // shows once the transaction has ended.
    Messages().Show(owner, text, QStringLiteral("Chyba ..."), mb::OK | mb::ICONERROR);
}
