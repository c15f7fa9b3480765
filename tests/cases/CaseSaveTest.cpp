// The case-file dialog saving while another workstation (a second connection
// of the data file) saved the same case: what it changed there stays, in the
// case row and in its criminal or civil detail row.
#include "cases/SpisDetailPage.h"
#include "cases/SpisDlg.h"
#include "core/SqlHelpers.h"
#include "tests/cases/CaseDialogsFixture.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ScriptedMessages.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// The script runs once the dialog has loaded case 5, so the other session's UPDATE falls between
// the dialog's reading and its saving. Postfix and Vec are not touched in the dialog, and a save
// that wrote back every column it had read would put the old values over '-B' and 'Lúpež'.
TEST_F(CaseDialogs, TheMarkTypedHereAndThePostfixSavedElsewhereAreBothKept)
{
    CSession other;
    other.Open(DataFile());
    // RunById blocks until the dialog closes, so the steps are queued before it and run from
    // inside it.
    CModalScript script;
    script.Then<CSpisDlg>([&](CSpisDlg& d) {
        d.Edit(1037)->setText(QStringLiteral("3T 12/2024"));
        ExecuteSql(other, QStringLiteral("UPDATE Spisy SET Postfix = '-B', Vec = 'Lúpež' WHERE ID = 5"));
        d.OkButton()->click();
    });
    EXPECT_TRUE(CSpisDlg(*m_doc).RunById(5));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Znacka FROM Spisy WHERE ID = 5")).toString(),
              QStringLiteral("3T 12/2024"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Postfix FROM Spisy WHERE ID = 5")).toString(),
              QStringLiteral("-B"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Vec FROM Spisy WHERE ID = 5")).toString(),
              QStringLiteral("Lúpež"));
}

TEST_F(CaseDialogs, AMarkChangedOnBothSidesIsAskedWithBothValues)
{
    CSession other;
    other.Open(DataFile());
    CScriptedMessages messages;
    // IDYES answers the question with "keep mine", which is why 'tu' ends up in the row below and
    // not 'tam'.
    messages.Expect(QStringLiteral("Značka"), mb::IDYES);
    CModalScript script;
    script.Then<CSpisDlg>([&](CSpisDlg& d) {
        d.Edit(1037)->setText(QStringLiteral("tu"));
        ExecuteSql(other, QStringLiteral("UPDATE Spisy SET Znacka = 'tam' WHERE ID = 5"));
        d.OkButton()->click();
    });
    EXPECT_TRUE(CSpisDlg(*m_doc).RunById(5));
    messages.VerifyAllUsed();
    // The expectation matches on the field's label alone, so the other session's value in the text
    // is checked separately.
    EXPECT_TRUE(messages.Shown().at(0).text.contains(QStringLiteral("tam")));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Znacka FROM Spisy WHERE ID = 5")).toString(),
              QStringLiteral("tu"));
}

// The criminal and civil detail rows beside the case row save the same way.
struct DetailCase
{
    const char* name;
    // The case has to own a row in `table` already, because OtherSaves updates and does not
    // insert.
    long spis;
    const char* table;
    int edit;          // the control of my field
    const char* mine;  // its column
    const char* other; // a column the other workstation changes
};
// `edit` must be the control bound to `mine`, and `other` a different column. Otherwise the test
// of two separate fields would turn into a conflict on one.
const DetailCase kDetails[] = {
    {"criminal", 5, "Spisy_trestne", 1047, "Policia", "Prokuratura"},
    {"civil", 2, "Spisy_sporova", 1055, "Sud1", "CK2"},
};

class CaseDetailSave : public CaseDialogs
{
protected:
    void SetUp() override
    {
        // The base fixture comes first, since the second connection opens the data file that it
        // provides.
        CaseDialogs::SetUp();
        m_other.Open(DataFile());
    }
    void OtherSaves(const DetailCase& c, const char* column, const char* value)
    {
        // The three texts are filled in by one arg call and the case ID by the next. For the
        // criminal row this gives UPDATE Spisy_trestne SET Prokuratura = 'iná' WHERE ID_Spis = 5.
        // The value goes between the quotes as it is, so it must hold no apostrophe.
        ExecuteSql(m_other,
                   QStringLiteral("UPDATE %1 SET %2 = '%3' WHERE ID_Spis = %4")
                       .arg(QString::fromUtf8(c.table), QString::fromUtf8(column), QString::fromUtf8(value))
                       .arg(c.spis));
    }
    QString Detail(const DetailCase& c, const char* column)
    {
        return Scalar(QStringLiteral("SELECT %1 FROM %2 WHERE ID_Spis = %3")
                          .arg(QString::fromUtf8(column), QString::fromUtf8(c.table))
                          .arg(c.spis))
            .toString();
    }
    static QLineEdit* Field(CSpisDlg& d, const DetailCase& c)
    {
        // The cast is not checked at run time: page 0 has to be a CSpisDetailPage for each case in
        // kDetails.
        return static_cast<CSpisDetailPage*>(d.PageWidget(0))->Edit(c.edit);
    }

    CSession m_other;
};

TEST_F(CaseDetailSave, AFieldTypedHereAndAnotherSavedElsewhereAreBothKept)
{
    for (const DetailCase& c : kDetails) {
        SCOPED_TRACE(c.name);
        CModalScript script;
        script.Then<CSpisDlg>([&](CSpisDlg& d) {
            Field(d, c)->setText(QStringLiteral("moja"));
            OtherSaves(c, c.other, "iná");
            CScriptedMessages messages; // no question
            d.OkButton()->click();
            messages.VerifyAllUsed();
        });
        EXPECT_TRUE(CSpisDlg(*m_doc).RunById(c.spis));
        EXPECT_EQ(Detail(c, c.mine), QStringLiteral("moja"));
        EXPECT_EQ(Detail(c, c.other), QStringLiteral("iná"));
    }
}

TEST_F(CaseDetailSave, AFieldChangedOnBothSidesIsAskedAndEachAnswerDoesWhatItSays)
{
    struct Answer
    {
        const char* name;
        int answer;
        bool closed;
        // What the field shows after the answer, read before the script rejects the dialog.
        const char* shown;
        const char* stored;
    };
    // After IDCANCEL the two texts differ: the field keeps "moja" while the row keeps "iná", as
    // nothing was saved.
    const Answer answers[] = {
        {"keep mine", mb::IDYES, true, "moja", "moja"},
        {"take the other's: the dialog stays and shows it", mb::IDNO, false, "iná", "iná"},
        {"back to the dialog", mb::IDCANCEL, false, "moja", "iná"},
    };
    for (const DetailCase& c : kDetails)
        for (const Answer& a : answers) {
            SCOPED_TRACE(std::string(c.name) + ", " + a.name);
            // Each round leaves "moja" or "iná" in the column. Without this reset the dialog could
            // load "iná", the other session's save would then change nothing, and there would be
            // no conflict to ask about.
            OtherSaves(c, c.mine, "stará");
            bool closed = false;
            QString shown;
            CModalScript script;
            script.Then<CSpisDlg>([&](CSpisDlg& d) {
                Field(d, c)->setText(QStringLiteral("moja"));
                OtherSaves(c, c.mine, "iná");
                CScriptedMessages messages;
                messages.Expect(QStringLiteral("medzitým zmenil iný užívateľ"), a.answer);
                d.OkButton()->click();
                messages.VerifyAllUsed();
                // Taken before the reject below, which would hide the dialog in every case.
                closed = !d.isVisible();
                shown = Field(d, c)->text();
                // A dialog that stayed open has to be rejected here, or RunById would not return.
                if (!closed)
                    d.reject();
            });
            CSpisDlg(*m_doc).RunById(c.spis);
            EXPECT_EQ(closed, a.closed);
            EXPECT_EQ(shown, QString::fromUtf8(a.shown));
            EXPECT_EQ(Detail(c, c.mine), QString::fromUtf8(a.stored));
        }
}

TEST_F(CaseDetailSave, ADetailRowDeletedMeanwhileIsReportedAndNothingIsWritten)
{
    for (const DetailCase& c : kDetails) {
        SCOPED_TRACE(c.name);
        CModalScript script;
        script.Then<CSpisDlg>([&](CSpisDlg& d) {
            // A mark for the case row is typed as well, to show that a failing detail row also
            // keeps the case row from being written.
            d.Edit(1037)->setText(QStringLiteral("nová značka"));
            Field(d, c)->setText(QStringLiteral("moja"));
            ExecuteSql(m_other, QStringLiteral("DELETE FROM %1 WHERE ID_Spis = %2")
                                    .arg(QString::fromUtf8(c.table))
                                    .arg(c.spis));
            CScriptedMessages messages;
            messages.Expect(QStringLiteral("Záznam medzitým zmazal iný používateľ"));
            d.OkButton()->click();
            messages.VerifyAllUsed();
            EXPECT_TRUE(d.isVisible());
            d.reject();
        });
        EXPECT_FALSE(CSpisDlg(*m_doc).RunById(c.spis));
        // Znacka may be NULL, and a comparison needs some text, so IFNULL turns it into an empty
        // one.
        EXPECT_NE(Scalar(QStringLiteral("SELECT IFNULL(Znacka, '') FROM Spisy WHERE ID = %1").arg(c.spis))
                      .toString(),
                  QStringLiteral("nová značka"));
        // The save must not bring the deleted detail row back by inserting it again.
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID_Spis = %2")
                             .arg(QString::fromUtf8(c.table))
                             .arg(c.spis))
                      .toInt(),
                  0);
    }
}

} // namespace
