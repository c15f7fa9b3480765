// The current-record links that record dialogs list and file their tabs'
// rows by: whatever a user did before (a list's "Nový" or delete, a walk
// over case files, the switch menu, a record opened over another), a
// record's dialog lists and makes the rows of that record and its owners
// alone, and a record made from a list is filed under nothing it was not
// given.
#include "billing/VydavkyTDlg.h"
#include "billing/VydavkyView.h"
#include "billing/VydavokDlg.h"
#include "billing/VydavokPage.h"
#include "cases/ProjektView.h"
#include "cases/ProjektyTDlg.h"
#include "cases/SpisDlg.h"
#include "cases/SpisySuvisPage.h"
#include "clients/KontaktDlg.h"
#include "clients/KontaktView.h"
#include "clients/PartnerDlg.h"
#include "clients/PartnerView.h"
#include "communication/PostaDlg.h"
#include "communication/PostaTDlg.h"
#include "communication/PostaView.h"
#include "controls/MultiPageTabCtrl.h"
#include "core/ViewKind.h"
#include "documents/DokumentDlg.h"
#include "documents/DokumentView.h"
#include "documents/DokumentyTDlg.h"
#include "frame/RecordDlg.h"
#include "frame/SuvisPage.h"
#include "frame/SuvisSheet.h"
#include "planning/DiarTDlg.h"
#include "planning/DiarUkonPage.h"
#include "planning/DiarView.h"
#include "planning/DiaryDlg.h"
#include "tests/app/AppLists.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/WidgetInput.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <array>
#include <functional>

namespace {

// Client, contact person, case file, document, planning item, communication item.
using Links = std::array<int, OwnerLinkIds::Count>;

// The state under test is the document's m_Context. The probes open dialogs through a modal script
// and compare the links seen inside with those the stored rows give. They also save new records,
// so the database grows from one probe to the next and expected counts have to be read afresh.
class CurrentLinks : public CAppListsFixture
{
protected:
    QString DataScript() const override
    {
        // In Spisy2Klient, ID_Klient points to Partner when Typ is 1 and to Kontakt when it is 2,
        // so (2, 1, 2, -1) gives case 2 to Malý, not to Alfa. Partner 2, Kontakt 3, case 4, Posta
        // 2, Dokument 2, Diar 4 and Vydavky 3 have no links, so the delete steps can take them
        // without touching the rows the probes open.
        return QStringLiteral(
            "INSERT INTO Partner (ID, Nazov) VALUES (1, 'Alfa'), (2, 'Beta');"
            "INSERT INTO Kategoria (ID, Nazov) VALUES (1, 'Súd');"
            "INSERT INTO Kontakt (ID, ID_Partner, Priezvisko) VALUES (1, 0, 'Malý'), (2, 1, 'Horná'),"
            " (3, 0, 'Odišla');"
            "INSERT INTO Spisy (ID, Cislo, Rok, ID_Druh) VALUES (1, 1, 2026, 3), (2, 2, 2026, 3),"
            " (3, 3, 2026, 3), (4, 4, 2026, 3);"
            // Case 2's client is a person, the cases around it a company's.
            "INSERT INTO Spisy2Klient (ID_Spis, ID_Klient, Typ, Klient) VALUES (1, 1, 1, -1), (2, 1, 2, -1),"
            " (3, 1, 1, -1);"
            "INSERT INTO Posta (ID, Nazov, ID_Partner) VALUES (1, 'Výzva', 1), (2, 'Omyl', 0);"
            "INSERT INTO Dokument (ID, Nazov, JeSubor, ID_Partner) VALUES (1, 'Zmluva', 0, 1),"
            " (2, 'Koncept', 0, 0);"
            "INSERT INTO Diar (ID, Nazov, Zaciatok, Kluc, ID_UdalostTyp, ID_Kategoria, ID_Partner, ID_Kontakt,"
            " ID_Projekt, ID_Posta) VALUES (1, 'Porada', 46023.5, 46023, 1, 1, 1, 0, 1, 0),"
            " (2, 'Súd', 46024.5, 46024, 1, 1, 1, 0, 0, 0), (3, 'Pojednávanie', 46025.5, 46025, 1, 1, 0, 1, 2, 0),"
            " (4, 'Omyl', 46026.5, 46026, 1, 1, 0, 0, 0, 0), (5, 'Odpoveď', 46027.5, 46027, 1, 1, 1, 0, 0, 1);"
            "INSERT INTO Vydavky (ID, Nazov, Suma, DPH, Kurz, ID_Partner, ID_Projekt) VALUES"
            " (1, 'Kolky', 100, 0, 1, 1, 0), (2, 'Cestovné', 600, 0, 1, 1, 1), (3, 'Poštovné', 50, 0, 1, 0, 0);");
    }

    // The links of the newest row of `table` as stored (NULL as 0).
    QString StoredLinks(const char* table, const char* columns)
    {
        // Each column is wrapped by itself because in SQL one NULL would turn the whole joined
        // text into NULL. "Nazov, ID_Partner" becomes IFNULL(Nazov, 0) || ',' ||
        // IFNULL(ID_Partner, 0) and reads, for example, "Zo zoznamu,0".
        QStringList parts;
        for (const QString& c : QString::fromUtf8(columns).split(QLatin1Char(',')))
            parts << QStringLiteral("IFNULL(%1, 0)").arg(c.trimmed());
        // The newest row is the one with the highest ID, so the check must come before anything
        // else is added to the table.
        return Scalar(QStringLiteral("SELECT %1 FROM %2 WHERE ID = (SELECT MAX(ID) FROM %2)")
                          .arg(parts.join(QStringLiteral(" || ',' || ")), QString::fromUtf8(table)))
            .toString();
    }

    long Count(const QString& sql) { return Scalar(sql).toLongLong(); }

    // The dialog's tabs each selected as a user does; the links they saw.
    static Links TabsLinks(CRecordDlg& d, CTessaroDoc& doc)
    {
        // The links are taken before the first tab is selected and stay the reference for all
        // tabs, so a change is reported even when the later tabs agree with one another. The
        // failure is not fatal: the walk goes on and the first links are returned.
        Links seen = doc.m_Context;
        for (int tab = 0; tab < d.Tabs()->count(); ++tab) {
            d.Tabs()->SelectTab(tab);
            if (doc.m_Context != seen)
                ADD_FAILURE() << "tab " << tab << " changed the links";
        }
        return seen;
    }

    // The page of type T on the dialog's tabs, its tab selected.
    template <class T> static T* TabPage(CRecordDlg& d)
    {
        // The page is recognised by its type, not its position, and nullptr is returned when no
        // tab carries it. Selecting the tab is part of the result, since the dialog's buttons are
        // then pressed for that page.
        for (int tab = 0; tab < d.Tabs()->count(); ++tab)
            if (auto* page = dynamic_cast<T*>(d.PageWidget(tab))) {
                d.Tabs()->SelectTab(tab);
                return page;
            }
        return nullptr;
    }

    // Every owner dialog, opened as a list or a tab opens it: its tabs see
    // the record's own link and its owners' from its row, nothing else.
    void ProbeOwnerDialogs()
    {
        struct Owner
        {
            const char* name;
            std::function<void()> open;
            Links links;
        };
        CTessaroDoc& doc = *m_doc;
        // The expected links follow from the test rows. Planning item 5 has client 1 and letter 1,
        // hence {1, 0, 0, 0, 5, 1}. An expense has no slot of its own, so expense 2 shows just its
        // client 1 and case 1. Malý has no employer, so the client slot of case 2 stays 0.
        const Owner owners[] = {
            {"client", [&] { CPartnerDlg(doc).RunById(1); }, {1, 0, 0, 0, 0, 0}},
            {"contact person", [&] { CKontaktDlg(doc).RunById(2); }, {1, 2, 0, 0, 0, 0}},
            {"case file of a person", [&] { CSpisDlg(doc).RunById(2); }, {0, 1, 2, 0, 0, 0}},
            {"communication item", [&] { CPostaDlg(doc).RunById(1); }, {1, 0, 0, 0, 0, 1}},
            {"document", [&] { CDokumentDlg(doc).RunById(1); }, {1, 0, 0, 1, 0, 0}},
            {"planning item", [&] { CDiaryDlg(doc).RunById(5); }, {1, 0, 0, 0, 5, 1}},
            {"expense", [&] { CVydavokDlg(doc).RunById(2); }, {1, 0, 1, 0, 0, 0}},
        };
        for (const Owner& o : owners) {
            SCOPED_TRACE(o.name);
            const Links before = m_doc->m_Context;
            // All zeros match none of the expected sets, so a dialog that never opens fails the
            // comparison below.
            Links seen{};
            CModalScript script;
            // The script has to be ready before the dialog is opened, because RunById does not
            // return until the dialog is closed. Rejecting it leaves the record as it was for the
            // next round.
            script.Then<CRecordDlg>([&](CRecordDlg& d) {
                seen = TabsLinks(d, doc);
                d.reject();
            });
            o.open();
            EXPECT_EQ(seen, o.links);
            EXPECT_EQ(m_doc->m_Context, before) << "the caller's links come back";
        }
    }

    // The client's tabs as a user reads them, and an expense made on its tab.
    void ProbeClientTabs()
    {
        // Both counts are read before the dialog opens, because this probe itself adds an expense
        // to client 1 in each round: the first round expects 2 expenses, the second 3.
        const long items = Count(QStringLiteral("SELECT COUNT(*) FROM Diar WHERE ID_Partner = 1"));
        const long expenses = Count(QStringLiteral("SELECT COUNT(*) FROM Vydavky WHERE ID_Partner = 1"));
        CModalScript script;
        script.Then<CPartnerDlg>([&](CPartnerDlg& d) {
            CDiarTDlg* planning = TabPage<CDiarTDlg>(d);
            ASSERT_NE(planning, nullptr);
            // The label ends with the total after a slash, "/3" with the test rows. What stands
            // before the slash is not checked.
            EXPECT_TRUE(planning->CountLabel()->text().endsWith(QStringLiteral("/%1").arg(items)))
                << planning->CountLabel()->text().toStdString();
            // The expenses tab is fetched after the planning tab, so it is the selected one when
            // the new button is pressed below.
            CVydavkyTDlg* page = TabPage<CVydavkyTDlg>(d);
            ASSERT_NE(page, nullptr);
            EXPECT_EQ(page->List()->GetItemCount(), expenses);
            d.Button(RecordDlgIds::New)->click();
            d.reject();
        });
        // This entry is queued before the client is opened: the new button pressed in the first
        // handler runs the expense dialog while that handler is still going. The expense is stored
        // by its own OK and stays although the client dialog is then rejected.
        script.Then<CVydavokDlg>([](CVydavokDlg& e) {
            e.m_pPage->m_editNazov->setPlainText(QStringLiteral("Z karty klienta"));
            e.OkButton()->click();
        });
        CPartnerDlg(*m_doc).RunById(1);
        EXPECT_EQ(StoredLinks("Vydavky", "Nazov, ID_Partner, ID_Kontakt, ID_Projekt, ID_Dokument, ID_Diar, ID_Posta"),
                  QStringLiteral("Z karty klienta,1,0,0,0,0,0"));
    }

    // "Nový" in the lists that make records with links: filed under nothing.
    void ProbeListNews()
    {
        // The three records can share one name because StoredLinks looks for the newest row and
        // not for the name. Each check follows its own save directly.
        const QString name = QStringLiteral("Zo zoznamu");
        New<CVydavkyView, CVydavokDlg>(ViewKind::Vydavky,
                                       [&](CVydavokDlg& e) { e.m_pPage->m_editNazov->setPlainText(name); });
        EXPECT_EQ(StoredLinks("Vydavky", "Nazov, ID_Partner, ID_Kontakt, ID_Projekt, ID_Dokument, ID_Diar, ID_Posta"),
                  name + QStringLiteral(",0,0,0,0,0,0"));
        New<CDiarView, CDiaryDlg>(ViewKind::DiarList,
                                  [&](CDiaryDlg& d) { d.UkonPage()->NameBox()->setEditText(name); });
        EXPECT_EQ(StoredLinks("Diar", "Nazov, ID_Partner, ID_Kontakt, ID_Projekt, ID_Posta"),
                  name + QStringLiteral(",0,0,0,0"));
        New<CPostaView, CPostaDlg>(ViewKind::Posta, [&](CPostaDlg& d) { TypeInto(d.SubjectEdit(), name); });
        // The links of the address are checked besides the owners, so a letter from the list must
        // not take over an addressee either.
        EXPECT_EQ(StoredLinks("Posta", "Nazov, ID_Partner, ID_Kontakt, ID_Projekt, ID_AdrPartner, ID_AdrKontakt"),
                  name + QStringLiteral(",0,0,0,0,0"));
    }

    // The row `id` of the list deleted, both questions answered `second`.
    template <class TView, class... Args> void Delete(int kind, long id, int second, Args... args)
    {
        auto view = ListOn<TView>(kind, id, args...);
        CScriptedMessages messages;
        // The first question is answered yes in either case and only the second answer varies, so
        // mb::IDNO stands for a user who turns back at the last moment.
        messages.Expect(QString(), mb::IDYES).Expect(QStringLiteral("Naozaj"), second);
        Command(*view, &CTessaroDoc::OnDelete);
    }

    // "Nový" in the list of `kind`; `fill` fills the dialog, then OK.
    template <class TView, class TDlg> void New(int kind, std::function<void(TDlg&)> fill)
    {
        // ID 0 leaves the list without a selected row, so no record of the list could lend its
        // links to the new one.
        auto view = ListOn<TView>(kind, 0);
        CModalScript script;
        script.Then<TDlg>([&](TDlg& d) {
            fill(d);
            d.OkButton()->click();
        });
        Command(*view, &CTessaroDoc::OnNew);
    }

    // A record dialog opened from the list of `kind` at row `id`; `inside` runs in it.
    template <class TView, class TDlg> void ShowAndRun(int kind, long id, std::function<void(TDlg&)> inside)
    {
        // The dialog stays open while `inside` runs, so whatever that opens comes up over a record
        // whose own links are current. The reject afterwards drops any edits.
        auto view = ListOn<TView>(kind, id);
        CModalScript script;
        script.Then<TDlg>([&](TDlg& d) {
            inside(d);
            d.reject();
        });
        Show(*view);
    }

    // The row of a list that shows `text` in one of its cells; -1 none.
    static int RowShowing(COwnerDrawListCtrl& list, const QString& text)
    {
        // The whole cell must be equal, so "5/2026" does not find "15/2026". With several matches
        // the topmost row is returned.
        for (int row = 0; row < list.GetItemCount(); ++row)
            for (int column = 0; column < list.GetColumnCount(); ++column)
                if (list.GetItemText(row, column) == text)
                    return row;
        return -1;
    }

    // The row of the page of type T on the dialog's tabs that shows `text`
    // selected, and the dialog's show button pressed.
    template <class T> static void ShowRow(CRecordDlg& d, const QString& text)
    {
        // A failed ASSERT leaves this function alone. The caller goes on, and its handler still
        // closes the dialog.
        T* page = TabPage<T>(d);
        ASSERT_NE(page, nullptr);
        const int row = RowShowing(*page->List(), text);
        ASSERT_GE(row, 0) << text.toStdString() << " listed";
        page->SelectRow(row);
        // A disabled button ignores click(), so the buttons are brought up to date after the row
        // is selected and before the press.
        d.UpdateTabButtons();
        d.Button(RecordDlgIds::Change)->click();
    }

    // What `open` opens from inside another dialog: its tabs' links.
    Links OpenedLinks(const std::function<void()>& open)
    {
        // This sets the first slot to -1 and the others to 0. One impossible value is enough to
        // make the comparison fail if no dialog opens.
        Links seen{-1};
        // This script serves the inner dialog while the handler of an outer script is still
        // running, so it must be set up here and not together with the outer one.
        CModalScript script;
        script.Then<CRecordDlg>([&](CRecordDlg& d) {
            seen = TabsLinks(d, *m_doc);
            d.reject();
        });
        open();
        return seen;
    }
};

TEST_F(CurrentLinks, EveryRecordsTabsListAndMakeItsOwnRowsWhateverCameBefore)
{
    // The steps share one database and run in order, each on what the earlier steps and their
    // probes left behind. The order therefore matters: a deleted row is gone for all later steps,
    // and a new step must not delete a row that a probe or a later step opens.
    CTessaroDoc& doc = *m_doc;
    // Returns a closure instead of switching at once, so that the switch happens inside
    // OpenedLinks, when its script is waiting for the dialog. Type 1 opens the client and type 3
    // the case file of the current record.
    const auto switchTo = [&doc](int type) { return [&doc, type] { doc.OpenRecordByType(type); }; };
    struct Step
    {
        const char* name;
        std::function<void()> act;
    };
    // The first step does nothing, which shows that the probes hold on the untouched rows before
    // any step is blamed for a difference.
    const Step steps[] = {
        {"nothing yet", [] {}},
        {"Nový in communication",
         [&] {
             New<CPostaView, CPostaDlg>(ViewKind::Posta, [](CPostaDlg& d) {
                 TypeInto(d.SubjectEdit(), QStringLiteral("Nová"));
                 d.AddressEdit()->setPlainText(QStringLiteral("Okresný súd Nitra"));
             });
         }},
        {"Nový in documents",
         [&] {
             New<CDokumentView, CDokumentDlg>(ViewKind::Dokument, [](CDokumentDlg& d) {
                 TypeInto(d.NameEdit(), QStringLiteral("Nový"));
                 // The test has no file to attach, so the box is cleared if the dialog starts with
                 // it checked. click() also sends the clicked signal, which setChecked would not.
                 if (d.HasFileCheck()->isChecked())
                     d.HasFileCheck()->click();
             });
         }},
        {"Nový in clients",
         [&] {
             New<CPartnerView, CPartnerDlg>(ViewKind::Partner,
                                            [](CPartnerDlg& d) { TypeInto(d.NameEdit(), QStringLiteral("Gama")); });
         }},
        {"Nový in contact persons",
         [&] {
             New<CKontaktView, CKontaktDlg>(ViewKind::Kontakt, [](CKontaktDlg& d) {
                 TypeInto(d.SurnameEdit(), QStringLiteral("Nováčik"));
             });
         }},
        {"Nový in planning",
         [&] {
             New<CDiarView, CDiaryDlg>(ViewKind::DiarList, [](CDiaryDlg& d) {
                 d.UkonPage()->NameBox()->setEditText(QStringLiteral("Úkon"));
             });
         }},
        {"Nový in expenses",
         [&] {
             New<CVydavkyView, CVydavokDlg>(ViewKind::Vydavky, [](CVydavokDlg& d) {
                 d.m_pPage->m_editNazov->setPlainText(QStringLiteral("Výdavok"));
             });
         }},
        {"delete in planning answered Nie", [&] { Delete<CDiarView>(ViewKind::DiarList, 2, mb::IDNO); }},
        {"delete in planning", [&] { Delete<CDiarView>(ViewKind::DiarList, 4, mb::IDYES); }},
        {"delete in communication", [&] { Delete<CPostaView>(ViewKind::Posta, 2, mb::IDYES); }},
        {"delete in documents", [&] { Delete<CDokumentView>(ViewKind::Dokument, 2, mb::IDYES); }},
        {"delete in expenses", [&] { Delete<CVydavkyView>(ViewKind::Vydavky, 3, mb::IDYES); }},
        {"delete in clients", [&] { Delete<CPartnerView>(ViewKind::Partner, 2, mb::IDYES); }},
        {"delete in contact persons", [&] { Delete<CKontaktView>(ViewKind::Kontakt, 3, mb::IDYES); }},
        {"delete in case files",
         [&] { Delete<CProjektView>(ViewKind::Spisy, 4, mb::IDYES, int(ViewKind::Spisy)); }},
        {"the case walk from a person's case to a company's",
         [&] {
             auto view = ListOn<CProjektView>(ViewKind::Spisy, 2, int(ViewKind::Spisy));
             CModalScript script;
             script.Then<CSpisDlg>([&](CSpisDlg& d) {
                 // The walk stays in one dialog, so the links must be replaced at each record and
                 // not added up. Going from case 2 to case 3 has to clear contact person 1 and set
                 // client 1. Links left over would read {1, 1, 3, 0, 0, 0}.
                 EXPECT_EQ(TabsLinks(d, doc), (Links{0, 1, 2, 0, 0, 0}));
                 d.Button(RecordDlgIds::Next)->click();
                 EXPECT_EQ(d.RecordId(), 3);
                 EXPECT_EQ(TabsLinks(d, doc), (Links{1, 0, 3, 0, 0, 0}));
                 d.Button(RecordDlgIds::Prev)->click();
                 EXPECT_EQ(TabsLinks(d, doc), (Links{0, 1, 2, 0, 0, 0}));
                 d.reject();
             });
             Show(*view);
         }},
        {"the switch menu over a communication item",
         [&] {
             ShowAndRun<CPostaView, CPostaDlg>(ViewKind::Posta, 1, [&](CPostaDlg&) {
                 // The letter's dialog is still open beneath with {1, 0, 0, 0, 0, 1}. The client
                 // opened over it must not see the letter in the last slot.
                 EXPECT_EQ(OpenedLinks(switchTo(1)), (Links{1, 0, 0, 0, 0, 0}));
             });
         }},
        {"the switch menu over a planning item",
         [&] {
             ShowAndRun<CDiarView, CDiaryDlg>(ViewKind::DiarList, 5, [&](CDiaryDlg&) {
                 // Item 5 has both its own link and that of letter 1 current here, and neither may
                 // reach the client's tabs.
                 EXPECT_EQ(OpenedLinks(switchTo(1)), (Links{1, 0, 0, 0, 0, 0}));
             });
         }},
        {"the switch menu over an expense",
         [&] {
             ShowAndRun<CVydavkyView, CVydavokDlg>(ViewKind::Vydavky, 2, [&](CVydavokDlg&) {
                 EXPECT_EQ(OpenedLinks(switchTo(3)), (Links{1, 0, 1, 0, 0, 0}));
             });
         }},
        {"a caller's contact person and a reminder's item opened over a communication item",
         [&] {
             ShowAndRun<CPostaView, CPostaDlg>(ViewKind::Posta, 1, [&](CPostaDlg&) {
                 // What the call window's "Zobraziť" and a reminder's "Otvoriť" run.
                 const auto* openRecord = CSubsystemRegistry::Instance().OpenRecord(2);
                 // Both the pointer and the callable behind it are tested before use. A failure
                 // here ends this step's inner function, not the test.
                 ASSERT_TRUE(openRecord && *openRecord);
                 EXPECT_EQ(OpenedLinks([&] { (*openRecord)(doc, 2); }), (Links{1, 2, 0, 0, 0, 0}));
                 // Item 2 has a client but no letter, so a 1 in the last slot would come from the
                 // communication item below. The row still exists because its delete was answered
                 // Nie in an earlier step.
                 EXPECT_EQ(OpenedLinks([&] { CDiaryDlg(doc).RunById(2); }), (Links{1, 0, 0, 0, 2, 0}));
             });
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        // Checked before the probes, so that a link left behind is reported against the step
        // itself and not against a dialog opened later.
        EXPECT_EQ(m_doc->m_Context, Links{}) << "no link is left current";
        ProbeOwnerDialogs();
        ProbeClientTabs();
        ProbeListNews();
    }
}

// A contact person who works for a company and is a client herself: her case
// runs with her employer as its client link, as her own dialog does, however
// it is opened; a private client's case runs with her alone, as before.
TEST_F(CurrentLinks, APersonsCaseRunsWithHerEmployerAsItsClientOnEveryPathIntoIt)
{
    // Letters 3 and 4 carry the same links as the cases they are filed in, one for each person.
    // Both cases are related to case 1, a company's, so that its dialog can lead to either of
    // them.
    Session().ExecuteScript(QStringLiteral(
        // Case 5 is Horná's (she works for Alfa); case 1 is related to both persons' cases.
        "INSERT INTO Spisy (ID, Cislo, Rok, ID_Druh) VALUES (5, 5, 2026, 3);"
        "INSERT INTO Spisy2Klient (ID_Spis, ID_Klient, Typ, Klient) VALUES (5, 2, 2, -1);"
        "INSERT INTO Spisy_suvis (ID_Spis1, ID_Spis2) VALUES (1, 2), (1, 5);"
        "INSERT INTO Posta (ID, Nazov, ID_Partner, ID_Kontakt, ID_Projekt) VALUES (3, 'V spise', 1, 2, 5),"
        " (4, 'V spise občana', 0, 1, 2);"));
    CTessaroDoc& doc = *m_doc;
    struct Person
    {
        const char* name;
        long kontakt, employer, spis, posta; // her case and a letter in it
        Links links;                         // what the case's tabs see
    };
    // The two rows differ in the first slot: Horná's employer 1 must appear there, while Malý has
    // none and the slot must stay 0.
    const Person persons[] = {
        {"a person who works for Alfa", 2, 1, 5, 3, {1, 2, 5, 0, 0, 0}},
        {"a private client", 1, 0, 2, 4, {0, 1, 2, 0, 0, 0}},
    };
    // The case dialog as the user reaches it: its tabs' links.
    Links seen{};
    // All paths end in this handler, which writes to the shared `seen`. It therefore has to be
    // reset before each path.
    const auto atCase = [&](CSpisDlg& d) {
        seen = TabsLinks(d, doc);
        d.reject();
    };
    // Works because the cases of the test data are numbered like their IDs: case 5 is shown as
    // "5/2026".
    const auto number = [](const Person& p) { return QStringLiteral("%1/2026").arg(p.spis); };
    // Her case from the Spisy tab of the dialog `open` runs.
    const auto fromTab = [&](const Person& p, const std::function<void()>& open) {
        CModalScript script;
        // The entries are used in the order the dialogs appear. ShowRow in the first handler opens
        // the case, which the second entry reads and closes, and only then does the first handler
        // go on to reject its own dialog.
        script
            .Then<CRecordDlg>([&](CRecordDlg& d) {
                ShowRow<CProjektyTDlg>(d, number(p));
                d.reject();
            })
            .Then<CSpisDlg>(atCase);
        open();
    };
    struct Path
    {
        const char* name;
        std::function<void(const Person&)> open;
        // Set for the path through the employer's dialog, which cannot be taken by a person whose
        // employer is 0.
        bool needsEmployer = false;
    };
    const Path paths[] = {
        {"the case list",
         [&](const Person& p) {
             auto view = ListOn<CProjektView>(ViewKind::Spisy, p.spis, int(ViewKind::Spisy));
             CModalScript script;
             script.Then<CSpisDlg>(atCase);
             Show(*view);
         }},
        {"a walk from a company's case",
         [&](const Person& p) {
             auto view = ListOn<CProjektView>(ViewKind::Spisy, 1, int(ViewKind::Spisy));
             CModalScript script;
             script.Then<CSpisDlg>([&](CSpisDlg& d) {
                 // Five presses are enough to pass the four other cases. The limit keeps the loop
                 // from running for ever when the case is not reached, and the check after it then
                 // reports the failure.
                 for (int step = 0; step < 5 && d.RecordId() != p.spis; ++step)
                     d.Button(RecordDlgIds::Next)->click();
                 EXPECT_EQ(d.RecordId(), p.spis);
                 atCase(d);
             });
             Show(*view);
         }},
        {"her tab", [&](const Person& p) { fromTab(p, [&] { CKontaktDlg(doc).RunById(p.kontakt); }); }},
        {"her employer's tab",
         [&](const Person& p) { fromTab(p, [&] { CPartnerDlg(doc).RunById(p.employer); }); }, true},
        {"the call window's Zobraziť, then her tab",
         [&](const Person& p) {
             const auto* openRecord = CSubsystemRegistry::Instance().OpenRecord(2);
             ASSERT_TRUE(openRecord && *openRecord);
             fromTab(p, [&] { (*openRecord)(doc, p.kontakt); });
         }},
        {"a related case",
         [&](const Person& p) {
             CModalScript script;
             // Case 1 stays open under the related one with Alfa as its client. For Malý's case
             // the client slot must nevertheless be 0, so the links have to come from the case
             // opened and not from the one it was reached from.
             script
                 .Then<CSpisDlg>([&](CSpisDlg& d) {
                     ShowRow<CSpisySuvisPage>(d, number(p));
                     d.reject();
                 })
                 .Then<CSpisDlg>(atCase);
             CSpisDlg(doc).RunById(1);
         }},
        {"the switch menu over a letter in the case",
         [&](const Person& p) {
             ShowAndRun<CPostaView, CPostaDlg>(ViewKind::Posta, p.posta, [&](CPostaDlg&) {
                 // The inner script catches the case opened over the letter. The expected links
                 // end in 0, so the letter's own link must be gone by then.
                 CModalScript script;
                 script.Then<CSpisDlg>(atCase);
                 doc.OpenRecordByType(3);
             });
         }},
    };
    for (const Person& p : persons)
        for (const Path& path : paths) {
            if (path.needsEmployer && p.employer == 0)
                continue;
            SCOPED_TRACE(std::string(p.name) + ", " + path.name);
            // Every path of one person expects the same links, so without this reset a path that
            // never reached the case would pass on the result of the one before.
            seen.fill(-1);
            path.open(p);
            EXPECT_EQ(seen, p.links);
            EXPECT_EQ(m_doc->m_Context, Links{}) << "no link is left current";
        }
}

// What is made in a person client's own tabs and filed under her case, and
// what is made in her case's tabs: listed in both places, her employer the
// client of each.
TEST_F(CurrentLinks, APersonsLettersAndDocumentsAreListedInHerTabsAndInHerCasesTabs)
{
    // Case 5 belongs to contact person 2, who works for partner 1, so whatever is filed properly
    // ends with the links 1, 2 and 5.
    Session().ExecuteScript(
        QStringLiteral("INSERT INTO Spisy (ID, Cislo, Rok, ID_Druh) VALUES (5, 5, 2026, 3);"
                       "INSERT INTO Spisy2Klient (ID_Spis, ID_Klient, Typ, Klient) VALUES "
                       "(5, 2, 2, -1);"));
    CTessaroDoc& doc = *m_doc;
    const QString fromHerTab = QStringLiteral("Z jej karty"), fromCase = QStringLiteral("Zo spisu");
    // "Nový" on the page of type T, the record named `name` and saved.
    const auto make = [](CRecordDlg& d, auto* page, const QString& name) {
        // The page is only tested here. Its real use is in the call: TabPage runs before this body
        // and leaves the page's tab selected, which decides what kind of record the new button
        // makes.
        ASSERT_NE(page, nullptr);
        CModalScript script;
        // One handler serves letters and documents: qobject_cast gives null for the kind that was
        // not opened, and that branch is skipped.
        script.Then<CRecordDlg>([&](CRecordDlg& made) {
            if (auto* posta = qobject_cast<CPostaDlg*>(&made))
                TypeInto(posta->SubjectEdit(), name);
            if (auto* dokument = qobject_cast<CDokumentDlg*>(&made)) {
                TypeInto(dokument->NameEdit(), name);
                if (dokument->HasFileCheck()->isChecked())
                    dokument->HasFileCheck()->click();
            }
            made.OkButton()->click();
        });
        d.UpdateTabButtons();
        d.Button(RecordDlgIds::New)->click();
    };
    // The record named `name` on the page of type T shown and filed under case 5 ("Preradiť").
    const auto fileUnderCase = [](CRecordDlg& d, auto* page, const QString& name) {
        ASSERT_NE(page, nullptr);
        CModalScript script;
        // Three levels are involved. The change button opens the record, its reassign button opens
        // the sheet handled by the next entry, and the record's OK is pressed once the sheet has
        // closed.
        script.Then<CRecordDlg>([](CRecordDlg& shown) {
            auto* posta = qobject_cast<CPostaDlg*>(&shown);
            auto* dokument = qobject_cast<CDokumentDlg*>(&shown);
            (posta ? posta->ReassignButton() : dokument->ReassignButton())->click();
            shown.OkButton()->click();
        });
        script.Then<CSuvisSheet>([](CSuvisSheet& sheet) {
            sheet.SetActivePage(2);
            // The cases are on page 2 of the sheet. The case is looked up by its shown number, so
            // the order of the rows does not matter.
            const int row = RowShowing(*sheet.GetPage(2)->m_wndList, QStringLiteral("5/2026"));
            ASSERT_GE(row, 0);
            SelectListItem(*sheet.GetPage(2)->m_wndList, row);
            sheet.accept();
        });
        const int row = RowShowing(*page->List(), name);
        ASSERT_GE(row, 0) << name.toStdString();
        page->SelectRow(row);
        d.UpdateTabButtons();
        d.Button(RecordDlgIds::Change)->click();
    };
    {
        CModalScript script;
        script.Then<CKontaktDlg>([&](CKontaktDlg& d) {
            // Each record is made first and filed second, and TabPage is called anew for each
            // action so that the right tab is selected again.
            make(d, TabPage<CPostaTDlg>(d), fromHerTab);
            fileUnderCase(d, TabPage<CPostaTDlg>(d), fromHerTab);
            make(d, TabPage<CDokumentyTDlg>(d), fromHerTab);
            fileUnderCase(d, TabPage<CDokumentyTDlg>(d), fromHerTab);
            d.reject();
        });
        CKontaktDlg(doc).RunById(2);
    }
    {
        CModalScript script;
        script.Then<CSpisDlg>([&](CSpisDlg& d) {
            make(d, TabPage<CPostaTDlg>(d), fromCase);
            make(d, TabPage<CDokumentyTDlg>(d), fromCase);
            // This dialog is closed with OK, while the person's above is rejected. The rows must
            // be there either way, since each was saved by its own dialog.
            d.OkButton()->click();
        });
        CSpisDlg(doc).RunById(5);
    }
    for (const char* table : {"Posta", "Dokument"})
        for (const QString& name : {fromHerTab, fromCase}) {
            SCOPED_TRACE(std::string(table) + " " + name.toStdString());
            // The name is enough to find the row, because neither table has other records called
            // so. All four rows must read "1,2,5", whether the case came from the reassignment or
            // from the dialog they were made in.
            EXPECT_EQ(Scalar(QStringLiteral(
                                 "SELECT IFNULL(ID_Partner, 0) || ',' || IFNULL(ID_Kontakt, 0) || ',' || "
                                 "IFNULL(ID_Projekt, 0) FROM %1 WHERE Nazov = ?")
                                 .arg(QString::fromUtf8(table)),
                             {name})
                          .toString(),
                      QStringLiteral("1,2,5"));
        }
    // Both places list both rows of each kind.
    const auto lists = [&](CRecordDlg& d, const char* where) {
        // The casts give the two page types a common one for the loop. Both tabs have been
        // selected, letters first, before either list is read.
        for (CListPageDlg* page : {static_cast<CListPageDlg*>(TabPage<CPostaTDlg>(d)),
                                   static_cast<CListPageDlg*>(TabPage<CDokumentyTDlg>(d))})
            for (const QString& name : {fromHerTab, fromCase})
                EXPECT_GE(RowShowing(*page->List(), name), 0)
                    << where << ": " << page->metaObject()->className() << " lists " << name.toStdString();
        d.reject();
    };
    CModalScript script;
    // Here the two entries serve dialogs that open one after the other, not one inside the other:
    // the first is rejected before the case is opened.
    script.Then<CKontaktDlg>([&](CKontaktDlg& d) { lists(d, "her tabs"); }).Then<CSpisDlg>([&](CSpisDlg& d) {
        lists(d, "her case's tabs");
    });
    CKontaktDlg(doc).RunById(2);
    CSpisDlg(doc).RunById(5);
}

} // namespace
