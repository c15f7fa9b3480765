#pragma once
#include <QString>
#include <QVariant>
#include <initializer_list>

// printf-style formatting of the system's texts ("%s", "%ld", "%.2f", "%02d",
// "%%" ...), always in the C locale: Qt sets the process locale, so the C
// library's printf would write a decimal comma. Text arguments may be QString
// or anything QVariant converts to text.
QString FormatC(const QString& format, std::initializer_list<QVariant> args);

// The C library's atol and atof, locale-independent: leading blanks, an
// optional sign, the longest number that follows; 0 when there is none.
long AtolC(const QString& text);
double AtofC(const QString& text);

// Rounds half away from zero to n decimals (n may be negative: tens,
// hundreds) on the decimal value the double stands for, not on the binary
// value: a computed 18182.114999999998 is taken as 18182.115 and gives
// 18182.12. The decimal value is the double to 15 significant digits, but
// no finer than 7 decimals. Returns the double nearest to the rounded value;
// a result of 0 is +0; NaN and infinities come back as they are.
double RoundDecimal(double x, int n);
