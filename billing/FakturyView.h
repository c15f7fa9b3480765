#pragma once
#include "billing/FakturaListQuery.h"
#include "frame/RecordListView.h"
#include "platform/sys/OleDate.h"

#include <array>

// The invoice lists: all invoicing documents (view kind 13), invoices (14),
// advance invoices (15) and cost statements (16), one class for the four; the
// main window builds a new view at every switch among them. A row is an
// invoice with its amount to pay (the fee, the lines and the overheads, with
// their VAT only for an invoice with VAT, rounded to one decimal) and its paid
// sum. The invoice status band shows the sums of the rows listed, with each
// amount billed and each payment received once: a paid advance invoice that
// an invoice deducts counts on the advance alone.
class CFakturyView : public CQueryListView<CFakturaListQuery>
{
public:
    CFakturyView(CTessaroDoc& doc, int nViewKind, QWidget* pParent = nullptr);

    // The text of column id 0..7 as the list shows it; trailing blanks cut.
    static QString FieldTextOf(const CFakturaListAccessor& r, int nField);
    // The text of column id 0..7 as the export writes it.
    static QString ExportTextOf(const CFakturaListAccessor& r, int nField);
    // The amount to pay as the list shows it: VAT only with DPH set, rounded to one decimal.
    static double ListAmount(const CFakturaListAccessor& r);
    // False for an invoice lacking the rate its currencies need: it has no
    // amount to state (ListAmountText names it so).
    static bool ListAmountKnown(const CFakturaListAccessor& r);
    static QString ListAmountText(const CFakturaListAccessor& r);
    // The list's rows, with its WHERE and order, narrowed to the issue dates,
    // poured into template `strSubor` with the three sums in its tail.
    void PrintReport(const QString& strSubor, const COleDate& dtOd, const COleDate& dtDo) override;

    // The three texts of the invoice status band after the last requery:
    // invoiced, paid, unpaid.
    const std::array<QString, 3>& StatusTexts() const { return m_status; }

protected:
    // A new or changed invoice comes last in the lists' first order.
    int AddedRecordRow(long) override { return GetItemCount() - 1; }
    // The requery, then the sums of its rows into the status band.
    void OpenListQuery(const QString& strWhere, const QString& strOrderBy) override;
    const char* SourceName() const override { return "FakturyView"; }
    std::vector<int> FieldColumns(int nField) const override;

    QString IdColumn() const override { return QStringLiteral("Faktura.ID"); }
    QString BuildBarCondition() override;
    QString ComposeCondition(const QString& strSearch, const QString& strBar) override;

private:
    std::array<QString, 3> m_status;
};
