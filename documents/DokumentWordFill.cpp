#include "documents/DokumentWordFill.h"

#include "codelists/PartnerBar.h"
#include "core/TessaroDoc.h"
#include "core/Utilities.h"
#include "documents/WordPartnerQuery.h"
#include "platform/automation/DocumentFile.h"
#include "platform/sys/AppError.h"
#include "platform/sys/ShellService.h"
#include "platform/ui/MessageService.h"

#include <QApplication>

#include <array>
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

} // namespace

bool FillClientBookmarks(CTessaroDoc& doc, QWidget* owner, const QString& path)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Restore
    {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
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

        // The clients the client list shows, in its order (its clients-only
        // condition left out).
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
        int n = 0;
        while (q.MoveNext() == S_OK) {
            if (n++ > 0)
                file.AppendPattern();
            for (const QString& name : file.Bookmarks()) {
                const int column = BookmarkColumnOf(name);
                file.InsertAfter(name, column < 0 ? QString() : q.Text(column));
            }
            file.DeleteBookmarks();
        }
        file.Save();
    } catch (const CAppError& e) {
        Messages().Show(owner, e.Description(), AppTitle(), mb::OK | mb::ICONERROR);
        return false;
    } catch (const std::bad_alloc&) {
        // Copies of a pattern that outgrow memory: the template is unusable, the program goes on.
        Messages().Show(owner, CDocumentFile::DamagedText(path), AppTitle(), mb::OK | mb::ICONERROR);
        return false;
    } catch (...) {
        Messages().Show(owner, QStringLiteral("Neošetrená výnimka.  "), AppTitle(), mb::OK | mb::ICONERROR);
        return false;
    }
    OpenWithRegisteredProgram(owner, path);
    return true;
}
