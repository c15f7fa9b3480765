/*
 * Builds the controls of a case's detail tab and carries their values to and from strings and
 * record columns. AddEdit remembers each edit with the string it is bound to, and DoDataExchange
 * runs through those pairs, so a page built on this class gets the exchange of such edits for
 * free. Dates are not among the pairs: a picker holds its own value, and the static helpers
 * translate between it and a column.
 */
#include "cases/SpisDetailPage.h"

#include "codelists/CodeListUi.h"
#include "controls/DateCtrl.h"
#include "platform/db/AccessorRecord.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FormLayout.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

CSpisDetailPage::CSpisDetailPage(QWidget* parent) : CPageDlg(parent)
{
}

QLineEdit* CSpisDetailPage::Edit(int id) const
{
    // Controls are looked up by their number as object name, which AddEdit sets. The result is
    // null when the page has no such edit as a direct child.
    return findChild<QLineEdit*>(QString::number(id), Qt::FindDirectChildrenOnly);
}

CDateCtrl* CSpisDetailPage::Date(int id) const
{
    return findChild<CDateCtrl*>(QString::number(id));
}

QLineEdit* CSpisDetailPage::AddEdit(int id, QString& field, int maxLength)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::number(id));
    edit->setMaxLength(maxLength);
    EnterMovesFocus(edit);
    // The field's address is kept, so the string must stay in place for as long as the page
    // exchanges data.
    m_texts.emplace_back(edit, &field);
    return edit;
}

CDateCtrl* CSpisDetailPage::AddDate(int id)
{
    auto* date = new CDateCtrl(this);
    date->setObjectName(QString::number(id));
    // Wide enough for "Neurčené" and a date; the names and marks take the rest.
    date->setFixedWidth(DialogUnits(this, 62, 0).width());
    return date;
}

// The headings take firstRow and the courts start one below it: with firstRow 0 the first court is
// in row 1. The dates fill columns 4 to 6 in the order of the headings.
void CSpisDetailPage::AddCourtRows(QGridLayout* grid, int firstRow, const std::vector<CourtRow>& rows)
{
    const char* headings[] = {"Rozhodnutie", "Právoplatnosť", "Vykonateľnosť"};
    for (int i = 0; i < 3; ++i)
        grid->addWidget(new QLabel(QString::fromUtf8(headings[i]), this), firstRow, 4 + i, Qt::AlignCenter);
    for (size_t r = 0; r < rows.size(); ++r) {
        const CourtRow& c = rows[r];
        const int row = firstRow + 1 + static_cast<int>(r);
        AddLabelledRow(grid, row, QStringLiteral("Súd:"), AddEdit(c.sud, *c.strSud));
        // A single row is also the last one, so it gets "E:".
        const bool last = r + 1 == rows.size();
        AddLabelledRow(grid, row, last ? QStringLiteral("E:") : QStringLiteral("ČK:"),
                       AddEdit(c.ck, *c.strCK), 2);
        grid->addWidget(AddDate(c.rozhod), row, 4);
        grid->addWidget(AddDate(c.pravoplat), row, 5);
        grid->addWidget(AddDate(c.vykon), row, 6);
    }
}

void CSpisDetailPage::DoDataExchange(CDataExchange* pDX)
{
    for (auto& [edit, field] : m_texts)
        DDX_Text(pDX, edit, *field);
}

void CSpisDetailPage::LoadDate(CDateCtrl* picker, const CAccessorRecord& row, int status, double value)
{
    if (row.GetStatus(status) == DBSTATUS_S_ISNULL)
        picker->SetStatus(COleDate::null);
    else
        picker->SetDateValue(value);
}

void CSpisDetailPage::SaveDate(const CDateCtrl* picker, CAccessorRecord& row, int status, double& value)
{
    // Without a valid date the value is set to 0 along with the NULL status, so no earlier date
    // stays in the record's buffer.
    const bool date = picker->m_date.IsValid();
    value = date ? picker->m_date.m_dt : 0;
    row.SetStatus(status, date ? DBSTATUS_S_OK : DBSTATUS_S_ISNULL);
}

CFieldRef CSpisDetailPage::DateRef(CDateCtrl* picker)
{
    // Both functions keep the bare picker pointer, so the reference may be used only while the
    // picker exists. A null QVariant stands for no date in either direction.
    return CFieldRef([picker] { return picker->m_date.IsValid() ? QVariant(picker->m_date.m_dt) : QVariant(); },
                     [picker](const QVariant& v) {
                         if (v.isNull())
                             picker->SetStatus(COleDate::null);
                         else
                             picker->SetDateValue(v.toDouble());
                     });
}

void CSpisDetailPage::LoadText(QString& field, const CAccessorRecord& row, int status, const QString& value)
{
    field = row.GetStatus(status) == DBSTATUS_S_ISNULL ? QString() : value;
}

void CSpisDetailPage::SaveText(const QString& field, CAccessorRecord& row, int status, QString& value)
{
    value = field;
    row.SetStatus(status, field.isEmpty() ? DBSTATUS_S_ISNULL : DBSTATUS_S_OK);
}
