#pragma once
// The part the label and envelope page setups share: paper, source,
// orientation and the medium's name, over a copy of the printer settings.
#include "platform/print/AppPrinter.h"
#include "platform/ui/Dialog.h"

class CDataExchange;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;

class CMediaPageSetupDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CMediaPageSetupDlg(QWidget* parent = nullptr);

    CDevMode m_devMode; // the medium's orientation and paper, given and taken back by the print dialog
    QString m_strName;

    QComboBox* PaperBox() const { return m_boxPaper; }
    QRadioButton* PortraitRadio() const { return m_radioPortrait; }
    QRadioButton* LandscapeRadio() const { return m_radioLandscape; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

    // The physical size of the chosen paper, the medium's own: the
    // application's paper, which the lists print on, stays.
    QSize ChosenPaperSize();
    virtual void OnPaperChanged() = 0;
    // After a click on an orientation: 1 portrait, 2 landscape.
    virtual void OnOrientation(int orientation) = 0;

    QGroupBox* NewPaperGroup();
    QGroupBox* NewOrientationGroup();
    QGroupBox* NewNameGroup();
    // A group of two labelled number fields, one under the other.
    QGroupBox* NewPairGroup(const QString& title, const QString& first, int firstId, const QString& second,
                            int secondId);
    // A field of whole millimetres with its control id.
    QLineEdit* NewNumberEdit(QWidget* parent, int id);
    // The edit's value as a signed integer, 0 while it is no number.
    static int EditValue(const QLineEdit* edit);
    // Exchanges a whole number; a text that is none keeps the dialog open.
    static void DDX_Int(CDataExchange* pDX, QLineEdit* edit, short& value);

private:
    QComboBox* m_boxPaper = nullptr;
    QComboBox* m_boxSource = nullptr;
    QRadioButton* m_radioPortrait = nullptr;
    QRadioButton* m_radioLandscape = nullptr;
    QLineEdit* m_editName = nullptr;
};
