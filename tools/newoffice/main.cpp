// newoffice: makes a new office folder: the data file with its schema, seed
// rows and first administrator (user 1), Vestoria.ini with the office
// defaults, and the folders Sablony (with the default report templates),
// vzory and dokumenty.
//
// The administrator's password comes from the environment variable
// VESTORIA_ADMIN_PASSWORD (unattended runs) or from standard input, asked
// twice without echo when it is a terminal. It is never taken from the
// command line (other users could read it there) and there is no default.

#include "tools/newoffice/NewOffice.h"

#include "platform/sys/AppError.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {

void PrintError(const QString& text)
{
    std::fprintf(stderr, "newoffice: %s\n", text.toLocal8Bit().constData());
}

// One line from standard input, without its line end; echo off on a terminal.
bool ReadSecretLine(const char* prompt, bool terminal, std::string& line)
{
    termios saved{};
    if (terminal) {
        std::fprintf(stderr, "%s", prompt);
        std::fflush(stderr);
        tcgetattr(STDIN_FILENO, &saved);
        termios quiet = saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    const bool ok = static_cast<bool>(std::getline(std::cin, line));
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
        std::fprintf(stderr, "\n");
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return ok;
}

// The password; none after the reason was printed.
std::optional<QString> ReadPassword()
{
    if (const char* env = std::getenv("VESTORIA_ADMIN_PASSWORD"))
        return QString::fromLocal8Bit(env);
    const bool terminal = isatty(STDIN_FILENO) != 0;
    std::string first;
    if (!ReadSecretLine("Heslo správcu: ", terminal, first)) {
        if (terminal)
            return QString();
        // Run from a script or a service: nothing to read a password from.
        PrintError(QStringLiteral("Heslo správcu nie je zadané: bez terminálu ho nastavte v premennej "
                                  "prostredia VESTORIA_ADMIN_PASSWORD."));
        return std::nullopt;
    }
    if (terminal) {
        std::string again;
        if (!ReadSecretLine("Heslo správcu znova: ", terminal, again))
            return QString();
        if (again != first) {
            PrintError(QStringLiteral("Heslá sa nezhodujú."));
            return std::nullopt;
        }
    }
    return QString::fromLocal8Bit(first.c_str());
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("newoffice"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Vytvorí nový priečinok kancelárie: súbor s údajmi so správcom (užívateľ 1), Vestoria.ini, "
        "Sablony, vzory a dokumenty. Heslo správcu sa číta zo štandardného vstupu alebo z premennej "
        "prostredia VESTORIA_ADMIN_PASSWORD."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("priecinok"),
                                 QStringLiteral("Priečinok kancelárie (vytvorí sa, ak chýba)."));
    const QCommandLineOption surnameOption(QStringLiteral("priezvisko"),
                                           QStringLiteral("Priezvisko správcu."), QStringLiteral("text"),
                                           QStringLiteral("Správca"));
    const QCommandLineOption nameOption(QStringLiteral("meno"), QStringLiteral("Meno správcu."),
                                        QStringLiteral("text"));
    parser.addOption(surnameOption);
    parser.addOption(nameOption);
    parser.process(app);

    const QStringList args = parser.positionalArguments();
    if (args.size() != 1) {
        PrintError(QStringLiteral("Zadajte jeden priečinok kancelárie."));
        return 2;
    }

    NewOfficeRequest request;
    request.strFolder = QDir(args.front()).absolutePath();
    request.strPriezvisko = parser.value(surnameOption);
    request.strMeno = parser.value(nameOption);
    try {
        // Refuse before asking for a password that would not be used.
        CheckOfficeFolder(request.strFolder);
        const std::optional<QString> password = ReadPassword();
        if (!password)
            return 1;
        request.strPassword = *password;
        const QString problem = PasswordProblem(request.strPassword);
        if (!problem.isEmpty()) {
            PrintError(problem);
            return 1;
        }
        CreateOffice(request);
    } catch (const CAppError& e) {
        PrintError(e.Description());
        return 1;
    }
    std::fprintf(
        stdout, "%s\n",
        QStringLiteral("Kancelária je vytvorená v %1.").arg(request.strFolder).toLocal8Bit().constData());
    return 0;
}
