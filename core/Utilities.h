#pragma once
#include <QRgb>
#include <QSize>
#include <QString>
#include <QVariant>
#include <initializer_list>

class CAppError;
class CDataExchange;
class IImageListHost;
class QAbstractItemView;
class QWidget;

// The Yes/No question box ("Áno"/"Nie"); returns mb::IDYES / mb::IDNO.
int AppMessageBox(QWidget* owner, const QString& text, const QString& caption, unsigned style);

// Office settings in the ini file (profile-string semantics).
int ReadIniInt(const QString& section, const QString& key, int def, const QString& iniPath);
QString ReadIniString(const QString& section, const QString& key, const QString& def, const QString& iniPath);
int ReadIniBool(const QString& section, const QString& key, int def, const QString& iniPath);
bool WriteIniBool(const QString& section, const QString& key, int flag, const QString& iniPath);
bool WriteIniInt(const QString& section, const QString& key, int value, const QString& iniPath);
bool WriteIniString(const QString& section, const QString& key, const QString& value, const QString& iniPath);

// Rounds half away from zero to n decimals, on the decimal value (see RoundDecimal).
double RoundTo(double x, int n);
// An amount as "%.2f", rounded half away from zero on its decimal value first
// (printf alone rounds the binary value, half to even).
QString AmountText(double x);
// The same followed by a blank and the currency ("%.2f %s").
QString AmountText(double x, const QString& currency);
// Whole numbers without decimals, others with two.
QString FormatAmount(double x);

// A numbered name "<n>.<ext>" that does not exist yet (not created), in a
// per-user folder of the temporary directory. Raises CAppError when the
// folder cannot be made safely or every number is taken.
QString MakeTempFileName(const QString& ext);
// The same in a given folder, starting the search at a given number (1..999).
QString MakeTempFileNameIn(const QString& dir, const QString& ext, int first);
// The per-user temporary folder (mode 0700); a test may put it elsewhere.
QString AppTempFolder();
void SetAppTempFolder(const QString& dir);

// Writes the text to a new temporary ".doc" file and opens it with its
// program. Raises CAppError naming the file and the system's reason when it
// cannot be written; no file is left then.
void OpenTextInAssociatedApp(QWidget* owner, const QString& text);
// Opens a file with the program associated with its type; tells the user when
// none takes it and returns false.
bool OpenInAssociatedApp(QWidget* owner, const QString& path);

QString TextToHtml(const QString& text);
// Escapes &, <, >, " and ' so a value can stand in an HTML report.
QString HtmlEscape(const QString& text);
QString FirstLine(const QString& text);
QString PrefixIfNotEmpty(const QString& prefix, const QString& text);
QString SuffixIfNotEmpty(const QString& text, const QString& suffix);
QString GetProgramVersion();

// The error box of a caught database or automation error.
void ReportComError(const CAppError& e, const char* file, int line);
#define REPORT_COM_ERROR(e) ReportComError((e), __FILE__, __LINE__)

// Shows string resource `id` formatted with the arguments, focuses the control
// and ends the data exchange.
[[noreturn]] void FailValidation(CDataExchange* pDX, QWidget* control, unsigned id,
                                 std::initializer_list<QVariant> args = {});

// How an integer edit shows 0 and what its empty text means. A typed 0 reads
// as no number and is always refused with the message.
enum class EmptyInt
{
    ShowsZero, // 0 shows as "0"; an empty edit is 0
    Empty,     // 0 shows as an empty edit, and an empty edit is 0 (a number not given)
    Refused,   // 0 shows as an empty edit, which is refused as a typed 0 is (a
               // count that 0 would break)
};

void DDX_Long(CDataExchange* pDX, QWidget* control, QString& text, long& value, EmptyInt empty,
              const QString& message);
void DDX_Int(CDataExchange* pDX, QWidget* control, QString& text, int& value, EmptyInt empty,
             const QString& message);
// Whether a text is a number as the amount fields take it: digits with at
// most one decimal comma or point, and a leading sign where `signAllowed`
// ("" passes, and reads as 0).
bool IsDecimalText(const QString& text, bool signAllowed);
// An amount typed as DDX_Double reads it: blanks around it, a sign, a
// decimal comma or point. False (value untouched) when it is no number.
bool ReadAmountText(const QString& text, double& value);
// On save: a text that is no amount (IsDecimalText with a sign) shows
// `message` and fails the exchange.
void DDV_Amount(CDataExchange* pDX, const QString& text, const QString& message);
// An amount field: shows FormatAmount; reads IsDecimalText with a sign, the
// text trimmed, else shows `message` and fails.
void DDX_Double(CDataExchange* pDX, QWidget* control, QString& text, double& value, const QString& message);
void ParseDoubleField(CDataExchange* pDX, QString& text, double& value, const QString& message);
void DDV_IntRange(CDataExchange* pDX, int value, int min, int max, const QString& message);

// The first selected row of a list, or -1.
int GetFirstSelectedItem(const QAbstractItemView* list);
// Cuts bitmap `bitmapId` into images of `size` and gives them to the list.
bool SetListImages(IImageListHost* list, unsigned bitmapId, QRgb mask, int kind, QSize size);
