#pragma once
#include "platform/print/AppPrinter.h"
#include "platform/ui/Dialog.h"

class QCheckBox;
class QComboBox;
class QRadioButton;
class QSpinBox;

// "Nastavenie stránky": the application's printer, paper, orientation,
// copies and collation, written into the application's settings on OK.
class CPrintSetupDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CPrintSetupDlg(QWidget* parent = nullptr);

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    QComboBox* m_boxPrinter = nullptr;
    QComboBox* m_boxPaper = nullptr;
    QRadioButton* m_radioPortrait = nullptr;
    QRadioButton* m_radioLandscape = nullptr;
    QSpinBox* m_editCopies = nullptr;
    QCheckBox* m_checkCollate = nullptr;
};
