// A record save whose fields name rows of other tables (the client a contact
// person works for, a code list's entry) while another workstation deletes
// those rows on a second connection of the same data file: the save is
// refused with a message naming what is gone, and nothing is written.
#include "core/RecordFields.h"
#include "core/SqlHelpers.h"
#include "platform/db/Transaction.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/office/OfficeFixture.h"

namespace {

class GoneRows : public COfficeFixture
{
protected:
    QString DataScript() const override
    {
        return QStringLiteral(
            "INSERT INTO Partner (ID, Nazov) VALUES (1, 'Alfa'), (2, 'Beta');"
            "INSERT INTO Titul (ID, Nazov) VALUES (7, 'Ing.'), (8, 'Mgr.');"
            "INSERT INTO Kontakt (ID, ID_Partner, ID_Titul, Priezvisko) VALUES (5, 1, 8, 'Malý');");
    }
    void SetUp() override
    {
        COfficeFixture::SetUp();
        AttachDocument();
        m_other.Open(DataFile());
    }

    CSession m_other;
};

TEST_F(GoneRows, AFieldNamingARowDeletedMeanwhileRefusesTheSaveAndNamesIt)
{
    using R = CRecordSnapshot::Result;
    struct Case
    {
        const char* name;
        const char* column;
        long chosen;         // the value the dialog holds
        const char* delete_; // the other workstation's delete while the dialog is open
        bool loaded;         // the row was loaded (else a new row, written whole)
        R result;
        const char* message; // a part of the refusal; null: none
    };
    const Case cases[] = {
        {"moved to a client deleted meanwhile", "ID_Partner", 2, "DELETE FROM Partner WHERE ID = 2", true,
         R::Back, "Klienta medzitým zmazal iný používateľ. Záznam sa neuložil."},
        {"a title deleted meanwhile", "ID_Titul", 7, "DELETE FROM Titul WHERE ID = 7", true, R::Back,
         "Položku „7“ číselníka „Titul“ medzitým zmazal iný používateľ. Vyberte prosím inú."},
        {"a new row under a client deleted meanwhile", "ID_Partner", 1, "DELETE FROM Partner WHERE ID = 1",
         false, R::Back, "Klienta medzitým zmazal"},
        {"an unchanged title deleted elsewhere is not this save's", "ID_Titul", 8,
         "DELETE FROM Titul WHERE ID = 8", true, R::Written, nullptr},
        {"none chosen", "ID_Titul", 0, "DELETE FROM Titul", true, R::Written, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session().ExecuteScript(
            QStringLiteral("DELETE FROM Kontakt; DELETE FROM Titul; DELETE FROM Partner;") + DataScript());
        long value =
            Scalar(QStringLiteral("SELECT %1 FROM Kontakt WHERE ID = 5").arg(QLatin1String(c.column)))
                .toLongLong();
        QString surname = QStringLiteral("Malý");
        const RecordRow row{QStringLiteral("Kontakt"),
                            {{.column = "Priezvisko", .member = surname},
                             {.column = c.column, .member = value, .caption = "Titul"}}};
        CRecordSnapshot snapshot;
        if (c.loaded)
            snapshot.Take(Session(), row, 5);
        value = c.chosen;
        surname = QStringLiteral("Malá");
        ExecuteSql(m_other, QString::fromUtf8(c.delete_));
        const QVariant before =
            Scalar(QStringLiteral("SELECT %1 FROM Kontakt WHERE ID = 5").arg(QLatin1String(c.column)));
        CScriptedMessages messages;
        if (c.message)
            messages.Expect(QString::fromUtf8(c.message));
        R result = R::Written;
        {
            CTransaction transaction(Session());
            result = snapshot.Write(Session(), row, 5);
            if (result == R::Written)
                transaction.Commit();
        }
        EXPECT_EQ(result, c.result);
        messages.VerifyAllUsed();
        const bool written = c.result == R::Written;
        EXPECT_EQ(Scalar(QStringLiteral("SELECT Priezvisko FROM Kontakt WHERE ID = 5")).toString(),
                  written ? QStringLiteral("Malá") : QStringLiteral("Malý"));
        if (!written) {
            EXPECT_EQ(
                Scalar(QStringLiteral("SELECT %1 FROM Kontakt WHERE ID = 5").arg(QLatin1String(c.column))),
                before);
        }
    }
}

} // namespace
