#pragma once
#include "platform/ui/Dialog.h"

#include <QString>

class QLineEdit;
class QRadioButton;

// The two fee schedules of one legal act by the value of the matter: 0 the
// one valid before 1 April 2002, 1 the one valid from that day. The fee is
// whole crowns rounded up to the next ten.
double TariffFee(int nRezim, double dHodnota);

// "Tarifná odmena" (template 302): computes the tariff fee of one act from
// the value of the matter; after OK the caller takes m_dOdmena, as it stands
// in its edit (a computed fee may be overwritten by hand).
class CTarifnaOdmenaDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CTarifnaOdmenaDlg(QWidget* parent = nullptr);

    int m_nRezim = 1;
    double m_dHodnota = 0;
    double m_dOdmena = 0;

    void OnCompute();

    QLineEdit* ValueEdit() const { return m_editHodnota; }
    QLineEdit* FeeEdit() const { return m_editOdmena; }
    QRadioButton* ScheduleButton(int nRezim) const { return nRezim == 0 ? m_radioPred : m_radioPo; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    QRadioButton* m_radioPred;
    QRadioButton* m_radioPo;
    QLineEdit* m_editHodnota;
    QLineEdit* m_editOdmena;
    QString m_strHodnota, m_strOdmena;
};
