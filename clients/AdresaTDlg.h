#pragma once
#include "core/BufferText.h"
#include "core/KontaktRow.h"
#include "frame/PageDlg.h"

#include <QString>
#include <utility>
#include <vector>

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
    bool ReadControls() override;

    QString m_strUlica;
    QString m_strMesto;
    QString m_strPSC;
    QString m_strOkres;
    QString m_strStat;
    QString m_strWWW;

    // The address columns of the owner's row, for its dialog's row table (a
    // client's are as long as a contact person's), each with its edit.
    void AddFields(std::vector<RecordField>& fields);

    CTelefonEmailPanel* Panel() const { return m_panel; }
    QLineEdit* Edit(int id) const;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CTelefonEmailPanel* m_panel;
};
