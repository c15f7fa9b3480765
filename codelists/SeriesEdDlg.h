#pragma once
#include "platform/ui/Dialog.h"

class QCheckBox;
class QFormLayout;
class QLineEdit;
class QPushButton;

// The edit dialogs of the code lists that number their records from a series
// of their own (binders, kinds of communication): a name, "Číslovať :" and
// the series (prefix, next number, postfix), enabled only while "Číslovať :"
// is checked. OK is enabled while the name is not blank.
class CSeriesEdDlg : public CDialog
{
    Q_OBJECT
public:
    QString m_strNazov;
    // 1 checked, 0 not; -1 (the column was NULL) stays so unless the user ticks the box.
    int m_bCislovat = 0;
    QString m_strPrefix;
    long m_nCislo = 1;
    QString m_strPostfix;

    QLineEdit* NameEdit() const { return m_editNazov; }
    QCheckBox* NumberedCheck() const { return m_checkCislovat; }
    QLineEdit* PrefixEdit() const { return m_editPrefix; }
    QLineEdit* NumberEdit() const { return m_editCislo; }
    QLineEdit* PostfixEdit() const { return m_editPostfix; }
    QPushButton* OkButton() const { return m_btnOk; }

protected:
    CSeriesEdDlg(const QString& caption, QWidget* parent);
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // Rows a derived dialog puts between the name and the series.
    QFormLayout* Form() const { return m_form; }
    void AddSeriesRows();

    void OnCislovat();
    void OnChangeNazov();

private:
    QFormLayout* m_form;
    QLineEdit* m_editNazov;
    QCheckBox* m_checkCislovat;
    QLineEdit* m_editPrefix;
    QLineEdit* m_editCislo;
    QLineEdit* m_editPostfix;
    QPushButton* m_btnOk;
    QString m_strCislo;
};
