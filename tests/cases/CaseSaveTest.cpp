// The case-file dialog saving while another workstation (a second connection
// of the data file) saved the same case: what it changed there stays.
#include "cases/SpisDlg.h"
#include "core/SqlHelpers.h"
#include "tests/cases/CaseDialogsFixture.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ScriptedMessages.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

TEST_F(CaseDialogs, TheMarkTypedHereAndThePostfixSavedElsewhereAreBothKept)
{
    CSession other;
    other.Open(DataFile());
    CModalScript script;
    script.Then<CSpisDlg>([&](CSpisDlg& d) {
        d.Edit(1037)->setText(QStringLiteral("3T 12/2024"));
        ExecuteSql(other, QStringLiteral("UPDATE Spisy SET Postfix = '-B', Vec = 'Lúpež' WHERE ID = 5"));
        d.OkButton()->click();
    });
    EXPECT_TRUE(CSpisDlg(*m_doc).OpenCaseFile(5));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Znacka FROM Spisy WHERE ID = 5")).toString(), QStringLiteral("3T 12/2024"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Postfix FROM Spisy WHERE ID = 5")).toString(), QStringLiteral("-B"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Vec FROM Spisy WHERE ID = 5")).toString(), QStringLiteral("Lúpež"));
}

TEST_F(CaseDialogs, AMarkChangedOnBothSidesIsAskedWithBothValues)
{
    CSession other;
    other.Open(DataFile());
    CScriptedMessages messages;
    messages.Expect(QStringLiteral("Značka"), mb::IDYES);
    CModalScript script;
    script.Then<CSpisDlg>([&](CSpisDlg& d) {
        d.Edit(1037)->setText(QStringLiteral("tu"));
        ExecuteSql(other, QStringLiteral("UPDATE Spisy SET Znacka = 'tam' WHERE ID = 5"));
        d.OkButton()->click();
    });
    EXPECT_TRUE(CSpisDlg(*m_doc).OpenCaseFile(5));
    messages.VerifyAllUsed();
    EXPECT_TRUE(messages.Shown().at(0).text.contains(QStringLiteral("tam")));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Znacka FROM Spisy WHERE ID = 5")).toString(), QStringLiteral("tu"));
}

} // namespace
