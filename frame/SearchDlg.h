#pragma once
#include "platform/sys/OleDate.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/FormLayout.h"

#include <QString>
#include <QStringList>

#include <initializer_list>

class CDataExchange;
class CDateCtrl;
class CTessaroDoc;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// How a search dialog merges its new condition into the list's current one.
enum SearchMode
{
    SearchModeNew = 0,    // the new condition alone
    SearchModeOr = 1,     // added to the found rows
    SearchModeAnd = 2,    // searched within the found rows
    SearchModeAndNot = 3, // excluded from the found rows
    SearchModeNot = 4,    // excluded from all rows
};

// Merges the condition texts of one search into `condition` (empty = none) by
// `mode`. Returns 2 and changes nothing when mode 1 finds no condition to add
// to; else 1, with `bNotEmpty` telling whether the result holds a condition.
// With no texts, modes 0 and 4 clear the condition and the others keep it.
int MergeSearchCondition(QString& condition, int mode, const QStringList& texts, int& bNotEmpty);

// The condition texts of the search dialogs, each ending with one blank.
// Typed text enters as a literal with its apostrophes doubled; the % and _ a
// user types keep their meaning in LIKE.
namespace SearchCond {
// "column = 5 "
QString Id(const QString& column, long id);
// "column = True " / "(column = False OR column IS NULL) "
QString Bool(const QString& column, bool value);
// "column >= #3/1/2004# " (op ">=") or "column <= #3/1/2004 23:59:59# " (op "<="):
// an upper bound takes its whole day.
QString Date(const QString& column, const QString& op, const COleDate& date);
// "column >= 12.500000 ": an amount bound, typed as the amount fields of the
// records take it ("12,5", " 12.50 "), in the condition with a decimal point.
QString Number(const QString& column, const QString& op, const QString& typed);
// That bound's number alone ("12.500000"). A text that is no number (one the
// dialog's exchange did not check: DDX_AmountBound) raises CAppError.
QString Amount(const QString& typed);
// A VAT rate typed as a number with a decimal point, up to the first
// character that cannot continue it ("20%" is 20); anything but a finite
// number reads as 0.
double ReadNumber(const QString& typed);
// "column LIKE 'text%' "
QString Prefix(const QString& column, const QString& typed);
// "column LIKE '%text%' "
QString Contains(const QString& column, const QString& typed);
// "column = 'text' "
QString Equals(const QString& column, const QString& typed);
// The LIKE literals alone, for sub-selects.
QString PrefixPattern(const QString& typed);
QString ContainsPattern(const QString& typed);
} // namespace SearchCond

// The frame the eight search dialogs share: the mode list 1204, Execute with
// the merge, the "not set" states and the layout helpers. A caller builds a
// fresh dialog for every search.
class CSearchDlg : public CDialog
{
    Q_OBJECT
public:
    // Runs the dialog. 2: cancelled, or mode 1 with no condition to add to
    // while a criterion was set (nothing changes). 1: `condition` was rebuilt
    // by the merge and `bNotEmpty` tells whether it holds a condition.
    int Execute(QString& condition, int& bNotEmpty);

    // The condition texts of the criteria that are set, in the dialog's order.
    virtual QStringList BuildConditions() const = 0;

    int m_nSearchMode = SearchModeNew;

    // The characters a text column holds, as the data file's schema declares
    // it ("Partner.Nazov" VARCHAR(50): 50); a text without a declared limit
    // (notes) is searched by at most kUnlimitedColumnSearch characters. 0 for
    // a column the schema does not have, or one that holds no text.
    static int ColumnTextLimit(const QString& column);
    static constexpr int kUnlimitedColumnSearch = 255;

protected:
    CSearchDlg(CTessaroDoc& doc, QWidget* parent);

    void DoDataExchange(CDataExchange* pDX) override;

    // Controls, named by their ids.
    QLineEdit* NewEdit(const char* id);
    // The edit of a text criterion over `columns` ("Table.Column"): it takes
    // no more characters than the longest of them holds (ColumnTextLimit), so
    // a pasted page never becomes a pattern the data file chews on for seconds.
    QLineEdit* NewEdit(const char* id, std::initializer_list<const char*> columns);
    QComboBox* NewDropList(const char* id);
    CDateCtrl* NewDate(const char* id);
    QCheckBox* NewTriState(const char* id, const QString& text);
    QComboBox* NewModeList();
    // The small "..." button of a relation.
    QPushButton* NewEllipsisButton(const char* id);
    // A frame, or a group box when `title` is not empty; its grid holds label and control pairs.
    QGroupBox* NewGroup(const QString& title, QGridLayout*& grid);
    // The bottom row of the dialog's grid: the mode list with its label, then OK and Zrušiť.
    void AddButtonRow(QGridLayout* layout, int row, int columnSpan, const QString& modeLabel);

    // A plain combo box, filled, starts with no selection and keeps the item
    // data of its selected item in `member` (which keeps its "not set" value
    // until the user picks an item).
    void BindItemData(QComboBox* combo, int& member);
    // Adds an entry for a missing value (item data 0).
    static void AddNoneItem(QComboBox* combo, const QString& text);
    // Adds each row's name with its ID (the query's first two columns); on a
    // failure shows the error box naming the table and keeps what was added.
    void FillCodeList(QComboBox* combo, const QString& select, const QString& table, const char* file,
                      int line);
    // Selection fields of the combos as high as the reference edit, so rows line up.
    static void AlignComboHeights(QWidget* reference, std::initializer_list<QWidget*> combos);

    // An amount bound's edit, captioned `caption` ("K úhrade od") in the
    // message that refuses a text that is no number as the amount fields of
    // the records read it (DDX_Double); the focus stays in the edit. The text
    // is kept trimmed: blanks alone set no bound.
    static void DDX_AmountBound(CDataExchange* pDX, QLineEdit* edit, QString& text, const QString& caption);

    // Date pickers: a value that is not a date counts as empty.
    static COleDate DateOf(const CDateCtrl* ctrl);
    // False (after telling the user and focusing `from`) when both dates are set and from > to.
    bool CheckDateRange(CDateCtrl* from, const CDateCtrl* to);
    // The link chooser over clients, contacts and case files: the chosen record's
    // ID goes to its member (the others become 0), its description to `edit`.
    void ChooseOwnerLink(long& partnerId, long& kontaktId, long& spisId, QLineEdit* edit);
    // The "Výber súvisu" sheet of a client, a contact and a case file at once:
    // false when cancelled; on OK each member takes its page's choice (0 none).
    static bool ChooseLinkSet(long& partnerId, long& kontaktId, long& spisId);

    CTessaroDoc& m_doc;
    QComboBox* m_pModeList = nullptr;
};

// The registry's runner of a search dialog class (RegisterSearchDialog).
template <class TDlg>
int RunSearchDialog(CTessaroDoc& doc, QWidget* parent, QString& condition, int& bNotEmpty)
{
    TDlg dlg(doc, parent);
    return dlg.Execute(condition, bNotEmpty);
}
