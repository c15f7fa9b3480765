// A record save against another workstation's save on a second connection
// of the same data file: only the fields changed here are written, a field
// changed on both sides is asked about, a row deleted meanwhile is reported.
#include "core/RecordFields.h"
#include "core/SqlHelpers.h"
#include "platform/db/Transaction.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/office/OfficeFixture.h"

#include <optional>

namespace {

class RecordSave : public COfficeFixture
{
protected:
    QString DataScript() const override
    {
        return QStringLiteral("INSERT INTO Partner (ID, Nazov, ICO, DIC) VALUES (1, 'Alfa', '111', '222');");
    }
    void SetUp() override
    {
        COfficeFixture::SetUp();
        AttachDocument();
        m_other.Open(DataFile());
    }

    // The dialog's members, loaded from the row.
    QString m_strICO, m_strDIC;
    RecordRow Row()
    {
        return {QStringLiteral("Partner"),
                {{.column = "ICO", .member = m_strICO, .caption = "IČO"},
                 {.column = "DIC", .member = m_strDIC, .store = FieldStore::EmptyAsNull, .caption = "DIČ"}}};
    }
    void Load(CRecordSnapshot& snapshot)
    {
        m_strICO = Scalar(QStringLiteral("SELECT ICO FROM Partner WHERE ID = 1")).toString();
        m_strDIC = Scalar(QStringLiteral("SELECT DIC FROM Partner WHERE ID = 1")).toString();
        snapshot.Take(Session(), Row(), 1);
        ASSERT_TRUE(snapshot.IsTaken());
    }
    // The save as the host runs it: asked first, then written in one
    // transaction, committed when written.
    CRecordSnapshot::Result Save(CRecordSnapshot& snapshot)
    {
        const RecordRow row = Row();
        const CRecordSnapshot::Result result = snapshot.Save(Session(), row, 1);
        if (result == CRecordSnapshot::Result::Written)
            snapshot.Committed(Session(), row, 1);
        return result;
    }
    QString Stored(const char* column)
    {
        return Scalar(QStringLiteral("SELECT %1 FROM Partner WHERE ID = 1").arg(QString::fromUtf8(column))).toString();
    }

    CSession m_other;
};

TEST_F(RecordSave, EachFieldIsWrittenOnlyWhenChangedHereAndAskedAboutWhenChangedOnBothSides)
{
    using R = CRecordSnapshot::Result;
    struct Case
    {
        const char* name;
        const char* mineICO;  // typed here; null: left as loaded
        const char* otherSql; // the other workstation's save while the dialog is open
        std::optional<int> answer;
        R result;
        const char* storedICO, *storedDIC;
        const char* shownICO; // the member afterwards
    };
    const Case cases[] = {
        {"different fields: both kept", "999", "UPDATE Partner SET DIC = 'D2'", {}, R::Written, "999", "D2", "999"},
        {"a field only the other changed stays", nullptr, "UPDATE Partner SET DIC = 'D2'", {}, R::Written, "111",
         "D2", "111"},
        {"both typed the same value: nothing to ask", "999", "UPDATE Partner SET ICO = '999'", {}, R::Written, "999",
         "222", "999"},
        {"the same field, keep mine", "999", "UPDATE Partner SET ICO = '555'", mb::IDYES, R::Written, "999", "222",
         "999"},
        {"the same field, take the other's", "999", "UPDATE Partner SET ICO = '555'", mb::IDNO, R::TookOther, "555",
         "222", "555"},
        {"the same field, back to the dialog", "999", "UPDATE Partner SET ICO = '555', DIC = 'D2'", mb::IDCANCEL,
         R::Back, "555", "D2", "999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Exec(QStringLiteral("UPDATE Partner SET ICO = '111', DIC = '222' WHERE ID = 1"));
        CRecordSnapshot snapshot;
        Load(snapshot);
        if (c.mineICO)
            m_strICO = QString::fromUtf8(c.mineICO);
        ExecuteSql(m_other, QString::fromUtf8(c.otherSql));
        CScriptedMessages messages;
        if (c.answer)
            messages.Expect(QStringLiteral("IČO"), *c.answer);
        EXPECT_EQ(Save(snapshot), c.result);
        messages.VerifyAllUsed();
        if (c.answer) {
            // Both values, field by field.
            const QString text = messages.Shown().at(0).text;
            EXPECT_TRUE(text.contains(QStringLiteral("999")) && text.contains(QStringLiteral("555"))) << text.toStdString();
            EXPECT_EQ(messages.Shown().at(0).style & mb::TypeMask, mb::YESNOCANCEL);
        }
        EXPECT_EQ(Stored("ICO"), QString::fromUtf8(c.storedICO));
        EXPECT_EQ(Stored("DIC"), QString::fromUtf8(c.storedDIC));
        EXPECT_EQ(m_strICO, QString::fromUtf8(c.shownICO));
    }
}

TEST_F(RecordSave, AfterTakingTheOthersValueOrSavingTheNextSaveAsksNoMore)
{
    CRecordSnapshot snapshot;
    Load(snapshot);
    m_strICO = QStringLiteral("999");
    m_strDIC = QStringLiteral("D1");
    ExecuteSql(m_other, QStringLiteral("UPDATE Partner SET ICO = '555', DIC = 'D9'"));
    {
        CScriptedMessages messages;
        messages.Expect(QStringLiteral("IČO"), mb::IDNO).Expect(QStringLiteral("DIČ"), mb::IDYES);
        EXPECT_EQ(Save(snapshot), CRecordSnapshot::Result::TookOther);
    }
    // OK again: the other's IČO stays, the DIČ kept here is written unasked.
    EXPECT_EQ(Save(snapshot), CRecordSnapshot::Result::Written);
    EXPECT_EQ(Stored("ICO"), QStringLiteral("555"));
    EXPECT_EQ(Stored("DIC"), QStringLiteral("D1"));
    // What this save wrote is its loaded state now: another change elsewhere
    // to a field not touched here is left alone.
    ExecuteSql(m_other, QStringLiteral("UPDATE Partner SET DIC = 'D7'"));
    EXPECT_EQ(Save(snapshot), CRecordSnapshot::Result::Written);
    EXPECT_EQ(Stored("DIC"), QStringLiteral("D7"));
}

// The question comes before the write: the write asks nothing, and a field
// changed elsewhere once more since the answer is given back, unwritten, to be
// asked about again.
TEST_F(RecordSave, AFieldChangedAgainAfterItsQuestionIsAskedAgainNeverWrittenUnasked)
{
    using R = CRecordSnapshot::Result;
    CRecordSnapshot snapshot;
    Load(snapshot);
    m_strICO = QStringLiteral("999");
    ExecuteSql(m_other, QStringLiteral("UPDATE Partner SET ICO = '555'"));
    {
        CScriptedMessages messages;
        messages.Expect(QStringLiteral("IČO"), mb::IDYES);
        EXPECT_EQ(snapshot.Check(Session(), Row(), 1), R::Written);
        messages.VerifyAllUsed();
    }
    ExecuteSql(m_other, QStringLiteral("UPDATE Partner SET ICO = '777'"));
    {
        CScriptedMessages none;
        CTransaction transaction(Session());
        EXPECT_EQ(snapshot.Write(Session(), Row(), 1), R::Again);
    }
    EXPECT_EQ(Stored("ICO"), QStringLiteral("777"));
    CScriptedMessages messages;
    messages.Expect(QStringLiteral("777"), mb::IDYES);
    EXPECT_EQ(Save(snapshot), R::Written);
    messages.VerifyAllUsed();
    EXPECT_EQ(Stored("ICO"), QStringLiteral("999"));
}

TEST_F(RecordSave, ARowDeletedMeanwhileIsReportedAndNothingIsWritten)
{
    for (const bool loaded : {true, false}) {
        SCOPED_TRACE(loaded ? "loaded" : "a new row, written whole");
        Exec(QStringLiteral("DELETE FROM Partner"));
        Exec(QStringLiteral("INSERT INTO Partner (ID, Nazov, ICO, DIC) VALUES (1, 'Alfa', '111', '222')"));
        CRecordSnapshot snapshot;
        if (loaded)
            Load(snapshot);
        m_strICO = QStringLiteral("999");
        ExecuteSql(m_other, QStringLiteral("DELETE FROM Partner WHERE ID = 1"));
        CScriptedMessages messages;
        messages.Expect(QStringLiteral("Záznam medzitým zmazal iný používateľ"));
        EXPECT_EQ(Save(snapshot), CRecordSnapshot::Result::Deleted);
        messages.VerifyAllUsed();
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM Partner")).toInt(), 0);
    }
}

} // namespace
