#pragma once
#include "core/Queries.h"
#include "platform/ui/Dialog.h"

#include <QDate>
#include <QString>

class CTessaroDoc;
class QDateEdit;
class QLineEdit;

// One exchange-rate sheet ("Kurzový lístok"): its day and, per currency in
// Mena.ID order, the units and the rate in home currency. One sheet per day:
// the check and the write are one write transaction.
class CKurzMenaDlg : public CDialog
{
    Q_OBJECT
public:
    static constexpr int kRows = CKurzovyListokRecord::kCurrencies;

    CKurzMenaDlg(CTessaroDoc& doc, QWidget* parent = nullptr);

    // Each returns true when the data file was changed.
    // A sheet for today with the newest sheet's units and no rates.
    bool NewSheet();
    bool Edit(long nID);
    bool Delete(long nID);

    long m_nID = 0; // 0: a new sheet
    QDate m_date;
    // By row (Mena.ID - 1).
    QString m_strMnoz[kRows];
    QString m_strKurz[kRows];
    double m_fKurz[kRows] = {};

    QDateEdit* m_dtDatum = nullptr; // 1524
    QLineEdit* m_editMnoz[kRows] = {};
    QLineEdit* m_editKurz[kRows] = {};

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // Saves before closing; a day that has a sheet keeps the dialog open.
    void OnOK() override;

private:
    enum class SaveResult
    {
        Saved,
        DayTaken,
        Failed
    };
    SaveResult Save();
    bool Load(long nID);

    CTessaroDoc& m_doc;
};
