// A planning item whose client or case another workstation (a second
// connection of the data file) deletes before a tab of that record files a
// new item under it, or whose event type or category the code list loses
// meanwhile: it is refused naming what is gone and nothing is stored; a
// code-list entry is chosen again.
#include "cases/SpisDlg.h"
#include "clients/KontaktDlg.h"
#include "clients/PartnerDlg.h"
#include "codelists/YearMonthFilter.h"
#include "controls/MultiPageTabCtrl.h"
#include "controls/OwnerDrawListCtrl.h"
#include "core/SqlHelpers.h"
#include "frame/DeleteCascade.h"
#include "frame/SuvisPage.h"
#include "frame/SuvisSheet.h"
#include "planning/DiarPodrobnostiPage.h"
#include "planning/DiarTDlg.h"
#include "planning/DiarUkonPage.h"
#include "planning/DiaryDlg.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/WidgetInput.h"
#include "tests/support/office/OfficeFixture.h"

#include <QComboBox>
#include <QPushButton>
#include <QTreeWidget>

namespace {

class GonePlanningRows : public CTwoWorkstationsFixture
{
protected:
    QString DataScript() const override
    {
        return QStringLiteral("INSERT INTO Uzivatel (ID, Priezvisko, Meno) VALUES (2, 'Kováč', 'Ján');"
                              "INSERT INTO Partner (ID, Nazov) VALUES (1, 'Alfa');"
                              "INSERT INTO Spisy (ID, Cislo, Rok) VALUES (1, 1, 2024);"
                              "INSERT INTO Udalost_Typ (ID, Nazov) VALUES (5, 'Pojednávanie');"
                              "INSERT INTO Kategoria (ID, Nazov) VALUES (1, 'Súd'), (2, 'Klient');");
    }
};

// The client or case a record's planning tab shows is deleted on another
// workstation through its list's delete before "Nový" there: the new item is
// refused naming it and nothing is stored.
TEST_F(GonePlanningRows, ANewItemUnderARecordDeletedMeanwhileIsRefusedNamingIt)
{
    struct Case
    {
        const char* name;
        int context;
        const DeleteCascade& cascade;
        const char* refusal;
    };
    const Case cases[] = {
        {"a client", OwnerLinkIds::CurrentPartnerId, CPartnerDlg::Cascade(),
         "Klienta medzitým zmazal iný používateľ. Záznam sa neuložil."},
        {"a case", OwnerLinkIds::CurrentSpisId, CSpisDlg::Cascade(),
         "Spis medzitým zmazal iný používateľ. Záznam sa neuložil."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session().ExecuteScript(
            QStringLiteral("DELETE FROM Diar; DELETE FROM Partner; DELETE FROM Spisy;"
                           "DELETE FROM Udalost_Typ WHERE ID = 5; DELETE FROM Kategoria;") +
            DataScript().section(QLatin1Char(';'), 1));
        m_doc->m_Context = {};
        m_doc->m_Context[c.context] = 1;
        ASSERT_TRUE(RunDeleteCascade(m_other, &m_doc->m_propsRowset, c.cascade, 1));
        CScriptedMessages messages;
        messages.Expect(QString::fromUtf8(c.refusal));
        CModalScript script;
        script.Never<CDiaryDlg>();
        // The owner as the record's planning tab gives it to a new item.
        CDiaryDlg dlg(*m_doc);
        dlg.m_nIdPartner = m_doc->m_Context[OwnerLinkIds::CurrentPartnerId];
        dlg.m_nIdProjekt = m_doc->m_Context[OwnerLinkIds::CurrentSpisId];
        EXPECT_FALSE(dlg.RunNew());
        messages.VerifyAllUsed();
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM Diar")).toInt(), 0) << "nothing stored";
    }
}

// An event type or category the code list loses while the dialog shows it
// chosen: OK is refused naming it, the entry is offered no more, and the
// one chosen instead is stored.
TEST_F(GonePlanningRows, ACodeListEntryDeletedMeanwhileIsNamedAndOfferedNoMore)
{
    struct Case
    {
        const char* name;
        const char* pick; // chosen before the other's delete
        bool category;
        const char* gone;
        const char* refusal;
        const char* pickAfter; // chosen after the refusal, then OK again
    };
    const Case cases[] = {
        {"an event type", "Pojednávanie", false, "DELETE FROM Udalost_Typ WHERE ID = 5",
         "Položku „Pojednávanie“ číselníka „Typ“ medzitým zmazal iný používateľ. Vyberte prosím inú.",
         "Úkon"},
        {"a category", "Klient", true, "DELETE FROM Kategoria WHERE ID = 2",
         "Položku „Klient“ číselníka „Kategória“ medzitým zmazal iný používateľ. Vyberte prosím inú.", "Súd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session().ExecuteScript(
            QStringLiteral("DELETE FROM Diar; DELETE FROM Partner; DELETE FROM Spisy;"
                           "DELETE FROM Udalost_Typ WHERE ID = 5; DELETE FROM Kategoria;") +
            DataScript().section(QLatin1Char(';'), 1));
        m_doc->m_Context = {};
        CScriptedMessages messages;
        messages.Expect(QString::fromUtf8(c.refusal));
        bool open = false;
        bool offered = true;
        CModalScript script;
        script.Then<CDiaryDlg>([&](CDiaryDlg& d) {
            d.UkonPage()->NameBox()->setEditText(QStringLiteral("Porada"));
            QComboBox* box = c.category ? d.CategoryBox() : d.TypeBox();
            Pick(box, QString::fromUtf8(c.pick));
            ExecuteSql(m_other, QString::fromUtf8(c.gone));
            d.OkButton()->click();
            open = d.isVisible();
            messages.VerifyAllUsed();
            offered = box->findText(QString::fromUtf8(c.pick)) >= 0;
            Pick(box, QString::fromUtf8(c.pickAfter));
            d.OkButton()->click();
            if (d.isVisible())
                d.reject();
        });
        CDiaryDlg dlg(*m_doc);
        EXPECT_TRUE(dlg.RunNew());
        EXPECT_TRUE(open) << "the refusal keeps the dialog open";
        EXPECT_FALSE(offered) << "the deleted entry is offered no more";
        // The entry chosen again: Úkon (1), Súd (1).
        EXPECT_EQ(Scalar(c.category ? QStringLiteral("SELECT ID_Kategoria FROM Diar")
                                    : QStringLiteral("SELECT ID_UdalostTyp FROM Diar"))
                      .toLongLong(),
                  1);
    }
}

// A new item's row names its owners from the start, so their deletes are
// refused while it is made; but another workstation may first move the
// item's contact person to another client (the person's rows, this item's
// too, go along) and then delete the first client, or an older program may
// delete the task a sub-item is being made under. OK, which writes the
// owners the item was opened with, is refused naming what went and stores
// nothing; "&Preradiť", disabled for a new item until then, files the item
// with everything typed under a client that exists (a sub-item as an item of
// its own), and nothing is left under what went.
TEST_F(GonePlanningRows, ANewItemWhoseOwnerWentMeanwhileIsFiledUnderAnother)
{
    Session().ExecuteScript(
        QStringLiteral("INSERT INTO Partner (ID, Nazov) VALUES (2, 'Beta');"
                       "INSERT INTO Kontakt (ID, ID_Partner, Priezvisko) VALUES (7, 1, 'Malý');"
                       "INSERT INTO Diar (ID, Nazov, ID_UdalostTyp, Zaciatok, Kluc) VALUES (3, 'Spor', 5, "
                       "45700.5, 45700);"));
    struct Case
    {
        const char* name;
        long partner, kontakt, rodic; // what the item is opened under
        const char* gone;             // the other workstation's writes
        const char* refusal;
        const char* stored; // client, contact person and task after "&Preradiť" to Beta
    };
    const Case cases[] = {
        // What the other workstation's contact dialog writes on its "&Preradiť" and OK, then the client's delete.
        {"a client", 1, 7, 0,
         "UPDATE Kontakt SET ID_Partner = 2 WHERE ID = 7; UPDATE Diar SET ID_Partner = 2 WHERE ID_Kontakt = 7",
         "Klienta", "2,7,0"},
        {"a task", 0, 0, 3, "DELETE FROM Diar WHERE ID = 3",
         "Nadradenú položku plánovania", "2,0,0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool before = true;
        bool open = false;
        bool after = false;
        long stored = -1;
        CModalScript script;
        script.Then<CDiaryDlg>([&](CDiaryDlg& d) {
            QPushButton* reassign = d.findChild<QPushButton*>(QStringLiteral("1169"));
            d.UkonPage()->NameBox()->setEditText(QString::fromUtf8(c.name));
            before = reassign->isEnabled();
            m_other.ExecuteScript(QString::fromUtf8(c.gone));
            if (c.partner == 1)
                ASSERT_TRUE(RunDeleteCascade(m_other, &m_doc->m_propsRowset, CPartnerDlg::Cascade(), 1));
            {
                CScriptedMessages messages;
                messages.Expect(QString::fromUtf8(c.refusal));
                d.OkButton()->click();
                messages.VerifyAllUsed();
            }
            open = d.isVisible();
            stored = Scalar(QStringLiteral("SELECT COUNT(*) FROM Diar WHERE Nazov = ? AND NOT EXISTS (SELECT 1 "
                                           "FROM Nove_zaznamy WHERE Tabulka = 'Diar' AND ID_Zaznam = Diar.ID)"),
                            {QString::fromUtf8(c.name)})
                         .toLongLong();
            after = reassign->isEnabled();
            reassign->click();
            CScriptedMessages none; // stored at once
            d.OkButton()->click();
            if (d.isVisible())
                d.reject();
        });
        script.Then<CSuvisSheet>([](CSuvisSheet& sheet) {
            ASSERT_TRUE(SelectListItem(*sheet.GetPage(0)->m_wndList, 0)); // Beta, the only client left
            sheet.accept();
        });
        m_doc->m_Context = {};
        m_doc->m_Context[OwnerLinkIds::CurrentPartnerId] = static_cast<int>(c.partner);
        m_doc->m_Context[OwnerLinkIds::CurrentKontaktId] = static_cast<int>(c.kontakt);
        CDiaryDlg dlg(*m_doc);
        dlg.m_nIdPartner = c.partner;
        dlg.m_nIdKontakt = c.kontakt;
        dlg.m_nIdRodic = c.rodic;
        EXPECT_TRUE(dlg.RunNew());
        EXPECT_FALSE(before) << "a new item keeps the owners it was opened with";
        EXPECT_TRUE(open) << "the refusal keeps the dialog open";
        EXPECT_EQ(stored, 0);
        EXPECT_TRUE(after);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT group_concat(ID_Partner || ',' || ifnull(ID_Kontakt, 0) || ',' || "
                                        "ifnull(ID_Rodic, 0)) FROM Diar WHERE Nazov = ?"),
                         {QString::fromUtf8(c.name)})
                      .toString(),
                  QString::fromUtf8(c.stored));
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM Nove_zaznamy")).toInt(), 0);
    }
}

// A colleague deletes, from the "Podrobnosti" tree of a task, the sub-task a
// new sub-item is being made under here, or the sub-task above the one it
// is made under: the delete is refused naming the sub-task and what is
// made, and the sub-item is saved where it was made.
TEST_F(GonePlanningRows, ATreeDeleteIsRefusedWhileASubItemIsMadeUnderWhatItTakes)
{
    Session().ExecuteScript(QStringLiteral(
        "INSERT INTO Diar (ID, Nazov, ID_UdalostTyp, Zaciatok, Kluc, ID_Rodic) VALUES (3, 'Spor', 4, 45700.5, "
        "45700, NULL), (4, 'Žaloba', 4, 45700.5, 45700, 3), (6, 'Príloha', 4, 45700.5, 45700, 4);"));
    const std::unique_ptr<CTessaroDoc> other = NewDocument(1);
    for (const long parent : {4L, 6L}) {
        SCOPED_TRACE(parent);
        const QString name = QStringLiteral("Výzva %1").arg(parent);
        int left = -1;
        CModalScript script;
        script.Then<CDiaryDlg>([&](CDiaryDlg& sub) {
            sub.UkonPage()->NameBox()->setEditText(name);
            script.Then<CDiaryDlg>([&](CDiaryDlg& task) {
                task.Tabs()->setCurrentIndex(2);
                QTreeWidget* tree = task.PodrobnostiPage()->Tree();
                ASSERT_TRUE(tree->topLevelItem(0) && tree->topLevelItem(0)->child(0));
                tree->setCurrentItem(tree->topLevelItem(0)->child(0)); // Žaloba
                task.UpdateTabButtons();
                CScriptedMessages messages;
                messages.Expect(QString::fromUtf8("Položku plánovania „Žaloba“ nie je možné vymazať: položku "
                                                  "plánovania k nej práve zapisuje iný používateľ."));
                task.OnPageDelete();
                messages.VerifyAllUsed();
                left = tree->topLevelItem(0)->childCount();
                task.reject();
            });
            CDiaryDlg(*other).RunById(3);
            CScriptedMessages none; // saved without a word
            sub.OkButton()->click();
            if (sub.isVisible())
                sub.reject();
        });
        m_doc->m_Context = {};
        CDiaryDlg dlg(*m_doc);
        dlg.m_nIdRodic = parent;
        EXPECT_TRUE(dlg.RunNew());
        EXPECT_EQ(left, 1) << "the sub-task stays in the tree";
        EXPECT_EQ(Scalar(QStringLiteral("SELECT ID_Rodic FROM Diar WHERE Nazov = ?"), {name}).toLongLong(), parent);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM Diar WHERE ID IN (3, 4, 6)")).toInt(), 3);
    }
}

// The delete's question again, naming Výzva alone.
constexpr char kVyzvaAdded[] = "Medzitým k nemu pribudli záznamy, ktoré by sa vymazali spolu s ním:\n"
                               "položka plánovania „Výzva“\n\nNaozaj vymazať?";

// The "Podrobnosti" tree of task Spor has read Žaloba (with Príloha below it,
// never opened); then a colleague saves a sub-item Výzva under Žaloba, or the
// user adds one from this tree or from Žaloba's own. A sub-item added from
// this tree opens Žaloba with Príloha beside it, also after closing and
// opening it again. "Vymazať" on Žaloba takes what the tree read and what its
// user added without a word; a row filed since by another workstation (one
// that was still being made when the tree read Žaloba's level too) is named
// first: "Nie" deletes nothing and shows it in the tree, "Áno" deletes it with
// the rest.
TEST_F(GonePlanningRows, ATreeDeleteNamesASubItemFiledSinceTheTreeReadIt)
{
    const std::unique_ptr<CTessaroDoc> colleague = NewDocument(1);
    // Výzva saved under Žaloba (or `parent`) by the colleague's new-item dialog; `read` runs while
    // it is open.
    const auto colleagueSaves = [&](CModalScript& script, const std::function<void()>& read,
                                    long parent = 4) {
        script.Then<CDiaryDlg>([read](CDiaryDlg& sub) {
            sub.UkonPage()->NameBox()->setEditText(QStringLiteral("Výzva"));
            read();
            sub.OkButton()->click();
        });
        CDiaryDlg dlg(*colleague);
        dlg.m_nIdRodic = parent;
        ASSERT_TRUE(dlg.RunNew());
    };
    // `name` added by the user in `tree` through "Pridať..." below its selected node.
    const auto userAdds = [](CModalScript& script, CDiaryDlg& d,
                             const QString& name = QStringLiteral("Výzva")) {
        script.Then<CDiaryDlg>([name](CDiaryDlg& sub) {
            sub.UkonPage()->NameBox()->setEditText(name);
            sub.OkButton()->click();
        });
        d.OnPageNew();
    };
    // The nodes below `node`, an open one's own in brackets.
    const std::function<QString(const QTreeWidgetItem*)> nodes = [&nodes](const QTreeWidgetItem* node) {
        QStringList texts;
        for (int i = 0; i < node->childCount(); ++i) {
            const QTreeWidgetItem* child = node->child(i);
            texts << (child->isExpanded() ? QStringLiteral("%1[%2]").arg(child->text(0), nodes(child))
                                          : child->text(0));
        }
        return texts.join(QLatin1Char(','));
    };
    using Save = std::function<void(CModalScript&, CDiaryDlg& task, QTreeWidgetItem* zaloba)>;
    struct Case
    {
        const char* name;
        Save save;
        const char* shown; // below Žaloba in the tree before the delete
        int answer;        // to the question; 0: none is asked
        const char* left;
        const char* kept = ""; // below Žaloba in the tree after "Nie"
    };
    const Save savedSince = [&](CModalScript& script, CDiaryDlg&, QTreeWidgetItem*) {
        colleagueSaves(script, [] {});
    };
    const Case cases[] = {
        {"a colleague's, Nie", savedSince, "", mb::IDNO, "Spor,Žaloba,Príloha,Výzva", "Príloha,Výzva"},
        {"a colleague's, Áno", savedSince, "", mb::IDYES, "Spor"},
        {"a colleague's, being made when Žaloba was opened",
         [&](CModalScript& script, CDiaryDlg&, QTreeWidgetItem* zaloba) {
             colleagueSaves(script, [zaloba] { zaloba->setExpanded(true); });
         },
         "Príloha", mb::IDNO, "Spor,Žaloba,Príloha,Výzva", "Príloha,Výzva"},
        {"a colleague's under Príloha, opened, Nie",
         [&](CModalScript& script, CDiaryDlg&, QTreeWidgetItem* zaloba) {
             zaloba->setExpanded(true);
             zaloba->child(0)->setExpanded(true);
             colleagueSaves(script, [] {}, 6);
         },
         "Príloha[]", mb::IDNO, "Spor,Žaloba,Príloha,Výzva", "Príloha[Výzva]"},
        {"the user's, in this tree",
         [&](CModalScript& script, CDiaryDlg& task, QTreeWidgetItem*) { userAdds(script, task); },
         "Príloha,Výzva", 0, "Spor"},
        {"a colleague's, then the user's in this tree",
         [&](CModalScript& script, CDiaryDlg& task, QTreeWidgetItem*) {
             colleagueSaves(script, [] {});
             userAdds(script, task, QString::fromUtf8("Odpoveď"));
         },
         "Odpoveď,Príloha,Výzva", 0, "Spor"},
        {"the user's, in Žaloba's own tree",
         [&](CModalScript& script, CDiaryDlg& task, QTreeWidgetItem*) {
             script.Then<CDiaryDlg>([&](CDiaryDlg& zaloba) {
                 zaloba.Tabs()->setCurrentIndex(2);
                 userAdds(script, zaloba);
                 zaloba.OkButton()->click();
             });
             task.OnPageChange();
         },
         "", 0, "Spor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session().ExecuteScript(QStringLiteral(
            "DELETE FROM Diar; INSERT INTO Diar (ID, Nazov, ID_UdalostTyp, Zaciatok, Kluc, ID_Rodic) VALUES "
            "(3, 'Spor', 4, 45700.5, 45700, NULL), (4, 'Žaloba', 4, 45700.5, 45700, 3), "
            "(6, 'Príloha', 4, 45700.5, 45700, 4);"));
        m_doc->m_Context = {};
        int left = -1;
        CModalScript script;
        script.Then<CDiaryDlg>([&](CDiaryDlg& task) {
            task.Tabs()->setCurrentIndex(2);
            QTreeWidget* tree = task.PodrobnostiPage()->Tree();
            ASSERT_TRUE(tree->topLevelItem(0) && tree->topLevelItem(0)->child(0));
            QTreeWidgetItem* zaloba = tree->topLevelItem(0)->child(0);
            tree->setCurrentItem(zaloba);
            c.save(script, task, zaloba);
            EXPECT_EQ(nodes(zaloba), QString::fromUtf8(c.shown));
            if (zaloba->isExpanded()) {
                zaloba->setExpanded(false);
                zaloba->setExpanded(true);
                EXPECT_EQ(nodes(zaloba), QString::fromUtf8(c.shown)) << "closed and opened again";
            }
            tree->setCurrentItem(zaloba);
            task.UpdateTabButtons();
            CScriptedMessages messages;
            if (c.answer != 0)
                messages.Expect(QString::fromUtf8(kVyzvaAdded), c.answer);
            task.OnPageDelete();
            messages.VerifyAllUsed();
            left = tree->topLevelItem(0)->childCount();
            if (left == 1) {
                EXPECT_EQ(nodes(zaloba), QString::fromUtf8(c.kept));
                EXPECT_TRUE(zaloba->isExpanded());
            }
            task.reject();
        });
        CDiaryDlg(*m_doc).RunById(3);
        EXPECT_EQ(left, c.answer == mb::IDNO ? 1 : 0) << "Žaloba stays in the tree only after Nie";
        EXPECT_EQ(Scalar(QStringLiteral("SELECT group_concat(Nazov) FROM (SELECT Nazov FROM Diar ORDER BY ID)"))
                      .toString(),
                  QString::fromUtf8(c.left));
    }
}

// A list's delete is asked while a colleague makes a sub-item under the item
// (the list shows none); the colleague saves it before the answer: "Áno"
// names it before anything goes, and "Nie" to that keeps every row.
TEST_F(GonePlanningRows, AListDeleteNamesASubItemSavedWhileTheUserWasAsked)
{
    Session().ExecuteScript(QStringLiteral(
        "INSERT INTO Diar (ID, Nazov, ID_UdalostTyp, Zaciatok, Kluc, ID_Rodic, ID_Partner) VALUES "
        "(4, 'Žaloba', 4, 45700.5, 45700, NULL, 1);"));
    const std::unique_ptr<CTessaroDoc> colleague = NewDocument(1);
    m_doc->m_Context = {1, 0, 0, 0, 0, 0};
    CModalScript script;
    script.Then<CDiaryDlg>([&](CDiaryDlg& sub) {
        sub.UkonPage()->NameBox()->setEditText(QStringLiteral("Výzva"));
        QWidget host;
        CDiarTDlg page(*m_doc);
        page.Create(&host);
        page.Filter()->SetPeriod(2025, 2);
        page.Reload();
        ASSERT_EQ(page.List()->GetItemCount(), 1);
        page.SelectRow(0);
        CScriptedMessages messages;
        messages.Expect(QStringLiteral("Chcete naozaj vymazať zvolených 1 položiek"), mb::IDYES,
                        [&] { sub.OkButton()->click(); })
            .Expect(QString::fromUtf8(kVyzvaAdded), mb::IDNO);
        page.OnDelete();
        messages.VerifyAllUsed();
    });
    CDiaryDlg dlg(*colleague);
    dlg.m_nIdRodic = 4;
    EXPECT_TRUE(dlg.RunNew());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT group_concat(Nazov) FROM (SELECT Nazov FROM Diar ORDER BY ID)"))
                  .toString(),
              QString::fromUtf8("Žaloba,Výzva"));
}

// Another workstation deletes the client, contact person, case or task a new
// item is being made under here: the item's row names each of them from the
// start, so the delete is refused naming the record and what is made, and
// the item is saved under it. The task's tree elsewhere lists no sub-item
// still being made.
TEST_F(GonePlanningRows, ARecordANewItemIsMadeUnderIsNotDeletedMeanwhile)
{
    Session().ExecuteScript(
        QStringLiteral("INSERT INTO Kontakt (ID, ID_Partner, Priezvisko) VALUES (7, 0, 'Malý');"
                       "INSERT INTO Diar (ID, Nazov, ID_UdalostTyp, Zaciatok, Kluc) VALUES (3, 'Spor', 4, "
                       "45700.5, 45700);"));
    struct Case
    {
        const char* name;
        long CDiaryDlg::*owner;
        long id;
        const DeleteCascade& cascade;
        const char* refusal;
        const char* column;
    };
    const Case cases[] = {
        {"a client", &CDiaryDlg::m_nIdPartner, 1, CPartnerDlg::Cascade(),
         "Klienta „Alfa“ nie je možné vymazať: položku plánovania k nemu práve zapisuje iný používateľ.",
         "ID_Partner"},
        {"a contact person", &CDiaryDlg::m_nIdKontakt, 7, CKontaktDlg::Cascade(),
         "Kontaktnú osobu „Malý“ nie je možné vymazať: položku plánovania k nej práve zapisuje iný používateľ.",
         "ID_Kontakt"},
        {"a case", &CDiaryDlg::m_nIdProjekt, 1, CSpisDlg::Cascade(),
         "Spis „1/2024“ nie je možné vymazať: položku plánovania k nemu práve zapisuje iný používateľ.",
         "ID_Projekt"},
        {"a task", &CDiaryDlg::m_nIdRodic, 3, PlanningItemCascade(),
         "Položku plánovania „Spor“ nie je možné vymazať: položku plánovania k nej práve zapisuje iný "
         "používateľ.",
         "ID_Rodic"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool deleted = true;
        int listed = -1;
        CModalScript script;
        script.Then<CDiaryDlg>([&](CDiaryDlg& d) {
            d.UkonPage()->NameBox()->setEditText(QString::fromUtf8(c.name));
            {
                CScriptedMessages messages;
                messages.Expect(QString::fromUtf8(c.refusal));
                deleted = RunDeleteCascade(m_other, &m_doc->m_propsRowset, c.cascade, c.id);
                messages.VerifyAllUsed();
            }
            if (c.owner == &CDiaryDlg::m_nIdRodic) {
                script.Then<CDiaryDlg>([&](CDiaryDlg& task) {
                    task.Tabs()->setCurrentIndex(2);
                    if (QTreeWidgetItem* root = task.PodrobnostiPage()->Tree()->topLevelItem(0))
                        listed = root->childCount();
                    task.reject();
                });
                CDiaryDlg(*m_doc).RunById(3);
                EXPECT_EQ(listed, 0) << "the sub-item being made is not listed";
            }
            CScriptedMessages none; // saved without a word
            d.OkButton()->click();
            if (d.isVisible())
                d.reject();
        });
        m_doc->m_Context = {};
        CDiaryDlg dlg(*m_doc);
        dlg.*c.owner = c.id;
        EXPECT_TRUE(dlg.RunNew());
        EXPECT_FALSE(deleted);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT group_concat(%1) FROM Diar WHERE Nazov = ?")
                             .arg(QString::fromUtf8(c.column)),
                         {QString::fromUtf8(c.name)})
                      .toLongLong(),
                  c.id);
    }
}

} // namespace
