#include "documents/DokumentWordFill.h"

#include "codelists/PartnerBar.h"
#include "controls/WaitDlg.h"
#include "core/TessaroDoc.h"
#include "core/Utilities.h"
#include "documents/WordPartnerQuery.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/DocumentFile.h"
#include "platform/sys/AppError.h"
#include "platform/sys/ShellService.h"
#include "platform/sys/WorkerThread.h"
#include "platform/ui/MessageService.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

#include <exception>
#include <map>
#include <new>

namespace {

// The bookmarks the fill knows, each in three spellings, and the column of
// the client query they take.
struct BookmarkColumn
{
    const char* name;
    int column;
};
const BookmarkColumn kBookmarks[] = {
    {"Názov", 1}, {"Názov_1", 2}, {"Interné_číslo", 3}, {"Právna_forma", 4}, {"Ičo", 5},   {"Dič", 6},
    {"Ulica", 7}, {"Mesto", 8},   {"Psč", 9},           {"Okres", 10},       {"Štát", 12},
};

// The column a bookmark name selects; -1 for a name the fill does not know.
int BookmarkColumnOf(const QString& name)
{
    for (const BookmarkColumn& b : kBookmarks) {
        const QString known = QString::fromUtf8(b.name);
        if (name == known || name == known.toUpper() || name == known.toLower())
            return b.column;
    }
    return -1;
}

// The order of the client list's first sorted column, when it is one the fill knows.
QString ClientOrder(const CTessaroDoc& doc)
{
    static const std::array<const char*, 9> kColumns = {
        "Partner.Nazov", "Partner.Interne_cislo", "Partner.Nazov1", "Partner.ICO",  "Partner.DIC",
        nullptr,         "Partner.Ulica",         "Partner.PSC",    "Partner.Mesto"};
    for (size_t i = 0; i < doc.Layout(ListGroup::Partner).columns.size(); ++i) {
        const int direction = doc.Layout(ListGroup::Partner).columns[i].flag;
        if (direction != 1 && direction != 2)
            continue;
        if (i >= kColumns.size() || !kColumns[i])
            return QString();
        return QString::fromUtf8(kColumns[i]) +
               (direction == 1 ? QStringLiteral(" ASC ") : QStringLiteral(" DESC "));
    }
    return QString();
}

// Up to this many clients the fill ends before a progress window would show.
constexpr size_t kQuietClients = 10;

QString ProgressText(qsizetype filled, size_t clients)
{
    return QStringLiteral("Dokument sa vypĺňa: %1 z %2 klientov.").arg(filled).arg(clients);
}

// The copies filled on a worker while the progress window shows how far it got.
struct ProgressFill
{
    CDocumentFile& file;
    const std::vector<ClientTexts>& clients;
    CWaitDlg& wait;
    std::atomic<qsizetype> filled{0};
    std::atomic<bool> stop{false};
    std::exception_ptr error;
    CWorkerThread worker;
};

// How often the window reads the count. The wait window asks whether the
// fill ended only every half second, the first time half a second after it
// opens: a count read there alone stays 0 for any fill that ends sooner.
constexpr int kShowFilledMs = 100;

void ShowFilled(ProgressFill& run)
{
    run.wait.m_strText = ProgressText(run.filled, run.clients.size());
    run.wait.UpdateData(false);
}

int PollFill(void* arg)
{
    return static_cast<ProgressFill*>(arg)->worker.IsFinished() ? 0 : -1;
}

// Fills the copies, more than a few clients under the progress window with
// its cancel; false when the user stopped it.
bool FillWithProgress(QWidget* owner, CDocumentFile& file, const std::vector<ClientTexts>& clients)
{
    std::atomic<qsizetype> filled{0};
    const std::atomic<bool> stop{false};
    if (clients.size() <= kQuietClients)
        return FillClientCopies(file, clients, filled, stop);
    CWaitDlg wait(owner);
    wait.m_strText = ProgressText(0, clients.size());
    ProgressFill run{.file = file, .clients = clients, .wait = wait, .error = {}, .worker = {}};
    // The worker alone touches the file until it is joined.
    const bool started = run.worker.Create(
        [&run](CWorkerThread&) {
            try {
                FillClientCopies(run.file, run.clients, run.filled, run.stop);
            } catch (...) {
                run.error = std::current_exception();
            }
        },
        false);
    if (!started)
        return FillClientCopies(file, clients, filled, stop);
    struct Joined
    {
        ProgressFill& run;
        ~Joined()
        {
            run.stop = true;
            run.worker.Join();
        }
    };
    bool done = false;
    {
        const Joined joined{run};
        QTimer shown;
        shown.setInterval(kShowFilledMs);
        QObject::connect(&shown, &QTimer::timeout, &wait, [&run] { ShowFilled(run); });
        shown.start();
        done = wait.Run(&PollFill, &run) == mb::IDOK;
    }
    if (done && run.error)
        std::rethrow_exception(run.error);
    return done;
}

// A fill that did not end leaves the file as the template made it: said
// after why, and the caller opens nothing.
void ShowNotFilled(QWidget* owner, const QString& why, const QString& path, unsigned icon = mb::ICONERROR)
{
    Messages().Show(owner,
                    why + QStringLiteral(" Dokument %1 zostal nevyplnený, taký ako vzor.")
                              .arg(QDir::toNativeSeparators(path)),
                    AppTitle(), mb::OK | icon);
}

} // namespace

std::vector<ClientTexts> ListedClients(CTessaroDoc& doc)
{
    QString where = doc.ListFilter(ViewKind::Partner).search.trimmed();
    if (!where.isEmpty())
        where = QStringLiteral("(") + where + QStringLiteral(")");
    if (doc.Layout(ListGroup::Partner).filterShown) {
        std::vector<int> values = doc.ListFilter(ViewKind::Partner).barValues;
        values[0] = 0;
        const QString filter = CPartnerBar::Condition(values);
        if (!filter.isEmpty())
            where = where.isEmpty() ? filter : where + QStringLiteral(" AND ") + filter;
    }
    CWordPartnerQuery q;
    q.m_strWhere = where;
    q.m_strOrderBy = ClientOrder(doc);
    q.Open(doc.m_session, doc.m_propsRowset);
    std::vector<ClientTexts> clients;
    while (q.MoveNext() == S_OK)
        clients.push_back(q.m_texts);
    return clients;
}

bool FillClientCopies(CDocumentFile& file, const std::vector<ClientTexts>& clients,
                      std::atomic<qsizetype>& filled, const std::atomic<bool>& stop)
{
    // Every copy has the pattern's names: each is looked up once.
    std::map<QString, int> columns;
    for (size_t i = 0; i < clients.size(); ++i) {
        if (stop)
            return false;
        if (i > 0)
            file.AppendPattern();
        for (const QString& name : file.Bookmarks()) {
            auto column = columns.find(name);
            if (column == columns.end())
                column = columns.emplace(name, BookmarkColumnOf(name)).first;
            file.InsertAfter(name, column->second < 0 ? QString()
                                                      : clients[i][static_cast<size_t>(column->second - 1)]);
        }
        file.DeleteBookmarks();
        filled = static_cast<qsizetype>(i + 1);
    }
    return true;
}

bool FillClientBookmarks(CTessaroDoc& doc, QWidget* owner, const QString& path, const QString& madeFrom)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Restore
    {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    // A fill that does not end with its file written, whatever stopped it
    // (a file it cannot read, too large, too little memory, no room to
    // write), leaves the file as the template made it, and nothing is opened.
    try {
        CDocumentFile file(path);
        if (file.Bookmarks().isEmpty()) {
            // The copy of a template keeps none of its entries named to land
            // outside the document's folder.
            if (file.HasOutsideEntries())
                file.Save();
            return false;
        }
        file.TakePattern();
        const std::vector<ClientTexts> clients = ListedClients(doc);
        // A document too large is refused before any client is filled.
        file.ReserveCopies(static_cast<qint64>(clients.size()) - 1);
        if (!FillWithProgress(owner, file, clients)) {
            ShowNotFilled(owner, QStringLiteral("Vypĺňanie dokumentu bolo zrušené."), path,
                          mb::ICONINFORMATION);
            return true;
        }
        file.Save();
    } catch (const CAppError& e) {
        // Too large to read, a new document's file is as large as its template:
        // the template is what the user can mend.
        const bool templateTooLarge =
            e.Result() == AutomationError::kDocumentFileTooLarge && !madeFrom.isEmpty();
        ShowNotFilled(owner,
                      templateTooLarge ? CDocumentFile::TooLargeToReadText(madeFrom, true) : e.Description(),
                      path);
        return true;
    } catch (const std::bad_alloc&) {
        // Copies of a pattern that outgrow the memory left: said as such, the
        // file stays as it was and the program goes on.
        ShowNotFilled(owner, CDocumentFile::OutOfMemoryText(path), path);
        return true;
    } catch (...) {
        ShowNotFilled(owner, QStringLiteral("Neošetrená výnimka."), path);
        return true;
    }
    OpenWithRegisteredProgram(owner, path);
    return true;
}
