// The invoice row: what a write and a read keep (NULL rules, the counter
// behind the typed number, Storno untouched), the duplicate-number count,
// and the delete that takes the row and its lines together or nothing.
#include "billing/FakturaRecord.h"
#include "core/SqlHelpers.h"
#include "platform/db/Transaction.h"
#include "platform/sys/AppError.h"
#include "tests/support/office/OfficeFixture.h"

namespace {

// Runs the invoice row functions against the fixture's database and checks the outcome in two
// ways: by reading the row back, and by plain SELECTs that go round the reading code. The usual
// path is Full(), a change to one or more fields, Write(), then ReadFaktura with ExpectSame or
// Column(). The row's nID steers a write: a new row gets its ID from the write, and a row that
// carries an ID updates that one. DeleteFaktura is called without a surrounding transaction, so
// its all-or-nothing result is its own work.
class FakturaRecord : public COfficeFixture
{
protected:
    // The IDs 2, 5 and 7 are the ones Full() puts into nFormaUhrady, nKS and nSpis; change them in
    // both places.
    QString DataScript() const override
    {
        return QStringLiteral("INSERT INTO Forma_uhrady (ID, Nazov) VALUES (2, 'Prevodom');"
                              "INSERT INTO Konstantny_symbol (ID, Nazov) VALUES (5, '0308');"
                              "INSERT INTO Spisy (ID) VALUES (7);");
    }
    void SetUp() override
    {
        COfficeFixture::SetUp();
        OpenDocument();
    }
    // Returns the ID of the written row, or 0 when the row names an ID that is not stored. The
    // commit follows in both cases; if WriteFaktura throws, it is skipped and the transaction ends
    // uncommitted.
    long Write(const FakturaRow& row)
    {
        CTransaction transaction(Session());
        const long id = WriteFaktura(Session(), row);
        transaction.Commit();
        return id;
    }
    // Reads one stored cell without ReadFaktura, so NULL can be told from 0 or an empty text. A
    // column name cannot be bound as a parameter and is put into the statement; pass literals
    // only.
    QVariant Column(long id, const char* column)
    {
        return Scalar(QStringLiteral("SELECT %1 FROM Faktura WHERE ID = ?").arg(QLatin1String(column)), {IdParam(id)});
    }
    long Count(const QString& sql) { return Scalar(sql).toLongLong(); }
    // A row with nearly every field filled, from which the cases take things away. Line breaks,
    // accented letters, a leading zero in the number and fractions such as 34.567 are there to
    // show a write that cuts or converts. nID and bRezia keep the defaults of FakturaRow.
    static FakturaRow Full()
    {
        FakturaRow r;
        r.danPlnenie = QDate(2024, 3, 1);
        r.datum1 = QDate(2024, 1, 1);
        r.datum2 = QDate(2024, 1, 31);
        r.nDodavatel = 3;
        r.strDodavatel = QStringLiteral("Advokátska kancelária\r\nJUDr. Ľubica Šťastná");
        r.strDodavatelUlica = QStringLiteral("Hlavná 1");
        r.strDodavatelPsc = QStringLiteral("811 01");
        r.strDodavatelIcdph = QStringLiteral("SK2020");
        r.bDph = true;
        r.nFormaUhrady = 2;
        r.nSpis = 7;
        r.nKS = 5;
        r.strOdberatel = QStringLiteral("Alfa s.r.o.\r\nNábrežie 5");
        r.strPrefix = QStringLiteral("F");
        r.strCislo2 = QStringLiteral("0042");
        r.strPostfix = QStringLiteral("/");
        r.nRok = 2024;
        r.splatnost = QDate(2024, 3, 15);
        r.strVec = QStringLiteral("Zastupovanie v konaní");
        r.strVybavuje = QStringLiteral("Novák Ján");
        r.nVybavuje = 2;
        r.vystavene = QDate(2024, 3, 1);
        r.dZmluvnaOdmena = 150.25;
        r.nMena = 4;
        r.dKurz = 30.5;
        r.bUkony = true;
        r.bVydavky = true;
        r.dSadzbaDph = 20.5;
        r.nDruh = 1;
        r.nFaktMena = 0;
        r.dKurz2 = 34.567;
        r.nMnozstvo2 = 100;
        return r;
    }
};

// Leaves nID out, which the caller checks by itself. The checks are non-fatal, so one run reports
// each field that differs. A field added to FakturaRow needs a line here, or its round trip goes
// unnoticed.
void ExpectSame(const FakturaRow& a, const FakturaRow& b)
{
    EXPECT_EQ(a.danPlnenie, b.danPlnenie);
    EXPECT_EQ(a.datum1, b.datum1);
    EXPECT_EQ(a.datum2, b.datum2);
    EXPECT_EQ(a.splatnost, b.splatnost);
    EXPECT_EQ(a.vystavene, b.vystavene);
    EXPECT_EQ(a.nDodavatel, b.nDodavatel);
    EXPECT_EQ(a.strDodavatel, b.strDodavatel);
    EXPECT_EQ(a.strDodavatelUlica, b.strDodavatelUlica);
    EXPECT_EQ(a.strDodavatelPsc, b.strDodavatelPsc);
    EXPECT_EQ(a.strDodavatelIcdph, b.strDodavatelIcdph);
    EXPECT_EQ(a.bDph, b.bDph);
    EXPECT_EQ(a.nFormaUhrady, b.nFormaUhrady);
    EXPECT_EQ(a.nSpis, b.nSpis);
    EXPECT_EQ(a.nKS, b.nKS);
    EXPECT_EQ(a.strOdberatel, b.strOdberatel);
    EXPECT_EQ(a.strPrefix, b.strPrefix);
    EXPECT_EQ(a.strCislo2, b.strCislo2);
    EXPECT_EQ(a.strPostfix, b.strPostfix);
    EXPECT_EQ(a.nRok, b.nRok);
    EXPECT_EQ(a.strVec, b.strVec);
    EXPECT_EQ(a.strVybavuje, b.strVybavuje);
    EXPECT_EQ(a.nVybavuje, b.nVybavuje);
    EXPECT_DOUBLE_EQ(a.dZmluvnaOdmena, b.dZmluvnaOdmena);
    EXPECT_EQ(a.nMena, b.nMena);
    EXPECT_DOUBLE_EQ(a.dKurz, b.dKurz);
    EXPECT_EQ(a.bUkony, b.bUkony);
    EXPECT_EQ(a.bRezia, b.bRezia);
    EXPECT_EQ(a.bVydavky, b.bVydavky);
    EXPECT_DOUBLE_EQ(a.dSadzbaDph, b.dSadzbaDph);
    EXPECT_EQ(a.nDruh, b.nDruh);
    EXPECT_EQ(a.nFaktMena, b.nFaktMena);
    EXPECT_DOUBLE_EQ(a.dKurz2, b.dKurz2);
    EXPECT_EQ(a.nMnozstvo2, b.nMnozstvo2);
}

TEST_F(FakturaRecord, WriteAndReadKeepTheRowWithItsNullRules)
{
    struct Case
    {
        const char* name;
        void (*change)(FakturaRow&);
        // Column names separated by spaces; empty when the case expects no particular NULL.
        const char* nullColumns; // stored NULL
    };
    const Case cases[] = {
        {"full, foreign currency, rate 20.5", [](FakturaRow&) {}, ""},
        {"empty prefix and postfix, year 0",
         [](FakturaRow& r) {
             r.strPrefix.clear();
             r.strPostfix.clear();
             r.nRok = 0;
         },
         "Prefix Postfix Rok"},
        {"whole case file, no dates",
         [](FakturaRow& r) {
             r.datum1 = r.datum2 = r.splatnost = r.danPlnenie = QDate();
         },
         "Datum1 Datum2 Splatnost Dan_plnenie"},
        {"advance invoice without VAT keeps no rate",
         [](FakturaRow& r) {
             // The rate of 20.5 from Full() is left in place on purpose: with bDph off, the write
             // itself has to drop it.
             r.nDruh = 2;
             r.bDph = false;
             r.nMena = 0;
             r.nDodavatel = r.nKS = 0;
         },
         "ID_Dodavatel ID_KS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakturaRow row = Full();
        c.change(row);
        const long id = Write(row);
        // Fatal, because the reads below make sense only for a stored row.
        ASSERT_GT(id, 0);
        // Without SkipEmptyParts the empty list of the first case would yield one empty name, and
        // Column() would build a SELECT without a column.
        for (const QString& column : QString::fromLatin1(c.nullColumns).split(u' ', Qt::SkipEmptyParts))
            EXPECT_TRUE(Column(id, column.toLatin1().constData()).isNull()) << column.toStdString();
        EXPECT_TRUE(Column(id, "Storno").isNull());
        FakturaRow back;
        ASSERT_TRUE(ReadFaktura(Session(), id, back));
        EXPECT_EQ(back.nID, id);
        // Only the advance invoice case gets here: it was written with 20.5 and reads back as 0,
        // so the expectation is adjusted before the comparison.
        if (!row.bDph)
            row.dSadzbaDph = 0; // no rate is kept without VAT
        ExpectSame(row, back);
        // Written again unchanged, the row reads the same.
        ASSERT_EQ(Write(back), id);
        // `back` carries the stored ID, so the second write was an update. Comparing with `back`
        // shows that reading and writing again does not shift a value.
        FakturaRow again;
        ASSERT_TRUE(ReadFaktura(Session(), id, again));
        ExpectSame(back, again);
    }
}

TEST_F(FakturaRecord, CisloFollowsTheTypedNumberAndStornoStays)
{
    struct Case
    {
        const char* cislo2;
        const char* stored;
        QVariant cislo;
    };
    // The text is stored trimmed and the counter is the number it begins with: "  17 " gives "17"
    // and 17, "12A" stays as typed and counts 12. An empty text leaves both columns NULL.
    const Case cases[] = {
        {"0042", "0042", 42},
        {"  17 ", "17", 17},
        {"12A", "12A", 12},
        {"", nullptr, QVariant()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cislo2);
        FakturaRow row = Full();
        row.strCislo2 = QString::fromLatin1(c.cislo2);
        const long id = Write(row);
        // A null expectation is passed on as null, since toLongLong() would turn it into 0 and
        // hide the difference between no counter and counter 0.
        EXPECT_EQ(Column(id, "Cislo"), c.cislo.isNull() ? QVariant() : QVariant(c.cislo.toLongLong()));
        EXPECT_EQ(Column(id, "Cislo2"), c.stored ? QVariant(QString::fromLatin1(c.stored)) : QVariant());
    }
    // Storno is not the dialog's: an update writes back what was stored.
    FakturaRow row = Full();
    // Keeping the returned ID makes the next Write() an update of this row; without it a second
    // invoice would be inserted.
    row.nID = Write(row);
    // Set by SQL, as ReadFaktura and WriteFaktura are not to carry it. The update below changes
    // the number to 43, which proves that it ran and still left Storno at 1.
    Exec(QStringLiteral("UPDATE Faktura SET Storno = 1 WHERE ID = ?"), {IdParam(row.nID)});
    row.strCislo2 = QStringLiteral("43");
    Write(row);
    EXPECT_EQ(Column(row.nID, "Storno").toLongLong(), 1);
    EXPECT_EQ(Column(row.nID, "Cislo").toLongLong(), 43);
}

TEST_F(FakturaRecord, WritingARowThatIsGoneWritesNothing)
{
    FakturaRow row = Full();
    // No invoice is stored, so the update finds no row. The result is 0 and the count stays 0: a
    // missing row is not inserted instead.
    row.nID = 99;
    EXPECT_EQ(Write(row), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Faktura")), 0);
    FakturaRow back;
    EXPECT_FALSE(ReadFaktura(Session(), 99, back));
}

TEST_F(FakturaRecord, CountInvoiceNumberMatchesAllFourPartsButTheOwnRow)
{
    // Row 2 stores its missing parts as NULL, row 3 as empty texts; a search with empty parts has
    // to find both.
    Exec(QStringLiteral("INSERT INTO Faktura (ID, Prefix, Cislo2, Postfix, Rok) VALUES "
                        "(1, 'F', '7', '/', 2024), (2, NULL, '8', NULL, NULL), (3, '', '9', '', 2024)"));
    struct Case
    {
        const char* prefix;
        const char* cislo2;
        const char* postfix;
        int rok;
        // The invoice being edited, left out of the count so that it does not clash with itself; 0
        // leaves out none of the seeded rows.
        long own;
        long count;
    };
    // The last case has quotes in its prefix: it is compared as plain text, equals no stored
    // prefix and counts 0.
    const Case cases[] = {
        {"F", "7", "/", 2024, 0, 1},  // another invoice's number
        {"F", "7", "/", 2023, 0, 0},  // the same number in another year
        {"", "7", "/", 2024, 0, 0},   // prefix differs
        {"F", "7", "", 2024, 0, 0},   // postfix differs
        {"F", "7", "/", 2024, 1, 0},  // the invoice's own row
        {"", "8", "", 0, 0, 1},       // empty parts and year 0 match NULL
        {"", "9", "", 2024, 0, 1},    // and stored empty texts
        {"x' OR '1'='1", "7", "/", 2024, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.prefix) + c.cislo2 + c.postfix + std::to_string(c.rok));
        EXPECT_EQ(CountInvoiceNumber(Session(), QString::fromLatin1(c.prefix), QString::fromLatin1(c.cislo2),
                                     QString::fromLatin1(c.postfix), c.rok, c.own),
                  c.count);
    }
    // The slash in "F7/2024" is the postfix itself; the function joins the four parts and adds no
    // separator.
    EXPECT_EQ(FormatInvoiceNumber(QStringLiteral("F"), QStringLiteral("7"), QStringLiteral("/"), 2024),
              QStringLiteral("F7/2024"));
    // Without a year the number ends with its postfix, as the printed invoice shows it.
    EXPECT_EQ(FormatInvoiceNumber(QStringLiteral("F"), QStringLiteral("7"), QString(), 0), QStringLiteral("F7"));
}

TEST_F(FakturaRecord, DeleteTakesRowAndLinesTogetherOrNothing)
{
    // Also clears what the previous step left, payments included. Payments and lines are deleted
    // before the invoice they belong to.
    auto seed = [&] {
        for (const char* table : {"Faktura_uhrada", "Faktura_body", "Faktura"})
            Exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        Exec(QStringLiteral("INSERT INTO Faktura (ID, Prefix, Cislo2, Postfix, Rok) VALUES (1, 'F', '7', '/', 2024)"));
        Exec(QStringLiteral("INSERT INTO Faktura_body (ID_Faktura, Druh, Suma) VALUES (1, 1, 100), (1, 2, 50)"));
    };
    auto rows = [&] { return Count(QStringLiteral("SELECT COUNT(*) FROM Faktura WHERE ID = 1")); };
    auto lines = [&] { return Count(QStringLiteral("SELECT COUNT(*) FROM Faktura_body WHERE ID_Faktura = 1")); };

    seed();
    EXPECT_EQ(DeleteFaktura(Session(), 1), FakturaDelete::Deleted);
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(lines(), 0);

    seed();
    // One payment is enough to refuse the delete. The refusal hands back the formatted number for
    // the message and leaves the row and both lines in place.
    Exec(QStringLiteral("INSERT INTO Faktura_uhrada (ID_Faktura, Typ, Ciastka) VALUES (1, 1, 10)"));
    QString number;
    EXPECT_EQ(DeleteFaktura(Session(), 1, &number), FakturaDelete::HasPayments);
    EXPECT_EQ(number, QStringLiteral("F7/2024"));
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(lines(), 2);

    // The row cannot go after its lines went: the lines come back too.
    seed();
    // Created after seed(), which deletes from Faktura itself and would run into the trigger. That
    // seed() also removed the payment, so the delete is not refused early and reaches the row.
    Session().ExecuteScript(
        QStringLiteral("CREATE TRIGGER NoDelete BEFORE DELETE ON Faktura BEGIN SELECT RAISE(ABORT, 'locked'); END;"));
    EXPECT_THROW(DeleteFaktura(Session(), 1), CAppError);
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(lines(), 2);
}

} // namespace
