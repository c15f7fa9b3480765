#pragma once
#include "platform/sys/OleDate.h"
#include "platform/ui/Dialog.h"
#include "printing/ZostavyQuery.h"

#include <vector>

class CComboBoxTx;
class CDateCtrl;
class CTessaroDoc;

// The print-job dialog "Tlačová úloha": the reports of one register in the
// catalogue's order, the first preselected, and an optional window of dates
// ("od:", "do:", both empty at first, neither checked nor ordered). After OK
// it holds the chosen report's scope, file and register and the two dates.
class CTlacDlg : public CDialog
{
    Q_OBJECT
public:
    CTlacDlg(CTessaroDoc& doc, int nRegister, QWidget* parent = nullptr);

    // The chosen report's template file name inside Sablony/.
    QString GetSubor() const { return m_strSubor; }
    // The dates of "od:" and "do:"; null when left empty.
    COleDate GetDatumOd() const;
    COleDate GetDatumDo() const;

    int m_nRegister;
    int m_nDruh = 0;
    std::vector<ReportEntry> m_entries;

    CComboBoxTx* m_cbZostavy = nullptr; // 1595
    CDateCtrl* m_dtOd = nullptr;        // 1637
    CDateCtrl* m_dtDo = nullptr;        // 1642

protected:
    bool OnInitDialog() override;
    // With no report chosen (a register without reports) the dialog stays open.
    void OnOK() override;

private:
    CTessaroDoc& m_doc;
    QString m_strSubor;
};
