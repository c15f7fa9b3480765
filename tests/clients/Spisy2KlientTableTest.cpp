// The case-party table on a real data file with its foreign keys on: what an
// insert and a write back store for the columns left alone or set to 0, and
// what a reader makes of NULL columns.
#include "clients/Spisy2KlientTable.h"
#include "tests/support/Printers.h"
#include "tests/support/office/OfficeFixture.h"

#include <functional>

namespace {

// Writes and reads rows of the case-party table through CSpisy2KlientTable and checks how NULL, 0
// and the boolean pass between its columns and the data file. The fixture puts in the parent rows
// and opens the document, whose session every table here is opened on. What was written is read
// back by plain SQL in Stored, not through the table, so that a NULL the table would read as 0
// stays visible.
class Spisy2Klient : public COfficeFixture
{
protected:
    // Case 7 is the parent row the foreign key needs; partners 3 and 4 and contact 13 serve as the
    // clients.
    QString DataScript() const override
    {
        return QStringLiteral("INSERT INTO Spisy (ID) VALUES (7); INSERT INTO Partner (ID) VALUES (3), (4);"
                              "INSERT INTO Kontakt (ID) VALUES (13);");
    }
    void SetUp() override
    {
        COfficeFixture::SetUp();
        OpenDocument();
    }
    // Opens `table` on the document with the WHERE part and its one parameter.
    void Open(CSpisy2KlientTable& table, const QString& where, long param = 0)
    {
        table.m_strWhere = where;
        // The parameter is bound only if the condition holds a placeholder; with one such as ID =
        // 0, param is ignored.
        if (where.contains(QLatin1Char('?')))
            table.SetParameters({QVariant::fromValue<qlonglong>(param)});
        table.Open(m_doc->m_session, m_doc->m_propsRowset);
    }
    // The stored row as "ID_Klient|ID_Spis|ID_Vztah|Klient|Typ", NULL as "-".
    QString Stored(long id)
    {
        // Joining NULL with || makes the whole text NULL, so each column gets its own '-', which
        // also tells NULL from a stored 0.
        return Scalar("SELECT coalesce(ID_Klient, '-') || '|' || coalesce(ID_Spis, '-') || '|' || "
                      "coalesce(ID_Vztah, '-') || '|' || coalesce(Klient, '-') || '|' || coalesce(Typ, '-') "
                      "FROM Spisy2Klient WHERE ID = ?",
                      {QVariant::fromValue<qlonglong>(id)})
            .toString();
    }
};

struct InsertCase
{
    const char* name;
    std::function<void(CSpisy2KlientTable&)> set;
    QString stored;
};

TEST_F(Spisy2Klient, InsertStoresUnsetColumnsAndIdZeroAsNull)
{
    // A true Klient is stored as -1 and a false one as 0, so false stays apart from a column never
    // set, which is NULL. In these rows Typ 1 goes with a partner's ID and 2 with the contact's.
    const std::vector<InsertCase> cases = {
        {"four columns set",
         [](CSpisy2KlientTable& t) {
             t.SetSpisId(7);
             t.SetTyp(1);
             t.SetKlientId(3);
             t.SetKlient(true);
         },
         "3|7|-|-1|1"},
        // 0 would break the foreign key of ID_Vztah and ID_Spis.
        {"relation and case 0",
         [](CSpisy2KlientTable& t) {
             t.SetSpisId(0);
             t.SetVztahId(0);
             t.SetTyp(2);
             t.SetKlientId(13);
             t.SetKlient(false);
         },
         "13|-|-|0|2"},
        {"a relation",
         [](CSpisy2KlientTable& t) {
             t.SetSpisId(7);
             t.SetVztahId(2);
             t.SetTyp(1);
             t.SetKlientId(4);
             t.SetKlient(false);
         },
         "4|7|2|0|1"},
        {"nothing set", [](CSpisy2KlientTable&) {}, "-|-|-|-|-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CSpisy2KlientTable table;
        // No row has ID 0, so the table opens empty and serves only to insert through it.
        Open(table, QStringLiteral("ID = 0"));
        EXPECT_EQ(table.m_nRowCount, 0);
        c.set(table);
        ASSERT_EQ(table.Insert(1), S_OK) << table.LastError().toStdString();
        EXPECT_EQ(Stored(table.m_ID), c.stored);
    }
}

TEST_F(Spisy2Klient, NullColumnsReadAsZero)
{
    Exec("INSERT INTO Spisy2Klient (ID, ID_Klient, ID_Spis, ID_Vztah, Klient, Typ) VALUES "
         "(1, 3, 7, 1, -1, 1), (2, NULL, 7, NULL, NULL, NULL), (3, 13, 7, 4, 0, 2)");
    CSpisy2KlientTable table;
    table.m_strOrderBy = QStringLiteral("ID");
    Open(table, QStringLiteral("ID_Spis = ?"), 7);
    EXPECT_EQ(table.m_nRowCount, 3);
    QStringList read;
    // DB_S_ENDOFROWSET is a success code, so the loop has to compare with S_OK. GetData follows
    // each move to fetch the row's columns.
    while (table.MoveNext() == S_OK) {
        ASSERT_EQ(table.GetData(1), S_OK);
        read << QStringLiteral("%1:%2|%3|%4|%5|%6")
                    .arg(table.m_ID)
                    .arg(table.KlientId())
                    .arg(table.SpisId())
                    .arg(table.VztahId())
                    .arg(table.IsKlient())
                    .arg(table.Typ());
    }
    EXPECT_EQ(read, QStringList({"1:3|7|1|1|1", "2:0|7|0|0|0", "3:13|7|4|0|2"}));

    CSpisy2KlientTable none;
    Open(none, QStringLiteral("ID_Spis = ?"), 8);
    EXPECT_EQ(none.m_nRowCount, 0);
    EXPECT_EQ(none.MoveNext(), DB_S_ENDOFROWSET);
}

TEST_F(Spisy2Klient, WriteBackStoresIdZeroAsNull)
{
    Exec(
        "INSERT INTO Spisy2Klient (ID, ID_Klient, ID_Spis, ID_Vztah, Klient, Typ) VALUES (1, 3, 7, 2, 0, 1)");
    CSpisy2KlientTable table;
    Open(table, QStringLiteral("ID = ?"), 1);
    ASSERT_EQ(table.MoveNext(), S_OK);
    ASSERT_EQ(table.GetData(1), S_OK);
    // Two columns change, taking the row from 3|7|2|0|1 to 3|7|-|-1|1; the columns left alone keep
    // the values that GetData read.
    table.SetVztahId(0);
    table.SetKlient(true);
    ASSERT_EQ(table.SetData(1), S_OK) << table.LastError().toStdString();
    EXPECT_EQ(Stored(1), QStringLiteral("3|7|-|-1|1"));
}

} // namespace
