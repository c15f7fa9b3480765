/*
 * Shared helpers for INI values, amounts, temporary files, small text changes, error boxes and the
 * data exchange of dialog fields. Text for another program goes through a numbered file in the
 * user's temporary folder: written under a side name, renamed when whole, then opened. The field
 * functions work in two directions chosen by m_bSaveAndValidate: values become text when a dialog
 * is filled, and text is checked and converted when it is saved. A failed check shows its message
 * and then leaves through Fail, so the value is assigned only after the checks pass.
 */
#include "core/Utilities.h"

#include "platform/sys/AppError.h"
#include "platform/sys/Format.h"
#include "platform/sys/OfficeFile.h"
#include "platform/sys/ProfileFile.h"
#include "platform/sys/ShellService.h"
#include "platform/sys/SystemCause.h"
#include "platform/sys/TextUtil.h"
#include "platform/sys/Version.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/StringTable.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QRandomGenerator>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int AppMessageBox(QWidget* owner, const QString& text, const QString& caption, unsigned style)
{
    return Messages().Show(owner, text, caption, style);
}

int ReadIniInt(const QString& section, const QString& key, int def, const QString& iniPath)
{
    return CProfileFile::GetInt(iniPath, section, key, def);
}

QString ReadIniString(const QString& section, const QString& key, const QString& def, const QString& iniPath)
{
    // The old buffer held 299 characters.
    return CProfileFile::GetString(iniPath, section, key, def).left(299);
}

// A missing key and an empty value both give the default, because the text is read with an empty
// default first. Otherwise only the first character counts, in either case: "yes" gives 1 and "no"
// gives 0.
int ReadIniBool(const QString& section, const QString& key, int def, const QString& iniPath)
{
    const QString v = ReadIniString(section, key, QString(), iniPath);
    if (v.isEmpty())
        return def;
    const QChar c = v[0].toUpper();
    return (c == QLatin1Char('1') || c == QLatin1Char('A') || c == QLatin1Char('O') || c == QLatin1Char('Y'))
               ? 1
               : 0;
}

// Writes Y or N, which ReadIniBool turns back into 1 or 0; any nonzero flag counts as set.
bool WriteIniBool(const QString& section, const QString& key, int flag, const QString& iniPath)
{
    return CProfileFile::WriteString(iniPath, section, key, flag ? QStringLiteral("Y") : QStringLiteral("N"));
}

bool WriteIniInt(const QString& section, const QString& key, int value, const QString& iniPath)
{
    return CProfileFile::WriteString(iniPath, section, key, QString::number(value));
}

bool WriteIniString(const QString& section, const QString& key, const QString& value, const QString& iniPath)
{
    return CProfileFile::WriteString(iniPath, section, key, value);
}

double RoundTo(double x, int n)
{
    // On the decimal value: a computed 5.9499999999999993 is 5.95 and gives 6.0.
    return RoundDecimal(x, n);
}

// Rounds before printing because %.2f alone works on the binary value: 1.015 is stored slightly
// below itself and would print as 1.01, while RoundTo makes it 1.02 first.
QString AmountText(double x)
{
    return FormatC(QStringLiteral("%.2f"), {RoundTo(x, 2)});
}

QString AmountText(double x, const QString& currency)
{
    return AmountText(x) + QLatin1Char(' ') + currency;
}

// Whole amounts lose their decimals, others get two: 3 gives "3" and 5.5 gives "5.50". The test is
// on the unrounded value, so 2.999 gives "3.00", not "3".
QString FormatAmount(double x)
{
    if (x == std::floor(x))
        return FormatC(QStringLiteral("%.0f"), {x});
    return AmountText(x);
}

namespace {

QString g_tempFolderOverride;

} // namespace

// An empty text takes the override away again, and AppTempFolder goes back to the user's own
// folder.
void SetAppTempFolder(const QString& dir)
{
    g_tempFolderOverride = dir;
}

QString AppTempFolder()
{
    // An override is returned as given: it is neither created nor checked here.
    if (!g_tempFolderOverride.isEmpty())
        return g_tempFolderOverride;
    // The user's number in the name gives each user a folder of his own under the shared temporary
    // directory.
    const QString dir = QDir::tempPath() + QStringLiteral("/vestoria-%1").arg(::getuid());
    const QByteArray path = QFile::encodeName(dir);
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        throw CAppError(CAppError::kAccessDenied,
                        QStringLiteral("Dočasný priečinok %1 sa nepodarilo vytvoriť.").arg(dir),
                        QStringLiteral("MakeTempFileName"));
    // Another user's folder, a link or a folder others can read is not used.
    struct stat st
    {
    };
    // lstat looks at the name itself, so a link is seen as a link and fails the directory test.
    // The mask 0077 covers the rights of group and others: mode 0700 leaves 0 and passes, mode
    // 0755 leaves 055 and is refused. An existing folder, which mkdir reports as EEXIST, has to
    // pass here too.
    if (::lstat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid() ||
        (st.st_mode & 0077) != 0)
        throw CAppError(CAppError::kAccessDenied,
                        QStringLiteral("Dočasný priečinok %1 nie je bezpečný.").arg(dir),
                        QStringLiteral("MakeTempFileName"));
    return dir;
}

// Tries up to 999 numbers from `first` on and goes from 999 back to 1, so a start at 998 tries
// 998, 999, 1, 2. It only looks for a free name and creates nothing, so the caller must be ready
// to find the name taken.
QString MakeTempFileNameIn(const QString& dir, const QString& ext, int first)
{
    int number = first;
    for (int tries = 0; tries < 999; ++tries) {
        const QString name = QStringLiteral("%1/%2.%3").arg(dir).arg(number).arg(ext);
        if (!QFileInfo::exists(name))
            return name;
        number = number >= 999 ? 1 : number + 1;
    }
    throw CAppError(CAppError::kFail,
                    QStringLiteral("V priečinku %1 nie je voľné meno dočasného súboru.").arg(dir),
                    QStringLiteral("MakeTempFileName"));
}

QString MakeTempFileName(const QString& ext)
{
    // Scales 0..32767 to a start number 0..999: 125/4096 is 1000/32768 shortened, so 16384 gives
    // 500 and 32767 gives 999.
    const int r = static_cast<int>(QRandomGenerator::global()->bounded(32768));
    return MakeTempFileNameIn(AppTempFolder(), ext, r * 125 / 4096);
}

namespace {

QString SystemReason(int err)
{
    return SystemCauseText(err);
}

// `bytes` as a new file "<n>.<ext>" of the temporary folder, written beside
// it and given its name only when whole: a write cut short (a full disk)
// leaves no file. Raises CAppError naming the file and the system's reason.
QString WriteTempFile(const QString& ext, QByteArrayView bytes)
{
    const QString source = QStringLiteral("OpenTextInAssociatedApp");
    // A name can be taken between the check and the create: retry a few times.
    QString path, aside;
    int fd = -1;
    for (int attempt = 0; attempt < 5 && fd < 0; ++attempt) {
        path = MakeTempFileName(ext);
        aside = path + QStringLiteral(".part");
        // Only EEXIST is worth another number; any other error, such as a missing right, would
        // come back for each name and ends the loop at once.
        fd = CreateSavedFile(aside, O_WRONLY);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        throw CAppError(CAppError::kAccessDenied,
                        QStringLiteral("Súbor \"%1\" sa nepodarilo vytvoriť: %2")
                            .arg(QDir::toNativeSeparators(path), SystemReason(errno)),
                        source);
    // The office files' whole write and flush: a full disk is said as such.
    QString why;
    {
        // The inner block ends the life of the QFile, which closes the descriptor, before the file
        // is renamed.
        QFile out;
        if (!out.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle) || !WriteWhole(out, bytes) ||
            !FlushWhole(out))
            why = SystemCauseText(out.errorString());
    }
    int err = 0;
    const QByteArray from = QFile::encodeName(aside);
    for (int attempt = 0; why.isEmpty() && err == 0 && attempt < 5; ++attempt) {
        // Encoded anew on each turn, because a taken name has been replaced by another one; the
        // written side file stays the same.
        const QByteArray to = QFile::encodeName(path);
        // Never over a report another instance named so meanwhile; a file
        // system that cannot check takes a plain rename (the folder is the
        // user's own).
        if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0 ||
            (errno == EINVAL && ::rename(from.constData(), to.constData()) == 0))
            return path;
        if (errno == EEXIST)
            path = MakeTempFileName(ext);
        else
            err = errno;
    }
    // Five taken names in a row leave err at 0, so the message then gives EEXIST as the reason.
    if (why.isEmpty())
        why = SystemReason(err != 0 ? err : EEXIST);
    ::unlink(from.constData());
    throw CAppError(CAppError::kFail,
                    QStringLiteral("Súbor \"%1\" sa nepodarilo zapísať: %2").arg(QDir::toNativeSeparators(path), why),
                    source);
}

} // namespace

// The text is stored as UTF-8 with the extension doc. The file is not deleted here, since the
// other program may still be reading it; a failed write reaches the caller as CAppError.
void OpenTextInAssociatedApp(QWidget* owner, const QString& text)
{
    OpenInAssociatedApp(owner, WriteTempFile(QStringLiteral("doc"), text.toUtf8()));
}

// False means either a failure, which has shown its box, or a user who chose no program, which
// stays silent.
bool OpenInAssociatedApp(QWidget* owner, const QString& path)
{
    // With no program registered for the type the user is offered a choice;
    // one who chose none needs no box about it.
    const OpenResult result = OpenWithRegisteredProgram(owner, path);
    if (result != OpenResult::kFailed)
        return result == OpenResult::kOpened;
    Messages().Show(owner,
                    QStringLiteral("Súbor %1 sa nepodarilo otvoriť: nie je k nemu priradený program.  ")
                        .arg(QDir::toNativeSeparators(path)),
                    AppTitle(), mb::OK | mb::ICONWARNING);
    return false;
}

QString TextToHtml(const QString& text)
{
    QString s = text;
    // CR LF has to go first; replacing the lone LF before it would leave a CR in front of each
    // <br>. Markup characters are left alone, so text that needs HtmlEscape must go through it
    // before this call, or the <br> would be escaped as well.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    s.replace(QStringLiteral("\n"), QStringLiteral("<br>"));
    return s;
}

QString HtmlEscape(const QString& text)
{
    QString s;
    s.reserve(text.size() + 8);
    // One pass over the original text, so the & of an entity just written is not escaped a second
    // time.
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&':
            s += QStringLiteral("&amp;");
            break;
        case '<':
            s += QStringLiteral("&lt;");
            break;
        case '>':
            s += QStringLiteral("&gt;");
            break;
        case '"':
            s += QStringLiteral("&quot;");
            break;
        case '\'':
            s += QStringLiteral("&#39;");
            break;
        default:
            s += c;
            break;
        }
    }
    return s;
}

QString FirstLine(const QString& text)
{
    // The first line ends at the first break, CR LF or a lone LF.
    int at = text.indexOf(QLatin1Char('\n'));
    if (at < 0)
        return text;
    // Drops the CR of a CR LF pair: in "a\r\nb" the LF is at 2, and the cut moves to 1 and gives
    // "a". A text that begins with LF gives an empty line.
    if (at > 0 && text[at - 1] == QLatin1Char('\r'))
        --at;
    return text.left(at);
}

// Only the text is trimmed, so spaces in the prefix stay. Blank text gives an empty result without
// the prefix.
QString PrefixIfNotEmpty(const QString& prefix, const QString& text)
{
    const QString t = text.trimmed();
    return t.isEmpty() ? t : prefix + t;
}

QString SuffixIfNotEmpty(const QString& text, const QString& suffix)
{
    const QString t = text.trimmed();
    return t.isEmpty() ? t : t + suffix;
}

QString GetProgramVersion()
{
    return ProgramVersionText();
}

void ReportComError(const CAppError& e, const char* file, int line)
{
    QString description = e.Description();
    // The tab after each line break keeps the further lines of a long description under the value
    // column of the box.
    description.replace(QStringLiteral("\n"), QStringLiteral("\n\t"));
    QString system = CAppError::SystemMessage(e.Result());
    system.replace(QStringLiteral("\n"), QStringLiteral("\n\t"));
    const QString source = e.Source().isEmpty() ? QStringLiteral("(null)") : e.Source();
    const QString text =
        FormatC(QStringLiteral("Chyba: \t%ld  \r\nPopis: \t%s  \r\nCOM: \t%s  \r\nZdroj: "
                               "\t%s        \r\n\r\nRiadok: \t(%s / %d)  "),
                {qlonglong(e.Result()), description, system, source, SourceBaseName(file), line});
    Messages().Show(nullptr, text, AppTitle(), mb::OK | mb::ICONERROR);
}

void FailValidation(CDataExchange* pDX, QWidget* control, unsigned id, std::initializer_list<QVariant> args)
{
    const QString text = FormatC(LoadAppString(id), args).left(1023);
    Messages().Show(pDX->m_pDlgWnd, text, AppTitle(), mb::OK | mb::ICONWARNING);
    // The control has to be named before Fail, which does not come back.
    pDX->PrepareCtrl(control);
    pDX->Fail();
}

namespace {

// Fills the field from the value, or reads the value back from it. On saving, a non-empty text
// that converts to 0 fails, which is how text without a leading number is caught. An empty field
// is taken as 0 unless `empty` is Refused. With an empty message the exchange still fails, but
// without a box.
template <typename T>
void ExchangeInteger(CDataExchange* pDX, QWidget* control, QString& text, T& value, EmptyInt empty,
                     const QString& message)
{
    if (!pDX->m_bSaveAndValidate) {
        if (value != 0)
            text = QString::number(value);
        else
            text = empty == EmptyInt::ShowsZero ? QStringLiteral("0") : QString();
    }
    DDX_Text(pDX, control, text);
    if (pDX->m_bSaveAndValidate) {
        text = text.trimmed();
        const long n = AtolC(text);
        if (n == 0 && (!text.isEmpty() || empty == EmptyInt::Refused)) {
            if (!message.isEmpty())
                Messages().Show(pDX->m_pDlgWnd, message, AppTitle(), mb::OK);
            pDX->Fail();
        }
        value = static_cast<T>(n);
    }
}

// The number checks show their box over the dialog's parent; without a dialog the box has no
// owner.
QWidget* ParentOf(CDataExchange* pDX)
{
    return pDX->m_pDlgWnd ? pDX->m_pDlgWnd->parentWidget() : nullptr;
}

[[noreturn]] void FailNumber(CDataExchange* pDX, const QString& message)
{
    if (!message.isEmpty())
        Messages().Show(ParentOf(pDX), message, QStringLiteral("Chyba..."), mb::OK | mb::ICONWARNING);
    pDX->Fail();
}

// The checks shared by DDX_Double and ParseDoubleField on a trimmed text,
// which comes back with a decimal point.
void CheckDecimal(CDataExchange* pDX, QString& text, bool signAllowed, const QString& message)
{
    // Changes the caller's text, because AtofC afterwards needs the point: "12,5" becomes "12.5".
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    if (!IsDecimalText(text, signAllowed))
        FailNumber(pDX, message);
}

} // namespace

// Accepts digits with at most one comma or point, so "1,234.5" is refused for its two separators.
// With a sign allowed, "-1,5" becomes "-15" and then "015", which leaves only digits to check.
// Empty text passes, so a caller that needs a number must test for it.
bool IsDecimalText(const QString& text, bool signAllowed)
{
    QString copy = text;
    copy.replace(QLatin1Char(','), QLatin1Char('.'));
    if (copy.count(QLatin1Char('.')) > 1)
        return false;
    copy.remove(QLatin1Char('.'));
    if (signAllowed && !copy.isEmpty() && (copy[0] == QLatin1Char('-') || copy[0] == QLatin1Char('+')))
        copy[0] = QLatin1Char('0');
    for (const QChar c : copy)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// Checks only: the text keeps its comma and no value is set.
void DDV_Amount(CDataExchange* pDX, const QString& text, const QString& message)
{
    if (pDX->m_bSaveAndValidate && !IsDecimalText(text, true))
        FailNumber(pDX, message);
}

// For use outside a dialog exchange: nothing is shown, and `value` stays untouched when the text
// is refused.
bool ReadAmountText(const QString& text, double& value)
{
    QString trimmed = text.trimmed();
    if (!IsDecimalText(trimmed, true))
        return false;
    value = AtofC(trimmed.replace(QLatin1Char(','), QLatin1Char('.')));
    return true;
}

void DDX_Long(CDataExchange* pDX, QWidget* control, QString& text, long& value, EmptyInt empty,
              const QString& message)
{
    ExchangeInteger(pDX, control, text, value, empty, message);
}

void DDX_Int(CDataExchange* pDX, QWidget* control, QString& text, int& value, EmptyInt empty,
             const QString& message)
{
    ExchangeInteger(pDX, control, text, value, empty, message);
}

// The value is shown through FormatAmount, so a field holding more than two decimals comes back
// rounded to two when the dialog is saved.
void DDX_Double(CDataExchange* pDX, QWidget* control, QString& text, double& value, const QString& message)
{
    if (!pDX->m_bSaveAndValidate)
        text = FormatAmount(value);
    DDX_Text(pDX, control, text);
    if (pDX->m_bSaveAndValidate) {
        text = text.trimmed();
        CheckDecimal(pDX, text, true, message);
        value = AtofC(text);
    }
}

// Does not touch the control: the text must already have been fetched by an earlier exchange. When
// the dialog is being filled it does nothing.
void ParseDoubleField(CDataExchange* pDX, QString& text, double& value, const QString& message)
{
    if (!pDX->m_bSaveAndValidate)
        return;
    // Only the end is trimmed, and no sign is accepted.
    text = TrimRight(text);
    CheckDecimal(pDX, text, false, message);
    value = AtofC(text);
}

// Both limits are allowed values, and the check applies only when saving. The standard text with
// the two limits is used when no message is given.
void DDV_IntRange(CDataExchange* pDX, int value, int min, int max, const QString& message)
{
    if (!pDX->m_bSaveAndValidate || (value >= min && value <= max))
        return;
    const QString text =
        message.isEmpty() ? FormatC(QStringLiteral("Vložte číslo od %d do %d.  "), {min, max}) : message;
    Messages().Show(ParentOf(pDX), text, QStringLiteral("Chyba..."), mb::OK | mb::ICONWARNING);
    pDX->Fail();
}

int GetFirstSelectedItem(const QAbstractItemView* list)
{
    if (!list || !list->selectionModel())
        return -1;
    int first = -1;
    // The selection lists one index per selected cell in no promised order, so the lowest row is
    // searched for and not taken from the front.
    for (const QModelIndex& i : list->selectionModel()->selectedIndexes())
        if (first < 0 || i.row() < first)
            first = i.row();
    return first;
}

bool SetListImages(IImageListHost* list, unsigned bitmapId, QRgb mask, int kind, QSize size)
{
    if (!list)
        return false;
    // The list is handed the images only after Create succeeds; a bitmap that fails leaves its
    // present images in place.
    auto images = std::make_shared<CImageList>();
    if (!images->Create(LoadAppBitmap(bitmapId), size, mask))
        return false;
    list->SetImageList(std::move(images), kind);
    return true;
}
