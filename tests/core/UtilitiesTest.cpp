/*
 * Holds the shared helpers to worked results: rounding and formatting of amounts, text helpers,
 * temporary file names, handing a report to another program, error boxes, and the exchange between
 * dialog fields and variables. Many tests run a table of inputs, and the money test compares
 * doubles with integer arithmetic over random amounts. Message boxes are announced to
 * CScriptedMessages before the call that shows them. The temporary folder is a setting shared by
 * the whole process, so tests that use it set it up first.
 */
#include "core/Utilities.h"
#include "platform/sys/AppError.h"
#include "platform/sys/Format.h"
#include "platform/ui/DataExchange.h"
#include "tests/support/FakeShell.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/office/OfficeFixture.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <iomanip>
#include <random>
#include <string_view>
#include <sys/stat.h>

namespace {

TEST(Rounding, RoundToAndFormatAmount)
{
    struct R
    {
        double x;
        int n;
        double expected;
    };
    // Halves go away from zero on the decimal value as written: the double for 1.005 lies slightly
    // below it, yet 1.01 is expected. A negative count of places rounds left of the point, so 125
    // to -1 gives 130.
    const R rounds[] = {
        {2.345, 2, 2.35}, {-2.345, 2, -2.35}, {0.125, 2, 0.13}, {1.005, 2, 1.01}, {2.675, 2, 2.68},
        {2.5, 0, 3},      {-2.5, 0, -3},      {0.5, 0, 1},      {0.0049, 2, 0},   {1.25, 1, 1.3},
        {-1.25, 1, -1.3}, {125, -1, 130},     {-125, -1, -130}, {124, -1, 120},   {0, 2, 0},
    };
    for (const R& r : rounds)
        EXPECT_DOUBLE_EQ(RoundTo(r.x, r.n), r.expected) << r.x << " to " << r.n;

    struct F
    {
        double x;
        const char* expected;
    };
    // A whole amount is shown without decimals, any other with two. The value before rounding
    // decides: 100.999 gives "101.00", not "101".
    const F formats[] = {
        {12, "12"}, {12.345, "12.35"}, {-0.5, "-0.50"},           {0.005, "0.01"},   {100.999, "101.00"},
        {0, "0"},   {-12, "-12"},      {1234567.5, "1234567.50"}, {-2.345, "-2.35"},
    };
    for (const F& f : formats)
        EXPECT_EQ(FormatAmount(f.x), QString(f.expected)) << f.x;
}

// n / d rounded half away from zero, d > 0, in integers.
long long RoundedQuotient(long long n, long long d)
{
    // The work is done on the magnitude and the sign put back last, so both signs round alike. For
    // -25 / 10 the quotient is 2 with remainder 5, twice 5 reaches 10, and the result is -3.
    const long long a = n < 0 ? -n : n;
    const long long q = a / d + (2 * (a % d) >= d ? 1 : 0);
    return n < 0 ? -q : q;
}

// An amount in cents of 1 to `maxDigits` digits, either sign: small and large amounts alike.
long long Cents(std::mt19937_64& rng, int maxDigits)
{
    // The number of digits is drawn first and the value second; a single draw over the full range
    // would give almost only amounts of full length.
    long long limit = 1;
    for (int digits = std::uniform_int_distribution<int>(1, maxDigits)(rng); digits > 0; --digits)
        limit *= 10;
    const long long v = std::uniform_int_distribution<long long>(0, limit - 1)(rng);
    return rng() % 4 == 0 ? -v : v;
}

// Money as the program computes it in doubles, against the same result worked
// out exactly in integers: an invoice base of two amounts, the VAT of a base,
// a cash receipt's net amount, an expense with VAT, and a foreign amount at
// a rate of three decimals. Amounts up to 100 million (10 million converted):
// results of at most 15 significant digits, all a double can decide.
TEST(Rounding, MoneyRoundsHalfAwayFromZeroOnTheDecimalValue)
{
    struct Worked
    {
        double computed;
        int n;
        double expected;
    };
    // The cases reported wrong, each a computed value just below its half.
    const Worked reported[] = {
        {82.72 + 334.33, 1, 417.1},
        {4.02 * 100 / (20 + 100), 1, 3.4},
        {(19 * 0.01 + 1) * 5.00, 1, 6.0},
        {879.00 * 20.685 / 1, 2, 18182.12},
    };
    // Compared with EXPECT_EQ, because EXPECT_DOUBLE_EQ would accept a neighbouring double.
    // Seventeen digits are enough to tell any two doubles apart in the output.
    for (const Worked& w : reported)
        EXPECT_EQ(RoundTo(w.computed, w.n), w.expected) << std::setprecision(17) << w.computed;
    EXPECT_EQ(AmountText(1.005), QStringLiteral("1.01")) << "printf alone gives 1.00";
    EXPECT_EQ(AmountText(0.125), QStringLiteral("0.13")) << "printf alone rounds half to even";
    EXPECT_EQ(AmountText(-0.001), QStringLiteral("0.00")) << "no negative zero";
    EXPECT_EQ(AmountText(2.5, QStringLiteral("EUR")), QStringLiteral("2.50 EUR"));

    // The fixed seed brings a failing amount back on the next run.
    std::mt19937_64 rng(20260314);
    int failures = 0;
    int halves = 0;
    // num / den is the exact result counted in units of the last kept decimal: tenths for n = 1,
    // hundredths for n = 2. No other n is handled here.
    auto check = [&](const char* what, double computed, int n, long long num, long long den) {
        const long long q = RoundedQuotient(num, den);
        // Counts the exact ties, where twice the remainder equals the divisor.
        halves += 2 * ((num < 0 ? -num : num) % den) == den;
        // One division of exact integers: the double nearest to the decimal result.
        const double expected = static_cast<double>(q) / (n == 1 ? 10.0 : 100.0);
        // Every mismatch is counted, but only the first ten are printed.
        if (RoundTo(computed, n) != expected && ++failures <= 10)
            ADD_FAILURE() << what << ": " << std::setprecision(17) << computed << " gave "
                          << RoundTo(computed, n) << ", exactly " << q << "e-" << n;
    };
    const int kRates[] = {0, 5, 10, 14, 19, 20, 23};
    for (int i = 0; i < 40000; ++i) {
        const long long a = Cents(rng, 10);
        const long long b = Cents(rng, 10);
        const long long rate = kRates[rng() % std::size(kRates)];
        // a and b are cents, so dividing their sum by 10 gives tenths.
        check("base", a / 100.0 + b / 100.0, 1, a + b, 10);
        const long long base = RoundedQuotient(a + b, 10); // in tenths
        check("VAT", static_cast<double>(rate) * (base / 10.0) * 0.01, 1, rate * base, 100);
        // The 100s cancel, leaving a / (rate + 100) in whole units, or ten times that in tenths.
        // For 4.02 at 20 percent this is 4020 / 120 = 33.5, rounded to 34 tenths, or 3.4.
        check("receipt net", a / 100.0 * 100 / (static_cast<double>(rate) + 100), 1, 10 * a, rate + 100);
        // Cents times (100 + rate) / 100 are cents again, and a further 10 makes tenths: 5.00 at
        // 19 percent is 500 * 119 / 1000 = 59.5, so 6.0.
        check("expense with VAT", (static_cast<double>(rate) * 0.01 + 1) * (a / 100.0), 1, a * (100 + rate),
              1000);
        const long long kurz = std::uniform_int_distribution<long long>(1, 99999)(rng); // thousandths
        const long long units = rng() % 2 == 0 ? 1 : 100;
        const long long c = Cents(rng, 9);
        // The rate is in thousandths and the result in cents: 879.00 at 20.685 is 87900 * 20685 /
        // 1000 = 1818211.5, so 18182.12.
        check("conversion", c / 100.0 * (kurz / 1000.0) / static_cast<double>(units), 2, c * kurz,
              1000 * units);
    }
    EXPECT_EQ(failures, 0);
    // Without enough ties the run could pass with a rounding that treats halves differently.
    EXPECT_GT(halves, 5000) << "the table must meet many exact halves";
}

// A rounded amount is the double nearest its own digits, whatever its size
// and the decimals kept: what reading them back gives.
TEST(Rounding, ARoundedValueReadsBackAsItsDigits)
{
    std::mt19937_64 rng(20261215);
    std::uniform_real_distribution<double> exponent(-9, 19);
    int failures = 0;
    for (int i = 0; i < 60000; ++i) {
        // Drawing the exponent spreads the values evenly over the sizes, from a billionth up to 10
        // to the 19th, in both signs.
        const double x = std::pow(10.0, exponent(rng)) * (rng() % 2 ? 1 : -1);
        const int n = static_cast<int>(rng() % 8);
        const double rounded = RoundTo(x, n);
        // Written and read in the same decimal point whatever the C library's locale.
        char text[400];
        // Fixed form with n decimals writes the digits the rounded value stands for, and reading
        // them gives the double nearest to them. A result even one step away from that double
        // shows up as a difference.
        const char* end = std::to_chars(text, text + sizeof text, rounded, std::chars_format::fixed, n).ptr;
        double back = 0;
        std::from_chars(text, end, back);
        if (rounded != back && ++failures <= 10)
            ADD_FAILURE() << std::setprecision(17) << x << " to " << n << " gave " << rounded
                          << ", its digits " << std::string_view(text, end);
    }
    EXPECT_EQ(failures, 0);
}

TEST(Format, PrintfStyleInTheCLocale)
{
    EXPECT_EQ(FormatC("Počet položiek : %lu/%ld", {5, 37}), QString("Počet položiek : 5/37"));
    EXPECT_EQ(FormatC("%s%ld%s/%d", {"S", 12, "/T", 2026}), QString("S12/T/2026"));
    // The "%%" takes no argument, so seven directives go with six values. The width counts the
    // point and the decimals: 2.26 in "%05.1f" becomes "002.3".
    EXPECT_EQ(FormatC("%.2f|%05.1f|%-4d|%3d|%02d|%%|%x", {1.5, 2.26, 7, 7, 5, 255}),
              QString("1.50|002.3|7   |  7|05|%|ff"));
    EXPECT_EQ(FormatC("#%d/%d/%d#", {12, 31, 2026}), QString("#12/31/2026#"));
    // Reading skips leading blanks and stops at the first character that is no digit; text without
    // a leading number gives 0.
    EXPECT_EQ(AtolC("  12abc"), 12);
    EXPECT_EQ(AtolC("-7"), -7);
    EXPECT_EQ(AtolC("x1"), 0);
    EXPECT_DOUBLE_EQ(AtofC("-12.50"), -12.5);
    EXPECT_DOUBLE_EQ(AtofC("+3"), 3);
    EXPECT_DOUBLE_EQ(AtofC("5."), 5);
    EXPECT_DOUBLE_EQ(AtofC(""), 0);
}

TEST(TextHelpers, LinesPrefixesAndHtml)
{
    // A CR LF pair gives one break, not two, and a CR on its own is left in the text.
    EXPECT_EQ(TextToHtml("a\r\nb\nc\rd"), QString("a<br>b<br>c\rd"));
    EXPECT_EQ(FirstLine("one\ntwo\r\nthree"), QString("one"));
    EXPECT_EQ(FirstLine("one\r\ntwo\nthree"), QString("one"));
    EXPECT_EQ(FirstLine("whole"), QString("whole"));
    // The value is trimmed first, so one made of blanks counts as empty and the prefix is dropped
    // too.
    EXPECT_EQ(PrefixIfNotEmpty("tel. ", "   "), QString());
    EXPECT_EQ(PrefixIfNotEmpty("tel. ", "  0905 "), QString("tel. 0905"));
    EXPECT_EQ(SuffixIfNotEmpty(" 12 ", " ks"), QString("12 ks"));
    EXPECT_EQ(SuffixIfNotEmpty("", " ks"), QString());
    EXPECT_EQ(HtmlEscape("<b>\"Tom & Jerry's\"</b>"),
              QString("&lt;b&gt;&quot;Tom &amp; Jerry&#39;s&quot;&lt;/b&gt;"));
    EXPECT_FALSE(GetProgramVersion().isEmpty());
    EXPECT_EQ(GetProgramVersion().count('.'), 3);
}

TEST(TempFiles, NamesNeverExistAndWrapAfter999)
{
    COffice office;
    const QString dir = office.File("tmp");
    for (const char* n : {"998.doc", "999.doc", "1.doc"})
        office.WriteFile(QString("tmp/") + n, "x");
    // From 998 the search finds 998, 999 and, after wrapping, 1 taken, and settles on 2. The next
    // check shows that only names with the same extension count.
    EXPECT_EQ(MakeTempFileNameIn(dir, "doc", 998), dir + "/2.doc");
    EXPECT_EQ(MakeTempFileNameIn(dir, "htm", 998), dir + "/998.htm");
    for (int i = 0; i < 20; ++i) {
        // The name is only proposed: no file exists under it when the call returns.
        const QString name = MakeTempFileName("doc");
        EXPECT_FALSE(QFile::exists(name)) << name.toStdString();
        EXPECT_TRUE(name.startsWith(dir + "/"));
    }
}

TEST(TempFiles, SearchIsBoundedWhenEveryNameIsTaken)
{
    COffice office;
    for (int i = 1; i <= 999; ++i)
        office.WriteFile(QString("tmp/%1.doc").arg(i), "");
    // Starting in the middle, the search has to try the names on both sides of 500 and then give
    // up with an exception instead of going round again.
    EXPECT_THROW(MakeTempFileNameIn(office.File("tmp"), "doc", 500), CAppError);
}

TEST(TempFiles, PerUserFolderIsPrivate)
{
    // An empty folder clears the setting, so AppTempFolder falls back to the user's own folder
    // under the system's temporary one.
    SetAppTempFolder(QString());
    const QString dir = AppTempFolder();
    EXPECT_TRUE(dir.startsWith(QDir::tempPath()));
    EXPECT_EQ(QFile::permissions(dir) & (QFileDevice::ReadOther | QFileDevice::WriteOther |
                                         QFileDevice::ReadGroup | QFileDevice::WriteGroup),
              QFileDevice::Permissions());
}

// The report is written into the program's own temporary folder, which no
// one else can enter, with the mode the umask gives a saved file: a copy the
// user keeps elsewhere can be read as any file the user saves.
TEST(OpenTextInAssociatedApp, WritesASavedFileAndReportsAFailedStart)
{
    // With mask 022 a file created as 0666 ends as 0644, which the permission check below relies
    // on. The mask belongs to the whole process, so the old one is kept and put back.
    const mode_t mask = ::umask(022);
    COffice office;
    const QTemporaryDir own; // the user's own temporary folder, outside the office
    // Set after the office is made, because an office points the temporary folder at its own tmp.
    SetAppTempFolder(own.path());
    CFakeShell shell;
    CScriptedMessages messages;
    OpenTextInAssociatedApp(nullptr, "<p>Žltý kôň</p>");
    ASSERT_EQ(shell.files.size(), 1);
    const QString path = shell.files[0];
    EXPECT_TRUE(path.endsWith(".doc"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), QString("<p>Žltý kôň</p>"));
    EXPECT_EQ(f.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                 QFileDevice::WriteOther),
              QFileDevice::ReadOther | QFileDevice::ReadGroup);
    ::umask(mask);

    // No registered program: a cancelled chooser ends silently, a chosen
    // program that does not start is reported.
    shell.succeed = false;
    OpenTextInAssociatedApp(nullptr, "x");
    shell.chooser = OpenResult::kFailed;
    // Announced only now: the call before, with the chooser cancelled, must show no box.
    messages.Expect("nepodarilo otvoriť");
    OpenTextInAssociatedApp(nullptr, "x");
}

TEST(ErrorBoxes, ReportComErrorAndCommonErrorBox)
{
    CScriptedMessages messages;
    messages.Expect("Popis: \tsyntax\n\terror  \r\n")
        .Expect("Popis: no such table  \r\n\r\nRiadok: (Doc / 42)  ");
    // A line break in the description is followed by a tab in the box, which keeps the second line
    // under the first. The source path is cut to its bare name, so "/src/core/Query.cpp" shows as
    // "Query".
    ReportComError(CAppError(CAppError::kDbError, "syntax\nerror"), "/src/core/Query.cpp", 17);
    ShowErrorBox(nullptr, "no such table", "/x/y/Doc.cpp", 42);
    ASSERT_EQ(messages.Shown().size(), 2u);
    const auto& first = messages.Shown()[0];
    EXPECT_TRUE(first.text.contains("Zdroj: \t(null)        \r\n\r\nRiadok: \t(Query / 17)  "));
    EXPECT_TRUE(first.text.startsWith(QString("Chyba: \t%1  \r\n").arg(CAppError::kDbError)));
    EXPECT_EQ(first.caption, QString("Vestoria"));
    EXPECT_EQ(messages.Shown()[1].caption, QString("Chyba ..."));
    // The style also carries other bits, so only the icon part is compared.
    EXPECT_EQ(messages.Shown()[1].style & mb::IconMask, mb::ICONERROR);
}

// Runs one save-direction exchange of a field; returns whether it passed.
struct Field
{
    QDialog dlg;
    // The dialog is the parent and deletes the field. It has to be declared first, since members
    // are initialised in order and this one needs its address.
    QLineEdit* edit = new QLineEdit(&dlg);

    template <typename Fn> bool Save(const QString& typed, Fn exchange)
    {
        edit->setText(typed);
        // True means saving, from the field to the variable; the loading checks below pass false.
        CDataExchange dx(&dlg, true);
        try {
            // A refused value leaves the exchange by an exception, which is turned into false
            // here.
            exchange(&dx);
        } catch (const CUserException&) {
            return false;
        }
        return true;
    }
};

TEST(DataExchange, Doubles)
{
    struct C
    {
        const char* typed;
        bool ok;
        double value;
    };
    // A comma counts as the decimal point and an empty field as 0, but a blank inside the number
    // is refused.
    const C cases[] = {
        {"-12,50", true, -12.5},  {"+3", true, 3},     {"", true, 0},
        {"1 000", false, 0},      {"1.2.3", false, 0}, {"12a", false, 0},
        {"  7.25  ", true, 7.25}, {",5", true, 0.5},
    };
    for (const C& c : cases) {
        CScriptedMessages messages;
        if (!c.ok)
            messages.Expect("Zlé číslo");
        Field f;
        QString text;
        // 99 is no expected result, so it shows whether the exchange wrote to the variable.
        double value = 99;
        const bool ok =
            f.Save(c.typed, [&](CDataExchange* dx) { DDX_Double(dx, f.edit, text, value, "Zlé číslo"); });
        EXPECT_EQ(ok, c.ok) << c.typed;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(value, c.value) << c.typed;
        } else {
            EXPECT_EQ(value, 99) << "a refused value leaves the member as it was";
        }
    }
    // Loading shows the amount form.
    Field f;
    QString text;
    double value = 12.345;
    CDataExchange load(&f.dlg, false);
    DDX_Double(&load, f.edit, text, value, "");
    EXPECT_EQ(f.edit->text(), QString("12.35"));
}

TEST(DataExchange, ParseDoubleFieldRefusesSignAndNormalisesComma)
{
    CScriptedMessages messages;
    messages.Expect("Chyba čísla");
    Field f;
    double value = 0;
    // ParseDoubleField works on the text variable, so what Save types into the field plays no
    // part. A minus sign is refused here, though DDX_Double takes one.
    QString text = "-1";
    EXPECT_FALSE(f.Save("", [&](CDataExchange* dx) { ParseDoubleField(dx, text, value, "Chyba čísla"); }));
    text = "12,5  ";
    EXPECT_TRUE(f.Save("", [&](CDataExchange* dx) { ParseDoubleField(dx, text, value, "Chyba čísla"); }));
    EXPECT_DOUBLE_EQ(value, 12.5);
    // The text itself is rewritten, with a point for the comma and the trailing blanks gone.
    EXPECT_EQ(text, QString("12.5"));
}

TEST(DataExchange, LongsAndRanges)
{
    const QString msg = "Prosím zadajte číslo.  ";
    struct C
    {
        const char* typed;
        EmptyInt empty;
        bool ok;
        long value;
    };
    // With EmptyInt::Empty a 0 is entered by leaving the field empty, and a typed 0 is refused.
    // "12abc" passes as 12, while "abc" has no number and is refused.
    const C cases[] = {
        {"", EmptyInt::Empty, true, 0},
        {"0", EmptyInt::Empty, false, 0},
        {"12abc", EmptyInt::Empty, true, 12},
        {"abc", EmptyInt::Empty, false, 0},
        {" -4 ", EmptyInt::Empty, true, -4},
        {"", EmptyInt::ShowsZero, true, 0},
        // A count that 0 would break: empty is refused as a typed 0 is.
        {"", EmptyInt::Refused, false, 0},
        {"  ", EmptyInt::Refused, false, 0},
        {"0", EmptyInt::Refused, false, 0},
        {"30", EmptyInt::Refused, true, 30},
    };
    for (const C& c : cases) {
        CScriptedMessages messages;
        if (!c.ok)
            messages.Expect(msg);
        Field f;
        QString text;
        long value = 55;
        EXPECT_EQ(
            f.Save(c.typed, [&](CDataExchange* dx) { DDX_Long(dx, f.edit, text, value, c.empty, msg); }),
            c.ok)
            << c.typed;
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.typed;
        }
    }
    {
        Field f;
        QString text;
        int value = 0;
        CDataExchange load(&f.dlg, false);
        DDX_Int(&load, f.edit, text, value, EmptyInt::Empty, msg);
        // A zero loads as an empty field for Empty and for Refused; only ShowsZero writes the
        // digit.
        EXPECT_EQ(f.edit->text(), QString());
        DDX_Int(&load, f.edit, text, value, EmptyInt::Refused, msg);
        EXPECT_EQ(f.edit->text(), QString());
        DDX_Int(&load, f.edit, text, value, EmptyInt::ShowsZero, msg);
        EXPECT_EQ(f.edit->text(), QString("0"));
    }
    CScriptedMessages messages;
    // The first text is built from the limits because the call passes no message of its own; the
    // second is the caller's.
    messages.Expect("Vložte číslo od 1 do 60.  ").Expect("vlastná");
    Field f;
    EXPECT_FALSE(f.Save("", [&](CDataExchange* dx) { DDV_IntRange(dx, 61, 1, 60, ""); }));
    EXPECT_FALSE(f.Save("", [&](CDataExchange* dx) { DDV_IntRange(dx, 0, 1, 60, "vlastná"); }));
    // Both ends belong to the range, so 60 passes and no third box is expected.
    EXPECT_TRUE(f.Save("", [&](CDataExchange* dx) { DDV_IntRange(dx, 60, 1, 60, ""); }));
    EXPECT_EQ(messages.Shown()[0].caption, QString("Chyba..."));
}

TEST(DataExchange, FailValidationFormatsTheStringAndFocusesTheField)
{
    CScriptedMessages messages;
    messages.Expect("Údaje v poli 'Názov' nie sú korektne vyplnené!");
    Field f;
    f.dlg.show();
    // The list fills the placeholder of the numbered message, here the field name between the
    // quotes.
    EXPECT_FALSE(f.Save("", [&](CDataExchange* dx) { FailValidation(dx, f.edit, 246, {"Názov"}); }));
    // Without an active window no widget has the application's focus, but the dialog still
    // remembers which child is to get it, so any of the three is accepted.
    EXPECT_TRUE(f.edit->hasFocus() || QApplication::focusWidget() == f.edit || f.dlg.focusWidget() == f.edit);
}

} // namespace
