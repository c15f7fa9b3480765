// vsql: runs one statement in the system's SQL dialect against a data file
// through the data layer and prints the rows tab-separated.
#include "platform/db/Command.h"
#include "platform/db/DataSource.h"
#include "platform/db/JetSql.h"
#include "platform/db/Session.h"
#include "platform/sys/AppError.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

#include <cstdio>

namespace {

void Usage()
{
    std::fputs("Použitie: vsql [-t|--translated] [-n|--translate-only] SÚBOR \"PRÍKAZ\" [PARAMETER ...]\n"
               "  Spustí jeden príkaz SQL v jazyku systému nad súborom s údajmi a vypíše riadky\n"
               "  oddelené tabulátormi. Parametre nahradia znaky ? v poradí.\n"
               "  -t  vypíše aj preložený text príkazu (na štandardný chybový výstup)\n"
               "  -n  iba vypíše preložený text, súbor neotvorí\n",
               stderr);
}

// Makes one output field from a value. Tabs, line feeds and carriage returns become spaces, so a
// row stays on one line and its columns can be split at tabs; NULL prints the same as empty text.
QString Cell(const QVariant& v)
{
    if (v.isNull())
        return QString();
    // Fifteen significant digits hide binary rounding noise: a stored 0.1 + 0.2 prints as 0.3, not
    // 0.30000000000000004.
    QString s = v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 15) : v.toString();
    s.replace(QLatin1Char('\t'), QLatin1Char(' '));
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    s.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return s;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    bool showTranslated = false;
    bool translateOnly = false;
    // Options count only ahead of the other arguments. The loop stops at the first one without a
    // leading dash, so a later parameter such as -5 is kept as a value.
    while (!args.isEmpty() && args.front().startsWith(QLatin1Char('-'))) {
        const QString opt = args.takeFirst();
        if (opt == QLatin1String("-t") || opt == QLatin1String("--translated")) {
            showTranslated = true;
        } else if (opt == QLatin1String("-n") || opt == QLatin1String("--translate-only")) {
            translateOnly = true;
        } else {
            Usage();
            return 2;
        }
    }
    QTextStream out(stdout);
    QTextStream err(stderr);
    try {
        if (translateOnly) {
            if (args.size() != 1) {
                Usage();
                return 2;
            }
            out << TranslateJetSql(args[0]) << '\n';
            return 0;
        }
        if (args.size() < 2) {
            Usage();
            return 2;
        }
        CDataSource source;
        source.Open(args[0]);
        CSession session;
        session.Open(source);
        CCommand cmd(session);
        cmd.Prepare(args[1]);
        // Printed before the parameter check, so the translation is shown even when the count is
        // wrong.
        if (showTranslated)
            err << cmd.Sql() << '\n' << Qt::flush;
        // The file and the statement take the first two places: four arguments mean two
        // parameters. A mismatch ends here, before anything is executed.
        if (cmd.ParameterCount() != args.size() - 2) {
            err << "Príkaz má " << cmd.ParameterCount() << " parametrov, zadaných je " << args.size() - 2 << ".\n";
            return 2;
        }
        // Parameters are numbered from 1, so args[2] goes to the first ?; each is handed over as
        // text.
        for (int i = 2; i < args.size(); ++i)
            cmd.Bind(i - 1, args[i]);
        // Without result columns there are no rows to print. The change count goes to standard
        // error, leaving standard output for rows alone.
        if (cmd.ColumnCount() == 0) {
            const long changed = cmd.Execute();
            err << "Zmenené riadky: " << changed << '\n';
            return 0;
        }
        // Rows are written as they are stepped, so an error midway still leaves the earlier ones
        // in the output, with exit code 1.
        while (cmd.Step()) {
            QStringList cells;
            for (int c = 0; c < cmd.ColumnCount(); ++c)
                cells << Cell(cmd.Value(c));
            out << cells.join(QLatin1Char('\t')) << '\n';
        }
        return 0;
    } catch (const CAppError& e) {
        err << "Chyba: " << e.Description() << '\n';
        return 1;
    }
}
