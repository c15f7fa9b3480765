// The document list: its bar's condition, the requery over bar and search,
// the cells of the list and of the export, the row hint 1 selects, and the
// list with its bar in the main window.
#include "codelists/AutorBox.h"
#include "codelists/SanonBox.h"
#include "core/SubsystemRegistry.h"
#include "core/TessaroDoc.h"
#include "core/UpdateHint.h"
#include "core/ViewKind.h"
#include "documents/DocumentsRegistration.h"
#include "documents/DokumentBar.h"
#include "documents/DokumentDlg.h"
#include "documents/DokumentView.h"
#include "frame/MainFrame.h"
#include "tests/support/ModalScript.h"
#include "tests/support/RecordedExport.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/Shots.h"
#include "tests/support/office/ListHost.h"
#include "tests/support/office/OfficeFixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace {

// An office with four documents and an open CTessaroDoc. A test puts its bar values, search and
// layout into m_doc, builds the view, and compares the record IDs in row order.
class DocumentList : public COfficeFixture
{
protected:
    // Dates are stored as days since 30.12.1899, hence the difference of two julianday values:
    // 1.3.2005 becomes 38412, and 31.3.2005 at 10:00 about 38442.417. The fraction is what the
    // whole-day checks of the to-date depend on. The blanks after Cibuľa and súrne are deliberate
    // data: the cells must come out without them.
    QString DataScript() const override
    {
        // Document 2 is dated on 31.3.2005 at 10:00; its secret flag was never
        // written. Document 4 has nothing but its ID: by number it comes first.
        return QStringLiteral(
            "INSERT INTO Uzivatel (ID, Priezvisko, Meno) VALUES (501, 'Kováč', 'Ján'), (502, 'Hudec', NULL);"
            "INSERT INTO Sanon (ID, Nazov) VALUES (1, 'Zmluvy'), (2, 'Podania');"
            "INSERT INTO Forma (ID, Nazov) VALUES (1, 's.r.o.');"
            "INSERT INTO Titul (ID, Nazov) VALUES (1, 'Ing.');"
            "INSERT INTO Partner (ID, Nazov, ID_Forma, Mesto) VALUES (1, 'Alfa', 1, 'Nitra'), (2, 'Beta', "
            "NULL, 'Levice');"
            "INSERT INTO Kontakt (ID, Priezvisko, Meno, ID_Titul) VALUES (1, 'Ďurica', 'Eva', 1),"
            " (12, 'Cibuľa  ', NULL, 1);"
            "INSERT INTO Spisy (ID, Prefix, Cislo, Postfix, Rok, Vec, Znacka) VALUES"
            " (1, 'T', 1, NULL, 2004, 'Krádež', 'T/1'), (2, NULL, 2, '-S', 2005, NULL, NULL);"
            "INSERT INTO Dokument (ID, Cislo, Nazov, ID_Sanon, ID_Autor, Datum, Druh, JeSubor, Tajny, "
            "Dolezity, ID_Partner, ID_Kontakt, ID_Projekt, Poznamka) VALUES"
            " (1, 'D1', 'Zmluva', 1, 501, julianday('2005-03-01') - julianday('1899-12-30'), 0, -1, -1, NULL,"
            " 1, 0, 1, NULL),"
            " (2, 'D2', 'Zmluva', 1, 502, julianday('2005-03-31 10:00') - julianday('1899-12-30'), 1, 0, "
            "NULL,"
            " -1, 0, 1, 0, 'súrne  '),"
            " (3, 'D3', 'Návrh', 2, 501, julianday('2005-04-15') - julianday('1899-12-30'), 0, NULL, 0, NULL,"
            " 2, 12, 2, NULL),"
            " (4, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);");
    }

    void SetUp() override
    {
        COfficeFixture::SetUp();
        // The registry is one instance shared by the tests of the program, so it is emptied before
        // and after each test here. A test that needs the document handlers calls
        // RegisterDocuments itself.
        CSubsystemRegistry::Instance().Clear();
        OpenDocument();
    }
    void TearDown() override
    {
        CSubsystemRegistry::Instance().Clear();
        COfficeFixture::TearDown();
    }

    // The settings must be in m_doc's Layout and ListFilter before this call, as the tests do; the
    // view is created and filled from them.
    std::unique_ptr<CDokumentView> Build()
    {
        m_doc->m_nViewKind = ViewKind::Dokument;
        return ShownList<CDokumentView>(*m_doc);
    }

    // Reads each ID by making that row current, so afterwards the view stands on its last row. A
    // test that goes on to read cells has to call MoveToItem again. An empty list gives an empty
    // vector.
    static std::vector<long> Ids(CListViewEx& view)
    {
        std::vector<long> ids;
        for (int i = 0; i < view.GetItemCount(); ++i) {
            view.MoveToItem(i);
            ids.push_back(view.CurrentRecordId());
        }
        return ids;
    }
};

using Values = std::vector<int>;
// From-date status, day, month, year; the same of the to-date; author,
// binder, secret, file (2 = either).
const Values kAny = {2, -1, -1, -1, 2, -1, -1, -1, 0, 0, 2, 2};

Values With(std::initializer_list<std::pair<int, int>> changes)
{
    // A copy of kAny with some positions replaced: With({{8, 501}, {9, 2}}) asks for author 501
    // and binder 2 and leaves dates and flags open. Positions run from 0 to 11 and are not
    // checked.
    Values v = kAny;
    for (const auto& [i, value] : changes)
        v[static_cast<size_t>(i)] = value;
    return v;
}

// The condition is built from the stored values alone, so this test needs neither the fixture nor
// a database.
TEST(DocumentBarCondition, OfTheStoredValues)
{
    // The texts are compared exactly, with their blanks and brackets. Dates are written month
    // first, and the to-date gets 23:59:59 so that a document dated later that day still counts.
    const struct
    {
        const char* what;
        Values values;
        const char* condition;
    } cases[] = {
        {"nothing set", kAny, ""},
        {"both dates", With({{0, 0}, {1, 1}, {2, 3}, {3, 2005}, {4, 0}, {5, 31}, {6, 3}, {7, 2005}}),
         " (Dokument.Datum >= #3/1/2005#  AND Dokument.Datum <= #3/31/2005 23:59:59# ) "},
        {"one day: the whole of it",
         With({{0, 0}, {1, 1}, {2, 3}, {3, 2005}, {4, 0}, {5, 1}, {6, 3}, {7, 2005}}),
         " (Dokument.Datum >= #3/1/2005#  AND Dokument.Datum <= #3/1/2005 23:59:59# ) "},
        {"author and binder", With({{8, 501}, {9, 2}}),
         " (Dokument.ID_Autor = 501  AND Dokument.ID_Sanon = 2 ) "},
        {"secret", With({{10, 1}}), " (Dokument.Tajny = True ) "},
        // A flag never written (NULL) is no flag.
        {"not secret, without file", With({{10, 0}, {11, 0}}),
         " ((Dokument.Tajny = False OR Dokument.Tajny IS NULL)  AND "
         "(Dokument.JeSubor = False OR Dokument.JeSubor IS NULL) ) "},
        {"a status other than 0 is no date", With({{0, 1}, {1, 1}, {2, 3}, {3, 2005}}), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CDokumentBar::Condition(c.values), QString::fromUtf8(c.condition)) << c.what;
}

// Runs the combinations of bar and search through a real query and compares the rows that come
// back, in order.
TEST_F(DocumentList, RequeryOverBarAndSearch)
{
    // A merged search "(old) OR (new)" stays one unit beside the bar.
    const char* merged = "(Dokument.Nazov = 'Návrh') OR (Dokument.ID = 1) ";
    // Without a search or a sort, document 4 comes first because it has no number. It drops out as
    // soon as a date, author or binder is asked for, but "not secret" and "without file" keep it,
    // since its NULL flags count as not set.
    const struct
    {
        const char* what;
        // The layout's filterShown: 1 applies the bar's values, 0 leaves them out even though they
        // are stored.
        int shown;
        Values values;
        // The merged search finds documents 1 and 3. With the bar's "with file" added, 1 alone may
        // remain; if the bar were joined by AND behind an unbracketed search, it would bind to the
        // second half and document 3 would still pass by its name.
        const char* search; // switched on when not empty
        std::vector<long> ids;
    } cases[] = {
        {"bar hidden: its values do nothing", 0, With({{10, 1}}), "", {4, 1, 2, 3}},
        {"bar shown, nothing set", 1, kAny, "", {4, 1, 2, 3}},
        {"secret", 1, With({{10, 1}}), "", {1}},
        {"not secret, NULL included", 1, With({{10, 0}}), "", {4, 2, 3}},
        {"with file", 1, With({{11, 1}}), "", {1}},
        {"without file, NULL included", 1, With({{11, 0}}), "", {4, 2, 3}},
        // The to-date takes its whole day: the document of 31.3. at 10:00 is inside.
        {"March",
         1,
         With({{0, 0}, {1, 1}, {2, 3}, {3, 2005}, {4, 0}, {5, 31}, {6, 3}, {7, 2005}}),
         "",
         {1, 2}},
        {"31 March alone",
         1,
         With({{0, 0}, {1, 31}, {2, 3}, {3, 2005}, {4, 0}, {5, 31}, {6, 3}, {7, 2005}}),
         "",
         {2}},
        {"from-date alone", 1, With({{0, 0}, {1, 2}, {2, 3}, {3, 2005}}), "", {2, 3}},
        {"author and binder", 1, With({{8, 501}, {9, 2}}), "", {3}},
        {"merged search alone", 0, kAny, merged, {1, 3}},
        {"merged search and the bar", 1, With({{11, 1}}), merged, {1}},
    };
    for (const auto& c : cases) {
        // The document outlives the loop, so each case sets all three settings; one left out would
        // carry over from the case before.
        m_doc->Layout(ListGroup::Dokument).filterShown = c.shown;
        m_doc->ListFilter(ViewKind::Dokument).barValues = c.values;
        m_doc->ListFilter(ViewKind::Dokument).search = QString::fromUtf8(c.search);
        auto view = Build();
        // A stored search does not act by itself; ToggleFilter switches it on after the view is
        // built.
        if (*c.search)
            view->ToggleFilter();
        EXPECT_EQ(Ids(*view), c.ids) << c.what << "\n" << view->m_query.m_strWhere.toStdString();
    }
}

TEST_F(DocumentList, CellsOfTheListAndTheExport)
{
    auto view = Build();
    // Checked before the loops, which address rows 0 to 3 by number.
    ASSERT_EQ(Ids(*view).size(), 4u);
    // Kinds 0 to 9 of documents 1 to 3 in the list.
    const QStringList list[3] = {
        {"D1", "Zmluva", "Zmluvy", "Kováč Ján", "01.03.2005", "Odoslaný", "ÁNO", "Alfa s.r.o.", "", "T/1"},
        {"D2", "Zmluva", "Zmluvy", "Hudec", "31.03.2005", "Prijatý", "", "", "Ďurica Eva Ing.", ""},
        // A contact without a first name shows the surname only, title or not.
        {"D3", "Návrh", "Podania", "Kováč Ján", "15.04.2005", "Odoslaný", "", "Beta", "Cibuľa", ""},
    };
    // Kinds 0 to 12 of the same documents in the export.
    const QStringList exported[3] = {
        {"D1", "Zmluva", "Zmluvy", "Kováč Ján", "01.03.2005", "Odoslaný", "ÁNO", "Alfa s.r.o., Nitra", "",
         "T1/2004 Krádež", "", "TAJNÝ", ""},
        {"D2", "Zmluva", "Zmluvy", "Hudec", "31.03.2005", "Prijatý", "", "", "Ďurica Eva Ing.", "",
         "DÔLEŽITÝ", "", "súrne"},
        {"D3", "Návrh", "Podania", "Kováč Ján", "15.04.2005", "Odoslaný", "", "Beta, Levice", "Cibuľa Ing.",
         "2-S/2005", "", "", ""},
    };
    // The export has a query of its own beside the list's, with its own position, so the two are
    // moved forward separately below.
    view->m_export.Open(m_doc->m_session, m_doc->m_propsRowset);
    for (int row = 0; row < 3; ++row) {
        // Document 4 takes list row 0, so document 1 is at row 1. FieldTextOf reads the query's
        // current row, which is why the move has to come first.
        ASSERT_EQ(view->MoveToItem(row + 1), row + 1);
        for (int kind = 0; kind < 10; ++kind)
            EXPECT_EQ(CDokumentView::FieldTextOf(view->m_query, kind), list[row][kind])
                << "list row " << row << " kind " << kind;
        // The first MoveNext is expected to land on document 1, one step for each row of the
        // table.
        ASSERT_EQ(view->m_export.MoveNext(), S_OK);
        // The export has three more kinds than the list, and some shared kinds differ: the client
        // comes with the town, and the case file as T1/2004 Krádež where the list shows its mark
        // T/1. Document 3's case file has no mark, so the list shows nothing there and the export
        // 2-S/2005.
        for (int kind = 0; kind < 13; ++kind)
            EXPECT_EQ(CDokumentView::ExportTextOf(view->m_export, kind), exported[row][kind])
                << "export row " << row << " kind " << kind;
    }
    // The row with nothing but its ID.
    ASSERT_EQ(view->MoveToItem(0), 0);
    // NULL in every source column must give empty texts, not zeros or a date.
    for (int kind = 0; kind < 10; ++kind)
        EXPECT_EQ(CDokumentView::FieldTextOf(view->m_query, kind), QString()) << kind;
}

using CDokumentExport = CRecordedExport<CDokumentView>;

// Compares the calls the export makes, recorded as texts, so row numbers, order and headings are
// checked together.
TEST_F(DocumentList, ExportOfTheChosenColumns)
{
    const struct
    {
        const char* what;
        std::vector<int> kinds; // export order
        int secret;             // the bar's secret state
        // A starred entry opens a row, and the entries after it without a star continue that row.
        // Data rows start at 5.
        QStringList calls;
    } cases[] = {
        {"nothing chosen: nothing written", {}, 2, {}},
        // Documents 1 and 2 give the same texts: one row; document 4 none.
        {"name and binder",
         {1, 2},
         2,
         {"title Zoznam dokumentov", "head* Názov", "head Šanón", "5* Zmluva", "5 Zmluvy", "6* Návrh",
          "6 Podania", "autofit", "show"}},
        {"the bar applies: not secret; the case file by its number",
         {9, 0},
         0,
         {"title Zoznam dokumentov", "head* Spis", "head Číslo", "5* ", "5 D2", "6* 2-S/2005", "6 D3", "autofit",
          "show"}},
    };
    for (const auto& c : cases) {
        // The layout lives on in the document, so the orders of the case before have to be
        // cleared; 0 means not exported.
        for (ColumnEntry& e : m_doc->Layout(ListGroup::Dokument).exportColumns)
            e.order = 0;
        // The kind is the index of the column and its place in the list gives the order: {9, 0}
        // sets column 9 to 1 and column 0 to 2, so the case file is written before the number.
        for (size_t i = 0; i < c.kinds.size(); ++i)
            m_doc->Layout(ListGroup::Dokument).exportColumns[static_cast<size_t>(c.kinds[i])].order =
                static_cast<int>(i) + 1;
        m_doc->Layout(ListGroup::Dokument).filterShown = 1;
        m_doc->ListFilter(ViewKind::Dokument).barValues = With({{10, c.secret}});
        // This view is made directly and not through Build, so the view kind and the initial
        // update have to be supplied here.
        m_doc->m_nViewKind = ViewKind::Dokument;
        CDokumentExport view(*m_doc);
        view.OnInitialUpdate();
        view.Export();
        // In the last case document 2 has no case file, so its first cell is written empty to keep
        // the number in the second column. Document 4 passes the bar too, but has no text in
        // either column and gives no row.
        EXPECT_EQ(view.calls, c.calls) << c.what;
    }
}

TEST_F(DocumentList, HintOneSelectsTheAddedDocumentAlsoInASortedList)
{
    // Both flags must lead to the same record: the added document is found by the ID in the hint,
    // not by its place in the list.
    for (const int flag : {0, 2}) {
        // Unsorted, or sorted by name descending: document 1 is not the last row there.
        for (ColumnEntry& e : m_doc->Layout(ListGroup::Dokument).columns)
            e.flag = 0;
        m_doc->Layout(ListGroup::Dokument).columns[1].flag = flag;
        auto view = Build();
        view->OnUpdate(CUpdateHint::ForAdded(3));
        // MoveToItem(-1) goes to the selected row and returns its number, so the selection and the
        // current record are checked together.
        ASSERT_EQ(view->MoveToItem(-1), view->GetFirstSelectedItem());
        EXPECT_EQ(view->CurrentRecordId(), 3) << flag;
    }
}

TEST_F(DocumentList, NewShowAndDeleteThroughTheRegisteredHandlers)
{
    // SetUp emptied the registry, so the handlers exist from here on.
    RegisterDocuments(CSubsystemRegistry::Instance());
    const RecordHandlers* h = CSubsystemRegistry::Instance().Handlers(ViewKind::Dokument);
    ASSERT_NE(h, nullptr);
    auto view = Build();
    // A current partner is set on purpose: the new document must not take it as its owner, which
    // the check of ID_Partner below confirms with 0.
    m_doc->m_Context[OwnerLinkIds::CurrentPartnerId] = 2;
    CModalScript script;
    script.Then<CDokumentDlg>([](CDokumentDlg& d) {
        d.NameEdit()->setText(QStringLiteral("Nový"));
        // Qt's setText does not emit textEdited, which stands for typing, so the test emits it to
        // let the dialog react as to a user.
        emit d.NameEdit()->textEdited(d.NameEdit()->text());
        // Clears the box whichever state it opens in, so the record is saved without a file.
        if (d.HasFileCheck()->isChecked())
            d.HasFileCheck()->click();
        d.OkButton()->click();
    });
    const long id = h->newRecord(*m_doc, 0);
    // Four documents exist already, so a new one must get a higher ID; the assertion also stops
    // the test if the dialog returned no record.
    ASSERT_GT(id, 4);
    // The new document has no owner, and the list selects it by the ID the hint carries.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT ID_Partner FROM Dokument WHERE ID = %1").arg(id)).toInt(), 0);
    EXPECT_EQ(m_doc->m_Context[OwnerLinkIds::CurrentDokumentId], 0);
    // The view was built before the record existed, so handling the hint has to requery the list
    // as well as select the row.
    view->OnUpdate(CUpdateHint::ForAdded(id));
    ASSERT_GE(view->MoveToItem(-1), 0);
    EXPECT_EQ(view->CurrentRecordId(), id);

    // Shown and cancelled: the list is requeried all the same.
    script.Then<CDokumentDlg>([](CDokumentDlg& d) { d.reject(); });
    // The view still stands on the new document from the MoveToItem above, and that is the record
    // the dialog opens for.
    const std::optional<CUpdateHint> hint = h->showRecord(*m_doc, *view);
    ASSERT_TRUE(hint.has_value());
    EXPECT_EQ(hint->m_nCode, UpdateHint::Changed);

    EXPECT_EQ(h->deleteContext, OwnerLinkIds::CurrentDokumentId);
    // The deleter takes the ID itself and not the view's row; the count below proves that the row
    // is gone from the table.
    EXPECT_TRUE(h->makeDeleter(*m_doc)->DeleteRecord(id));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Count(*) FROM Dokument WHERE ID = %1").arg(id)).toInt(), 0);
}

TEST_F(DocumentList, ADocumentDeletedElsewhereIsANoticeAndLeavesTheList)
{
    RegisterDocuments(CSubsystemRegistry::Instance());
    m_doc->Layout(ListGroup::Dokument).filterShown = 0;
    auto view = Build();
    // Taken before the delete: this list less document 2 is what the view has to show at the end.
    std::vector<long> ids = Ids(*view);
    const auto row = std::find(ids.begin(), ids.end(), 2L);
    ASSERT_NE(row, ids.end());
    // Selects the one row and clears the others, so that OnShow has a single record to open.
    for (int i = 0; i < view->GetItemCount(); ++i)
        view->SetItemState(i, i == row - ids.begin() ? LVIS_SELECTED : 0, LVIS_SELECTED);
    // Another workstation deletes the row the user is about to open.
    Exec(QStringLiteral("DELETE FROM Dokument WHERE ID = 2"));
    // Has to follow the loop above, because erasing invalidates the iterator that the loop
    // compares with.
    ids.erase(row);
    // The main window as the document sees it: the list, told of every change.
    CListHost host(view.get(), *m_doc);
    // The lambda refers to the local view while m_doc lives on in the fixture, so the listener is
    // removed again before the test ends.
    const int listener = m_doc->AddViewListener([&](const CUpdateHint& hint) { view->OnUpdate(hint); });
    CModalScript script;
    // The missing record must be noticed before a dialog is opened for it.
    script.Never<CDokumentDlg>();
    {
        CScriptedMessages messages;
        messages.Expect(QStringLiteral("Dokument sa nenašiel."));
        m_doc->OnShow();
        ASSERT_EQ(messages.Shown().size(), 1u);
        EXPECT_EQ(messages.Shown()[0].caption, QStringLiteral("Oznam"));
        EXPECT_EQ(messages.Shown()[0].style, mb::OK | mb::ICONINFORMATION);
    }
    // Nobody requeries the list by hand here: the row disappears because the failed OnShow sends a
    // hint to the listener.
    EXPECT_EQ(Ids(*view), ids);
    m_doc->RemoveViewListener(listener);
}

TEST_F(DocumentList, TheListAndItsBarInTheMainWindow)
{
    RegisterDocuments(CSubsystemRegistry::Instance());
    m_doc->Layout(ListGroup::Dokument).filterShown = 1;
    // Set before the frame is made, so both the bar's controls and the first query must take them
    // from the document.
    m_doc->ListFilter(ViewKind::Dokument).barValues = With({{8, 501}, {10, 0}});
    auto frame = std::make_unique<CMainFrame>(m_doc.get());
    auto* bar = dynamic_cast<CDokumentBar*>(frame->FilterBarWidget(FrameBar::DokumentBar));
    ASSERT_NE(bar, nullptr);
    frame->InitialUpdateFrame();
    m_doc->m_nViewKind = ViewKind::Dokument;
    frame->SwitchView(ViewKind::Dokument, true);
    auto* view = dynamic_cast<CDokumentView*>(frame->RightView());
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(frame->IsControlBarVisible(FrameBar::DokumentBar));
    // Author 501 has documents 1 and 3, and 1 is secret, which leaves 3.
    EXPECT_EQ(Ids(*view), (std::vector<long>{3}));
    // The stored values in the controls.
    EXPECT_EQ(bar->m_boxAutor->currentData().toLongLong(), 501);
    EXPECT_EQ(bar->m_chkTajny->checkState(), Qt::Unchecked);
    // The file flag was left at 2, either, which the three-state box shows as partially checked.
    EXPECT_EQ(bar->m_chkJeSubor->checkState(), Qt::PartiallyChecked);

    // The user's change: the third state, then a binder; the list follows.
    bar->m_chkTajny->click(); // unchecked -> partially checked
    EXPECT_EQ(m_doc->ListFilter(ViewKind::Dokument).barValues[10], 2);
    // With the secret flag back at either, document 1 returns; the author still holds, so 2 and 4
    // stay out.
    EXPECT_EQ(Ids(*view), (std::vector<long>{1, 3}));
    bar->m_boxSanon->setCurrentIndex(bar->m_boxSanon->findData(QVariant::fromValue<qlonglong>(1)));
    // setCurrentIndex does not emit activated as a user's choice would, so the bar's handler is
    // called directly. Binder 1 then leaves document 1 of the two.
    bar->OnFilterChange();
    EXPECT_EQ(m_doc->ListFilter(ViewKind::Dokument).barValues[9], 1);
    EXPECT_EQ(Ids(*view), (std::vector<long>{1}));
}

} // namespace

namespace {

TEST_F(DocumentList, Pictures)
{
    // Without a folder the test is skipped, so an ordinary run writes no files.
    const QString folder = ShotsFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "VESTORIA_SHOTS not set";
    RegisterDocuments(CSubsystemRegistry::Instance());
    m_doc->Layout(ListGroup::Dokument).filterShown = 1;
    // From 1.3.2005, author 501, not secret: the picture shows document 3 alone, with several of
    // the bar's controls filled in.
    m_doc->ListFilter(ViewKind::Dokument).barValues =
        With({{0, 0}, {1, 1}, {2, 3}, {3, 2005}, {8, 501}, {10, 0}});
    // Numbers the columns from 1 in index order, so that none is left out of the picture.
    for (size_t i = 0; i < m_doc->Layout(ListGroup::Dokument).columns.size(); ++i)
        m_doc->Layout(ListGroup::Dokument).columns[i].order = static_cast<int>(i) + 1;
    auto frame = std::make_unique<CMainFrame>(m_doc.get());
    frame->resize(1100, 500);
    frame->InitialUpdateFrame();
    m_doc->m_nViewKind = ViewKind::Dokument;
    frame->SwitchView(ViewKind::Dokument, true);
    frame->show();
    // Lets the pending layout and paint events run before the window is grabbed.
    QCoreApplication::processEvents();
    // The save reports false when the file cannot be written, for instance into a folder that does
    // not exist, and the test then fails.
    EXPECT_TRUE(frame->grab().save(folder + QStringLiteral("/dokumenty-zoznam.png")));
}

} // namespace
