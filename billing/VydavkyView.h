#pragma once
#include "billing/VydavkyListQuery.h"
#include "frame/RecordListView.h"
#include "platform/sys/OleDate.h"

#include <array>

class CSession;

// The expense list (view kind 12): one row per expense with its owners,
// narrowed by the expense filter bar and the found set; the expense status
// band shows four totals in the home currency over the rows listed.
class CVydavkyView : public CQueryListView<CVydavkyListQuery>
{
public:
    CVydavkyView(CTessaroDoc& doc, QWidget* pParent = nullptr);
    ~CVydavkyView() override;

    // The expense status band shown by its flag, then the list's initial update.
    void OnInitialUpdate() override;

    // The text of column id 0..14 as the list shows it; trailing blanks cut.
    static QString FieldTextOf(const CVydavkyListAccessor& r, int nField);
    // The same as the export writes it (line feeds kept, no "SK").
    static QString ExportTextOf(const CVydavkyListAccessor& r, int nField);
    // The four totals over the expenses of `strWhere` (empty: all): without
    // VAT, the VAT, with VAT ("%.1f0"), everything in the home currency. Raises CAppError.
    static std::array<QString, 4> ExpenseTotals(CSession& session, const QString& strWhere);
    // The sums behind those totals: without VAT, the VAT and with VAT of the
    // home-currency expenses, and the foreign ones converted; `andWhere`
    // (empty, or " AND …") is appended to each sum's condition as it stands.
    // Raises CAppError; the sums read before the failure are kept.
    static void ExpenseSums(CSession& session, const QString& andWhere, std::array<double, 4>& sums);
    // The totals' texts of those sums.
    static std::array<QString, 4> ExpenseTotalTexts(const std::array<double, 4>& sums);

    // The list's rows, with its WHERE and order, narrowed to the paid dates,
    // poured into template `strSubor`.
    void PrintReport(const QString& strSubor, const COleDate& dtOd, const COleDate& dtDo) override;

    // The four texts of the status band after the last requery.
    const std::array<QString, 4>& StatusTexts() const { return m_status; }

protected:
    std::vector<int> FieldColumns(int nField) const override;
    QString DefaultOrderBy() const override { return QStringLiteral("Vydavky.Zapisane"); }
    // A new expense is selected as the last row.
    int AddedRecordRow() override { return GetItemCount() - 1; }
    void OpenListQuery(const QString& strWhere, const QString& strOrderBy) override;
    void ReportQueryError(const CAppError& e, int nLine) override;
    const char* SourceName() const override { return "VydavkyView"; }

    QString IdColumn() const override { return QStringLiteral("Vydavky.ID"); }
    QString BuildBarCondition() override;
    QString ComposeCondition(const QString& strSearch, const QString& strBar) override;

private:
    std::array<QString, 4> m_status;
};
