#include "callcentre/CallRecord.h"
#include "callcentre/CallerReports.h"
#include "tests/support/office/OfficeFixture.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

TEST(CallerNumber, ReadsTheDigitRunAtThePositionOfACallerLine)
{
    struct Case
    {
        const char* received;
        const char* clip;
        int clip1;
        bool isLine;
        const char* number;
    };
    const Case cases[] = {
        {"\r\nNMBR = 0123456789\r\n", "NMBR", 7, true, "0123456789"},
        {" \t\r\nNMBR = 0900123450", "NMBR", 7, true, "0900123450"},
        {"NMBR = 12a45\r\n", "NMBR", 7, true, "12"},
        // A report that starts with the date: the position counts its line ends too.
        {"\r\nDATE = 1216\r\nTIME = 1030\r\nNMBR = 0902328664\r\n", "DATE", 33, true, "0902328664"},
        // A withheld number or a letter there: an unknown caller.
        {"NMBR = P\r\n", "NMBR", 7, true, ""},
        {"NMBR = x123\r\n", "NMBR", 7, true, ""},
        {"NMBR = \r\n", "NMBR", 7, true, ""},
        // A number with its country code keeps the plus.
        {"NMBR = +421902328664\r\n", "NMBR", 7, true, "+421902328664"},
        {"NMBR = +\r\n", "NMBR", 7, true, ""},
        {"NMBR = ", "NMBR", 7, false, ""},         // not longer than the position
        {"nmbr = 0123456789\r\n", "NMBR", 7, false, ""},
        {"RING\r\n", "NMBR", 7, false, ""},
        {"NMBR = 0123456789", "", 7, false, ""},  // no caller-line setting
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.received);
        QString number = QStringLiteral("untouched");
        EXPECT_EQ(CallerNumber(QString::fromLatin1(c.received), QString::fromLatin1(c.clip), c.clip1, &number),
                  c.isLine);
        EXPECT_EQ(number, c.isLine ? QString::fromLatin1(c.number) : QStringLiteral("untouched"));
    }
}

// The reports taken after each read, in turn: several in one read, each
// once; none until the line holding the number has ended. A report runs on
// over the lines right under its first; a prefix line that ends before the
// number's position, with a blank line or another report under it, is none.
TEST(CallerReports, TakesEachWholeReportOnceInTheOrderRead)
{
    struct Case
    {
        const char* what;
        const char* clip;
        int clip1;
        std::vector<const char*> reads;
        std::vector<QStringList> taken; // after each read
    };
    const Case cases[] = {
        {"two callers in one read",
         "NMBR",
         7,
         {"\r\nNMBR = 0902328664\r\n\r\nRING\r\n\r\nNMBR = P\r\n"},
         {{"0902328664", ""}}},
        {"a report in three reads",
         "NMBR",
         7,
         {"\r\nNMBR", " = 0902", "328664\r\n"},
         {{}, {}, {"0902328664"}}},
        {"a line not starting with the prefix", "NMBR", 7, {"RING NMBR = 0902328664\r\n"}, {{}}},
        {"the number's line not ended yet",
         "DATE",
         33,
         {"\r\nDATE = 1216\r\nTIME = 1030\r\n", "NMBR = 0902328664", "\r\n"},
         {{}, {}, {"0902328664"}}},
        {"the date on lines ended by \\n alone", "DATE", 31, {"\nDATE = 1216\nTIME = 1030\nNMBR = P\n"}, {{""}}},
        {"a withheld number: the line ends at the number's position", "NMBR", 7, {"\r\nNMBR = \r\n"}, {{""}}},
        {"the prefix alone, then the next call",
         "NMBR",
         7,
         {"\r\nNMBR\r\n", "\r\nRING\r\n\r\nNMBR = 0902328664\r\n"},
         {{}, {"0902328664"}}},
        {"the prefix alone right above a report", "NMBR", 7, {"\r\nNMBR\r\nNMBR = 0902328664\r\n"}, {{"0902328664"}}},
        {"RING as the prefix: a RING without its number, then one with it",
         "RING",
         5,
         {"\r\nRING\r\n", "\r", "\nRING 0902328664\r\n"},
         {{}, {}, {"0902328664"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCallerReports reports;
        for (size_t i = 0; i < c.reads.size(); ++i) {
            reports.Add(QString::fromLatin1(c.reads[i]), {});
            QStringList taken;
            QString number;
            while (reports.Take(QString::fromLatin1(c.clip), c.clip1, &number))
                taken << number;
            EXPECT_EQ(taken, c.taken[i]) << "after read " << i;
        }
    }
}

// A report is timed by the read that ended its line, however the reads fall
// and however late it is taken.
TEST(CallerReports, AReportHasTheTimeOfTheReadThatEndedIt)
{
    const QDateTime start(QDate(2024, 3, 5), QTime(17, 15, 4));
    const char* const reads[] = {"\r\nRING\r\n\r\nNMBR = 09023", "28664\r\n\r\nRING\r\n\r\nNMBR = P",
                                 "\r\n\r\nRING\r\n", "\r\nNMBR = 0911222333\r\n"};
    CCallerReports reports;
    for (size_t i = 0; i < std::size(reads); ++i)
        reports.Add(QString::fromLatin1(reads[i]), {.steadyMs = qint64(i) * 5000, .local = start.addSecs(qint64(i) * 5)});
    QStringList taken;
    QString number;
    ReadTime at;
    while (reports.Take("NMBR", 7, &number, &at))
        taken << QStringLiteral("%1 %2 %3").arg(number, QString::number(at.steadyMs), at.local.toString("HH:mm:ss"));
    EXPECT_EQ(taken, (QStringList{"0902328664 5000 17:15:09", " 10000 17:15:14", "0911222333 15000 17:15:19"}));
}

class CallRecord : public COfficeFixture
{
protected:
    // The caller the calls are matched to: client 7 and its contact person 9.
    QString DataScript() const override
    {
        return QStringLiteral("INSERT INTO Partner (ID, Nazov) VALUES (7, 'Alfa'); INSERT INTO Kontakt (ID, "
                              "ID_Partner, Priezvisko) VALUES (9, 7, 'Malý');");
    }
    void SetUp() override
    {
        COfficeFixture::SetUp();
        AttachDocument();
        Exec("DELETE FROM Posta_druh WHERE Akcia = 2");
    }
    long Count(const char* table) { return Scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong(); }
    const QDateTime m_now{QDate(2024, 3, 5), QTime(14, 37, 52)};
};

TEST_F(CallRecord, WritesTheNumberedItemAndItsDiaryNoteTogether)
{
    Exec("INSERT INTO Posta_druh (Nazov, Typ, Akcia, Cislovana, Prefix, Cislo, Postfix) "
         "VALUES ('Hovor', 1, 2, -1, 'T', 41, '/2024')");
    const long kind = Scalar("SELECT MAX(ID) FROM Posta_druh").toLongLong();
    CreateCallRecord(Session(), "0123456789", {7, 9, 2}, 1, m_now);

    EXPECT_EQ(Scalar("SELECT Cislo FROM Posta_druh WHERE ID = ?", {qint64(kind)}).toLongLong(), 42);
    EXPECT_EQ(Scalar("SELECT Cislo || '|' || Nazov || '|' || ID_Druh || '|' || ID_Partner || ID_AdrPartner || '|' "
                     "|| ID_Kontakt || ID_AdrKontakt || '|' || Privat || '|' || SID || '|' || ID_Autor || ID_Vybavuje "
                     "FROM Posta").toString(),
              QString("T41/2024|Telefonický hovor prichádzajúci z čísla 0123456789|%1|77|99|-1|0123456789|11")
                  .arg(kind));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Diar d JOIN Posta p ON d.ID_Posta = p.ID AND d.Nazov = p.Nazov "
                     "WHERE d.ID_UdalostTyp = 3 AND d.ID_Partner = 7 AND d.ID_Kontakt = 9 AND d.Kluc = p.Datum "
                     "AND d.Zaciatok > d.Kluc")
                  .toLongLong(),
              1);
    // The minute of the call, seconds dropped.
    const double start = Scalar("SELECT Zaciatok - Kluc FROM Diar").toDouble();
    EXPECT_NEAR(start * 24 * 60, 14 * 60 + 37, 1e-6);
}

TEST_F(CallRecord, AFailedDiaryNoteLeavesNothingWritten)
{
    Exec("INSERT INTO Posta_druh (Nazov, Typ, Akcia, Cislovana, Prefix, Cislo, Postfix) "
         "VALUES ('Hovor', 1, 2, -1, 'T', 41, '/2024')");
    Exec("ALTER TABLE Diar RENAME TO Diar_stare");  // the diary note's insert fails
    EXPECT_ANY_THROW(CreateCallRecord(Session(), "0123456789", {7, 0, 1}, 1, m_now));
    EXPECT_EQ(Count("Posta"), 0);
    EXPECT_EQ(Scalar("SELECT Cislo FROM Posta_druh WHERE Akcia = 2").toLongLong(), 41);
}

TEST_F(CallRecord, WithoutACallKindTheItemHasNoNumberAndNoKind)
{
    CreateCallRecord(Session(), "0123456789", {7, 0, 1}, 1, m_now);
    EXPECT_EQ(Scalar("SELECT '[' || Cislo || ']' || ID_Druh || Privat FROM Posta").toString(), "[]00");
    EXPECT_EQ(Count("Diar"), 1);
}

} // namespace
