// Renaming an entry of a code list onto a name another entry holds is refused
// by every kind of code-list dialog, by the rule adding follows.
#include "codelists/BankaDlg.h"
#include "codelists/BankyDlg.h"
#include "codelists/CiselnikAnotDlg.h"
#include "codelists/CiselnikDlg.h"
#include "codelists/DphDlg.h"
#include "codelists/DphEdDlg.h"
#include "codelists/EditorDlg.h"
#include "codelists/PolozkaAnotDlg.h"
#include "codelists/PolozkaDlg.h"
#include "codelists/PostaDruhDlg.h"
#include "codelists/PostaDruhEdDlg.h"
#include "codelists/RecordListCtrl.h"
#include "codelists/SanonDlg.h"
#include "codelists/SanonEdDlg.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/WidgetInput.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

const QString kCash = QStringLiteral("V hotovosti");
const QString kTransfer = QStringLiteral("Bankovým prevodom");

// The two entries of the list, "V hotovosti" first.
template <class TRecord> std::vector<TRecord> PaymentForms()
{
    TRecord cash;
    cash.nID = 1;
    cash.strNazov = kCash;
    TRecord transfer;
    transfer.nID = 2;
    transfer.strNazov = kTransfer;
    // A series starts at 1: its editor takes no empty number.
    if constexpr (requires { cash.nCislo; })
        cash.nCislo = transfer.nCislo = 1;
    return {cash, transfer};
}

// Opens the dialog on the two entries, renames "V hotovosti" by typing
// `typed` over its name in the dialog's edit dialog, and returns the names
// the list would store.
template <class TEd, class TDlg>
QStringList Rename(TDlg& dlg, const QString& typed, const std::function<QLineEdit*(TEd&)>& nameEdit,
                   const std::function<void(TDlg&)>& selectFirst)
{
    using TRecord = typename decltype(dlg.m_aRecords)::value_type;
    dlg.m_aRecords = PaymentForms<TRecord>();
    dlg.show();
    selectFirst(dlg);
    CModalScript script;
    script.Then<TEd>([&](TEd& ed) {
        QLineEdit* edit = nameEdit(ed);
        edit->selectAll();
        TypeKeys(edit, typed);
        ed.accept();
    });
    dlg.OnChange();
    QStringList names;
    for (const TRecord& r : dlg.m_aRecords)
        if (r.nState != RecordState::Deleted)
            names << r.strNazov;
    return names;
}

void SelectRow(QListWidget* list)
{
    list->setCurrentRow(0);
}

struct DialogKind
{
    const char* name;
    const char* duplicate;
    std::function<QStringList(const QString& typed)> rename;
};

const std::vector<DialogKind>& DialogKinds()
{
    static const std::vector<DialogKind> kinds = {
        {"names", "Duplicitná položka ...  ",
         [](const QString& typed) {
             CCiselnikDlg dlg(QStringLiteral("Forma úhrady"), 50);
             return Rename<CPolozkaDlg, CCiselnikDlg>(
                 dlg, typed, [](CPolozkaDlg& ed) { return ed.Edit(); },
                 [](CCiselnikDlg& d) { SelectRow(d.List()); });
         }},
        {"names with annotations", "Duplicitná položka ...  ",
         [](const QString& typed) {
             CCiselnikAnotDlg dlg(QStringLiteral("Číseník stykov"));
             return Rename<CPolozkaAnotDlg, CCiselnikAnotDlg>(
                 dlg, typed, [](CPolozkaAnotDlg& ed) { return ed.NameEdit(); },
                 [](CCiselnikAnotDlg& d) { SelectRow(d.List()); });
         }},
        {"editors", "Duplicitný názov editora ...  ",
         [](const QString& typed) {
             CEditorDlg dlg;
             return Rename<CPolozkaDlg, CEditorDlg>(
                 dlg, typed, [](CPolozkaDlg& ed) { return ed.Edit(); },
                 [](CEditorDlg& d) { SelectRow(d.List()); });
         }},
        {"banks", "Duplicitný názov banky ...  ",
         [](const QString& typed) {
             CBankyDlg dlg;
             return Rename<CBankaDlg, CBankyDlg>(
                 dlg, typed, [](CBankaDlg& ed) { return ed.NameEdit(); },
                 [](CBankyDlg& d) { d.List()->SelectItem(0); });
         }},
        {"VAT rates", "Duplicitný názov sadzby DPH ...  ",
         [](const QString& typed) {
             CDphDlg dlg;
             return Rename<CDphEdDlg, CDphDlg>(
                 dlg, typed, [](CDphEdDlg& ed) { return ed.NameEdit(); },
                 [](CDphDlg& d) { d.List()->SelectItem(0); });
         }},
        {"kinds of communication", "Duplicitný názov položky ...  ",
         [](const QString& typed) {
             CPostaDruhDlg dlg;
             return Rename<CPostaDruhEdDlg, CPostaDruhDlg>(
                 dlg, typed, [](CPostaDruhEdDlg& ed) { return ed.NameEdit(); },
                 [](CPostaDruhDlg& d) { d.List()->SelectItem(0); });
         }},
        {"binders", "Duplicitný názov šanónu ...  ",
         [](const QString& typed) {
             CSanonDlg dlg;
             return Rename<CSanonEdDlg, CSanonDlg>(
                 dlg, typed, [](CSanonEdDlg& ed) { return ed.NameEdit(); },
                 [](CSanonDlg& d) { d.List()->SelectItem(0); });
         }},
    };
    return kinds;
}

struct RenameCase
{
    const char* typed;
    bool refused;
};

const RenameCase kCases[] = {
    {"Bankovým prevodom", true},    {"BANKOVÝM PREVODOM", true}, // letter case ignored, accented capitals too
    {"bankovým prevodom   ", true},                              // trailing blanks cut
    {"Bankovym prevodom", false}, // without its accents it is another name, as on adding
    {"V hotovosti", false},       // an entry renamed to itself
    {"V HOTOVOSTI", false},       // only its letter case changed
    {"Prevodom na účet", false},
};

} // namespace

TEST(CodeListRename, EveryDialogRefusesANameAnotherEntryHolds)
{
    for (const DialogKind& kind : DialogKinds()) {
        for (const RenameCase& c : kCases) {
            const QString typed = QString::fromUtf8(c.typed);
            SCOPED_TRACE(std::string(kind.name) + ": " + c.typed);
            CScriptedMessages msgs;
            if (c.refused)
                msgs.Expect(QString::fromUtf8(kind.duplicate));
            const QStringList names = kind.rename(typed);
            EXPECT_EQ(names, c.refused ? QStringList({kCash, kTransfer}) : QStringList({typed, kTransfer}));
            msgs.VerifyAllUsed();
        }
    }
}
