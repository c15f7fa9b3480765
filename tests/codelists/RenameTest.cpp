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

// Used both to build the lists and to state the expected results, so the two cannot drift apart.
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

// Two overloads, because the dialogs show their entries in different list controls; the type that
// List() returns picks one at compile time.
void SelectFirst(QListWidget* list)
{
    list->setCurrentRow(0);
}

void SelectFirst(CRecordListCtrl* list)
{
    list->SelectItem(0);
}

// This dialog offers its name field as Edit() and not NameEdit(). For a CPolozkaDlg the compiler
// prefers this overload to the template below.
QLineEdit* NameEditOf(CPolozkaDlg& ed)
{
    return ed.Edit();
}

template <class TEd> QLineEdit* NameEditOf(TEd& ed)
{
    return ed.NameEdit();
}

// Opens the dialog on the two entries, renames "V hotovosti" by typing
// `typed` over its name in the dialog's edit dialog, and returns the names
// the list would store.
template <class TEd, class TDlg> QStringList Rename(TDlg& dlg, const QString& typed)
{
    using TRecord = typename decltype(dlg.m_aRecords)::value_type;
    // The records go in before the dialog is shown and the row is selected after, when the list
    // has it.
    dlg.m_aRecords = PaymentForms<TRecord>();
    dlg.show();
    SelectFirst(dlg.List());
    // The script must be ready before OnChange, which opens the edit dialog modally; the callback
    // then types and accepts while OnChange waits.
    CModalScript script;
    script.Then<TEd>([&](TEd& ed) {
        QLineEdit* edit = NameEditOf(ed);
        // Selects the old name so that the typed text replaces it instead of being added to it.
        edit->selectAll();
        TypeKeys(edit, typed);
        ed.accept();
    });
    dlg.OnChange();
    QStringList names;
    // Entries marked as deleted stay in the vector but would not be stored, so they are left out.
    for (const TRecord& r : dlg.m_aRecords)
        if (r.nState != RecordState::Deleted)
            names << r.strNazov;
    return names;
}

// Hides the dialog's type behind a function, so that one loop can run over dialogs of different
// classes.
struct DialogKind
{
    const char* name;
    const char* duplicate;
    std::function<QStringList(const QString& typed)> rename;
};

// A kind of code-list dialog, made from `args`, whose entries TEd edits.
template <class TDlg, class TEd, class... Args>
DialogKind Kind(const char* name, const char* duplicate, Args... args)
{
    // Captures the arguments by value, as the function is called long after Kind has returned.
    // Each call builds a new dialog, so one rename cannot affect the next.
    return {name, duplicate, [=](const QString& typed) {
                TDlg dlg(args...);
                return Rename<TEd>(dlg, typed);
            }};
}

const std::vector<DialogKind>& DialogKinds()
{
    // Built once, on the first call. No dialog exists yet at this point; only the functions that
    // make them are stored.
    static const std::vector<DialogKind> kinds = {
        Kind<CCiselnikDlg, CPolozkaDlg>("names", "Duplicitná položka ...  ", QStringLiteral("Forma úhrady"),
                                        50),
        Kind<CCiselnikAnotDlg, CPolozkaAnotDlg>("names with annotations", "Duplicitná položka ...  ",
                                                QStringLiteral("Číseník stykov")),
        Kind<CEditorDlg, CPolozkaDlg>("editors", "Duplicitný názov editora ...  "),
        Kind<CBankyDlg, CBankaDlg>("banks", "Duplicitný názov banky ...  "),
        Kind<CDphDlg, CDphEdDlg>("VAT rates", "Duplicitný názov sadzby DPH ...  "),
        Kind<CPostaDruhDlg, CPostaDruhEdDlg>("kinds of communication", "Duplicitný názov položky ...  "),
        Kind<CSanonDlg, CSanonEdDlg>("binders", "Duplicitný názov šanónu ...  "),
    };
    return kinds;
}

struct RenameCase
{
    const char* typed;
    bool refused;
    const char* why;
};

// Names are compared without regard to case or trailing blanks, but accents count. "V HOTOVOSTI"
// matches only the entry being renamed, which is not held against itself, so it is accepted.
const RenameCase kCases[] = {
    {"Bankovým prevodom", true, "the other entry's name"},
    {"BANKOVÝM PREVODOM", true, "letter case ignored, accented capitals too"},
    {"bankovým prevodom   ", true, "trailing blanks cut"},
    {"Bankovym prevodom", false, "without its accents it is another name, as on adding"},
    {"V hotovosti", false, "an entry renamed to itself"},
    {"V HOTOVOSTI", false, "only its letter case changed"},
    {"Prevodom na účet", false, "a new name"},
};

} // namespace

// Runs every kind of dialog against every case, 7 by 7, or 49 renames.
TEST(CodeListRename, EveryDialogRefusesANameAnotherEntryHolds)
{
    for (const DialogKind& kind : DialogKinds()) {
        for (const RenameCase& c : kCases) {
            const QString typed = QString::fromUtf8(c.typed);
            SCOPED_TRACE(std::string(kind.name) + ": " + c.typed + " (" + c.why + ")");
            // Made anew for each rename, so a message expected in one case cannot be used up by
            // another.
            CScriptedMessages msgs;
            if (c.refused)
                msgs.Expect(QString::fromUtf8(kind.duplicate));
            const QStringList names = kind.rename(typed);
            // A refused rename leaves both names as they were; an accepted one puts the typed name
            // in the first entry and leaves the second alone.
            EXPECT_EQ(names, c.refused ? QStringList({kCash, kTransfer}) : QStringList({typed, kTransfer}));
            // Makes sure the expected message was really shown, so a rename refused in silence
            // fails as well.
            msgs.VerifyAllUsed();
        }
    }
}
