#pragma once
#include "frame/PageDlg.h"

#include <QString>

class CTelefonEmailPanel;
class CTessaroDoc;
class QLineEdit;

// The "Adresa" tab of the client and contact dialogs: the owner's postal
// address and web address, which the owner sets and reads back, and its
// phones and e-mail addresses, kept in memory until the owner saves.
class CAdresaTDlg : public CPageDlg
{
    Q_OBJECT
public:
    explicit CAdresaTDlg(CTessaroDoc& doc, QWidget* parent = nullptr);

    // CRecordPage
    long Load(const PageOwner& owner) override;
    long Save(const PageOwner& owner) override;
    void OnSaveCommitted() override;
    void ShowValues() override;
    void ReadControls() override;

    QString m_strUlica;
    QString m_strMesto;
    QString m_strPSC;
    QString m_strOkres;
    QString m_strStat;
    QString m_strWWW;

    CTelefonEmailPanel* Panel() const { return m_panel; }
    QLineEdit* Edit(int id) const;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CTelefonEmailPanel* m_panel;
};
