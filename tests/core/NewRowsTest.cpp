// The lists leave out the rows of new-record dialogs never saved: the rows a
// list condition selects, in order, for every kind of mark an office can hold.
#include "core/NewRows.h"
#include "core/DbQuery.h"
#include "core/ListKinds.h"
#include "core/ViewKind.h"
#include "core/queries/SpisyListQuery.h"
#include "tests/support/office/OfficeFixture.h"

#include <set>
#include <vector>

namespace {

class CClientRow : public CAccessorRecord
{
public:
    long m_ID = 0;
    QString m_Nazov;

protected:
    void DescribeColumns(CColumnMap& map) override
    {
        map.SetPattern(AccessorPattern::C, true);
        map.Column(m_ID);
        map.Column(m_Nazov, 51);
    }
};

// The condition as the lists first wrote it: a probe of the marks per row.
QString ProbingCondition(const QString& table)
{
    return QStringLiteral("NOT EXISTS (SELECT 1 FROM Nove_zaznamy WHERE Nove_zaznamy.Tabulka = '%1' AND "
                          "Nove_zaznamy.ID_Zaznam = %1.ID)")
        .arg(table);
}

// Every row of the open query, read in small windows from the far end first,
// then from the start: each read must give the same rows. `row` names one.
template <class TQuery, class TRow> std::vector<TRow> AllRows(TQuery& q, TRow (*row)(const TQuery&))
{
    std::vector<TRow> backwards;
    for (long r = q.GetRowCount() - 1; r >= 0; --r) {
        EXPECT_EQ(q.MoveToRow(r), S_OK);
        backwards.insert(backwards.begin(), row(q));
    }
    std::vector<TRow> rows;
    q.Restart();
    while (q.MoveNext() == S_OK)
        rows.push_back(row(q));
    EXPECT_EQ(rows, backwards);
    return rows;
}

long ClientId(const CDbQuery<CClientRow>& q)
{
    return q.m_ID;
}

std::pair<long, long> CaseRow(const CSpisyListQuery& q)
{
    return {q.m_ID, q.m_Spisy2KlientID};
}

class UnmarkedRows : public COfficeFixture
{
protected:
    // Five clients; four cases, two of them with two party rows. The marks'
    // table refuses rows without an ID; the condition must not rely on that,
    // so here the table takes them.
    QString DataScript() const override
    {
        return QStringLiteral(
            "INSERT INTO Partner (ID, Nazov) VALUES (1, 'Alfa'), (2, 'Beta'), (3, 'Gama'), (4, 'Delta'),"
            " (5, 'Epsilon');"
            "INSERT INTO Spisy (ID, Cislo, Rok) VALUES (1, 1, 2024), (2, 2, 2024), (3, 3, 2024),"
            " (4, 4, 2024);"
            "INSERT INTO Spisy2Klient (ID, ID_Spis, ID_Klient, Typ, Klient) VALUES (1, 1, 1, 1, -1),"
            " (2, 1, 2, 1, 0), (3, 2, 3, 1, -1), (4, 3, 4, 1, -1), (5, 4, 5, 1, -1), (6, 4, 1, 1, 0);"
            "DROP TABLE Nove_zaznamy;"
            "CREATE TABLE Nove_zaznamy (ID INTEGER PRIMARY KEY AUTOINCREMENT, Tabulka TEXT(64) NOT NULL,"
            " ID_Zaznam INTEGER);"
            "CREATE INDEX IX_Nove_zaznamy ON Nove_zaznamy (Tabulka, ID_Zaznam);");
    }

    void SetUp() override
    {
        COfficeFixture::SetUp();
        AttachDocument();
    }

    std::vector<long> Clients(const QString& condition)
    {
        CDbQuery<CClientRow> q;
        q.m_strSQL = QStringLiteral("SELECT Partner.ID, Partner.Nazov FROM Partner");
        q.m_strWhere = condition;
        q.m_strOrderBy = QStringLiteral("Partner.Nazov");
        q.SetWindowRows(2);
        q.Open(Session());
        return AllRows(q, &ClientId);
    }

    std::vector<std::pair<long, long>> Cases(const QString& condition)
    {
        CSpisyListQuery q;
        q.m_strWhere = condition;
        q.m_strOrderBy = QStringLiteral("Spisy.Cislo DESC");
        q.SetWindowRows(2);
        q.Open(Session());
        return AllRows(q, &CaseRow);
    }

    long Count(const QString& sql) { return Scalar(sql).toLongLong(); }
};

TEST_F(UnmarkedRows, TheListsLeaveOutExactlyTheMarkedRows)
{
    using Rows = std::vector<std::pair<long, long>>;
    const struct
    {
        const char* what;
        const char* marks;         // rows of Nove_zaznamy (Tabulka, ID_Zaznam)
        std::vector<long> clients; // by name
        Rows cases;                // by number, descending; each case's party rows
    } cases[] = {
        {"no marks", "", {1, 2, 4, 5, 3}, Rows{{4, 5}, {4, 6}, {3, 4}, {2, 3}, {1, 1}, {1, 2}}},
        {"marks of these tables",
         "('Partner', 2), ('Spisy', 1), ('Partner', 5)",
         {1, 4, 3},
         Rows{{4, 5}, {4, 6}, {3, 4}, {2, 3}}},
        {"marks of other tables only",
         "('Kontakt', 2), ('Faktura', 1), ('Diar', 3), ('Spisy2Klient', 4)",
         {1, 2, 4, 5, 3},
         Rows{{4, 5}, {4, 6}, {3, 4}, {2, 3}, {1, 1}, {1, 2}}},
        {"marks of rows that do not exist, and of records whose rows are not written yet",
         "('Partner', 99), ('Spisy', 0), ('Partner', 0)",
         {1, 2, 4, 5, 3},
         Rows{{4, 5}, {4, 6}, {3, 4}, {2, 3}, {1, 1}, {1, 2}}},
        {"a mark without an ID beside real ones",
         "('Partner', NULL), ('Partner', 3), ('Spisy', NULL), ('Spisy', 4)",
         {1, 2, 4, 5},
         Rows{{3, 4}, {2, 3}, {1, 1}, {1, 2}}},
        {"marks without an ID alone",
         "('Partner', NULL), ('Spisy', NULL)",
         {1, 2, 4, 5, 3},
         Rows{{4, 5}, {4, 6}, {3, 4}, {2, 3}, {1, 1}, {1, 2}}},
    };
    // Beside a search, as a list joins them.
    const auto searched = [](const QString& condition) -> QString {
        return QStringLiteral("(Partner.Nazov <> 'Delta') AND ") + condition;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Exec(QStringLiteral("DELETE FROM Nove_zaznamy"));
        if (*c.marks)
            Exec(QStringLiteral("INSERT INTO Nove_zaznamy (Tabulka, ID_Zaznam) VALUES ") +
                 QString::fromUtf8(c.marks));

        const QString clients = UnmarkedRowsCondition(QStringLiteral("Partner.ID"));
        EXPECT_EQ(Clients(clients), c.clients);
        EXPECT_EQ(Clients(clients), Clients(ProbingCondition(QStringLiteral("Partner"))));
        EXPECT_EQ(Clients(searched(clients)), Clients(searched(ProbingCondition(QStringLiteral("Partner")))));

        const QString spisy = UnmarkedRowsCondition(QStringLiteral("Spisy.ID"));
        EXPECT_EQ(Cases(spisy), c.cases);
        EXPECT_EQ(Cases(spisy), Cases(ProbingCondition(QStringLiteral("Spisy"))));
        EXPECT_EQ(Cases(searched(spisy)), Cases(searched(ProbingCondition(QStringLiteral("Spisy")))));

        // The lists' counts of all their records.
        EXPECT_EQ(Count(CountAllStatement(ListKind(ViewKind::Partner))), static_cast<long>(c.clients.size()));
        std::set<long> caseIds;
        for (const auto& row : c.cases)
            caseIds.insert(row.first);
        EXPECT_EQ(Count(CountAllStatement(ListKind(ViewKind::Spisy))), static_cast<long>(caseIds.size()));
    }
}

} // namespace
