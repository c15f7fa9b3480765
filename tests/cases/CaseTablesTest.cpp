// The case-file record classes on a real data file: their columns in order
// with their types, what an insert leaves NULL, the text widths, the parties
// of a case, and the list query's row per party.
#include "cases/CasePartyQuery.h"
#include "cases/SpisySporovaTable.h"
#include "cases/SpisyTrestneTable.h"
#include "core/queries/SpisyTable.h"
#include "tests/cases/CaseListFixture.h"

#include <functional>

namespace {

// A column after the ID: its name and kind (t text, d date, i integer).
struct Col
{
    QString name;
    char kind;
};

// Builds the names of a numbered group in order: Numbered("CK", 4, 't') gives CK1, CK2, CK3 and
// CK4, all text.
std::vector<Col> Numbered(const char* stem, int n, char kind)
{
    std::vector<Col> cols;
    for (int i = 1; i <= n; ++i)
        cols.push_back({QString::fromLatin1(stem) + QString::number(i), kind});
    return cols;
}

// `a` is taken by value and extended, so the operands stay as they were and a chain of + keeps the
// columns in the order written.
std::vector<Col> operator+(std::vector<Col> a, const std::vector<Col>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class CaseTables : public CaseListFixture
{
protected:
    // Each column gets its own value (text "v<n>", date n + 38000.25, integer
    // 1 + n % 4: the agenda and the case file must exist) and is read back at
    // its place through accessor 1. Then a new object inserts a row with only
    // the column `setOne` sets: every other column stays NULL.
    template <class TTable>
    void CheckColumns(const char* table, const std::vector<Col>& columns,
                      const std::function<void(TTable&)>& setOne)
    {
        SCOPED_TRACE(table);
        QStringList names, values;
        std::vector<QVariant> expected;
        for (size_t i = 0; i < columns.size(); ++i) {
            // Counts from 1 for the first column after the ID. Rok is the ninth column of Spisy
            // and gets 1 + 9 % 4 = 2. Neighbouring integer columns always get different values, so
            // two swapped neighbours are noticed.
            const int n = static_cast<int>(i) + 1;
            names << columns[i].name;
            switch (columns[i].kind) {
            case 't':
                values << QStringLiteral("'v%1'").arg(n);
                expected.push_back(QStringLiteral("v%1").arg(n));
                break;
            case 'd':
                // A quarter is exact both in two decimals and in binary, so the date survives the
                // way through SQL text: Prevzate, column 8, is written as 38008.25.
                values << QString::number(n + 38000.25, 'f', 2);
                expected.push_back(n + 38000.25);
                break;
            default:
                values << QString::number(1 + n % 4);
                expected.push_back(1 + n % 4);
            }
        }
        // Names and values were appended in the same pass, so the two joined lists match position
        // by position.
        Exec(QStringLiteral("INSERT INTO %1 (ID, %2) VALUES (900, %3)")
                 .arg(QLatin1String(table), names.join(", "), values.join(", ")));
        TTable read;
        read.m_strFilter = QStringLiteral("ID = 900");
        // A failing ASSERT returns from this helper only, which must therefore return void. The
        // caller then goes on with its next table.
        ASSERT_EQ(read.Open(m_doc->m_session, m_doc->m_propsRowset), S_OK);
        ASSERT_EQ(read.MoveFirst(), S_OK);
        ASSERT_EQ(read.GetData(1), S_OK);
        // GetData has to come first, as it fills the members that are compared here. Each cell is
        // a pair of the column's ordinal and its value.
        const auto cells = read.WriteAccessor(1);
        ASSERT_EQ(cells.size(), columns.size());
        for (size_t i = 0; i < cells.size(); ++i) {
            const std::string name = names[static_cast<qsizetype>(i)].toStdString();
            // The ID is column 1, so the first cell must have ordinal 2, the next 3 and so on.
            EXPECT_EQ(cells[i].first, static_cast<int>(i) + 2) << name;
            // The kind of the expected value decides how to compare: texts as texts, dates and
            // integers both as doubles.
            if (expected[i].typeId() == QMetaType::QString)
                EXPECT_EQ(cells[i].second.toString(), expected[i].toString()) << name;
            else
                EXPECT_DOUBLE_EQ(cells[i].second.toDouble(), expected[i].toDouble()) << name;
        }

        // Reusing `read` would carry over the values of row 900. The filter asks for ID 0 because
        // no stored row is needed here, just an open rowset to insert through.
        TTable fresh;
        fresh.m_strFilter = QStringLiteral("ID = 0");
        ASSERT_EQ(fresh.Open(m_doc->m_session, m_doc->m_propsRowset), S_OK);
        setOne(fresh);
        ASSERT_EQ(fresh.Insert(1), S_OK);
        // Insert hands the new row's ID back in m_ID. Row 900 is already there, so the new one has
        // to lie above it, and the query below finds the row by this ID.
        EXPECT_GT(fresh.m_ID, 900);
        QStringList set;
        // Each term is 1 for a filled column and 0 for NULL, so their sum is the number of filled
        // columns, which must be the one that `setOne` set.
        for (const QString& name : names)
            set << QStringLiteral("(%1 IS NOT NULL)").arg(name);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT %1 FROM %2 WHERE ID = %3")
                             .arg(set.join(" + "), QLatin1String(table))
                             .arg(fresh.m_ID))
                      .toInt(),
                  1);
    }
};

// A case without a detail row yet (a case has one at most).
template <class TTable> void SetSpis(TTable& t)
{
    // Row 900 already belongs to case 3: ID_Spis is the sixth column in both detail tables, and 1
    // + 6 % 4 = 3. Another case is needed for the second row.
    t.m_ID_Spis = 5;
    // The value alone is not enough: the status marks the column as filled, and the columns
    // without it go in as NULL.
    t.SetStatus(TTable::colID_Spis, DBSTATUS_S_OK);
}

TEST_F(CaseTables, ColumnsInOrderAndAnInsertOfOneColumnLeavesTheRestNull)
{
    CheckColumns<CSpisyTable>("Spisy",
                              {{"Cislo", 'i'},
                               {"ID_Druh", 'i'},
                               {"ID_Autor", 'i'},
                               {"ID_Vybavuje", 'i'},
                               {"Postfix", 't'},
                               {"Poznamka", 't'},
                               {"Prefix", 't'},
                               {"Prevzate", 'd'},
                               {"Rok", 'i'},
                               {"Ukoncene", 'd'},
                               {"Vec", 't'},
                               {"Znacka", 't'},
                               {"Odmena_druh", 'i'},
                               {"Odmena_tarifna", 'i'},
                               {"Odmena_zmluvna", 'i'},
                               {"Text_tarif", 't'},
                               {"Text_tarif2", 't'},
                               {"ID_Mena", 'i'},
                               {"Rezia", 'i'},
                               {"Delenie_hodiny", 'i'},
                               {"Ine", 't'}},
                              [](CSpisyTable& t) {
                                  t.m_ID_Druh = 1;
                                  t.SetStatus(CSpisyAccessor::colID_Druh, DBSTATUS_S_OK);
                              });
    // The explicit std::vector<Col> is needed because a bare braced list cannot be an operand of
    // +. The parts add up to 24 columns, so the ordinals run from 2 to 25.
    CheckColumns<CSpisyTrestneTable>(
        "Spisy_trestne",
        Numbered("CK", 4, 't') + std::vector<Col>{{"E", 't'}, {"ID_Spis", 'i'}, {"Policia", 't'}} +
            Numbered("Pravoplat", 3, 'd') + std::vector<Col>{{"Prokuratura", 't'}} +
            Numbered("Rozhod", 3, 'd') + Numbered("Sud", 3, 't') +
            std::vector<Col>{{"Text", 't'}, {"UstPm", 'i'}} + Numbered("Vazba", 2, 'd') +
            Numbered("Vykon", 3, 'd'),
        &SetSpis<CSpisyTrestneTable>);
    // Here there are 26 columns, with ordinals 2 to 27: five of each numbered group after CK, and
    // no UstPm or Vazba.
    CheckColumns<CSpisySporovaTable>("Spisy_sporova",
                                     Numbered("CK", 4, 't') + std::vector<Col>{{"E", 't'}, {"ID_Spis", 'i'}} +
                                         Numbered("Pravoplat", 5, 'd') + Numbered("Rozhod", 5, 'd') +
                                         Numbered("Sud", 5, 't') + Numbered("Vykon", 5, 'd'),
                                     &SetSpis<CSpisySporovaTable>);
}

TEST_F(CaseTables, TextsAreCutToTheirWidthsWhenRead)
{
    const struct
    {
        const char* column;
        int stored;
        int read;
        // A pointer to a member of the accessor, so that one loop can read a different field for
        // each case. It applies to CSpisyTable through its base class.
        QString CSpisyAccessor::*member;
    } cases[] = {
        {"Vec", 150, 100, &CSpisyAccessor::m_Vec},
        {"Znacka", 60, 50, &CSpisyAccessor::m_Znacka},
        {"Poznamka", 300, 250, &CSpisyAccessor::m_Poznamka},
        {"Ine", 1100, 1023, &CSpisyAccessor::m_Ine},
    };
    for (const auto& c : cases) {
        // The letter is one QChar but two bytes in UTF-8, so the widths prove to count characters:
        // of 150 stored in Vec, 100 come back, not 50.
        Exec(QStringLiteral("UPDATE Spisy SET %1 = ? WHERE ID = 1").arg(QLatin1String(c.column)),
             {QString(c.stored, QChar(0x17E))}); // ž
        CSpisyTable spis;
        spis.m_strFilter = QStringLiteral("ID = 1");
        ASSERT_EQ(spis.Open(m_doc->m_session, m_doc->m_propsRowset), S_OK);
        ASSERT_EQ(spis.MoveFirst(), S_OK);
        ASSERT_EQ(spis.GetData(1), S_OK);
        EXPECT_EQ((spis.*c.member).size(), c.read) << c.column;
    }
}

TEST_F(CaseTables, PartiesReadByTheirType)
{
    // The client of case 2 is a contact person: no client row has its ID.
    CCasePartyQuery client;
    client.m_strWhere = QStringLiteral("Spisy2Klient.ID_Spis = 2 AND Spisy2Klient.Klient = True");
    client.Open(m_doc->m_session, m_doc->m_propsRowset);
    ASSERT_EQ(client.GetRowCount(), 1);
    ASSERT_EQ(client.MoveFirst(), S_OK);
    EXPECT_EQ(client.m_Typ, 2);
    // The two spaces at the end come back as stored, so reading does not trim the text.
    EXPECT_EQ(client.m_KontaktPriezvisko, QStringLiteral("Cibuľa  "));
    EXPECT_EQ(client.GetStatus(CCasePartyAccessor::colKontaktMeno), DBSTATUS_S_ISNULL);
    EXPECT_EQ(client.GetStatus(CCasePartyAccessor::colTitulNazov), DBSTATUS_S_ISNULL);
    EXPECT_EQ(client.GetStatus(CCasePartyAccessor::colPartnerNazov), DBSTATUS_S_ISNULL);

    // The further parties of case 1: a contact person whose ID a client has
    // too (both groups read; Typ chooses), then a client without a form.
    CCasePartyQuery others;
    others.m_strWhere = QStringLiteral("Spisy2Klient.ID_Spis = 1 AND Spisy2Klient.Klient = False");
    // The checks below go by position, so the order of the two parties has to be fixed.
    others.m_strOrderBy = QStringLiteral("Spisy2Klient.ID");
    others.Open(m_doc->m_session, m_doc->m_propsRowset);
    ASSERT_EQ(others.GetRowCount(), 2);
    ASSERT_EQ(others.MoveFirst(), S_OK);
    EXPECT_EQ(others.m_Typ, 2);
    EXPECT_EQ(others.m_KontaktPriezvisko + "|" + others.m_KontaktMeno + "|" + others.m_TitulNazov + "|" +
                  others.m_KontaktMesto,
              QStringLiteral("Ďurica|Eva|Ing.|Nitra"));
    // "Alfa" is the client that shares the contact person's ID. It is filled in although Typ is 2,
    // so code using this query must look at Typ before it picks a group.
    EXPECT_EQ(others.m_PartnerNazov, QStringLiteral("Alfa"));
    ASSERT_EQ(others.MoveNext(), S_OK);
    EXPECT_EQ(others.m_Typ, 1);
    EXPECT_EQ(others.m_PartnerNazov + "|" + others.m_PartnerUlica, QStringLiteral("Čierny|Dlhá 2"));
    EXPECT_EQ(others.GetStatus(CCasePartyAccessor::colFormaNazov), DBSTATUS_S_ISNULL);

    // The list query: a row per party, one for the case without parties.
    CSpisyListQuery list;
    list.m_strOrderBy = QStringLiteral("Spisy.ID, Spisy2Klient.ID");
    list.Open(m_doc->m_session, m_doc->m_propsRowset);
    std::vector<long> ids;
    // The loop stops at the first result other than S_OK, which covers both the end of the rows
    // and an empty list.
    for (long hr = list.MoveFirst(); hr == S_OK; hr = list.MoveNext())
        ids.push_back(list.m_ID);
    // Case 1 appears three times, for its client and two further parties, and case 2 twice. A case
    // without parties still has to appear once.
    EXPECT_EQ(ids, (std::vector<long>{1, 1, 1, 2, 2, 3, 4, 5}));
}

} // namespace
