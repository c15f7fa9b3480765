// The record print of the planning and client lists, on offices of 2,000 and
// 20,000 demo clients the tools make (office-clients-<n> beside this
// program): the planning list with its shipped layout, the same with the
// contact person's "Priezvisko", "Meno" and "Titul" added, the client list
// with its shipped layout and the same with its contact persons' name and
// title. Each print is the whole of it, to a PDF: the worker's formatting of
// every record and every page laid out and drawn.
//   bench_record_print [--benchmark_filter=clients:2000/]
// Goals: the time per printed row flat from 2,000 to 20,000 clients, and a
// list with sub-list fields within 3x the same list without. The ratios are
// printed at the end; each print also prints a hash of its record stream, the
// same for the same office whatever the program's reading of it.
#include "bench/ListBench.h"
#include "core/SqlHelpers.h"
#include "printing/RecordPrintJob.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QPageSize>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <map>

namespace {

struct Field
{
    int id;
    const char* name;
    int length; // mm
};

struct Print
{
    const char* name;
    int listType;
    const char* order;
    const char* rows; // the statement that counts the printed rows
    std::vector<Field> fields;
    int plain = -1; // the print without the sub-list fields, for the ratio
};

// The planning and client lists' shipped layouts, and each with the contact
// person's name and title (the client's contact persons, a diary entry's contact).
const Print kPrints[] = {
    {"planning",
     10,
     "Diar.Zaciatok",
     "SELECT count(*) FROM Diar",
     {{0x503, "Začiatok", 35}, {0x507, "Názov", 55}, {0x508, "Miesto", 35}, {0x502, "Kategória", 22}}},
    {"planning + contact",
     10,
     "Diar.Zaciatok",
     "SELECT count(*) FROM Diar",
     {{0x503, "Začiatok", 35},
      {0x507, "Názov", 55},
      {0x508, "Miesto", 35},
      {0x502, "Kategória", 22},
      {0x582, "Kontakt", 0},
      {0x204, "Priezvisko", 30},
      {0x203, "Meno", 25},
      {0x202, "Titul", 15}},
     0},
    {"clients",
     1,
     "Partner.Nazov",
     "SELECT count(*) FROM Partner",
     {{0x101, "Názov", 48},
      {0x105, "IČO", 18},
      {0x120, "Ulica", 35},
      {0x122, "PSČ", 14},
      {0x121, "Mesto", 25}}},
    {"clients + contact persons",
     1,
     "Partner.Nazov",
     "SELECT count(*) FROM Partner",
     {{0x101, "Názov", 48},
      {0x105, "IČO", 18},
      {0x120, "Ulica", 35},
      {0x122, "PSČ", 14},
      {0x121, "Mesto", 25},
      {0x182, "Kontakty", 0},
      {0x204, "Priezvisko", 30},
      {0x203, "Meno", 25},
      {0x202, "Titul", 15}},
     2},
};
constexpr int kPrintCount = static_cast<int>(std::size(kPrints));

// A print base over the bench's job.
class CBenchPrint : public CListPrintBase
{
public:
    using CListPrintBase::CListPrintBase;
    void SetJob(std::unique_ptr<IListPrintJob> job) { m_pJob = std::move(job); }
};

// An office of the tools with the first user's layouts of the prints.
struct PrintOffice
{
    QString folder;
    std::unique_ptr<CTessaroDoc> doc;
    std::vector<long> settings; // per print
    std::vector<long> rows;     // per print

    explicit PrintOffice(int clients)
    {
        folder = ClientsOffice(clients);
        doc = OpenOfficeDoc(folder);
        CSession& session = doc->m_session;
        ExecuteSql(session, QStringLiteral("DELETE FROM PrintSetting WHERE Name LIKE 'bench %'"));
        for (const Print& p : kPrints) {
            ExecuteSql(
                session,
                QStringLiteral("INSERT INTO PrintSetting (ID_User, Name, FontSize, FontName, Header, "
                               "Footer, Type, Setting) VALUES (?, ?, 100, 'DejaVu Sans', 225, 0, ?, 0)"),
                {qlonglong(doc->m_nUserID), QString(QStringLiteral("bench ") + QString::fromUtf8(p.name)),
                 p.listType});
            const long setting = BareScalar(session.Handle(), "SELECT last_insert_rowid()");
            int order = 1;
            for (const Field& f : p.fields)
                ExecuteSql(
                    session,
                    QStringLiteral("INSERT INTO FieldSetting (ID_Field, ID_Setting, Type, DisplayName, "
                                   "Lenght, [Order], NewLine, Indent) VALUES (?, ?, ?, ?, ?, ?, 0, 0)"),
                    {f.id, qlonglong(setting), p.listType, QString::fromUtf8(f.name), f.length, order++});
            settings.push_back(setting);
            rows.push_back(BareScalar(session.Handle(), p.rows));
        }
    }

    // The print's layout as the user's last.
    void Choose(int print)
    {
        const int type = kPrints[print].listType;
        ExecuteSql(doc->m_session, QStringLiteral("DELETE FROM LastSetting WHERE Typ = ?"), {type});
        ExecuteSql(doc->m_session,
                   QStringLiteral("INSERT INTO LastSetting (ID_Uzivatel, ID_Setting, Typ) VALUES (?, ?, ?)"),
                   {qlonglong(doc->m_nUserID), qlonglong(settings[static_cast<size_t>(print)]), type});
    }
};

std::map<int, std::unique_ptr<PrintOffice>> g_offices;

// The office of that many clients, the program working in its folder.
PrintOffice& Office(int clients)
{
    auto& office = g_offices[clients];
    if (!office)
        office = std::make_unique<PrintOffice>(clients);
    QDir::setCurrent(office->folder);
    return *office;
}

std::map<std::pair<int, int>, double> g_usPerRow; // (clients, print)

void PrintList(benchmark::State& state)
{
    const auto clients = static_cast<int>(state.range(0));
    const auto print = static_cast<int>(state.range(1));
    const Print& p = kPrints[print];
    PrintOffice& office = Office(clients);
    office.Choose(print);
    const long rows = office.rows[static_cast<size_t>(print)];
    QTemporaryDir dir;
    double seconds = 0;
    QByteArray hash;
    int pages = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        CBenchPrint base(p.listType);
        base.m_options.font = QFont(QStringLiteral("DejaVu Sans"), 10);
        base.m_options.header = {QString::fromUtf8(p.name), 1, true, false, true};
        auto job = std::make_unique<CRecordPrintJob>(*office.doc, p.listType);
        CRecordPrintJob* pJob = job.get();
        job->Start(p.listType, QString(), QString::fromUtf8(p.order));
        base.SetJob(std::move(job));
        {
            QPdfWriter pdf(dir.filePath(QStringLiteral("print.pdf")));
            pdf.setPageSize(QPageSize(QPageSize::A4));
            pdf.setResolution(300);
            pages = base.PrintPass(pdf, false);
        }
        seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
        hash = QCryptographicHash::hash(pJob->WaitForStream(), QCryptographicHash::Sha1).toHex().left(12);
        base.EndPrinting();
    }
    const double usPerRow = seconds * 1e6 / static_cast<double>(rows);
    g_usPerRow[{clients, print}] = usPerRow;
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["us_per_row"] = usPerRow;
    std::printf("%s, %d clients: %ld rows, %d pages, %.2f s, %.1f us per row, stream %s\n", p.name, clients,
                rows, pages, seconds, usPerRow, hash.constData());
}
BENCHMARK(PrintList)
    ->ArgNames({"clients", "print"})
    ->ArgsProduct({{2000, 20000}, {0, 1, 2, 3}})
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();

// With sub-list fields against without (goal: within 3), and the time per row
// at 20,000 clients against 2,000 (goal: about 1).
void PrintRatios()
{
    for (int print = 0; print < kPrintCount; ++print) {
        const Print& p = kPrints[print];
        for (int clients : {2000, 20000}) {
            const auto with = g_usPerRow.find({clients, print});
            const auto without = g_usPerRow.find({clients, p.plain});
            if (p.plain >= 0 && with != g_usPerRow.end() && without != g_usPerRow.end())
                std::printf("%s / %s, %d clients: %.2f\n", p.name, kPrints[p.plain].name, clients,
                            with->second / without->second);
        }
        const auto small = g_usPerRow.find({2000, print});
        const auto large = g_usPerRow.find({20000, print});
        if (small != g_usPerRow.end() && large != g_usPerRow.end())
            std::printf("%s, per row at 20,000 / 2,000 clients: %.2f\n", p.name,
                        large->second / small->second);
    }
}

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv, [] {
        PrintRatios();
        g_offices.clear();
    });
}
