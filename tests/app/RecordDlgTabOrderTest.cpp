// Tab in every record dialog: the fields of a group one after another (a
// form's column before the column beside it), and every field of the upper
// part and of each tab's page reached.
#include "app/TessaroApp.h"
#include "billing/FakturaDlg.h"
#include "billing/VydavokDlg.h"
#include "cases/SpisDlg.h"
#include "clients/KontaktDlg.h"
#include "clients/PartnerDlg.h"
#include "communication/PostaDlg.h"
#include "controls/MultiPageTabCtrl.h"
#include "core/SubsystemRegistry.h"
#include "documents/DokumentDlg.h"
#include "planning/DiaryDlg.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/office/OfficeFixture.h"

#include <QApplication>
#include <QLabel>
#include <QTabBar>
#include <QTest>

#include <functional>

namespace {

// A field by its label ("Priezvisko"), else by its id; a part that hands
// its focus on (a date's edit) by the field it belongs to.
QString Name(QWidget* w)
{
    // Labels' buddies and object names belong to the whole field, so a part that is its parent's
    // focus proxy is swapped for that parent first; otherwise the buddy comparison below would
    // miss it.
    if (QWidget* owner = w->parentWidget(); owner && owner->focusProxy() == w)
        w = owner;
    for (QLabel* label : w->window()->findChildren<QLabel*>())
        if (label->buddy() == w)
            return label->text().remove(QLatin1Char('&')).remove(QLatin1Char(':')).trimmed();
    return w->objectName();
}

// What Tab reaches from the focused field until it comes round again.
std::vector<QWidget*> TabCycle(QDialog& d)
{
    QWidget* start = QApplication::focusWidget();
    std::vector<QWidget*> cycle;
    // The walk ends when the focus is back at the start, when nothing has the focus, or at 200
    // widgets, which stops a Tab loop that bypasses the start from running forever. The start is
    // listed once, as the first entry.
    for (QWidget* w = start; w && cycle.size() < 200;) {
        cycle.push_back(w);
        QTest::keyClick(&d, Qt::Key_Tab);
        w = QApplication::focusWidget();
        if (w == start)
            break;
    }
    return cycle;
}

// A cycle shorter than count gives a shorter list, so comparing it with the expected names fails
// instead of reading past the end.
QStringList Names(const std::vector<QWidget*>& widgets, qsizetype count)
{
    QStringList names;
    for (QWidget* w : widgets)
        if (names.size() < count)
            names << Name(w);
    return names;
}

// A field a user fills and Tab must reach: shown, enabled, taking Tab itself.
bool IsTabStop(QWidget* w)
{
    // A widget with a focus proxy hands the focus on and cannot turn up in a cycle itself; the
    // proxy is judged in its place. Visibility leaves out the pages of tabs that are not in front.
    return w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() &&
           !qobject_cast<QLabel*>(w) && !qobject_cast<QTabBar*>(w);
}

class RecordDlgTabOrder : public COfficeFixture
{
protected:
    QString DataScript() const override
    {
        // One row with ID 1 for each of the eight dialogs, since they are all opened by
        // RunById(1).
        return QStringLiteral("INSERT INTO Partner (ID, Nazov) VALUES (1, 'Alfa');"
                              "INSERT INTO Kontakt (ID, ID_Partner, Priezvisko) VALUES (1, 1, 'Malý');"
                              "INSERT INTO Spisy (ID, Cislo, Rok, ID_Druh) VALUES (1, 1, 2026, 1);"
                              "INSERT INTO Diar (ID, ID_Partner) VALUES (1, 1);"
                              "INSERT INTO Dokument (ID, ID_Partner, Nazov) VALUES (1, 1, 'Zmluva');"
                              "INSERT INTO Posta (ID, ID_Partner) VALUES (1, 1);"
                              "INSERT INTO Vydavky (ID, ID_Partner) VALUES (1, 1);"
                              "INSERT INTO Faktura (ID, ID_Druh, ID_Spis) VALUES (1, 1, 1);");
    }
};

TEST_F(RecordDlgTabOrder, TabWalksEachGroupAndReachesEveryField)
{
    CTessaroApp::RegisterSubsystems(CSubsystemRegistry::Instance());
    OpenDocument();
    CScriptedMessages messages;
    // An entry of order is what Name() gives: a label's text, or an object name such as "1117" for
    // a field without a label. Just as many names as are listed get compared, so for the expense
    // the first field alone is checked.
    struct Dialog
    {
        const char* name;
        std::function<void(CTessaroDoc&)> open;
        // The upper fields as Tab meets them from the first one (as the administrator).
        QStringList order;
    };
    const Dialog dialogs[] = {
        {"klient",
         [](CTessaroDoc& doc) { CPartnerDlg(doc).RunById(1); },
         {"Názov", "Forma", "O.r.O.s.", "Interné č.", "IČO", "DIČ", "IČ DPH", "Dátum", "Autor"}},
        {"kontakt",
         [](CTessaroDoc& doc) { CKontaktDlg(doc).RunById(1); },
         {"Priezvisko", "Meno", "Titul", "Autor", "Dátum", "Oslovenie"}},
        {"spis",
         [](CTessaroDoc& doc) { CSpisDlg(doc).RunById(1); },
         {"Číslo spisu", "1117", "1202", "1046", "1016", "1028", "Značka", "Autor", "Vybavyje", "Vec",
          "Poznámka"}},
        {"plánovanie",
         [](CTessaroDoc& doc) {
             CDiaryDlg dlg(doc);
             dlg.m_bOfferTimesheet = false;
             dlg.RunById(1);
         },
         {"Kategória", "Vybavuje", "Autor", "Začiatok", "1436", "Koniec"}},
        {"dokument", [](CTessaroDoc& doc) { CDokumentDlg(doc).RunById(1); }, {"Názov", "Dátum", "Autor"}},
        {"pošta",
         [](CTessaroDoc& doc) { CPostaDlg(doc).RunById(1); },
         {"Predmet", "Číslo", "1142", "Doručené", "1119", "Vybavuje", "Autor"}},
        {"faktúra",
         [](CTessaroDoc& doc) { CFakturaDlg(doc).RunById(1); },
         {"1146", "1117", "1202", "1046", "1549", "vystavenia", "zdanit. pln.", "splatnosti", "1070", "1187",
          "IČO", "DIČ", "IČ DPH", "Konšt. symbol", "Úhrada"}},
        {"výdavok", [](CTessaroDoc& doc) { CVydavokDlg(doc).RunById(1); }, {"1125"}},
    };
    for (const Dialog& dialog : dialogs) {
        SCOPED_TRACE(dialog.name);
        // TabCycle reads the application's focus widget, which exists only while a window of the
        // program is active, hence the activating script.
        CModalScript script(CModalScript::Focus::Activate);
        script.Then<CRecordDlg>([&](CRecordDlg& d) {
            QCoreApplication::processEvents();
            QWidget* start = QApplication::focusWidget();
            ASSERT_NE(start, nullptr);
            EXPECT_EQ(Names(TabCycle(d), dialog.order.size()), dialog.order);
            for (int tab = 0; tab < d.Tabs()->GetItemCount(); ++tab) {
                // A disabled tab's page cannot be brought up by the user, so its fields are not
                // asked for.
                if (!d.Tabs()->IsTabEnabled(tab))
                    continue;
                SCOPED_TRACE(tab);
                d.Tabs()->setCurrentIndex(tab);
                QCoreApplication::processEvents();
                // Changing the tab can move the focus. Starting again from the field focused at
                // opening makes the cycle cover the upper part as well as this page.
                start->setFocus(Qt::TabFocusReason);
                const std::vector<QWidget*> cycle = TabCycle(d);
                // Fields of the other pages are found here too, but IsTabStop drops them as
                // hidden. EXPECT rather than ASSERT lets one run report all the unreached fields.
                for (QWidget* w : d.findChildren<QWidget*>()) {
                    if (IsTabStop(w)) {
                        EXPECT_NE(std::find(cycle.begin(), cycle.end(), w), cycle.end())
                            << "Tab never reaches " << Name(w).toStdString();
                    }
                }
            }
            d.reject();
        });
        // The dialog runs inside this call and the step queued above acts on it; the step's
        // reject() is what lets the call return.
        dialog.open(*m_doc);
    }
}

// The contact person's address: the street, town, postcode, district and
// country, the web address, and only then the phones and mails beside them.
TEST_F(RecordDlgTabOrder, TheAddressComesBeforeThePhones)
{
    CTessaroApp::RegisterSubsystems(CSubsystemRegistry::Instance());
    OpenDocument();
    CModalScript script(CModalScript::Focus::Activate);
    script.Then<CKontaktDlg>([](CKontaktDlg& d) {
        // The address fields must be on the page in front, because Tab passes over hidden widgets.
        d.Tabs()->setCurrentIndex(1);
        QCoreApplication::processEvents();
        d.SurnameEdit()->setFocus(Qt::TabFocusReason);
        const QStringList names = Names(TabCycle(d), 20);
        const auto at = names.indexOf(QStringLiteral("Ulica"));
        ASSERT_GE(at, 0) << names.join(QLatin1Char('|')).toStdString();
        // Where the address starts in the cycle is left open; the seven names from "Ulica" on must
        // follow one another without a gap, ending with the unlabelled field 1133.
        EXPECT_EQ(names.mid(at, 7),
                  (QStringList{"Ulica", "Mesto", "PSČ", "Okres", "Štát", "http//", "1133"}));
        d.reject();
    });
    CKontaktDlg(*m_doc).RunById(1);
}

} // namespace
