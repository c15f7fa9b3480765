/*
 * Declares a dialog whose public members carry the counter's values in and out, while the edits
 * stay private behind accessors.
 */
#pragma once
#include "platform/ui/Dialog.h"

class QLineEdit;

// One counter row of a number series: prefix, next number, postfix and year.
class CDokladDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CDokladDlg(const QString& title, QWidget* parent = nullptr);

    QString m_strPostfix;
    QString m_strPrefix;
    long m_nCislo = 0;
    // The constructor replaces this 0 with the current year.
    int m_nRok = 0;
    QString m_strTitle;

    QLineEdit* PrefixEdit() const { return m_editPrefix; }
    QLineEdit* CisloEdit() const { return m_editCislo; }
    QLineEdit* PostfixEdit() const { return m_editPostfix; }
    QLineEdit* RokEdit() const { return m_editRok; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    QLineEdit* m_editPrefix;
    QLineEdit* m_editCislo;
    QLineEdit* m_editPostfix;
    QLineEdit* m_editRok;
    // DoDataExchange passes these two texts along with the numbers of the same fields.
    QString m_strCisloText;
    QString m_strRokText;
};
