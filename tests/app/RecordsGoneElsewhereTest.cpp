// Records another workstation (a second connection of the data file) deleted
// while this one shows them: a row opened from a list says so and leaves the
// list, and a dialog whose record went while it was open closes at OK. A row
// it files under a record between the delete's questions is named and asked
// about before the delete takes it.
#include "app/TessaroApp.h"
#include "billing/FakturyView.h"
#include "billing/VydavkyView.h"
#include "cases/ProjektView.h"
#include "clients/KontaktView.h"
#include "clients/PartnerView.h"
#include "communication/PostaView.h"
#include "core/SqlHelpers.h"
#include "core/SubsystemRegistry.h"
#include "core/ViewKind.h"
#include "documents/DokumentView.h"
#include "frame/RecordDlg.h"
#include "planning/DiarView.h"
#include "planning/TimesheetDlg.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/office/ListHost.h"
#include "tests/support/office/OfficeFixture.h"

#include <QPushButton>

#include <algorithm>
#include <functional>

namespace {

class RecordsGoneElsewhere : public COfficeFixture
{
protected:
    QString DataScript() const override
    {
        return QStringLiteral(
            "INSERT INTO Partner (ID, Nazov) VALUES (1, 'Alfa'), (2, 'Beta'), (3, 'Gama');"
            "INSERT INTO Kategoria (ID, Nazov) VALUES (1, 'Súd');"
            "INSERT INTO Kontakt (ID, ID_Partner, Priezvisko) VALUES (1, 0, 'Malý'), (2, 0, 'Veľký'),"
            " (3, 0, 'Stredný');"
            "INSERT INTO Spisy (ID, Cislo, Rok, ID_Druh) VALUES (1, 1, 2026, 3), (2, 2, 2026, 3),"
            " (3, 3, 2026, 3);"
            "INSERT INTO Spisy2Klient (ID_Spis, ID_Klient, Typ, Klient) VALUES (1, 1, 1, -1), (2, 1, 1, -1),"
            " (3, 1, 1, -1);"
            "INSERT INTO Diar (ID, Nazov, Zaciatok, Kluc, ID_UdalostTyp, ID_Kategoria) VALUES"
            " (1, 'Porada', 46023.5, 46023, 1, 1), (2, 'Súd', 46024.5, 46024, 1, 1),"
            " (3, 'Klient', 46025.5, 46025, 1, 1);"
            "INSERT INTO Dokument (ID, Nazov, JeSubor) VALUES (1, 'Zmluva', 0), (2, 'Žaloba', 0),"
            " (3, 'Plná moc', 0);"
            "INSERT INTO Vydavky (ID, Nazov, Suma, DPH, Kurz) VALUES (1, 'Kolky', 100, 0, 1),"
            " (2, 'Cestovné', 600, 0, 1), (3, 'Poštovné', 50, 0, 1);"
            "INSERT INTO Posta (ID, Nazov) VALUES (1, 'Výzva'), (2, 'Odpoveď'), (3, 'Urgencia');"
            "INSERT INTO Faktura (ID, ID_Druh, ID_Spis, Cislo2, Rok) VALUES (1, 1, 1, '1', 2026),"
            " (2, 1, 1, '2', 2026), (3, 1, 1, '3', 2026);");
    }

    void SetUp() override
    {
        COfficeFixture::SetUp();
        CSubsystemRegistry::Instance().Clear();
        CTessaroApp::RegisterSubsystems(CSubsystemRegistry::Instance());
        OpenDocument();
        for (int group = 0; group < ListGroup::Count; ++group)
            m_doc->Layout(group).filterShown = 0;
        m_other.Open(DataFile());
    }
    void TearDown() override
    {
        m_doc->m_pFrame = nullptr;
        CSubsystemRegistry::Instance().Clear();
        COfficeFixture::TearDown();
    }

    // The list of `kind` as the main window shows it, row `id` selected.
    template <class TView, class... Args> std::unique_ptr<TView> ListOn(int kind, long id, Args... args)
    {
        m_doc->m_nViewKind = kind;
        auto view = ShownList<TView>(*m_doc, args...);
        const std::vector<long> ids = ListIds(*view);
        const auto row = std::find(ids.begin(), ids.end(), id);
        EXPECT_NE(row, ids.end()) << "row " << id << " listed";
        for (int i = 0; i < view->GetItemCount(); ++i)
            view->SetItemState(i, 0, LVIS_SELECTED);
        SelectListItem(*view, static_cast<int>(row - ids.begin()));
        return view;
    }

    // The document's Show on the list, the list told of every change.
    void Show(CListViewEx& view)
    {
        CListHost host(&view, *m_doc);
        const int listener = m_doc->AddViewListener([&](const CUpdateHint& hint) { view.OnUpdate(hint); });
        m_doc->OnShow();
        m_doc->RemoveViewListener(listener);
    }

    // The other workstation's delete.
    void OtherDeletes(const char* table, long id)
    {
        ExecuteSql(m_other,
                   QStringLiteral("DELETE FROM %1 WHERE ID = %2").arg(QString::fromUtf8(table)).arg(id));
    }

    CSession m_other;
};

std::vector<long> Without(std::vector<long> ids, long id)
{
    ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
    return ids;
}

TEST_F(RecordsGoneElsewhere, ARowDeletedElsewhereIsANoticeAndLeavesEveryListWhenOpened)
{
    struct List
    {
        const char* name;
        const char* table;
        const char* notice;
        std::function<std::unique_ptr<CListViewEx>()> make;
        int diarTyp = 0; // the planning list opens its acts in the timesheet
        long id = 2;
    };
    const List lists[] = {
        {"clients", "Partner", "Problém s najdením ID partnera.",
         [this] { return ListOn<CPartnerView>(ViewKind::Partner, 2); }},
        {"contacts", "Kontakt", "Problém s najdením ID kontaktu.",
         [this] { return ListOn<CKontaktView>(ViewKind::Kontakt, 2); }},
        {"cases", "Spisy", "Problém s najdením ID spisu.",
         [this] { return ListOn<CProjektView>(ViewKind::Spisy, 2, int(ViewKind::Spisy)); }},
        {"planning", "Diar", "Položka plánovania už neexistuje.",
         [this] { return ListOn<CDiarView>(ViewKind::DiarList, 2); }},
        {"planning as a timesheet", "Diar", "Položka plánovania už neexistuje.",
         [this] { return ListOn<CDiarView>(ViewKind::DiarList, 3); }, 1, 3},
        {"expenses", "Vydavky", "Záznam medzitým zmazal iný používateľ.",
         [this] { return ListOn<CVydavkyView>(ViewKind::Vydavky, 2); }},
        {"invoices", "Faktura", "Problém s ID pri načítaní faktúry.",
         [this] { return ListOn<CFakturyView>(ViewKind::Fakturacia, 2, int(ViewKind::Fakturacia)); }},
        {"documents", "Dokument", "Dokument sa nenašiel.",
         [this] { return ListOn<CDokumentView>(ViewKind::Dokument, 2); }},
    };
    for (const List& list : lists) {
        SCOPED_TRACE(list.name);
        m_doc->m_nDiarTyp = list.diarTyp;
        const std::unique_ptr<CListViewEx> view = list.make();
        const std::vector<long> ids = ListIds(*view);
        OtherDeletes(list.table, list.id);
        CScriptedMessages messages;
        messages.Expect(QString::fromUtf8(list.notice));
        CModalScript script;
        script.Never<CRecordDlg>();
        script.Never<CTimesheetDlg>();
        Show(*view);
        messages.VerifyAllUsed();
        ASSERT_EQ(messages.Shown().size(), 1u);
        EXPECT_EQ(messages.Shown()[0].caption, QStringLiteral("Oznam"));
        EXPECT_EQ(messages.Shown()[0].style, mb::OK | mb::ICONINFORMATION);
        EXPECT_EQ(ListIds(*view), Without(ids, list.id));
    }
}

TEST_F(RecordsGoneElsewhere, TheExpenseListsTotalsLoseAnExpenseFoundDeleted)
{
    auto view = ListOn<CVydavkyView>(ViewKind::Vydavky, 2);
    EXPECT_EQ(view->StatusTexts()[0], QStringLiteral("750.00"));
    OtherDeletes("Vydavky", 2);
    CScriptedMessages messages;
    messages.Expect(QStringLiteral("Záznam medzitým zmazal iný používateľ."));
    Show(*view);
    EXPECT_EQ(view->StatusTexts()[0], QStringLiteral("150.00"));
}

TEST_F(RecordsGoneElsewhere, ADialogWhoseRecordWentMeanwhileClosesAtOkAndItsRowLeavesTheList)
{
    struct Dialog
    {
        const char* name;
        const char* table;
        std::function<std::unique_ptr<CListViewEx>()> make;
    };
    const Dialog dialogs[] = {
        {"client", "Partner", [this] { return ListOn<CPartnerView>(ViewKind::Partner, 2); }},
        {"case", "Spisy", [this] { return ListOn<CProjektView>(ViewKind::Spisy, 2, int(ViewKind::Spisy)); }},
        {"document", "Dokument", [this] { return ListOn<CDokumentView>(ViewKind::Dokument, 2); }},
    };
    for (const Dialog& dialog : dialogs) {
        SCOPED_TRACE(dialog.name);
        const std::unique_ptr<CListViewEx> view = dialog.make();
        const std::vector<long> ids = ListIds(*view);
        bool closed = false;
        int result = -1;
        CScriptedMessages messages;
        CModalScript script;
        script.Then<CRecordDlg>([&](CRecordDlg& d) {
            OtherDeletes(dialog.table, 2);
            messages.Expect(QStringLiteral("Záznam medzitým zmazal iný používateľ. Zmeny sa nezapísali."));
            d.OkButton()->click();
            messages.VerifyAllUsed();
            closed = !d.isVisible();
            result = d.result();
            if (!closed)
                d.reject();
        });
        Show(*view);
        EXPECT_TRUE(closed) << "nothing more is written under a record that is gone";
        EXPECT_EQ(result, mb::IDCANCEL);
        EXPECT_EQ(ListIds(*view), Without(ids, 2));
    }
}

// Document, communication item and planning item 2 are deleted from their
// lists; between the two questions another workstation files a row under it.
TEST_F(RecordsGoneElsewhere, ARowFiledUnderARecordAfterItsDeleteWasAskedIsNamedAndAskedAbout)
{
    struct Case
    {
        const char* name;
        const char* table;
        std::function<std::unique_ptr<CListViewEx>()> make;
        const char* file;  // what the other workstation files under record 2
        const char* named; // how the question names it
        const char* filed; // counts it while it stays
        int answer;        // to the question that names it
    };
    const char* const kExpense = "výdavok „Poštovné“";
    const Case cases[] = {
        {"a document, Nie", "Dokument", [this] { return ListOn<CDokumentView>(ViewKind::Dokument, 2); },
         "UPDATE Vydavky SET ID_Dokument = 2 WHERE ID = 3", kExpense,
         "SELECT COUNT(*) FROM Vydavky WHERE ID = 3 AND ID_Dokument = 2", mb::IDNO},
        {"a document, Áno", "Dokument", [this] { return ListOn<CDokumentView>(ViewKind::Dokument, 2); },
         "UPDATE Vydavky SET ID_Dokument = 2 WHERE ID = 3", kExpense,
         "SELECT COUNT(*) FROM Vydavky WHERE ID = 3", mb::IDYES},
        {"a communication item, Nie", "Posta", [this] { return ListOn<CPostaView>(ViewKind::Posta, 2); },
         "UPDATE Vydavky SET ID_Posta = 2 WHERE ID = 3", kExpense,
         "SELECT COUNT(*) FROM Vydavky WHERE ID = 3 AND ID_Posta = 2", mb::IDNO},
        {"a communication item, Áno", "Posta", [this] { return ListOn<CPostaView>(ViewKind::Posta, 2); },
         "UPDATE Vydavky SET ID_Posta = 2 WHERE ID = 3", kExpense, "SELECT COUNT(*) FROM Vydavky WHERE ID = 3",
         mb::IDYES},
        {"a planning item, Nie", "Diar", [this] { return ListOn<CDiarView>(ViewKind::DiarList, 2); },
         "INSERT INTO Diar (ID, Nazov, ID_Rodic, Zaciatok, Kluc, ID_UdalostTyp) VALUES"
         " (4, 'Pojednávanie', 2, 46024.5, 46024, 1)",
         "položka plánovania „Pojednávanie“", "SELECT COUNT(*) FROM Diar WHERE ID = 4 AND ID_Rodic = 2",
         mb::IDNO},
        {"a planning item, Áno", "Diar", [this] { return ListOn<CDiarView>(ViewKind::DiarList, 2); },
         "INSERT INTO Diar (ID, Nazov, ID_Rodic, Zaciatok, Kluc, ID_UdalostTyp) VALUES"
         " (4, 'Pojednávanie', 2, 46024.5, 46024, 1)",
         "položka plánovania „Pojednávanie“", "SELECT COUNT(*) FROM Diar WHERE ID = 4", mb::IDYES},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session().ExecuteScript(QStringLiteral(
            "DELETE FROM Diar WHERE ID = 4;"
            "INSERT OR REPLACE INTO Diar (ID, Nazov, Zaciatok, Kluc, ID_UdalostTyp, ID_Kategoria) VALUES"
            " (2, 'Súd', 46024.5, 46024, 1, 1);"
            "INSERT OR REPLACE INTO Dokument (ID, Nazov, JeSubor) VALUES (2, 'Žaloba', 0);"
            "INSERT OR REPLACE INTO Posta (ID, Nazov) VALUES (2, 'Odpoveď');"
            "INSERT OR REPLACE INTO Vydavky (ID, Nazov, Suma, DPH, Kurz) VALUES (3, 'Poštovné', 50, 0, 1);"));
        m_doc->m_nDiarTyp = 0;
        const std::unique_ptr<CListViewEx> view = c.make();
        CListHost host(view.get(), *m_doc);
        CScriptedMessages messages;
        messages.Expect(QStringLiteral("Určite zrušiť položku?"), mb::IDYES)
            .Expect(QStringLiteral("Naozaj vymazať?"), mb::IDYES,
                    [&] { ExecuteSql(m_other, QString::fromUtf8(c.file)); })
            .Expect(QString::fromUtf8(c.named), c.answer);
        m_doc->OnDelete();
        messages.VerifyAllUsed();
        EXPECT_TRUE(messages.Shown().size() == 3u &&
                    messages.Shown()[2].text.contains(QStringLiteral("Naozaj vymazať?")))
            << "the question comes again";
        const long left = c.answer == mb::IDYES ? 0 : 1;
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID = 2").arg(QString::fromUtf8(c.table)))
                      .toLongLong(),
                  left);
        EXPECT_EQ(Scalar(QString::fromUtf8(c.filed)).toLongLong(), left) << "the row filed meanwhile";
    }
}

} // namespace
