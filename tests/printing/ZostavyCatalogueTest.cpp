// The report catalogue: which reports a register shows and which row is
// selected, the report editor's required fields and what it writes, and the
// template-file chooser over Sablony/.
#include "core/SubsystemRegistry.h"
#include "printing/ZostavaVzorDlg.h"
#include "printing/ZostavaVzorSuborDlg.h"
#include "printing/ZostavyDlg.h"
#include "printing/ZostavyRegisterBox.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/office/OfficeFixture.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace {

// These tests drive three nested dialogs, the report list, the editor of one report and the file
// chooser, against a catalogue of four rows and a freshly built Sablony folder. Script steps act
// on the dialogs while DoModal or Edit is running, and Scalar then reads the table to see what was
// really stored. The subsystem registry is a single shared instance, so what SetUp registers there
// TearDown clears again before the next test.
class ZostavyCatalogue : public COfficeFixture
{
protected:
    QString DataScript() const override
    {
        // Three rows share register 1, so deleting one leaves two to check. Row 4 has a name, a
        // register and a file, but its path climbs out of Sablony.
        return QStringLiteral("DELETE FROM Zostavy;"
                              "INSERT INTO Zostavy (ID, Druh, Nazov, Register, Subor) VALUES "
                              "(1, 0, 'Klienti A', 1, 'a.htm'), (2, 1, 'Kontakty', 2, 'k.htm'),"
                              "(3, 0, 'Klienti B', 1, 'b.htm'), (4, 0, 'Mimo', 1, '../mimo.htm');");
    }
    void SetUp() override
    {
        COfficeFixture::SetUp();
        OpenDocument();
        RegisterReportCatalogue(CSubsystemRegistry::Instance());
        // Sablony/ with a subfolder, a hidden file and two templates (B before a by letter case).
        QDir(m_doc->m_strAppDir + QStringLiteral("Sablony")).removeRecursively();
        // This makes Sablony and its subfolder in one call. It has to come before the files,
        // because opening a QFile does not create missing folders.
        QDir(m_doc->m_strAppDir).mkpath(QStringLiteral("Sablony/podpriecinok"));
        for (const char* file : {"Sablony/B.htm", "Sablony/a.htm", "Sablony/.skryty.htm"}) {
            QFile f(m_doc->m_strAppDir + QLatin1String(file));
            // Opening for writing is enough to create an empty file. A failed ASSERT in SetUp also
            // keeps the test body from running.
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
    }
    void TearDown() override
    {
        CSubsystemRegistry::Instance().Clear();
        COfficeFixture::TearDown();
    }
    static QStringList Names(const QListWidget* list)
    {
        QStringList names;
        for (int i = 0; i < list->count(); ++i)
            names << list->item(i)->text();
        return names;
    }
    // Qt emits activated only when a user picks an item, not on setCurrentIndex, so the helper
    // emits it itself. Without that, a slot connected to activated would not run and the list
    // would not follow the register.
    static void ChooseRegister(CZostavyDlg& d, int index)
    {
        d.m_boxRegister->setCurrentIndex(index);
        emit d.m_boxRegister->activated(index);
    }
};

TEST_F(ZostavyCatalogue, ARegisterListsItsReportsAndSelectsNone)
{
    CScriptedMessages messages;
    CModalScript script;
    script.Then<CZostavyDlg>([](CZostavyDlg& d) {
        // The empty item first, then the registers by ID.
        ASSERT_EQ(d.m_boxRegister->count(), 16);
        EXPECT_EQ(d.m_boxRegister->itemText(0), "");
        EXPECT_EQ(Names(d.m_list), (QStringList{"Klienti A", "Kontakty", "Klienti B", "Mimo"}));
        // On opening, the first row is current; after a register is chosen nothing is selected,
        // which also turns off Change and Delete.
        EXPECT_EQ(d.m_list->currentRow(), 0);
        ChooseRegister(d, 2); // register 2
        EXPECT_EQ(Names(d.m_list), QStringList{"Kontakty"});
        EXPECT_TRUE(d.m_list->selectedItems().isEmpty());
        EXPECT_FALSE(d.m_btnChange->isEnabled());
        EXPECT_FALSE(d.m_btnDelete->isEnabled());
        ChooseRegister(d, 0);
        EXPECT_EQ(d.m_list->count(), 4);
        d.reject();
    });
    CZostavyDlg dlg(*m_doc);
    dlg.DoModal();
}

TEST_F(ZostavyCatalogue, AfterADeleteNothingIsSelected)
{
    CScriptedMessages messages;
    // Deleting asks for confirmation first, and the script answers yes.
    messages.Expect(QStringLiteral("Určite zrušiť položku?"), mb::IDYES);
    CModalScript script;
    script.Then<CZostavyDlg>([](CZostavyDlg& d) {
        ChooseRegister(d, 1);
        // Register 1 lists Klienti A, Klienti B and Mimo, so row 1 is Klienti B, the report with
        // ID 3.
        d.m_list->setCurrentRow(1);
        d.m_btnDelete->click();
        EXPECT_EQ(Names(d.m_list), (QStringList{"Klienti A", "Mimo"}));
        EXPECT_TRUE(d.m_list->selectedItems().isEmpty());
        EXPECT_FALSE(d.m_btnChange->isEnabled());
        EXPECT_FALSE(d.m_btnDelete->isEnabled());
        d.reject();
    });
    CZostavyDlg dlg(*m_doc);
    dlg.DoModal();
    // The list has already lost the name; this checks that the row has left the table too.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM Zostavy WHERE ID = 3")).toInt(), 0);
}

TEST_F(ZostavyCatalogue, ANewReportNeedsNameFileAndRegisterAndIsSelectedAfterwards)
{
    CScriptedMessages messages;
    CModalScript script;
    script.Then<CZostavyDlg>([](CZostavyDlg& d) {
        // The click returns only after the editor has closed, and the editor's own Browse click
        // waits for the chooser in the same way. The steps are therefore queued in the order in
        // which the windows open, and the checks below see the finished report.
        d.m_btnAdd->click();
        EXPECT_EQ(d.m_list->selectedItems().size(), 1);
        EXPECT_EQ(d.m_list->currentItem()->text(), "Nová  ");
        d.reject();
    });
    script.Then<CZostavaVzorDlg>([](CZostavaVzorDlg& d) {
        // Added from the empty item: no register yet.
        EXPECT_EQ(d.m_boxRegister->currentIndex(), -1);
        EXPECT_TRUE(d.m_rbZoznam->isChecked());
        EXPECT_FALSE(d.m_btnOK->isEnabled());
        // The two trailing spaces must survive into the list and the table. Three spaces alone,
        // tried further down, count as no name.
        d.m_editNazov->setText(QStringLiteral("Nová  "));
        EXPECT_FALSE(d.m_btnOK->isEnabled());
        d.m_btnBrowse->click();
        EXPECT_EQ(d.m_editSubor->text(), "B.htm");
        // Name and file are now filled in, yet OK stays off until a register is chosen as well.
        EXPECT_FALSE(d.m_btnOK->isEnabled());
        // The editor's box has no empty item in front, so position 8 is register 9, the value read
        // back from the table below.
        d.m_boxRegister->SetCurSel(8);
        EXPECT_TRUE(d.m_btnOK->isEnabled());
        d.m_editNazov->setText(QStringLiteral("   "));
        EXPECT_FALSE(d.m_btnOK->isEnabled());
        d.m_editNazov->setText(QStringLiteral("Nová  "));
        // This choice is stored as Druh 1, in place of the list choice that was checked on
        // opening.
        d.m_rbVybrana->setChecked(true);
        d.accept();
    });
    script.Then<CZostavaVzorSuborDlg>([](CZostavaVzorSuborDlg& d) {
        // Regular files only, by name: no folder, no hidden file.
        EXPECT_EQ(Names(d.m_list), (QStringList{"a.htm", "B.htm"}));
        // Letter case does not count in the order, so a.htm comes first and row 1 is B.htm.
        d.m_list->setCurrentRow(1);
        d.accept();
    });
    CZostavyDlg dlg(*m_doc);
    dlg.DoModal();
    const QString row = QStringLiteral("SELECT %1 FROM Zostavy WHERE Nazov = 'Nová  '");
    EXPECT_EQ(Scalar(row.arg("Register")).toInt(), 9);
    EXPECT_EQ(Scalar(row.arg("Subor")).toString(), "B.htm");
    EXPECT_EQ(Scalar(row.arg("Druh")).toInt(), 1);
}

TEST_F(ZostavyCatalogue, AStoredPathOutOfSablonyIsRefused)
{
    CScriptedMessages messages;
    messages.Expect(QStringLiteral("../mimo.htm"));
    CModalScript script;
    script.Then<CZostavaVzorDlg>([](CZostavaVzorDlg& d) {
        EXPECT_EQ(d.m_boxRegister->m_nID, 1);
        // All required fields are filled, so the button does not stop the user. It is accept that
        // refuses the path, shows a message and leaves the editor open; after reject, Edit returns
        // false.
        EXPECT_TRUE(d.m_btnOK->isEnabled());
        d.accept();
        EXPECT_TRUE(d.isVisible());
        d.reject();
    });
    CZostavaVzorDlg dlg(*m_doc);
    EXPECT_FALSE(dlg.Edit(4));
}

TEST_F(ZostavyCatalogue, AnEmptyOrMissingSablonyGivesNothingToChoose)
{
    for (bool missing : {false, true}) {
        SCOPED_TRACE(missing);
        QDir sablony(m_doc->m_strAppDir + QStringLiteral("Sablony"));
        // Both passes first remove the templates that SetUp made. The first pass then creates the
        // folder again, empty, while the second leaves it missing.
        sablony.removeRecursively();
        if (!missing)
            sablony.mkpath(QStringLiteral("."));
        CModalScript script;
        script.Then<CZostavaVzorSuborDlg>([](CZostavaVzorSuborDlg& d) {
            EXPECT_EQ(d.m_list->count(), 0);
            EXPECT_FALSE(d.m_btnOK->isEnabled());
            d.reject();
        });
        CZostavaVzorSuborDlg dlg(m_doc->m_strAppDir);
        dlg.DoModal();
    }
}

} // namespace
