/*
 * Declares a modal form for the call centre's modem settings. The caller sets m_settings, runs
 * DoModal and takes the copy back only on IDOK.
 */
#pragma once
#include "callcentre/ComPortSettings.h"
#include "platform/ui/Dialog.h"

class CComboBoxTx;
class QCheckBox;
class QLineEdit;

// The user's call-centre settings, edited on a copy (m_settings); the two
// modes pass through unchanged.
class CComPortDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CComPortDlg(QWidget* parent = nullptr);

    // OnInitDialog may already fill in an empty Port here, so discard this copy after a cancel.
    ComPortSettings m_settings;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private slots:
    void OnVoice();

private:
    QLineEdit* m_pInit;
    QLineEdit* m_pCall;
    QLineEdit* m_pReady;
    QLineEdit* m_pClip;
    QLineEdit* m_pClip1;
    QLineEdit* m_pZodvihni;
    QLineEdit* m_pPoloz;
    QLineEdit* m_pClose;
    CComboBoxTx* m_pPort;
    CComboBoxTx* m_pBaud;
    CComboBoxTx* m_pParity;
    CComboBoxTx* m_pStop;
    QLineEdit* m_pByteSize;
    QCheckBox* m_pVoice;
};
