#pragma once
#include "platform/ui/Dialog.h"

#include <QString>
#include <vector>

class COwnerDrawListCtrl;
class CTessaroDoc;
class QPushButton;

// The paid advance invoices of the open case file that can still be settled
// on an invoice ("Uhradené zálohové faktúry", template 301). An
// advance counts what every invoice of the data file has deducted of it
// already, this one included, except the payment row `nIdUhrada` being
// changed (0: a new row): a fully deducted one is left out, a partly
// deducted one offers what remains. After OK the caller reads the advance's
// number, the amount and the advance's ID.
class CZalFaktDlg : public CDialog
{
    Q_OBJECT
public:
    CZalFaktDlg(CTessaroDoc& doc, long nIdUhrada, QWidget* parent = nullptr);
    ~CZalFaktDlg() override;

    struct Advance
    {
        long nID = 0;
        QStringList cells; // Číslo, Obdobie, K úhrade, Splatnosť, Uhradené (what remains)
        QString strDoklad; // the number with a slash before the year
        double dZostatok = 0;
    };
    // The advances offered, in list order. Raises CAppError.
    static std::vector<Advance> LoadAdvances(CTessaroDoc& doc, long nSpis, long nIdUhrada = 0);

    QString m_strDoklad;
    double m_dCiastka = 0;
    long m_nIdZaloha = 0;

    COwnerDrawListCtrl* m_pList; // 1005
    QPushButton* m_btnOK;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    CTessaroDoc& m_doc;
    long m_nIdUhrada;
    std::vector<Advance> m_rows;
};
