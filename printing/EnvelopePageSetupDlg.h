#pragma once
#include "printing/MediaPageSetupDlg.h"
#include "printing/PrintSheets.h"

class CEnvelopePreviewWnd;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// An envelope: its size and place on the page, the address and the return
// address with its text and font, turned by 180 degrees or not, with a
// preview to scale.
class CEnvelopePageSetupDlg : public CMediaPageSetupDlg
{
    Q_OBJECT
public:
    explicit CEnvelopePageSetupDlg(QWidget* parent = nullptr);

    CEnvelopeSheet m_envelope;

    CEnvelopePreviewWnd* Preview() const { return m_pPreview; }
    QCheckBox* ReturnAddressCheck() const { return m_checkReturn; }
    QCheckBox* RotationCheck() const { return m_checkRotation; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnPaperChanged() override;
    void OnOrientation(int orientation) override;

private:
    struct Field
    {
        int id;
        short CEnvelopeSheet::*value;
    };
    static const Field kFields[];

    QLineEdit* Edit(int id) const;
    void OnReturnAddress();
    void OnRotation();
    void OnFont();
    // The return address text in the envelope's font.
    void ApplyFont();
    void Refresh();

    CEnvelopePreviewWnd* m_pPreview = nullptr;
    QCheckBox* m_checkReturn = nullptr;
    QCheckBox* m_checkRotation = nullptr;
    QPlainTextEdit* m_editAddress = nullptr;
    QPushButton* m_btnFont = nullptr;
    QPushButton* m_btnChoose = nullptr;
    bool m_bInitDone = false;
};
