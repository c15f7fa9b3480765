/*
 * Builds the SQL condition that filters a record list, and supplies the controls and checks that
 * search dialogs are assembled from. Execute runs the dialog, asks the derived class for one text
 * per criterion that is set, and passes the texts to MergeSearchCondition, which combines them
 * with the list's current condition by the chosen mode. The SearchCond functions write those
 * texts. A CAppError raised while they are built ends in Execute, so the condition is replaced
 * only once the whole set exists. The index in the mode list is used directly as the SearchMode
 * value, so the two orders must change together.
 */
#include "frame/SearchDlg.h"

#include "controls/DateCtrl.h"
#include "core/DbQuery.h"
#include "core/TessaroDoc.h"
#include "core/Utilities.h"
#include "frame/LinkChooser.h"
#include "frame/SuvisPage.h"
#include "frame/SuvisSheet.h"
#include "platform/db/SqlLiteral.h"
#include "platform/sys/AppError.h"
#include "platform/sys/Format.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

// Old and new parts each get their own parentheses, so the operators inside one cannot regroup
// with the other. With the condition "ID = 5 ", mode 2 and the texts "A = 1 " and "B = 2 ", the
// result is "(ID = 5 ) AND (A = 1  AND B = 2 )".
int MergeSearchCondition(QString& condition, int mode, const QStringList& texts, int& bNotEmpty)
{
    const bool oldEmpty = condition.isEmpty();
    const QString old = condition;
    // These two modes ignore the old condition, so it goes even when no criterion was set; that is
    // how an empty search shows all rows again.
    if (mode == SearchModeNew || mode == SearchModeNot)
        condition.clear();
    if (!texts.isEmpty()) {
        QString merged;
        switch (mode) {
        case SearchModeOr:
            // Leaves before `condition` or `bNotEmpty` is written, so a caller may read
            // `bNotEmpty` only after a return of 1.
            if (oldEmpty)
                return 2;
            merged = QStringLiteral("(") + old + QStringLiteral(") OR (");
            break;
        case SearchModeAnd:
            // Without an old condition, searching within the found rows means searching all rows,
            // so the new part stands alone.
            merged = oldEmpty ? QStringLiteral("(") : QStringLiteral("(") + old + QStringLiteral(") AND (");
            break;
        case SearchModeAndNot:
            merged =
                oldEmpty ? QStringLiteral("NOT(") : QStringLiteral("(") + old + QStringLiteral(") AND NOT(");
            break;
        case SearchModeNot:
            merged = QStringLiteral("NOT(");
            break;
        default:
            merged = QStringLiteral("(");
            break;
        }
        // The texts are joined inside the open parenthesis, so a NOT before it covers the whole
        // conjunction: it drops rows that meet all criteria together, not rows that meet just one.
        merged += texts.join(QStringLiteral(" AND "));
        merged += QLatin1Char(')');
        condition = merged;
    }
    bNotEmpty = condition.isEmpty() ? 0 : 1;
    return 1;
}

namespace {

// The refusal of an amount bound that is no number, naming its field.
QString NotANumberMessage(const QString& field)
{
    return QStringLiteral("Hodnota poľa „%1“ nie je číslo. Prosím zadajte číslo.  ").arg(field);
}

} // namespace

namespace SearchCond {

QString Id(const QString& column, long id)
{
    return column + QStringLiteral(" = ") + SqlNumber(static_cast<long long>(id)) + QLatin1Char(' ');
}

// The No case brings its own parentheses because AND binds tighter than OR: once joined with other
// texts, a bare "IS NULL" would let rows through that fail the other criteria.
QString Bool(const QString& column, bool value)
{
    if (value)
        return column + QStringLiteral(" = ") + SqlBool(true) + QLatin1Char(' ');
    // A Yes/No column never written is No as well.
    return QStringLiteral("(") + column + QStringLiteral(" = ") + SqlBool(false) + QStringLiteral(" OR ") +
           column + QStringLiteral(" IS NULL) ");
}

// Only the exact operator "<=" gets the end of the day; any other compares with the date alone. A
// row stored as 3/1/2004 14:30 is thus still found by "<= 3/1/2004".
QString Date(const QString& column, const QString& op, const COleDate& date)
{
    // Stored dates may carry a time: an upper bound takes its whole day.
    const QString bound = op == QLatin1String("<=")
                              ? SqlDateTime(QDateTime(date.GetDate(), QTime(23, 59, 59)))
                              : SqlDate(date.GetDate());
    return column + QLatin1Char(' ') + op + QLatin1Char(' ') + bound + QLatin1Char(' ');
}

double ReadNumber(const QString& typed)
{
    const double value = AtofC(typed);
    return std::isfinite(value) ? value : 0.0;
}

// The exception is meant to leave BuildConditions and be shown by Execute, so bad text never
// reaches the SQL.
QString Amount(const QString& typed)
{
    double value = 0;
    if (!ReadAmountText(typed, value))
        throw CAppError(
            CAppError::kInvalidArg,
            QStringLiteral("Hodnota „%1“ nie je číslo. Prosím zadajte číslo.  ").arg(typed.trimmed()),
            QStringLiteral("SearchDlg"));
    return SqlNumber(value, 6);
}

QString Number(const QString& column, const QString& op, const QString& typed)
{
    return column + QLatin1Char(' ') + op + QLatin1Char(' ') + Amount(typed) + QLatin1Char(' ');
}

// The wildcard is added before quoting and so lies inside the literal: Nov becomes 'Nov%'. Empty
// text would give '%', which matches any value except NULL, so callers should skip an unset
// criterion.
QString PrefixPattern(const QString& typed)
{
    return SqlText(typed + QLatin1Char('%'));
}

QString ContainsPattern(const QString& typed)
{
    return SqlText(QLatin1Char('%') + typed + QLatin1Char('%'));
}

QString Prefix(const QString& column, const QString& typed)
{
    return column + QStringLiteral(" LIKE ") + PrefixPattern(typed) + QLatin1Char(' ');
}

QString Contains(const QString& column, const QString& typed)
{
    return column + QStringLiteral(" LIKE ") + ContainsPattern(typed) + QLatin1Char(' ');
}

QString Equals(const QString& column, const QString& typed)
{
    return column + QStringLiteral(" = ") + SqlText(typed) + QLatin1Char(' ');
}

} // namespace SearchCond

CSearchDlg::CSearchDlg(CTessaroDoc& doc, QWidget* parent) : CDialog(parent), m_doc(doc)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

// Besides a cancel and a refused merge, a failure to build the texts also returns 2, so the caller
// can treat 2 as "leave the list alone".
int CSearchDlg::Execute(QString& condition, int& bNotEmpty)
{
    if (DoModal() != mb::IDOK)
        return 2;
    QStringList texts;
    try {
        texts = BuildConditions();
    } catch (const CAppError& e) {
        // A value the data file cannot hold (a date before the year 100, say):
        // the list keeps its condition.
        ShowErrorBox(parentWidget(), e.Description(), __FILE__, __LINE__);
        return 2;
    }
    return MergeSearchCondition(condition, m_nSearchMode, texts, bNotEmpty);
}

// The mode list exists only after NewModeList; a dialog without one keeps the initial
// SearchModeNew.
void CSearchDlg::DoDataExchange(CDataExchange* pDX)
{
    if (m_pModeList)
        DDX_CBIndex(pDX, m_pModeList, m_nSearchMode);
}

QLineEdit* CSearchDlg::NewEdit(const char* id)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(id));
    return edit;
}

// One edit may search several columns, so the longest decides: columns of 50 and 150 characters
// give a limit of 150, and the shorter column simply finds nothing for longer text.
QLineEdit* CSearchDlg::NewEdit(const char* id, std::initializer_list<const char*> columns)
{
    QLineEdit* edit = NewEdit(id);
    int limit = 0;
    for (const char* column : columns)
        limit = std::max(limit, ColumnTextLimit(QString::fromLatin1(column)));
    // An unknown column stops a debug build here. In a release build the edit keeps Qt's default
    // length, since a maximum of 0 would block typing altogether.
    Q_ASSERT_X(limit > 0, "CSearchDlg::NewEdit", "a search edit names a text column of the schema");
    if (limit > 0)
        edit->setMaxLength(limit);
    return edit;
}

namespace {

// "table.column" (lower case) -> its character limit, read once from the schema.
QHash<QString, int> ReadColumnLimits()
{
    QHash<QString, int> limits;
    QFile file(QStringLiteral(":/office/schema.sql"));
    // With no readable schema the map stays empty and every column reports a limit of 0.
    if (!file.open(QIODevice::ReadOnly))
        return limits;
    const QString schema = QString::fromUtf8(file.readAll());
    // The lazy match stops at the first closing line; a greedy one would swallow all following
    // tables into the first.
    static const QRegularExpression table(QStringLiteral("CREATE TABLE (\\w+) \\((.*?)\\n\\);"),
                                          QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression column(QStringLiteral("^\\s+(\\w+)\\s+(VARCHAR\\((\\d+)\\)|TEXT\\b)"),
                                           QRegularExpression::MultilineOption);
    for (auto t = table.globalMatch(schema); t.hasNext();) {
        const QRegularExpressionMatch tm = t.next();
        const QString prefix = tm.captured(1).toLower() + QLatin1Char('.');
        for (auto c = column.globalMatch(tm.captured(2)); c.hasNext();) {
            const QRegularExpressionMatch cm = c.next();
            // Group 3 is filled only by VARCHAR; for TEXT it is empty and the general search limit
            // applies.
            limits.insert(prefix + cm.captured(1).toLower(), cm.captured(3).isEmpty()
                                                                 ? CSearchDlg::kUnlimitedColumnSearch
                                                                 : cm.captured(3).toInt());
        }
    }
    return limits;
}

} // namespace

int CSearchDlg::ColumnTextLimit(const QString& column)
{
    // Filled on the first call and kept for the rest of the run, including an empty result. Keys
    // are lower case, so the lookup lowers its argument too.
    static const QHash<QString, int> limits = ReadColumnLimits();
    return limits.value(column.toLower(), 0);
}

QComboBox* CSearchDlg::NewDropList(const char* id)
{
    auto* combo = new QComboBox(this);
    combo->setObjectName(QString::fromLatin1(id));
    combo->setEditable(false);
    return combo;
}

CDateCtrl* CSearchDlg::NewDate(const char* id)
{
    auto* date = new CDateCtrl(this);
    date->setObjectName(QString::fromLatin1(id));
    return date;
}

QCheckBox* CSearchDlg::NewTriState(const char* id, const QString& text)
{
    auto* box = new QCheckBox(text, this);
    box->setObjectName(QString::fromLatin1(id));
    box->setTristate(true);
    // The third state stands for "not set", which keeps an untouched box apart from a deliberate
    // No.
    box->setCheckState(Qt::PartiallyChecked);
    return box;
}

QPushButton* CSearchDlg::NewEllipsisButton(const char* id)
{
    auto* button = new QPushButton(QStringLiteral("..."), this);
    button->setObjectName(QString::fromLatin1(id));
    // Qt makes buttons in a dialog auto-default, so Enter could open the chooser instead of
    // confirming the search.
    button->setAutoDefault(false);
    button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 20);
    return button;
}

QComboBox* CSearchDlg::NewModeList()
{
    m_pModeList = NewDropList("1204");
    // The order must follow SearchMode: the fourth item has index 3, which is SearchModeAndNot.
    for (const char* text : {"Nové hľadanie", "Pridať k vyhľadaným", "Hľadať vo vyhľadaných",
                             "Vylúčiť z vyhľadaných", "Vylúčiť zo všetkých"})
        m_pModeList->addItem(QString::fromUtf8(text));
    m_pModeList->setCurrentIndex(SearchModeNew);
    return m_pModeList;
}

QGroupBox* CSearchDlg::NewGroup(const QString& title, QGridLayout*& grid)
{
    auto* group = new QGroupBox(title, this);
    grid = new QGridLayout(group);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    return group;
}

void CSearchDlg::AddButtonRow(QGridLayout* layout, int row, int columnSpan, const QString& modeLabel)
{
    auto* line = new QHBoxLayout;
    auto* label = new QLabel(modeLabel, this);
    QComboBox* mode = NewModeList();
    label->setBuddy(mode);
    line->addWidget(label);
    line->addWidget(mode);
    line->addStretch(1);
    line->addWidget(NewOkCancelBox(this));
    layout->addLayout(line, row, 0, 1, columnSpan);
}

// Call it after filling the combo, because Qt selects the first item added to an empty one. The
// connection keeps the address of `member`, which must therefore live as long as the dialog; a
// field of the dialog does.
void CSearchDlg::BindItemData(QComboBox* combo, int& member)
{
    // No item is selected after the fill: the criterion starts "not set".
    combo->setCurrentIndex(-1);
    int* target = &member;
    connect(combo, &QComboBox::currentIndexChanged, this, [combo, target](int index) {
        // Losing the selection (index -1) leaves the last value in place.
        if (index >= 0)
            *target = combo->itemData(index).toInt();
    });
}

void CSearchDlg::AddNoneItem(QComboBox* combo, const QString& text)
{
    combo->addItem(text, 0);
}

namespace {

// ID and name of a code-list row (the first two columns of its select).
class CIdNameRecord : public CAccessorRecord
{
public:
    long m_ID = 0;
    QString m_Nazov;

protected:
    void DescribeColumns(CColumnMap& map) override
    {
        map.SetPattern(AccessorPattern::C);
        map.Column(m_ID);
        map.Column(m_Nazov, 0);
    }
};

} // namespace

void CSearchDlg::FillCodeList(QComboBox* combo, const QString& select, const QString& table, const char* file,
                              int line)
{
    CDbQuery<CIdNameRecord> query;
    query.m_strSQL = select;
    try {
        query.Open(m_doc.m_session, m_doc.m_propsRowset);
        long hr = S_OK;
        // The loop also ends on an error, so `hr` is checked afterwards: the end of the rows
        // passes, while a failure joins the path of a failed Open and shows the same message.
        while ((hr = query.MoveNext()) == S_OK)
            combo->addItem(query.m_Nazov, static_cast<int>(query.m_ID));
        if (Failed(hr))
            throw CAppError(hr, query.LastError(), QStringLiteral("SQLite"));
    } catch (const CAppError&) {
        ShowErrorBox(this, QStringLiteral("Problém s otvorením tabuľky \"%1\".").arg(table), file, line);
    }
    // Reached after success and after a reported failure alike, so the query is closed in both
    // cases.
    query.Close();
}

// Widths are measured at the moment of the call, so the combos should be filled first. Widgets
// that are not combo boxes are skipped.
void CSearchDlg::AlignComboHeights(QWidget* reference, std::initializer_list<QWidget*> combos)
{
    const int height = reference->sizeHint().height();
    for (QWidget* widget : combos) {
        auto* combo = qobject_cast<QComboBox*>(widget);
        if (!combo)
            continue;
        combo->setFixedHeight(height);
        // As wide as the longest item, and never narrower than a short name.
        combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        combo->setMinimumWidth(
            std::max(combo->fontMetrics().averageCharWidth() * 12, combo->sizeHint().width()));
    }
}

void CSearchDlg::DDX_AmountBound(CDataExchange* pDX, QLineEdit* edit, QString& text, const QString& caption)
{
    DDX_Text(pDX, edit, text);
    if (!pDX->m_bSaveAndValidate)
        return;
    // Trimming comes before the check and only when saving, so the check and the later condition
    // see the same text.
    text = text.trimmed();
    DDV_Amount(pDX, text, NotANumberMessage(caption));
}

COleDate CSearchDlg::DateOf(const CDateCtrl* ctrl)
{
    return ctrl && ctrl->m_date.IsValid() ? ctrl->m_date : COleDate();
}

// A range open at either end passes, and so do two equal dates.
bool CSearchDlg::CheckDateRange(CDateCtrl* from, const CDateCtrl* to)
{
    const COleDate a = DateOf(from);
    const COleDate b = DateOf(to);
    if (a.IsValid() && b.IsValid() && a.m_dt > b.m_dt) {
        ShowAppMessage(QStringLiteral("Dátum Od: je väčší ako dátum Do:  "), mb::OK, this);
        from->setFocus();
        return false;
    }
    return true;
}

// The position in `kinds` ties a page to its result: index 0 is the client, 1 the contact, 2 the
// case file. Reordering the pages means reordering the reads below. After a cancel the three
// arguments keep their values.
bool CSearchDlg::ChooseLinkSet(long& partnerId, long& kontaktId, long& spisId)
{
    CSuvisSheet sheet(QStringLiteral("Výber súvisu"), false, nullptr, 0);
    const struct
    {
        unsigned caption;
        int kind;
    } kinds[3] = {{258, SuvisKindPartner}, {260, SuvisKindKontakt}, {259, SuvisKindSpis}};
    CSuvisPage* pages[3];
    for (int i = 0; i < 3; ++i) {
        pages[i] = new CSuvisPage(kinds[i].caption);
        pages[i]->m_nKind = kinds[i].kind;
        sheet.AddPage(pages[i]);
    }
    if (sheet.DoModal() != mb::IDOK)
        return false;
    // The choices are read while `sheet` is still in scope, before its destructor runs.
    partnerId = pages[0]->m_nChosenId;
    kontaktId = pages[1]->m_nChosenId;
    spisId = pages[2]->m_nChosenId;
    return true;
}

void CSearchDlg::ChooseOwnerLink(long& partnerId, long& kontaktId, long& spisId, QLineEdit* edit)
{
    CLinkChooser chooser(m_doc,
                         CLinkChooser::KindPartner | CLinkChooser::KindKontakt | CLinkChooser::KindSpis);
    long id = 0;
    QString description;
    const int kind = chooser.ChooseLink(id, description);
    // At most one of the three can be non-zero: kind 2 with ID 17 gives 0, 17, 0. Any other kind
    // clears all three, so an earlier link does not survive.
    partnerId = kind == 1 ? id : 0;
    kontaktId = kind == 2 ? id : 0;
    spisId = kind == 3 ? id : 0;
    edit->setText(description);
}
