/*
 * Puts a system error into the user's words from one table, searched from the top. One overload
 * looks for the error number; the other has only the system's text, so it works out what each
 * number in the table would say and compares.
 */
#include "platform/sys/SystemCause.h"

#include <cerrno>
#include <cstring>

namespace {

struct Cause
{
    // The text is UTF-8, so both overloads decode it with fromUtf8.
    int err;
    const char* text;
};

// The causes a user meets in an office folder, on a network share too.
constexpr Cause kCauses[] = {
    {ENOSPC, "na disku nie je miesto"},
    {EDQUOT, "na disku sa minulo miesto vyhradené tomuto používateľovi"},
    {EFBIG, "súbor by bol väčší, než disk alebo systém dovoľuje"},
    {EACCES, "prístup bol odmietnutý"},
    {EPERM, "operácia nie je povolená"},
    {EROFS, "disk je len na čítanie"},
    {EIO, "chyba pri čítaní alebo zápise na disk"},
    {ENOENT, "súbor alebo priečinok neexistuje"},
    {EEXIST, "súbor už existuje"},
    {ENOTDIR, "časť cesty nie je priečinok"},
    {EISDIR, "na mieste súboru je priečinok"},
    {ENAMETOOLONG, "názov súboru je príliš dlhý"},
    {ELOOP, "priveľa symbolických odkazov v ceste"},
    {EMFILE, "program má otvorených priveľa súborov"},
    {ENFILE, "v systéme je otvorených priveľa súborov"},
    {ENOMEM, "nedostatok pamäte"},
    {EBUSY, "súbor alebo zariadenie sa práve používa"},
    {ETXTBSY, "súbor sa práve používa"},
    {EAGAIN, "súbor je dočasne nedostupný"},
    {EINTR, "operácia bola prerušená"},
    {EXDEV, "súbor nemožno presunúť na iný disk"},
    {ENXIO, "zariadenie nie je pripojené"},
    {ENODEV, "zariadenie nie je pripojené"},
    {ESTALE, "súbor na sieťovom disku medzičasom zmizol"},
    {ETIMEDOUT, "sieťový disk neodpovedá"},
    {EHOSTDOWN, "sieťový disk je nedostupný"},
    {ENOTCONN, "sieťový disk nie je pripojený"},
    {ENOLCK, "súbor sa nedá uzamknúť"},
    {EOPNOTSUPP, "súborový systém túto operáciu nepodporuje"},
    {EINVAL, "neplatná požiadavka na súbor"},
    {EBADF, "súbor nie je otvorený"},
};

} // namespace

QString SystemCauseText(int err)
{
    for (const Cause& c : kCauses)
        if (c.err == err)
            return QString::fromUtf8(c.text);
    // A number outside the table still reaches the user: 9999 gives "systémová chyba č. 9999".
    return QStringLiteral("systémová chyba č. %1").arg(err);
}

QString SystemCauseText(const QString& systemText)
{
    // Qt words a few causes itself, the rest as the C library does.
    for (const Cause& c : kCauses)
        if (systemText == qt_error_string(c.err) ||
            systemText == QString::fromLocal8Bit(std::strerror(c.err)))
            return QString::fromUtf8(c.text);
    return systemText;
}
