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
#include "cases/SpisDlg.h"
#include "clients/KontaktDlg.h"
#include "clients/KontaktView.h"
#include "clients/PartnerDlg.h"
#include "clients/PartnerView.h"
#include "communication/PostaDlg.h"
#include "communication/PostaView.h"
#include "controls/MultiPageTabCtrl.h"
#include "core/ViewKind.h"
#include "documents/DokumentDlg.h"
#include "documents/DokumentView.h"
#include "frame/RecordDlg.h"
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

class CurrentLinks : public CAppListsFixture
{
protected:
    QString DataScript() const override
    {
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
        QStringList parts;
        for (const QString& c : QString::fromUtf8(columns).split(QLatin1Char(',')))
            parts << QStringLiteral("IFNULL(%1, 0)").arg(c.trimmed());
        return Scalar(QStringLiteral("SELECT %1 FROM %2 WHERE ID = (SELECT MAX(ID) FROM %2)")
                          .arg(parts.join(QStringLiteral(" || ',' || ")), QString::fromUtf8(table)))
            .toString();
    }

    long Count(const QString& sql) { return Scalar(sql).toLongLong(); }

    // The dialog's tabs each selected as a user does; the links they saw.
    static Links TabsLinks(CRecordDlg& d, CTessaroDoc& doc)
    {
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
            Links seen{};
            CModalScript script;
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
        const long items = Count(QStringLiteral("SELECT COUNT(*) FROM Diar WHERE ID_Partner = 1"));
        const long expenses = Count(QStringLiteral("SELECT COUNT(*) FROM Vydavky WHERE ID_Partner = 1"));
        CModalScript script;
        script.Then<CPartnerDlg>([&](CPartnerDlg& d) {
            CDiarTDlg* planning = TabPage<CDiarTDlg>(d);
            ASSERT_NE(planning, nullptr);
            EXPECT_TRUE(planning->CountLabel()->text().endsWith(QStringLiteral("/%1").arg(items)))
                << planning->CountLabel()->text().toStdString();
            CVydavkyTDlg* page = TabPage<CVydavkyTDlg>(d);
            ASSERT_NE(page, nullptr);
            EXPECT_EQ(page->List()->GetItemCount(), expenses);
            d.Button(RecordDlgIds::New)->click();
            d.reject();
        });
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
        EXPECT_EQ(StoredLinks("Posta", "Nazov, ID_Partner, ID_Kontakt, ID_Projekt, ID_AdrPartner, ID_AdrKontakt"),
                  name + QStringLiteral(",0,0,0,0,0"));
    }

    // The row `id` of the list deleted, both questions answered `second`.
    template <class TView, class... Args> void Delete(int kind, long id, int second, Args... args)
    {
        auto view = ListOn<TView>(kind, id, args...);
        CScriptedMessages messages;
        messages.Expect(QString(), mb::IDYES).Expect(QStringLiteral("Naozaj"), second);
        Command(*view, &CTessaroDoc::OnDelete);
    }

    // "Nový" in the list of `kind`; `fill` fills the dialog, then OK.
    template <class TView, class TDlg> void New(int kind, std::function<void(TDlg&)> fill)
    {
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
        auto view = ListOn<TView>(kind, id);
        CModalScript script;
        script.Then<TDlg>([&](TDlg& d) {
            inside(d);
            d.reject();
        });
        Show(*view);
    }

    // What `open` opens from inside another dialog: its tabs' links.
    Links OpenedLinks(const std::function<void()>& open)
    {
        Links seen{-1};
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
    CTessaroDoc& doc = *m_doc;
    const auto switchTo = [&doc](int type) { return [&doc, type] { doc.OpenRecordByType(type); }; };
    struct Step
    {
        const char* name;
        std::function<void()> act;
    };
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
                 EXPECT_EQ(OpenedLinks(switchTo(1)), (Links{1, 0, 0, 0, 0, 0}));
             });
         }},
        {"the switch menu over a planning item",
         [&] {
             ShowAndRun<CDiarView, CDiaryDlg>(ViewKind::DiarList, 5, [&](CDiaryDlg&) {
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
                 ASSERT_TRUE(openRecord && *openRecord);
                 EXPECT_EQ(OpenedLinks([&] { (*openRecord)(doc, 2); }), (Links{1, 2, 0, 0, 0, 0}));
                 EXPECT_EQ(OpenedLinks([&] { CDiaryDlg(doc).RunById(2); }), (Links{1, 0, 0, 0, 2, 0}));
             });
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        EXPECT_EQ(m_doc->m_Context, Links{}) << "no link is left current";
        ProbeOwnerDialogs();
        ProbeClientTabs();
        ProbeListNews();
    }
}

} // namespace
