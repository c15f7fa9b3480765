#pragma once
#include "codelists/AutorBox.h"
#include "codelists/TableComboBox.h"
#include "frame/SearchDlg.h"

#include <QTime>

class QPushButton;
class QTimeEdit;

// The search of the planning lists (table Diar): type, category, people,
// name, place, description, the "Dôležité" flag (column Privatna), the
// relation chosen in the link chooser, and four date ranges whose bounds
// carry the time of day of the time picker beside each date.
class CSeleDiarDlg : public CSearchDlg
{
    Q_OBJECT
public:
    explicit CSeleDiarDlg(CTessaroDoc& doc, QWidget* parent = nullptr);
    ~CSeleDiarDlg() override;

    QStringList BuildConditions() const override;

    CTableComboBox m_wndTyp;
    CTableComboBox m_wndKategoria;
    CAutorBox m_wndVybavuje;
    CAutorBox m_wndAutor;
    QString m_strNazov;
    QString m_strMiesto;
    QString m_strPopis;
    QString m_strSuvis;
    int m_bDolezite = 2;
    long m_nPartnerId = 0;
    long m_nKontaktId = 0;
    long m_nSpisId = 0;

    // The eight date pickers (ids 1446 to 1460, even) with their time pickers.
    static constexpr int kBounds = 8;
    CDateCtrl* m_dtDate[kBounds] = {};
    QTimeEdit* m_dtTime[kBounds] = {};

    // "...": the relation from the link chooser's client, contact and case pages.
    void OnSuvis();

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    // A date picker's change: its time picker is used only beside a date.
    void OnDateChange(int bound);

    QLineEdit *m_editNazov, *m_editMiesto, *m_editPopis, *m_editSuvis;
    QCheckBox* m_chkDolezite;
    QPushButton* m_btnSuvis;
};
