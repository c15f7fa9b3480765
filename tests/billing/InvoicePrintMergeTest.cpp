// The invoice merge: which template sections come out and in what order,
// what each placeholder reads (currencies, conversions, VAT rate by rate,
// durations, escaping), and the cutting of a template into its sections.
#include "billing/InvoiceMerge.h"
#include "platform/sys/OleDate.h"
#include "tests/support/DateCases.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/office/OfficeFixture.h"

#include <QFile>
#include <QRegularExpression>

#include <map>

namespace {

// The placeholders of each section, as the test template lists them.
const std::map<int, QStringList> kPlaceholders = {
    {0, {"CISLO",     "DDA",         "DDA_ULICA", "DDA_MESTO", "DDA_PSC",   "DDA_ICO", "DDA_DIC", "DDA_ICDPH",
         "DDA_BANKA", "DDA_POBOCKA", "DDA_UCET",  "VYBAVUJE",  "ODBERATEL", "ODB_ICO", "ODB_DIC", "ODB_ICDPH",
         "VYSTAVENE", "PLNENIE",     "SPLATNOST", "FORMA",     "KS",        "VEC"}},
    {1, {"Z_ODMENA", "Z_DPH"}},
    {3, {"NAZOV_UKONU", "ODMENA", "U_DPH", "D", "T"}},
    {4, {"REZIA", "R_DPH"}},
    {5, {"TS"}},
    {6, {"ODMENY", "DPH"}},
    {7, {"REZIE", "DPH"}},
    {8, {"REZIE_FM", "DPH"}},
    {10, {"NAZOV_VYDAVKU", "VYDAVOK", "V_DPH"}},
    {11, {"VYDAVKY", "DPH"}},
    {12, {"VYDAVKY_FM", "DPH"}},
    {14, {"NAZOV_PP", "PP"}},
    {15, {"PPS"}},
    {16, {"PPS_FM"}},
    {17, {"ZALOHA"}},
    {18, {"ZALOHA_FM"}},
    {19, {"KURZ"}},
    {20, {"SPOLU", "OSLOBODENE", "SDPH", "DPH", "SUMA"}},
    {21, {"PREPOCET"}},
};

// Section n reads "{n|#A#|#B#}": the output shows which sections came out and
// what their placeholders became.
QString TestTemplate(int markers = kInvoiceSectionCount - 1)
{
    QStringList sections;
    for (int n = 0; n < kInvoiceSectionCount; ++n) {
        QString s = QStringLiteral("{%1").arg(n);
        if (const auto it = kPlaceholders.find(n); it != kPlaceholders.end())
            for (const QString& p : it->second)
                s += QStringLiteral("|#%1#").arg(p);
        sections << s + QLatin1Char('}');
    }
    QString text = sections.first();
    for (int n = 1; n < kInvoiceSectionCount; ++n)
        text += (n <= markers ? QStringLiteral("\r\n<!--[BX]-->\r\n") : QStringLiteral("\r\n")) + sections[n];
    return text;
}

struct Part
{
    int n;
    std::map<QString, QString> values;
};

std::vector<Part> Parse(const QString& merged)
{
    std::vector<Part> parts;
    static const QRegularExpression re(QStringLiteral("\\{(\\d+)((?:\\|[^|}]*)*)\\}"));
    for (auto it = re.globalMatch(merged); it.hasNext();) {
        const auto m = it.next();
        Part part{m.captured(1).toInt(), {}};
        const QStringList values = m.captured(2).split(QLatin1Char('|')).mid(1);
        if (const auto names = kPlaceholders.find(part.n); names != kPlaceholders.end())
            for (qsizetype i = 0; i < values.size() && i < names->second.size(); ++i)
                part.values[names->second[i]] = values[i];
        parts.push_back(part);
    }
    return parts;
}

std::vector<int> Order(const std::vector<Part>& parts)
{
    std::vector<int> order;
    for (const Part& p : parts)
        order.push_back(p.n);
    return order;
}

// The values of the k-th occurrence of section n.
std::map<QString, QString> At(const std::vector<Part>& parts, int n, int k = 0)
{
    for (const Part& p : parts)
        if (p.n == n && k-- == 0)
            return p.values;
    ADD_FAILURE() << "section " << n << " missing";
    return {};
}

struct Invoice
{
    bool dph = true;
    long mena = 0;     // fee currency
    long faktMena = 0; // invoice currency
    double kurz2 = 0;
    int mnozstvo2 = 0;
    QVariant odmena = QVariant(); // contract fee
    double sadzba = 0;
};

struct Line
{
    int druh = 1;
    QVariant dph = QVariant();
    double suma = 0;
    double rezia = 0;
    QVariant nazov = QStringLiteral("Úkon");
    QVariant nazov2 = QVariant();
    QVariant zaciatok = QVariant();
    QVariant koniec = QVariant();
};

QVariant At(int day, int hour, int minute)
{
    return OleFromDateTime(QDate(2024, 3, day), QTime(hour, minute));
}

class InvoicePrintMerge : public COfficeFixture
{
protected:
    void SetUp() override
    {
        COfficeFixture::SetUp();
        OpenDocument();
        WriteTemplate(QStringLiteral("t.htm"), TestTemplate());
    }
    void WriteTemplate(const QString& name, const QString& text)
    {
        QFile f(m_doc->m_strAppDir + QStringLiteral("Sablony/") + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
    }
    long AddInvoice(const Invoice& inv, const std::vector<Line>& lines = {})
    {
        Exec(QStringLiteral(
                 "INSERT INTO Faktura (DPH, ID_Mena, ID_FaktMena, Kurz2, Mnozstvo2, Zmluvna_odmena, "
                 "DPH_Sadzba, ID_Druh) VALUES (?, ?, ?, ?, ?, ?, ?, 1)"),
             {inv.dph, qlonglong(inv.mena), qlonglong(inv.faktMena), inv.kurz2, inv.mnozstvo2, inv.odmena,
              inv.sadzba});
        const long id = Scalar(QStringLiteral("SELECT MAX(ID) FROM Faktura")).toLongLong();
        for (const Line& l : lines)
            Exec(
                QStringLiteral("INSERT INTO Faktura_body (ID_Faktura, Druh, DPH, Suma, Rezia, Nazov, Nazov2, "
                               "Zaciatok, Koniec) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {qlonglong(id), l.druh, l.dph, l.suma, l.rezia, l.nazov, l.nazov2, l.zaciatok, l.koniec});
        return id;
    }
    void AddPayment(long id, int typ, double amount)
    {
        Exec(QStringLiteral("INSERT INTO Faktura_uhrada (ID_Faktura, Typ, Ciastka) VALUES (?, ?, ?)"),
             {qlonglong(id), typ, amount});
    }
    std::vector<Part> Merge(long id, const InvoicePrintOptions& options = {})
    {
        const auto sections = LoadInvoiceTemplate(nullptr, m_doc->m_strAppDir, QStringLiteral("t.htm"));
        EXPECT_TRUE(sections.has_value());
        if (!sections)
            return {};
        const auto merged = MergeInvoice(*m_doc, id, *sections, options, nullptr);
        EXPECT_TRUE(merged.has_value());
        return merged ? Parse(*merged) : std::vector<Part>{};
    }
};

TEST_F(InvoicePrintMerge, TwentyTwoMarkersCutIntoTwentyThreeSectionsFewerShowTheMarkerMessage)
{
    const auto sections = LoadInvoiceTemplate(nullptr, m_doc->m_strAppDir, QStringLiteral("t.htm"));
    ASSERT_TRUE(sections);
    ASSERT_EQ(sections->size(), kInvoiceSectionCount);
    EXPECT_EQ(sections->at(0),
              "{0|#CISLO#|#DDA#|#DDA_ULICA#|#DDA_MESTO#|#DDA_PSC#|#DDA_ICO#|#DDA_DIC#|#DDA_ICDPH#|"
              "#DDA_BANKA#|#DDA_POBOCKA#|#DDA_UCET#|#VYBAVUJE#|#ODBERATEL#|#ODB_ICO#|#ODB_DIC#|"
              "#ODB_ICDPH#|#VYSTAVENE#|#PLNENIE#|#SPLATNOST#|#FORMA#|#KS#|#VEC#}");
    EXPECT_EQ(sections->at(22), "{22}");

    WriteTemplate(QStringLiteral("kratky.htm"), TestTemplate(21));
    CScriptedMessages messages;
    messages.Expect(QStringLiteral("Vzor zostavy \"kratky.htm\" nemá značku \"<!--[BX]-->\"."));
    EXPECT_FALSE(LoadInvoiceTemplate(nullptr, m_doc->m_strAppDir, QStringLiteral("kratky.htm")));
}

TEST_F(InvoicePrintMerge, AnEmptyInvoiceGivesHeadSummaryAndTailWithTheCurrencySections)
{
    struct Case
    {
        const char* name;
        Invoice inv;
        std::vector<int> order;
        const char* currency;
    };
    const Case cases[] = {
        {"home", {}, {0, 20, 22}, "Sk"},
        {"fee currency", {.mena = 4, .kurz2 = 30.126, .mnozstvo2 = 1}, {0, 19, 20, 22}, "Sk"},
        {"invoice currency", {.faktMena = 4, .kurz2 = 30.126, .mnozstvo2 = 1}, {0, 19, 20, 21, 22}, "EUR"},
        {"invoice currency, no units", {.faktMena = 4, .kurz2 = 30.126}, {0, 19, 20, 22}, "EUR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto parts = Merge(AddInvoice(c.inv));
        EXPECT_EQ(Order(parts), c.order);
        const QString zero = QStringLiteral("0.00 ") + QLatin1String(c.currency);
        const auto summary = At(parts, 20);
        EXPECT_EQ(summary,
                  (std::map<QString, QString>{
                      {"SPOLU", zero}, {"OSLOBODENE", zero}, {"SDPH", "0%"}, {"DPH", zero}, {"SUMA", zero}}));
        if (c.order[1] == 19) {
            EXPECT_EQ(At(parts, 19)["KURZ"], c.inv.mnozstvo2 ? "30.126/1" : "30.126/0");
        }
    }
}

TEST_F(InvoicePrintMerge, OneRateOfNineteenPercentTaxesTheRoundedBaseOnce)
{
    const long id = AddInvoice({}, {
                                       {.dph = 19, .suma = 100},
                                       {.druh = 2, .dph = 19, .suma = 50.04, .nazov = "Kolok"},
                                       {.druh = 2, .dph = 19, .suma = 20.03, .nazov = "Poštovné"},
                                   });
    const auto parts = Merge(id);
    EXPECT_EQ(Order(parts), (std::vector<int>{0, 2, 3, 6, 9, 10, 10, 11, 20, 22}));
    EXPECT_EQ(At(parts, 3)["ODMENA"], "100.00 Sk");
    EXPECT_EQ(At(parts, 3)["U_DPH"], "19.00");
    EXPECT_EQ(At(parts, 6), (std::map<QString, QString>{{"ODMENY", "100.00 Sk"}, {"DPH", "19.00"}}));
    EXPECT_EQ(At(parts, 10, 1)["NAZOV_VYDAVKU"], "Poštovné");
    EXPECT_EQ(At(parts, 11)["VYDAVKY"], "70.07 SK");
    // 170.07 → base 170.1; 19 % of it 32.319 → 32.3.
    EXPECT_EQ(At(parts, 20), (std::map<QString, QString>{{"SPOLU", "170.10 Sk"},
                                                         {"OSLOBODENE", "0.00 Sk"},
                                                         {"SDPH", "19%"},
                                                         {"DPH", "32.30 Sk"},
                                                         {"SUMA", "202.40 Sk"}}));
}

TEST_F(InvoicePrintMerge, EachRateIsTaxedOnItsOwnRoundedBase)
{
    const long id = AddInvoice({}, {
                                       {.dph = 10, .suma = 100.04},
                                       {.druh = 2, .dph = 20, .suma = 50.06},
                                   });
    const auto parts = Merge(id);
    // 100.0 at 10 % and 50.1 at 20 %: 10.0 and 10.0 (one rate on the whole base would bill 30.0).
    EXPECT_EQ(At(parts, 20), (std::map<QString, QString>{{"SPOLU", "150.10 Sk"},
                                                         {"OSLOBODENE", "0.00 Sk"},
                                                         {"SDPH", "20%, 10%"},
                                                         {"DPH", "20.00 Sk"},
                                                         {"SUMA", "170.10 Sk"}}));
    // The partial totals show the first rate met.
    EXPECT_EQ(At(parts, 6)["DPH"], "10.00");
    EXPECT_EQ(At(parts, 11)["DPH"], "10.00");
}

TEST_F(InvoicePrintMerge, ABaseWhoseBinarySumFallsJustBelowTheHalfRoundsUp)
{
    // 82.72 + 334.33 is 417.04999999999995 in doubles; the decimal 417.05 gives 417.1.
    const long id = AddInvoice({}, {
                                       {.dph = 20, .suma = 82.72},
                                       {.druh = 2, .dph = 20, .suma = 334.33},
                                   });
    const auto parts = Merge(id);
    EXPECT_EQ(At(parts, 20), (std::map<QString, QString>{{"SPOLU", "417.10 Sk"},
                                                         {"OSLOBODENE", "0.00 Sk"},
                                                         {"SDPH", "20%"},
                                                         {"DPH", "83.40 Sk"},
                                                         {"SUMA", "500.50 Sk"}}));
}

TEST_F(InvoicePrintMerge, AnOverheadFollowsItsOwnActAndAnExpenseWithoutRateIsVatFree)
{
    const long id = AddInvoice({}, {
                                       {.dph = 20, .suma = 100, .rezia = 10, .koniec = At(1, 10, 0)},
                                       {.dph = 20, .suma = 50, .koniec = At(2, 10, 0)},
                                       {.druh = 2, .suma = 30, .nazov = "Súdny poplatok"},
                                   });
    const auto parts = Merge(id);
    EXPECT_EQ(Order(parts), (std::vector<int>{0, 2, 3, 4, 3, 6, 7, 13, 14, 15, 20, 22}));
    EXPECT_EQ(At(parts, 3, 0)["ODMENA"], "100.00 Sk");
    EXPECT_EQ(At(parts, 4), (std::map<QString, QString>{{"REZIA", "10.00 SK"}, {"R_DPH", "20.00"}}));
    EXPECT_EQ(At(parts, 7)["REZIE"], "10.00 SK");
    EXPECT_EQ(At(parts, 14),
              (std::map<QString, QString>{{"NAZOV_PP", "Súdny poplatok"}, {"PP", "30.00 SK"}}));
    EXPECT_EQ(At(parts, 20)["SPOLU"], "160.00 Sk");
    EXPECT_EQ(At(parts, 20)["OSLOBODENE"], "30.00 Sk");
    EXPECT_EQ(At(parts, 20)["DPH"], "32.00 Sk");
}

TEST_F(InvoicePrintMerge, AnInvoiceWithoutVatPutsEverythingInTheVatFreeBase)
{
    const long id =
        AddInvoice({.dph = false, .odmena = 50.0, .sadzba = 20}, {
                                                                     {.dph = 20, .suma = 100, .rezia = 5},
                                                                     {.druh = 2, .dph = 20, .suma = 10},
                                                                 });
    const auto parts = Merge(id);
    EXPECT_EQ(Order(parts), (std::vector<int>{0, 1, 2, 3, 4, 6, 7, 9, 10, 11, 20, 22}));
    EXPECT_EQ(At(parts, 1), (std::map<QString, QString>{{"Z_ODMENA", "50.00 Sk"}, {"Z_DPH", "&nbsp;"}}));
    EXPECT_EQ(At(parts, 3)["U_DPH"], "&nbsp;");
    EXPECT_EQ(At(parts, 4)["R_DPH"], "&nbsp;");
    EXPECT_EQ(At(parts, 10)["V_DPH"], "&nbsp;");
    for (int n : {6, 7, 11})
        EXPECT_EQ(At(parts, n)["DPH"], "0.00") << n;
    EXPECT_EQ(At(parts, 20), (std::map<QString, QString>{{"SPOLU", "0.00 Sk"},
                                                         {"OSLOBODENE", "165.00 Sk"},
                                                         {"SDPH", "0%"},
                                                         {"DPH", "0.00 Sk"},
                                                         {"SUMA", "165.00 Sk"}}));
}

TEST_F(InvoicePrintMerge, PaidAdvancesAndTheInvoiceCurrency)
{
    // At home: the advance in both sections, the same amount; a payment is no advance.
    long id = AddInvoice({.dph = false}, {{.suma = 100}});
    AddPayment(id, 2, 40);
    AddPayment(id, 1, 25);
    auto parts = Merge(id);
    EXPECT_EQ(Order(parts), (std::vector<int>{0, 2, 3, 6, 17, 18, 20, 22}));
    EXPECT_EQ(At(parts, 17)["ZALOHA"], "-40.00 SK");
    EXPECT_EQ(At(parts, 18)["ZALOHA_FM"], "-40.00 Sk");
    EXPECT_EQ(At(parts, 20)["SUMA"], "60.00 Sk");

    // In euros at 30 Sk: fees taken as they are, home amounts divided by the rate.
    id =
        AddInvoice({.dph = false, .mena = 4, .faktMena = 4, .kurz2 = 30, .mnozstvo2 = 1},
                   {{.suma = 100, .rezia = 30}, {.druh = 2, .dph = 20, .suma = 60}, {.druh = 2, .suma = 90}});
    AddPayment(id, 2, 300);
    parts = Merge(id);
    EXPECT_EQ(Order(parts),
              (std::vector<int>{0, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22}));
    EXPECT_EQ(At(parts, 8)["REZIE_FM"], "1.00 EUR");
    EXPECT_EQ(At(parts, 12)["VYDAVKY_FM"], "2.00 EUR");
    EXPECT_EQ(At(parts, 16)["PPS_FM"], "3.00 EUR");
    EXPECT_EQ(At(parts, 17)["ZALOHA"], "-300.00 SK");
    EXPECT_EQ(At(parts, 18)["ZALOHA_FM"], "-10.00 EUR");
    EXPECT_EQ(At(parts, 20)["SUMA"], "96.00 EUR");
    EXPECT_EQ(At(parts, 21)["PREPOCET"], "2880.00 SK");

    // Without a rate every home amount converts to 0 and the advance vanishes.
    id =
        AddInvoice({.dph = false, .faktMena = 4, .mnozstvo2 = 1},
                   {{.suma = 100, .rezia = 30}, {.druh = 2, .dph = 20, .suma = 60}, {.druh = 2, .suma = 90}});
    AddPayment(id, 2, 300);
    parts = Merge(id);
    EXPECT_EQ(Order(parts),
              (std::vector<int>{0, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 19, 20, 21, 22}));
    const std::pair<int, const char*> converted[] = {{8, "REZIE_FM"}, {12, "VYDAVKY_FM"}, {16, "PPS_FM"}};
    for (const auto& [n, placeholder] : converted)
        EXPECT_EQ(At(parts, n)[placeholder], "0.00 EUR") << placeholder;
    EXPECT_EQ(At(parts, 20)["SUMA"], "0.00 EUR");
}

TEST_F(InvoicePrintMerge, TimesDatesAndTheFirstLineOfTheDescription)
{
    const long id = AddInvoice({}, {
                                       {.suma = 10,
                                        .nazov = "Porada",
                                        .nazov2 = "Prvý riadok\r\nďalší",
                                        .zaciatok = At(4, 9, 0),
                                        .koniec = At(4, 10, 45)},
                                       {.suma = 10,
                                        .nazov = "  ",
                                        .nazov2 = "Len popis\nďalší",
                                        .zaciatok = At(5, 10, 0),
                                        .koniec = At(10, 13, 20)},
                                       {.suma = 10, .nazov = QVariant(), .koniec = At(11, 8, 0)},
                                   });
    auto parts =
        Merge(id, {.bTlacDatum = true, .bTlacCas = true, .bTlacSucetCasu = true, .bTlacPrvyRiadok = true});
    EXPECT_EQ(Order(parts), (std::vector<int>{0, 2, 3, 3, 3, 5, 6, 20, 22}));
    EXPECT_EQ(At(parts, 3, 0), (std::map<QString, QString>{{"NAZOV_UKONU", "Porada<br>Prvý riadok"},
                                                           {"ODMENA", "10.00 Sk"},
                                                           {"U_DPH", "0.00"},
                                                           {"D", "04.03.2024"},
                                                           {"T", "01:45"}}));
    EXPECT_EQ(At(parts, 3, 1)["NAZOV_UKONU"], "Len popis");
    EXPECT_EQ(At(parts, 3, 1)["T"], "123:20");
    // Without a start there is no duration, and it counts in no total.
    EXPECT_EQ(At(parts, 3, 2)["T"], "");
    EXPECT_EQ(At(parts, 3, 2)["D"], "11.03.2024");
    EXPECT_EQ(At(parts, 5)["TS"], "125:05");

    parts = Merge(id, {.bTlacDatum = false});
    EXPECT_EQ(Order(parts), (std::vector<int>{0, 2, 3, 3, 3, 6, 20, 22}));
    EXPECT_EQ(At(parts, 3, 0)["NAZOV_UKONU"], "Porada");
    EXPECT_EQ(At(parts, 3, 0)["D"], "");
    EXPECT_EQ(At(parts, 3, 0)["T"], "");
}

TEST_F(InvoicePrintMerge, AnActEndingBeforeItsStartShowsAndAddsNoTime)
{
    const long id = AddInvoice({}, {{.suma = 10, .zaciatok = At(4, 9, 0), .koniec = At(4, 10, 30)},
                                    {.suma = 10, .zaciatok = At(11, 14, 0), .koniec = At(11, 13, 0)}});
    auto parts = Merge(id, {.bTlacCas = true, .bTlacSucetCasu = true});
    EXPECT_EQ(At(parts, 3, 0)["T"], "01:30");
    EXPECT_EQ(At(parts, 3, 1)["T"], "00:00") << "its line as the total counts it";
    EXPECT_EQ(At(parts, 5)["TS"], "01:30");
}

TEST_F(InvoicePrintMerge, DatesOfTheHeadAndTheActsWriteTheYearInFourDigits)
{
    for (const StoredDateCase& c : StoredDateCases()) {
        SCOPED_TRACE(c.name);
        const long id = AddInvoice({}, {{.suma = 10, .koniec = c.stored}});
        Exec(QStringLiteral("UPDATE Faktura SET Vystavene = ? WHERE ID = ?"), {c.stored, qlonglong(id)});
        const auto parts = Merge(id, {.bTlacDatum = true});
        EXPECT_EQ(At(parts, 0)["VYSTAVENE"], QString::fromUtf8(c.fourYear));
        EXPECT_EQ(At(parts, 3)["D"], QString::fromUtf8(c.fourYear));
    }
}

TEST_F(InvoicePrintMerge, TheHeadNumberDatesAndEscapedValues)
{
    const long id = AddInvoice({});
    Exec(QStringLiteral(
             "UPDATE Faktura SET Prefix = 'FA', Cislo2 = '0042', Postfix = '/', Rok = 2024, "
             "Odberatel = ?, Vec = ?, Vystavene = ?, Dan_plnenie = NULL, Splatnost = NULL WHERE ID = ?"),
         {QStringLiteral("<b>A&B</b> #DPH#\r\nUlica 1"), QStringLiteral("Spor"), At(1, 0, 0), qlonglong(id)});
    auto head = At(Merge(id), 0);
    EXPECT_EQ(head["CISLO"], "FA0042/2024");
    EXPECT_EQ(head["ODBERATEL"], "&lt;b&gt;A&amp;B&lt;/b&gt; #DPH#<br>Ulica 1");
    EXPECT_EQ(head["VEC"], "Spor");
    EXPECT_EQ(head["VYSTAVENE"], "01.03.2024");
    EXPECT_EQ(head["PLNENIE"], "");
    EXPECT_EQ(head["SPLATNOST"], "");
    EXPECT_EQ(head["DDA"], "&nbsp;");

    for (const char* rok : {"0", "NULL"}) {
        Exec(QStringLiteral("UPDATE Faktura SET Rok = %1 WHERE ID = ?").arg(QLatin1String(rok)),
             {qlonglong(id)});
        EXPECT_EQ(At(Merge(id), 0)["CISLO"], "FA0042/") << rok;
    }
}

TEST_F(InvoicePrintMerge, AnInvoiceThatIsGoneMergesToNothingSilently)
{
    const auto sections = LoadInvoiceTemplate(nullptr, m_doc->m_strAppDir, QStringLiteral("t.htm"));
    ASSERT_TRUE(sections);
    CScriptedMessages messages;
    EXPECT_FALSE(MergeInvoice(*m_doc, 999, *sections, {}, nullptr));
}

} // namespace
