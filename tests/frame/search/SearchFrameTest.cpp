// The merge of a search into the list's condition, and the condition texts.
#include "frame/SearchDlg.h"
#include "platform/sys/AppError.h"
#include "platform/sys/OleDate.h"

#include <gtest/gtest.h>

TEST(SearchFrame, MergeModes)
{
    struct Case
    {
        const char* old;
        int mode;
        QStringList texts;
        int result;
        const char* merged;
        int notEmpty;
    };
    const QStringList one{"A = 1 "};
    const QStringList two{"A = 1 ", "B = 2 "};
    const Case cases[] = {
        {"", SearchModeNew, one, 1, "(A = 1 )", 1},
        {"X", SearchModeNew, two, 1, "(A = 1  AND B = 2 )", 1},
        {"X", SearchModeOr, one, 1, "(X) OR (A = 1 )", 1},
        {"", SearchModeOr, one, 2, "", 0}, // nothing to add to: unchanged
        {"X", SearchModeAnd, one, 1, "(X) AND (A = 1 )", 1},
        {"", SearchModeAnd, one, 1, "(A = 1 )", 1},
        {"X", SearchModeAndNot, one, 1, "(X) AND NOT(A = 1 )", 1},
        {"", SearchModeAndNot, one, 1, "NOT(A = 1 )", 1}, // as mode 4
        {"X", SearchModeNot, one, 1, "NOT(A = 1 )", 1},
        // No criterion: modes 0 and 4 clear the search, the others keep it.
        {"X", SearchModeNew, {}, 1, "", 0},
        {"X", SearchModeNot, {}, 1, "", 0},
        {"X", SearchModeOr, {}, 1, "X", 1},
        {"", SearchModeOr, {}, 1, "", 0},
        {"X", SearchModeAnd, {}, 1, "X", 1},
        {"X", SearchModeAndNot, {}, 1, "X", 1},
        {"", SearchModeAndNot, {}, 1, "", 0},
    };
    for (const Case& c : cases) {
        QString condition = QString::fromUtf8(c.old);
        int notEmpty = -5;
        const int result = MergeSearchCondition(condition, c.mode, c.texts, notEmpty);
        const std::string what = QStringLiteral("old '%1' mode %2").arg(c.old).arg(c.mode).toStdString();
        EXPECT_EQ(result, c.result) << what;
        EXPECT_EQ(condition, QString::fromUtf8(c.merged)) << what;
        if (c.result == 1)
            EXPECT_EQ(notEmpty, c.notEmpty) << what;
        else
            EXPECT_EQ(notEmpty, -5) << what; // left as it was
    }

    // A second search with mode 1 wraps the first result once more.
    QString condition;
    int notEmpty = 0;
    MergeSearchCondition(condition, SearchModeNew, one, notEmpty);
    MergeSearchCondition(condition, SearchModeOr, {"B = 2 "}, notEmpty);
    EXPECT_EQ(condition, "((A = 1 )) OR (B = 2 )");
}

TEST(SearchFrame, ConditionTexts)
{
    COleDate march;
    march.SetDate(2004, 3, 1);
    struct Case
    {
        QString text;
        const char* expected;
    };
    const Case cases[] = {
        {SearchCond::Id("Partner.ID_Forma", 0), "Partner.ID_Forma = 0 "},
        {SearchCond::Bool("Dokument.Dolezity", true), "Dokument.Dolezity = True "},
        {SearchCond::Bool("Dokument.Tajny", false), "(Dokument.Tajny = False OR Dokument.Tajny IS NULL) "},
        {SearchCond::Date("Dokument.Datum", ">=", march), "Dokument.Datum >= #3/1/2004# "},
        // An amount as the amount fields take it, with a point in the condition.
        {SearchCond::Number("Vydavky.Suma", ">=", "12.5"), "Vydavky.Suma >= 12.500000 "},
        {SearchCond::Number("Posta.Postovne", "<=", " 1,50 "), "Posta.Postovne <= 1.500000 "},
        {SearchCond::Number("Vydavky.Suma", "<=", "-3,25"), "Vydavky.Suma <= -3.250000 "},
        {SearchCond::Prefix("Partner.Nazov", "O'Neil"), "Partner.Nazov LIKE 'O''Neil%' "},
        {SearchCond::Prefix("Partner.Nazov", " Alfa "), "Partner.Nazov LIKE ' Alfa %' "}, // not trimmed
        {SearchCond::Contains("Partner.Ine", "100%"), "Partner.Ine LIKE '%100%%' "},
        {SearchCond::Equals("Spisy_trestne.CK1", "x' OR 'a'='a"), "Spisy_trestne.CK1 = 'x'' OR ''a''=''a' "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, QString::fromUtf8(c.expected));

    // A VAT rate reads up to the first character that cannot continue it;
    // words a number reader would take for infinity or NaN are no number.
    const struct
    {
        const char* typed;
        double value;
    } rates[] = {{"20%", 20}, {"19.6 ", 19.6}, {"abc", 0}, {"nan", 0}, {"inf", 0}, {"1e999", 0}};
    for (const auto& r : rates)
        EXPECT_EQ(SearchCond::ReadNumber(QString::fromUtf8(r.typed)), r.value) << r.typed;
    // An amount that is no number never reaches a condition.
    for (const char* typed : {"abc", "-3.25 EUR", "1e3", "nan", "1,2,3"})
        EXPECT_THROW(SearchCond::Amount(QString::fromUtf8(typed)), CAppError) << typed;
}
