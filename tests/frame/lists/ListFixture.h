/*
 * Builds a data file of generated clients and a list view that reads it through a real query.
 * Constructing CListOffice creates the file, opens the document's session on it and fills the
 * Klient table; a view made over that document takes its columns from the caller's layout and its
 * rows from the table. The overrides give the base view its fields, sort expressions and totals,
 * and two of them also record what it asks for. Build the office before the view and keep it alive
 * longer, since the view works through its document.
 */
#pragma once
// A client-like table in a real data file and a list view over it, as a
// record subsystem would derive one from CListViewEx.
#include "core/DbQuery.h"
#include "core/SqlHelpers.h"
#include "core/TessaroDoc.h"
#include "core/ViewKind.h"
#include "frame/RecordListView.h"
#include "platform/db/Command.h"
#include "platform/db/DataSource.h"
#include "tests/support/office/OfficeFixture.h"

#include <QApplication>
#include <QTest>
#include <array>
#include <set>

class CKlientRecord : public CAccessorRecord
{
public:
    long m_ID = 0;
    QString m_Nazov;
    QString m_Mesto;
    QString m_Ulica;

protected:
    void DescribeColumns(CColumnMap& map) override
    {
        map.SetPattern(AccessorPattern::C, true);
        // The columns are given without names, so their order has to match the SELECT list in
        // CKlientListView.
        map.Column(m_ID);
        map.Column(m_Nazov, 51);
        map.Column(m_Mesto, 51);
        map.Column(m_Ulica, 51);
    }
};

// Fields of the test list: 0 name, 1 town, 2 street, 3 ID.
class CKlientListView : public CQueryListView<CDbQuery<CKlientRecord>>
{
public:
    CKlientListView(CTessaroDoc& doc, std::span<ColumnEntry> table, QWidget* parent = nullptr)
        : CQueryListView(doc, ViewKind::Partner, parent), m_table(table)
    {
        m_query.m_strSQL = QStringLiteral("SELECT ID, Nazov, Mesto, Ulica FROM Klient");
    }

    void Find() override {}
    void ToggleFilter() override {}
    void Print() override {}
    void Export() override {}
    bool IsSearchDefined() const override { return false; }
    bool IsSearchApplied() const override { return false; }

    // Refers to the caller's array, which must outlive the view; heading clicks and dragged
    // borders are written back to it.
    std::span<ColumnEntry> m_table;
    int m_nRequeries = 0;
    std::set<int> m_asked; // rows the list asked for
    int m_nAskCount = 0;

protected:
    std::span<ColumnEntry> ColumnTable() override { return m_table; }
    // nField indexes the array directly, so it must be 0 to 3, numbered as in FieldText. Field 1
    // sorted downwards gives the order "Mesto DESC ".
    QString SortExpression(int nField) const override
    {
        static const char* const exprs[] = {"Nazov", "Mesto", "Ulica", "ID"};
        return QString::fromLatin1(exprs[nField]);
    }
    // Reads the query's current record, so the query must already stand on the wanted row.
    QString FieldText(int nField) override
    {
        switch (nField) {
        case 0:
            return m_query.m_Nazov;
        case 1:
            return m_query.m_Mesto;
        case 2:
            return m_query.m_Ulica;
        default:
            return QString::number(m_query.m_ID);
        }
    }
    QString DefaultOrderBy() const override { return QStringLiteral("ID"); }
    long CountAllRecords() override
    {
        // Counts the table itself, not the list's query: with ten clients and a failed list query
        // the count text still reads 0/10.
        long n = 0;
        QueryScalar(DbType::I4, &n, GetDocument().m_session, QStringLiteral("SELECT COUNT(*) FROM Klient"));
        return n;
    }
    void OpenListQuery(const QString& w, const QString& o) override
    {
        // Counted before the base opens the query, so a failing one counts too.
        ++m_nRequeries;
        CQueryListView::OpenListQuery(w, o);
    }
    void OnGetDispInfo(int nItem, CListDispInfo& info) override
    {
        m_asked.insert(nItem);
        ++m_nAskCount;
        CQueryListView::OnGetDispInfo(nItem, info);
    }
};

// The default layout of the test list: name (sorted), town, street shown; ID hidden.
inline std::array<ColumnEntry, 4> DefaultKlientLayout()
{
    // Entries stand in field order. The second value is the column's place, 0 hiding it; the last
    // is the sort, 1 ascending and 2 descending.
    return {{{QStringLiteral("Názov"), 1, 150, 1},
             {QStringLiteral("Mesto"), 2, 100, 0},
             {QStringLiteral("Ulica"), 3, 120, 0},
             {QStringLiteral("Číslo"), 0, 50, 0}}};
}

// An office whose data file holds `rows` clients with Slovak names (some towns NULL).
class CListOffice
{
public:
    explicit CListOffice(int rows)
    {
        CDataSource source;
        source.Create(office.File(QStringLiteral("Vestoria.db")));
        doc.m_session.Open(source);
        // SLOVAK is not built into SQLite, so the session must supply the collation before the
        // index can be made.
        doc.m_session.ExecuteScript(QStringLiteral(
            "CREATE TABLE Klient(ID INTEGER PRIMARY KEY AUTOINCREMENT, Nazov TEXT COLLATE SLOVAK, "
            "Mesto TEXT COLLATE SLOVAK, Ulica TEXT COLLATE SLOVAK);"
            "CREATE INDEX Klient_Nazov ON Klient(Nazov);"));
        static const char* const names[] = {"Novák", "Čierny", "Cibuľa", "Horváth", "Chalupa", "Hrdý",
                                            "Šimko", "Sládek", "Žák",    "Zelený",  "Ďurica",  "Dobrý"};
        static const char* const towns[] = {"Bratislava", "Košice", "Žilina", "Nitra", "Čadca", nullptr};
        CCommand ins(doc.m_session);
        ins.Prepare(QStringLiteral("INSERT INTO Klient(Nazov, Mesto, Ulica) VALUES(?, ?, ?)"));
        // One transaction for all rows; otherwise SQLite would commit after each INSERT, which is
        // slow for thousands.
        doc.m_session.ExecuteScript(QStringLiteral("BEGIN;"));
        for (int i = 0; i < rows; ++i) {
            // Every 7th name repeats another's, so the order has ties for the rowid to settle.
            const int n = i % 7 == 0 ? 0 : i;
            // Row 7 gets n = 0 and so "Novák 0", the same as row 0; row 8 gets "Žák 8".
            ins.Bind(1, QStringLiteral("%1 %2").arg(QString::fromUtf8(names[n % 12])).arg(n % 97));
            const char* town = towns[i % 6];
            ins.Bind(2, town ? QVariant(QString::fromUtf8(town)) : QVariant());
            // Built from i, not n, so streets stay unique. Among 60 rows "Hlavná 1" begins eleven
            // of them: 1 and 10 to 19.
            ins.Bind(3, QStringLiteral("Hlavná %1").arg(i));
            ins.Execute();
            ins.Reset();
        }
        doc.m_session.ExecuteScript(QStringLiteral("COMMIT;"));
    }

    // The first column of a statement's rows as the list shows them.
    QStringList Column(const QString& sql)
    {
        // Stays empty when the statement yields no rows; a NULL value becomes an empty string.
        QStringList out;
        CCommand cmd(doc.m_session);
        cmd.Prepare(sql);
        while (cmd.Step())
            out << cmd.Value(0).toString();
        return out;
    }

    COffice office;
    CTessaroDoc doc;
};
