/*
 * Edits one exchange-rate sheet and writes it to the data file. NewSheet and Edit fill the members
 * and run the dialog; DoDataExchange carries them to the controls and back, and OnOK closes the
 * dialog once Save has committed. m_nID links these steps: 0 makes Save insert, another value
 * makes it look for that sheet and update it. Row i stands for Mena.ID i + 1, and CurrencyColumn
 * turns that ID into the record's column. Delete works without showing the dialog.
 */
#include "billing/KurzMenaDlg.h"

#include "billing/KurzovyListokTable.h"
#include "codelists/CodeListUi.h"
#include "core/InvoiceDue.h"
#include "core/SqlHelpers.h"
#include "core/TessaroDoc.h"
#include "core/Utilities.h"
#include "platform/db/SqlLiteral.h"
#include "platform/db/Transaction.h"
#include "platform/sys/AppError.h"
#include "platform/sys/Format.h"
#include "platform/sys/OleDate.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/MessageService.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

const char kSource[] = "KurzMenaDlg";

// Used both to fill a rate field and to tell whether it was edited, so the two texts must come
// from the same format.
QString RateText(double rate)
{
    return FormatC(QStringLiteral("%.3f"), {rate});
}

} // namespace

CKurzMenaDlg::CKurzMenaDlg(CTessaroDoc& doc, QWidget* parent) : CDialog(parent), m_doc(doc)
{
    setWindowTitle(QStringLiteral("Kurzový lístok"));
    setObjectName(QStringLiteral("291"));
    m_date = QDate::currentDate();

    m_dtDatum = new QDateEdit(this);
    m_dtDatum->setObjectName(QStringLiteral("1524"));
    m_dtDatum->setCalendarPopup(true);
    m_dtDatum->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));

    auto* grid = new QGridLayout;
    int row = 0;
    AddLabelledRow(grid, row++, QStringLiteral("Dátum kurzového lístku:"), m_dtDatum, 0, 3);
    const char* headings[] = {"Krajina", "Množstvo", "Kód", "Kurz [SK]"};
    for (int c = 0; c < 4; ++c) {
        auto* heading = new QLabel(QString::fromUtf8(headings[c]), this);
        QFont font = heading->font();
        font.setBold(true);
        heading->setFont(font);
        grid->addWidget(heading, row, c);
    }
    ++row;
    const auto* digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    for (int i = 0; i < kRows; ++i, ++row) {
        m_editMnoz[i] = new QLineEdit(this);
        // Units and rates take alternate names: row 0 has 1494 and 1495, row 1 has 1496 and 1497.
        m_editMnoz[i]->setObjectName(QString::number(1494 + 2 * i));
        // Four digits give at most 9999, which fits the short that Save casts to. The validator
        // also lets the field be empty, which Save reads as 0.
        m_editMnoz[i]->setMaxLength(4);
        m_editMnoz[i]->setValidator(digits);
        m_editMnoz[i]->setAlignment(Qt::AlignRight);
        m_editKurz[i] = new QLineEdit(this);
        m_editKurz[i]->setObjectName(QString::number(1495 + 2 * i));
        m_editKurz[i]->setAlignment(Qt::AlignRight);
        EnterMovesFocus(m_editMnoz[i]);
        EnterMovesFocus(m_editKurz[i]);
        grid->addWidget(new QLabel(QString::fromUtf8(kSheetCurrencies[i].country), this), row, 0);
        grid->addWidget(m_editMnoz[i], row, 1);
        grid->addWidget(new QLabel(CurrencyCode(i + 1), this), row, 2);
        grid->addWidget(m_editKurz[i], row, 3);
    }
    grid->setColumnStretch(3, 1);
    grid->setVerticalSpacing(2);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addLayout(NewOkCancelRow(this));
    resize(DialogUnits(this, 190, 0).width(), sizeHint().height());
}

bool CKurzMenaDlg::NewSheet()
{
    // Clears the ID an earlier Edit may have left, which would make Save overwrite that sheet.
    m_nID = 0;
    m_date = QDate::currentDate();
    // Kept apart from the units so that a stored 0 can be told from NULL or from having no sheet
    // at all.
    bool known[kRows] = {};
    short units[kRows] = {};
    try {
        // The units of the newest sheet, whichever the list has selected.
        CKurzovyListokTable table;
        if (const long hr = table.Open(m_doc.m_session, m_doc.m_propsRowset); Failed(hr))
            throw CAppError(hr, table.OpenError());
        if (table.MoveLast() == S_OK) {
            if (const long hr = table.GetData(1); Failed(hr))
                throw CAppError(hr, table.LastError());
            for (int i = 0; i < kRows; ++i) {
                const int column = CurrencyColumn(i + 1);
                known[i] = table.GetStatus(CKurzovyListokRecord::MnozStatus(column)) != DBSTATUS_S_ISNULL;
                units[i] = table.m_Mnoz[column];
            }
        }
    } catch (const CAppError& e) {
        ShowErrorBox(this, e.Description(), kSource, __LINE__);
        return false;
    }
    for (int i = 0; i < kRows; ++i) {
        // If the newest sheet has 100 units, the row starts with 100; if it has NULL, the row
        // takes the currency's default.
        m_strMnoz[i] = QString::number(known[i] ? units[i] : kSheetCurrencies[i].defaultUnits);
        m_fKurz[i] = 0;
    }
    return DoModal() == mb::IDOK;
}

// Gives false when the sheet no longer exists and throws CAppError on a database error. The
// members are set after the read has succeeded, so a failure leaves them as they were.
bool CKurzMenaDlg::Load(long nID)
{
    CKurzovyListokTable table;
    table.m_strFilter = QStringLiteral("ID = %1").arg(nID);
    if (const long hr = table.Open(m_doc.m_session, m_doc.m_propsRowset); Failed(hr))
        throw CAppError(hr, table.OpenError());
    if (table.MoveFirst() != S_OK)
        return false;
    if (const long hr = table.GetData(1); Failed(hr))
        throw CAppError(hr, table.LastError());
    m_nID = table.m_ID;
    m_date = COleDate(table.m_Datum).GetDate();
    for (int i = 0; i < kRows; ++i) {
        const int column = CurrencyColumn(i + 1);
        const bool units = table.GetStatus(CKurzovyListokRecord::MnozStatus(column)) != DBSTATUS_S_ISNULL;
        const bool rate = table.GetStatus(CKurzovyListokRecord::KurzStatus(column)) != DBSTATUS_S_ISNULL;
        // NULL units or rates appear as 0, and Save then stores them as 0, no longer as NULL.
        m_strMnoz[i] = QString::number(units ? table.m_Mnoz[column] : 0);
        m_fKurz[i] = rate ? table.m_Kurz[column] : 0;
    }
    return true;
}

// False covers a missing sheet, a read error and Cancel alike; the missing sheet gives no message.
bool CKurzMenaDlg::Edit(long nID)
{
    try {
        if (!Load(nID))
            return false;
    } catch (const CAppError& e) {
        ShowErrorBox(this, e.Description(), kSource, __LINE__);
        return false;
    }
    return DoModal() == mb::IDOK;
}

bool CKurzMenaDlg::Delete(long nID)
{
    try {
        // Deleting an ID that is already gone is no SQL error, so it also gives true and the
        // caller's list is read again.
        ExecuteSql(m_doc.m_session, QStringLiteral("DELETE FROM Kurzovy_listok WHERE ID = ?"),
                   {QVariant::fromValue<qlonglong>(nID)});
    } catch (const CAppError& e) {
        ShowErrorBox(this, e.Description(), kSource, __LINE__);
        return false;
    }
    return true;
}

void CKurzMenaDlg::DoDataExchange(CDataExchange* pDX)
{
    if (!pDX->m_bSaveAndValidate) {
        for (int i = 0; i < kRows; ++i)
            m_strKurz[i] = RateText(m_fKurz[i]);
        m_dtDatum->setDate(m_date);
    } else {
        m_date = m_dtDatum->date();
    }
    for (int i = 0; i < kRows; ++i) {
        DDX_Text(pDX, m_editMnoz[i], m_strMnoz[i]);
        // Taken from m_fKurz before parsing can replace it. A stored 38.12345 shows as 38.123;
        // left alone it stays 38.12345, while a typed 38.2 differs from the shown text and is
        // parsed.
        const QString shown = RateText(m_fKurz[i]);
        pDX->PrepareCtrl(m_editKurz[i]);
        DDX_Text(pDX, m_editKurz[i], m_strKurz[i]);
        // A rate left as shown keeps every decimal it had; the dialog shows three.
        if (pDX->m_bSaveAndValidate && m_strKurz[i].trimmed() != shown)
            ParseDoubleField(pDX, m_strKurz[i], m_fKurz[i], QStringLiteral("Prosím zadajte číslo.  "));
    }
}

void CKurzMenaDlg::OnOK()
{
    // A field that fails validation stops here, before the data file is touched.
    if (!UpdateData(true))
        return;
    switch (Save()) {
    case SaveResult::Saved:
        EndDialog(mb::IDOK);
        break;
    case SaveResult::DayTaken:
        Messages().Show(this, QStringLiteral("Nemožno pridať dva kurzové lístky na jeden deň.  "), AppTitle(),
                        mb::OK | mb::ICONWARNING);
        // Puts the user on the date, the field to change before trying again.
        m_dtDatum->setFocus();
        break;
    case SaveResult::Failed:
        break; // the error was shown; what was typed stays for another try or Cancel
    }
}

CKurzMenaDlg::SaveResult CKurzMenaDlg::Save()
{
    try {
        // The day's count and the write in one write transaction: two
        // workstations cannot both add a sheet for one day.
        CTransaction transaction(m_doc.m_session);
        long count = 0;
        // The sheet's own ID is left out so that it can keep its day: sheet 7 saved on its own day
        // counts 0, but moved to the day of sheet 9 it counts 1. A new sheet compares with 0.
        QueryScalar(DbType::I4, &count, m_doc.m_session,
                    QStringLiteral("SELECT COUNT(*) FROM Kurzovy_listok WHERE Datum = ") + SqlDate(m_date) +
                        QStringLiteral(" AND ID <> ?"),
                    {QVariant::fromValue<qlonglong>(m_nID)});
        if (count > 0)
            return SaveResult::DayTaken;

        CKurzovyListokTable table;
        table.m_strFilter = QStringLiteral("ID = %1").arg(m_nID);
        if (const long hr = table.Open(m_doc.m_session, m_doc.m_propsRowset); Failed(hr))
            throw CAppError(hr, table.OpenError());
        // A sheet deleted elsewhere while it was being edited is not found, so what was typed is
        // inserted as a new row.
        const bool exists = m_nID != 0 && table.MoveFirst() == S_OK;
        if (exists) {
            // Reads the current row first, so that SetData works on a filled record and not on
            // initial values.
            if (const long hr = table.GetData(1); Failed(hr))
                throw CAppError(hr, table.LastError());
        }
        // The day alone: the rate lookup compares whole days.
        table.m_Datum = COleDate::FromDate(m_date).m_dt;
        table.SetStatus(1, DBSTATUS_S_OK);
        for (int i = 0; i < kRows; ++i) {
            const int column = CurrencyColumn(i + 1);
            table.m_Mnoz[column] = static_cast<short>(m_strMnoz[i].toInt());
            table.m_Kurz[column] = m_fKurz[i];
            // The status decides whether a value or NULL is written, so a column that was NULL
            // needs OK for its new value to count.
            table.SetStatus(CKurzovyListokRecord::MnozStatus(column), DBSTATUS_S_OK);
            table.SetStatus(CKurzovyListokRecord::KurzStatus(column), DBSTATUS_S_OK);
        }
        // The table reports failure by code; throwing it leads to the same catch as the SQL
        // helpers' errors.
        const long hr = exists ? table.SetData(1) : table.Insert(1);
        if (Failed(hr))
            throw CAppError(hr, table.LastError());
        // The invoices of that day that lack their rate take it now.
        TakeMissingInvoiceRates(m_doc.m_session, m_date);
        // The sheet and the invoice rates taken from it are committed together; an error in either
        // one skips this line.
        transaction.Commit();
    } catch (const CAppError& e) {
        ShowErrorBox(this, e.Description(), kSource, __LINE__);
        return SaveResult::Failed;
    }
    return SaveResult::Saved;
}
