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
