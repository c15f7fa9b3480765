// Every list's export on a generated office, every column chosen, read back
// from the workbook the user gets: each day (and time) the list hands over
// is a date cell that shows it as the list does, one without a day is empty,
// and no text cell is a day the sheet cannot sort by.
#include "billing/FakturyView.h"
#include "billing/VydavkyView.h"
#include "cases/ProjektView.h"
#include "clients/KontaktView.h"
#include "clients/PartnerView.h"
#include "communication/PostaView.h"
#include "core/ListKinds.h"
#include "core/ViewKind.h"
#include "documents/DokumentView.h"
#include "planning/DiarView.h"
#include "platform/sys/OleDate.h"
#include "tests/support/ExportedWorkbook.h"
#include "tests/support/RecordedExport.h"
#include "tests/support/office/OfficeFixture.h"

#include <QFile>
#include <QRegularExpression>

#include <map>
#include <type_traits>

namespace {

// Replaces the base fixture's data file with a generated one before each test. The order matters:
// the old file must go before the new one is created, and the demo data must be in it before the
// document is opened. A failed assertion leaves SetUp at once, with no document opened on the new
// file.
class ListExports : public COfficeFixture
{
protected:
    void SetUp() override
    {
        COfficeFixture::SetUp();
        ASSERT_TRUE(QFile::remove(DataFile()));
        CreateDataFile(DataFile());
        ASSERT_TRUE(RunDemoData({QStringLiteral("--seed"), QStringLiteral("3"), QStringLiteral("--clients"),
                                 QStringLiteral("300"), QStringLiteral("--date"),
                                 QStringLiteral("2026-01-01"), DataFile()}));
        // Seed 3 gives every kind of invoice.
        OpenDocument();
    }
};

// Builds a view and runs its first update, so callers get one that is ready to export. The
// constructor is picked at compile time: a view that takes only the document ignores `kind`, and
// the branch not taken is never instantiated, so it need not compile for that view.
template <class TView> std::unique_ptr<TView> Make(CTessaroDoc& doc, int kind)
{
    std::unique_ptr<TView> view;
    if constexpr (std::is_constructible_v<TView, CTessaroDoc&, int>)
        view = std::make_unique<TView>(doc, kind);
    else
        view = std::make_unique<TView>(doc);
    view->OnInitialUpdate();
    return view;
}

// The cells a list hands over, by address ("C7").
template <class TView> std::map<QString, QString> HandedOver(CTessaroDoc& doc, int kind)
{
    const auto view = Make<CRecordedExport<TView>>(doc, kind);
    view->Export();
    // Captures the row number, a star on the first cell of a row, and the cell's text, which may
    // hold line breaks.
    static const QRegularExpression cell(QStringLiteral("^(\\d+)(\\*?)[#hdt]? (.*)$"),
                                         QRegularExpression::DotMatchesEverythingOption);
    std::map<QString, QString> cells;
    int column = 0;
    for (const QString& call : view->calls) {
        const QRegularExpressionMatch m = cell.match(call);
        if (!m.hasMatch())
            continue;
        // The calls carry no column, so it is counted: a star restarts at 1 and each later match
        // adds one. "7* x", "7 y", "7d z" become A7, B7 and C7. A call that does not match leaves
        // the count alone.
        column = m.captured(2).isEmpty() ? column + 1 : 1;
        cells[CExcelExport::ColumnLetters(column) + m.captured(1)] = m.captured(3);
    }
    return cells;
}

// Uses a view of its own, so what it shares with HandedOver is the document's data and layout.
template <class TView> xlsx_read_back::Sheet Workbook(CTessaroDoc& doc, int kind)
{
    const auto view = Make<CChosenExport<TView>>(doc, kind);
    return ExportedWorkbook(*view);
}

struct ExportedList
{
    int kind;
    // Plain function pointers let lists of different view types stand in one array.
    std::map<QString, QString> (*handedOver)(CTessaroDoc&, int);
    xlsx_read_back::Sheet (*workbook)(CTessaroDoc&, int);
    bool days; // whether the list has columns of days
};

template <class TView> ExportedList List(int kind, bool days)
{
    return {kind, &HandedOver<TView>, &Workbook<TView>, days};
}

TEST_F(ListExports, EveryDayIsADateCellShownAsTheListShowsIt)
{
    const ExportedList lists[] = {
        List<CPartnerView>(ViewKind::Partner, false),    List<CKontaktView>(ViewKind::Kontakt, false),
        List<CProjektView>(ViewKind::Spisy, true),       List<CProjektView>(ViewKind::Trestne, true),
        List<CProjektView>(ViewKind::Sporove, true),     List<CProjektView>(ViewKind::NesporObch, true),
        List<CProjektView>(ViewKind::NesporObcan, true), List<CDiarView>(ViewKind::DiarList, true),
        List<CDokumentView>(ViewKind::Dokument, true),   List<CPostaView>(ViewKind::Posta, true),
        List<CVydavkyView>(ViewKind::Vydavky, true),     List<CFakturyView>(ViewKind::Fakturacia, true),
        List<CFakturyView>(ViewKind::Faktury, true),     List<CFakturyView>(ViewKind::Zalohove, true),
        List<CFakturyView>(ViewKind::Trovy, true),
    };
    // A day as the lists write it, with the time after one or two blanks.
    static const QRegularExpression day(QStringLiteral("^\\d{2}\\.\\d{2}\\.\\d{4}(  ?\\d{2}:\\d{2})?$"));
    for (const ExportedList& list : lists) {
        const ListKindDef& def = ListKind(list.kind);
        SCOPED_TRACE(def.treeText);
        m_doc->m_nViewKind = list.kind;
        // A reference, so the order set below lands in the document's own layout, before either
        // export runs.
        auto& table = m_doc->Layout(def.group).exportColumns;
        for (size_t i = 0; i < table.size(); ++i)
            table[i].order = static_cast<int>(i) + 1;

        const std::map<QString, QString> handedOver = list.handedOver(*m_doc, list.kind);
        const xlsx_read_back::Sheet sheet = list.workbook(*m_doc, list.kind);
        ASSERT_TRUE(sheet.valid);
        // With no cells the loop below would check nothing.
        ASSERT_GT(handedOver.size(), 0u);
        int days = 0;
        for (const auto& [address, text] : handedOver) {
            const auto it = sheet.cells.find(address);
            // A missing cell and one with empty text both count as not written.
            const bool written = it != sheet.cells.end() && !it->second.text.isEmpty();
            const std::string where = address.toStdString() + " \"" + text.toStdString() + "\"";
            if (text.isEmpty()) {
                EXPECT_FALSE(written) << where;
                continue;
            }
            // Must stop the test on failure, since `it` may be the end iterator and is
            // dereferenced next.
            ASSERT_TRUE(written) << where;
            const xlsx_read_back::Cell& cell = it->second;
            if (!day.match(text).hasMatch()) {
                EXPECT_FALSE(cell.type == u"s" && day.match(cell.text).hasMatch()) << where;
                continue;
            }
            ++days;
            // "01.01.2026" has 10 characters; a time makes it 16 or 17.
            const bool withTime = text.size() > 10;
            // A cell without a type holds a number, which is how a sheet stores a date.
            EXPECT_EQ(cell.type, QString()) << where << ": a text cell";
            EXPECT_EQ(cell.format,
                      withTime ? QStringLiteral("dd.mm.yyyy hh:mm") : QStringLiteral("dd.mm.yyyy"))
                << where;
            // The number counts days, with the time as a fraction: 46023.5 is 01.01.2026 12:00.
            const QDateTime shown = DateTimeFromOle(cell.text.toDouble());
            // Qt writes months as MM where the sheet's format has mm. simplified() turns the two
            // blanks some lists put before the time into one.
            EXPECT_EQ(
                shown.toString(withTime ? QStringLiteral("dd.MM.yyyy HH:mm") : QStringLiteral("dd.MM.yyyy")),
                text.simplified())
                << where << ": " << cell.text.toStdString();
        }
        // Checked both ways: a list with day columns must show at least one day, so the checks
        // above cannot all be skipped unnoticed, and a list without them must show none.
        EXPECT_EQ(days > 0, list.days) << days << " days";
    }
}

} // namespace
