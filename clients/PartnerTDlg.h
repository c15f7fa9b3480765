#pragma once
#include "frame/PageDlg.h"

#include <QString>

class CFunkciaBox;
class CTelefonEmailPanel;
class CTessaroDoc;
class QLineEdit;
class QPlainTextEdit;

// The "Zamestnávateľ" tab of the contact dialog: the person's function,
// department and description at the employer, which the owner sets and reads
// back, and the person's work phones and e-mail addresses (Subjekt 3), kept
// in memory until the owner saves. The phone and e-mail half is the address
// page's.
class CPartnerTDlg : public CPageDlg
{
    Q_OBJECT
public:
    explicit CPartnerTDlg(CTessaroDoc& doc, QWidget* parent = nullptr);

    // CRecordPage; the owner's ID is the contact's, the rows are its work rows.
    long Load(const PageOwner& owner) override;
    long Save(const PageOwner& owner) override;
    void OnSaveCommitted() override;
    void ShowValues() override;
    bool ReadControls() override;

    QString m_strOddelenie;
    QString m_strPopis;

    // The owner sets Kontakt.ID_Funkcia as its m_nID and reads m_nID back.
    CFunkciaBox* FunkciaBox() const { return m_boxFunkcia; }
    CTelefonEmailPanel* Panel() const { return m_panel; }
    QLineEdit* OddelenieEdit() const { return m_editOddelenie; }
    QPlainTextEdit* PopisBox() const { return m_boxPopis; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CFunkciaBox* m_boxFunkcia;
    QLineEdit* m_editOddelenie;
    QPlainTextEdit* m_boxPopis;
    CTelefonEmailPanel* m_panel;
};
