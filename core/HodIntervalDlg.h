#pragma once
#include "platform/ui/Dialog.h"

#include <functional>

class QCheckBox;
class QLineEdit;

// The basic invoicing settings: VAT payer, days to the due date, and the
// minutes that make one billing unit of hourly fees.
class CHodIntervalDlg : public CDialog
{
    Q_OBJECT
public:
    // The values the dialog accepts; what the ini file holds is held to them too.
    struct Range
    {
        int nMin;
        int nMax;
        constexpr bool Contains(int value) const { return value >= nMin && value <= nMax; }
    };
    // Days to the due date: what the nine-digit field takes.
    static constexpr Range kSplatnost{0, 999999999};
    // Minutes of one billing unit.
    static constexpr Range kDelenieHodiny{1, 60};

    explicit CHodIntervalDlg(QWidget* parent = nullptr);

    int m_bPlatcaDph = 0;
    int m_nSplatnost = 0;
    int m_nDelenieHodiny = 60;

    // Run at OK once the values passed their checks: false (the user told
    // why) keeps the dialog open.
    std::function<bool(CHodIntervalDlg&)> m_onSave;

    QCheckBox* PlatcaDphBox() const { return m_checkDph; }
    QLineEdit* SplatnostEdit() const { return m_editSplatnost; }
    QLineEdit* DelenieHodinyEdit() const { return m_editDelenie; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    QCheckBox* m_checkDph;
    QLineEdit* m_editSplatnost;
    QLineEdit* m_editDelenie;
};
