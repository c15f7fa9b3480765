#include "platform/sys/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

// Pads a converted value to the field width.
QString Pad(QString s, int width, bool left, bool zero)
{
    if (width <= s.size())
        return s;
    const int n = width - s.size();
    if (left)
        return s + QString(n, QLatin1Char(' '));
    if (zero) {
        int signLen = (s.startsWith(QLatin1Char('-')) || s.startsWith(QLatin1Char('+'))) ? 1 : 0;
        return s.left(signLen) + QString(n, QLatin1Char('0')) + s.mid(signLen);
    }
    return QString(n, QLatin1Char(' ')) + s;
}

} // namespace

QString FormatC(const QString& format, std::initializer_list<QVariant> args)
{
    QString out;
    out.reserve(format.size() + 16);
    auto arg = args.begin();
    const int len = format.size();
    for (int i = 0; i < len; ++i) {
        const QChar c = format[i];
        if (c != QLatin1Char('%')) {
            out += c;
            continue;
        }
        if (i + 1 < len && format[i + 1] == QLatin1Char('%')) {
            out += QLatin1Char('%');
            ++i;
            continue;
        }
        int j = i + 1;
        bool left = false, zero = false, plus = false, space = false;
        for (; j < len; ++j) {
            const QChar f = format[j];
            if (f == QLatin1Char('-')) left = true;
            else if (f == QLatin1Char('0')) zero = true;
            else if (f == QLatin1Char('+')) plus = true;
            else if (f == QLatin1Char(' ')) space = true;
            else if (f == QLatin1Char('#')) {}
            else break;
        }
        int width = 0;
        while (j < len && format[j].isDigit())
            width = width * 10 + format[j++].digitValue();
        int precision = -1;
        if (j < len && format[j] == QLatin1Char('.')) {
            ++j;
            precision = 0;
            while (j < len && format[j].isDigit())
                precision = precision * 10 + format[j++].digitValue();
        }
        while (j < len && QStringLiteral("hlLqjzt").contains(format[j]))
            ++j;
        if (j >= len) {
            out += format.mid(i);
            break;
        }
        const QChar conv = format[j];
        i = j;
        const QVariant v = arg != args.end() ? *arg++ : QVariant();
        QString s;
        switch (conv.toLatin1()) {
        case 'd':
        case 'i': {
            const qlonglong n = v.toLongLong();
            s = QString::number(n);
            if (n >= 0 && plus) s.prepend(QLatin1Char('+'));
            else if (n >= 0 && space) s.prepend(QLatin1Char(' '));
            if (precision >= 0) zero = false;
            break;
        }
        case 'u': s = QString::number(v.toULongLong()); break;
        case 'x': s = QString::number(v.toULongLong(), 16); break;
        case 'X': s = QString::number(v.toULongLong(), 16).toUpper(); break;
        case 'f':
        case 'F':
        case 'e':
        case 'g': {
            const double d = v.toDouble();
            const char f = conv.toLatin1() == 'F' ? 'f' : conv.toLatin1();
            s = QString::number(d, f, precision < 0 ? 6 : precision);
            if (d >= 0 && !std::signbit(d) && plus) s.prepend(QLatin1Char('+'));
            break;
        }
        case 'c': {
            s = v.typeId() == QMetaType::QChar ? QString(v.toChar()) : QString(QChar(v.toInt()));
            break;
        }
        case 's':
        default:
            s = v.toString();
            if (precision >= 0)
                s.truncate(precision);
            zero = false;
            break;
        }
        out += Pad(s, width, left, zero && !left);
    }
    return out;
}

long AtolC(const QString& text)
{
    int i = 0;
    while (i < text.size() && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t') ||
                               text[i] == QLatin1Char('\n') || text[i] == QLatin1Char('\r')))
        ++i;
    bool neg = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        neg = text[i++] == QLatin1Char('-');
    long long n = 0;
    for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i) {
        n = n * 10 + (text[i].unicode() - '0');
        if (n > 0x7fffffffLL)
            n = 0x80000000LL; // saturates like a 32-bit atol
    }
    if (neg)
        n = -n;
    if (n > 0x7fffffffLL)
        n = 0x7fffffffLL;
    return static_cast<long>(n);
}

double AtofC(const QString& text)
{
    const std::string s = text.trimmed().toStdString();
    const char* p = s.c_str();
    const char* end = p + s.size();
    bool neg = false;
    if (p < end && (*p == '-' || *p == '+'))
        neg = *p++ == '-';
    double d = 0;
    auto r = std::from_chars(p, end, d);
    if (r.ec != std::errc())
        d = 0;
    return neg ? -d : d;
}

namespace {

// The decimal digits of |x| rounded to `digits` significant ones, and the
// power of ten of the last of them.
struct DecimalDigits
{
    long long mantissa = 0;
    int lastExponent = 0;
};

DecimalDigits ToDecimal(double magnitude, int digits)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, digits - 1);
    DecimalDigits d;
    const char* p = buf;
    for (; p < r.ptr && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            d.mantissa = d.mantissa * 10 + (*p - '0');
    int exponent = 0;
    if (p < r.ptr)
        std::from_chars(p[1] == '+' ? p + 2 : p + 1, r.ptr, exponent);
    d.lastExponent = exponent - (digits - 1);
    return d;
}

// The power of ten of the first digit; 17 digits never carry into the next power.
int DecimalExponent(double magnitude)
{
    return ToDecimal(magnitude, 17).lastExponent + 16;
}

// The double nearest q * 10^e. While q and 10^|e| are both exact doubles, one
// multiplication or division rounds to the nearest as reading the digits
// does, without writing them out.
double DecimalValue(long long q, int e)
{
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                         1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr long long kExact = 1LL << 53;
    if (q < kExact && e >= -22 && e <= 22)
        return e < 0 ? static_cast<double>(q) / kPowers[-e] : static_cast<double>(q) * kPowers[e];
    char buf[48];
    const int len = std::snprintf(buf, sizeof buf, "%llde%d", q, e);
    double result = 0;
    std::from_chars(buf, buf + len, result);
    return result;
}

} // namespace

double RoundDecimal(double x, int n)
{
    if (!std::isfinite(x) || x == 0)
        return x == 0 ? 0.0 : x;
    const double magnitude = std::fabs(x);
    // What a double holds of a computed amount: 15 significant digits (a few
    // dozen units of its last bit spare for the error of the sums and
    // products behind it), and no digit finer than 1e-7: amounts in cents
    // times rates of three decimals over 100 units have no more, and a
    // difference of large amounts keeps the error of their size.
    const int exponent = DecimalExponent(magnitude);
    const int finest = std::max(exponent - 14, std::min(-7, -n - 1));
    const int digits = exponent - finest + 1;
    if (digits <= 0)
        return 0.0; // below half a unit of the finest digit, far below the target
    const DecimalDigits d = ToDecimal(magnitude, digits);
    long long q = d.mantissa;
    int qExponent = d.lastExponent;
    const int drop = -n - d.lastExponent;
    if (drop > 0) {
        if (drop > 18) {
            q = 0;
        } else {
            long long unit = 1;
            for (int i = 0; i < drop; ++i)
                unit *= 10;
            const long long rest = q % unit;
            q = q / unit + (rest >= unit - rest ? 1 : 0);
        }
        qExponent = -n;
    }
    if (q == 0)
        return 0.0;
    return x < 0 ? -DecimalValue(q, qExponent) : DecimalValue(q, qExponent);
}
