// The invoice dialog of each kind, one in a foreign currency, and the kind
// chooser as they show: no Slovak caption is cut. With VESTORIA_SHOTS set to
// a folder, each window is also written there as a PNG for a look.
#include "billing/FaktDruhDlg.h"
#include "billing/FakturaDlg.h"
#include "billing/FakturaRecord.h"
#include "controls/MultiPageTabCtrl.h"
#include "platform/db/Transaction.h"
#include "tests/support/LookCheck.h"
#include "tests/support/LookTests.h"
#include "tests/support/ModalScript.h"
#include "tests/support/Shots.h"
#include "tests/support/office/OfficeFixture.h"

#include <QComboBox>
#include <QCoreApplication>

namespace {

// With VESTORIA_SHOTS set, each further tab as a picture too.
void SaveOtherTabs(CRecordDlg& d, const QString& name)
{
    // Without a folder nothing is switched or grabbed, so an ordinary run leaves the dialog on its
    // first tab.
    const QString folder = ShotsFolder();
    if (folder.isEmpty())
        return;
    for (int tab = 1; tab < d.Tabs()->count(); ++tab) {
        d.Tabs()->setCurrentIndex(tab);
        // Switching a tab only queues part of the layout and painting work; running the event loop
        // once lets the page settle before it is grabbed.
        QCoreApplication::processEvents();
        EXPECT_TRUE(d.grab().save(folder + QStringLiteral("/%1-tab%2.png").arg(name).arg(tab)));
    }
}

class FakturaDlgLook : public COfficeFixture
{
protected:
    // These are the rows that Insert points at by ID: user 2, payment form 2, constant symbol 5,
    // case 7 and billing profile 3. The two sides have to be changed together.
    QString DataScript() const override
    {
        return QStringLiteral(
            "INSERT INTO Uzivatel (ID, Priezvisko, Meno) VALUES (2, 'Novák', 'Ján');"
            "INSERT INTO Forma_uhrady (ID, Nazov) VALUES (2, 'Prevodom');"
            "INSERT INTO Konstantny_symbol (ID, Nazov) VALUES (5, '0308');"
            "INSERT INTO Spisy (ID) VALUES (7);"
            "INSERT INTO Fakturacne_udaje (ID, Profil, Nazov, Ulica, Mesto, PSC, ICO, DIC, ICDPH, Banka, "
            "Pobocka, "
            "Ucet) VALUES (3, 'Hlavný profil', 'Advokátska kancelária Šťastná', 'Hlavná 1', 'Bratislava', "
            "'811 01', '12345678', '2020123456', 'SK2020123456', 'Všeobecná úverová banka', 'Ružinov', "
            "'1234567890/0200');");
    }
    // Writes an invoice with long Slovak names and a three-line customer block, so that the fields
    // around the captions are filled. Kind, currencies and conversion vary by case; the rest is
    // fixed.
    long Insert(long druh, long mena, long faktMena, double kurz2, int mnozstvo2)
    {
        FakturaRow r;
        r.strPrefix = QStringLiteral("F");
        r.strCislo2 = QStringLiteral("0042");
        r.strPostfix = QStringLiteral("/");
        r.nRok = 2024;
        r.nDruh = druh;
        r.nSpis = 7;
        r.vystavene = r.danPlnenie = QDate(2024, 3, 1);
        r.splatnost = QDate(2024, 3, 15);
        r.nVybavuje = 2;
        r.nKS = 5;
        r.nFormaUhrady = 2;
        r.nDodavatel = 3;
        r.strDodavatel = QStringLiteral("Advokátska kancelária Šťastná");
        r.strDodavatelUlica = QStringLiteral("Hlavná 1");
        r.strDodavatelMesto = QStringLiteral("Bratislava");
        r.strOdberatel =
            QStringLiteral("Alfa s.r.o.\nNábrežie armádneho generála Ľudovíta Svobodu 5\nŽilina");
        r.strOdberatelIco = QStringLiteral("87654321");
        r.dZmluvnaOdmena = 12345.67;
        r.nMena = mena;
        // A currency other than 0 needs a rate: mena 4 gets 30.5, while the home currency 0 keeps
        // 1.
        r.dKurz = mena ? 30.5 : 1;
        r.nFaktMena = faktMena;
        r.dKurz2 = kurz2;
        r.nMnozstvo2 = mnozstvo2;
        // The row is committed before its ID is handed out, so the dialog opened with that ID
        // reads finished data.
        CTransaction transaction(Session());
        const long id = WriteFaktura(Session(), r);
        transaction.Commit();
        return id;
    }
};

LOOK_TEST_F(FakturaDlgLook, CaptionsFit)
{
    OpenDocument();
    struct Case
    {
        const char* name;
        long druh, mena, faktMena;
        double kurz2;
        int mnozstvo2;
    };
    // The three kinds are shown in the home currency. The fourth case bills in currency 4 and
    // converts to 0 at 34.567 per 100 units, which fills the conversion fields with their longer
    // texts.
    const Case cases[] = {
        {"FakturaDlg-1", 1, 0, 0, 0, 0},
        {"FakturaDlg-2", 2, 0, 0, 0, 0},
        {"FakturaDlg-3", 3, 0, 0, 0, 0},
        {"FakturaDlg-foreign", 1, 4, 0, 34.567, 100},
    };
    for (const Case& c : cases) {
        const long id = Insert(c.druh, c.mena, c.faktMena, c.kurz2, c.mnozstvo2);
        CModalScript script;
        script.Then<CFakturaDlg>([&](CFakturaDlg& d) {
            // The case name labels a failed check and also starts the picture names, so two cases
            // must not share one: the later pictures would replace the earlier.
            ExpectNothingCut(&d, QString::fromLatin1(c.name));
            SaveOtherTabs(d, QString::fromLatin1(c.name));
        });
        CFakturaDlg dlg(*m_doc);
        dlg.RunById(id);
    }
    CModalScript script;
    script.Then<CFaktDruhDlg>([](CFaktDruhDlg& d) {
        // A kind is chosen first, so the chooser is checked in the state in which it can be
        // confirmed.
        d.KindBox()->setCurrentIndex(1);
        ExpectNothingCut(&d, QStringLiteral("FaktDruhDlg"));
    });
    CFaktDruhDlg kind;
    kind.DoModal();
}

} // namespace
