// demodata: fills the data file of a new office (made by newoffice) with
// generated demo data: clients, contact persons, case files of the four
// agendas with their parties, diary items, documents, communication,
// expenses and invoices, all references valid; code-list rows the office
// has by name are taken as they are, and the office is made a VAT payer in
// its Vestoria.ini. The same seed, scale and day give the same data file.

#include "platform/db/DataSource.h"
#include "platform/db/Session.h"
#include "platform/sys/AppError.h"
#include "platform/sys/ProfileFile.h"
#include "tools/demodata/DemoGenerator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <cstdio>

namespace {

void PrintError(const QString& text)
{
    std::fprintf(stderr, "demodata: %s\n", text.toLocal8Bit().constData());
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("demodata"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Naplní súbor s údajmi novej kancelárie ukážkovými údajmi. Rovnaké semienko, počet klientov a dátum "
        "dávajú rovnaké údaje."));
    parser.addHelpOption();
    parser.addPositionalArgument(
        QStringLiteral("kancelaria"),
        QStringLiteral("Priečinok kancelárie alebo jej súbor s údajmi (Vestoria.db)."));
    const QCommandLineOption seedOption(QStringLiteral("seed"), QStringLiteral("Semienko náhodných čísel."),
                                        QStringLiteral("n"), QStringLiteral("1"));
    const QCommandLineOption clientsOption(QStringLiteral("clients"),
                                           QStringLiteral("Počet klientov (subjektov)."), QStringLiteral("n"),
                                           QStringLiteral("1000"));
    const QCommandLineOption dateOption(
        QStringLiteral("date"), QStringLiteral("Dnešný deň údajov (RRRR-MM-DD); predvolený je dnešok."),
        QStringLiteral("datum"));
    parser.addOption(seedOption);
    parser.addOption(clientsOption);
    parser.addOption(dateOption);
    parser.process(app);

    const QStringList args = parser.positionalArguments();
    if (args.size() != 1) {
        PrintError(QStringLiteral("Zadajte priečinok kancelárie alebo jej súbor s údajmi."));
        return 2;
    }
    QString path = args.front();
    if (QFileInfo(path).isDir())
        path = QDir(path).filePath(QStringLiteral("Vestoria.db"));

    DemoOptions options;
    bool ok = false;
    options.nSeed = parser.value(seedOption).toULongLong(&ok);
    if (!ok) {
        PrintError(QStringLiteral("Semienko musí byť celé nezáporné číslo."));
        return 2;
    }
    options.nClients = parser.value(clientsOption).toInt(&ok);
    if (!ok || options.nClients < 1 || options.nClients > 10000000) {
        PrintError(QStringLiteral("Počet klientov musí byť číslo od 1 do 10000000."));
        return 2;
    }
    options.today = parser.isSet(dateOption) ? QDate::fromString(parser.value(dateOption), Qt::ISODate)
                                             : QDate::currentDate();
    if (!options.today.isValid()) {
        PrintError(QStringLiteral("Dátum musí mať tvar RRRR-MM-DD."));
        return 2;
    }
    const QString vzory = QFileInfo(path).dir().filePath(QStringLiteral("vzory"));
    if (QFileInfo(vzory).isDir())
        options.strVzoryDir = vzory;

    QElapsedTimer timer;
    timer.start();
    try {
        CDataSource source;
        source.Open(path);
        CSession session;
        session.Open(source);
        const DemoCounts counts = GenerateDemoData(session, options);
        long long total = 0;
        for (const auto& [table, n] : counts.rows) {
            std::fprintf(stdout, "%-32s %10lld\n", table.c_str(), n);
            total += n;
        }
        std::fprintf(stdout, "%-32s %10lld  (%.1f s)\n", "spolu", total, timer.elapsed() / 1000.0);
        // The demo's acts and invoices carry VAT and its billing profile an
        // IČ DPH: its office is a VAT payer.
        const QString ini = QFileInfo(path).dir().filePath(QStringLiteral("Vestoria.ini"));
        if (!CProfileFile::WriteString(ini, QStringLiteral("Fakturacia"), QStringLiteral("DPH"),
                                       QStringLiteral("Y"))) {
            PrintError(QStringLiteral("Súbor %1 sa nepodarilo zapísať.").arg(ini));
            return 1;
        }
    } catch (const CAppError& e) {
        PrintError(e.Description());
        return 1;
    }
    return 0;
}
