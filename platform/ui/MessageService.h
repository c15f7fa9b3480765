#pragma once
#include <QString>
#include <QStringList>

class QWidget;

// Box styles and answers, numerically as the system's callers pass and test them.
namespace mb {
constexpr unsigned OK = 0x0;
constexpr unsigned OKCANCEL = 0x1;
constexpr unsigned YESNOCANCEL = 0x3;
constexpr unsigned YESNO = 0x4;
constexpr unsigned RETRYCANCEL = 0x5;
constexpr unsigned ICONERROR = 0x10;
constexpr unsigned ICONQUESTION = 0x20;
constexpr unsigned ICONWARNING = 0x30;
constexpr unsigned ICONINFORMATION = 0x40;
constexpr unsigned DEFBUTTON2 = 0x100;
constexpr unsigned TypeMask = 0xF;
constexpr unsigned IconMask = 0xF0;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDRETRY = 4;
constexpr int IDYES = 6;
constexpr int IDNO = 7;
} // namespace mb

// Every message box, question and file chooser of the program passes through
// this one service, so tests can answer them without a modal window.
class IMessageService
{
public:
    virtual ~IMessageService() = default;
    // Returns the button pressed (mb::IDOK, mb::IDYES, ...).
    virtual int Show(QWidget* owner, const QString& text, const QString& caption, unsigned style) = 0;
    // File choosers: empty when cancelled. filter as Qt writes it ("Text (*.txt)").
    virtual QString AskOpenFileName(QWidget* owner, const QString& caption, const QString& dir,
                                    const QString& filter) = 0;
    virtual QString AskSaveFileName(QWidget* owner, const QString& caption, const QString& path,
                                    const QString& filter) = 0;
    virtual QString AskDirectory(QWidget* owner, const QString& caption, const QString& dir) = 0;
};

IMessageService& Messages();
// Installs a replacement (tests); nullptr restores the windowed one. Returns the previous one.
IMessageService* SetMessageService(IMessageService* service);

// The application's title, the caption of information and error boxes.
QString AppTitle();

// A box captioned with the application's title.
int ShowAppMessage(const QString& text, unsigned style = mb::OK | mb::ICONINFORMATION,
                   QWidget* owner = nullptr);

// The name an error box gives a source file: without directory and
// extension, so __FILE__ and a class name given by hand look alike.
QString SourceBaseName(const char* file);

// The common error box of a failed database or automation operation:
// caption "Chyba ...", the description with the caller's source file (its
// base name) and line.
void ShowErrorBox(QWidget* owner, const QString& description, const char* file, int line);
// The same box with a text its caller words in full (boxes whose wording, and
// the source place in it, the users already know in another form).
void ShowErrorBox(QWidget* owner, const QString& text);
