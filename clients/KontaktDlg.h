#pragma once
#include "clients/KontaktCascade.h"
#include "frame/RecordDlg.h"

#include <QString>

class CAdresaTDlg;
class CAttrTDlg;
class CAutorBox;
class CIneTDlg;
class CKlientVztahBox;
class COslovenieBox;
class CPartnerTDlg;
class CTitulBox;
class QCheckBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;

// The contact person ("Kontakt/Klient občan", template 149): the person's own
// columns above eleven tabs, the switch to the employer and the move to
// another employer ("&Preradiť"). The host runs it; this class says what a
// contact person is.
class CKontaktDlg : public CRecordDlg
{
    Q_OBJECT
public:
    explicit CKontaktDlg(CTessaroDoc& doc, bool bShowRelation = false, QWidget* parent = nullptr);
    ~CKontaktDlg() override;

    // A new person (RunNew) belongs to the document's current client (0: a
    // private client). The delete cascade (no dialog shown).
    bool DeleteRecord(long id) override;

    static const DeleteCascade& Cascade() { return KontaktCascade(); }

    // " Prepni": the employer's client dialog.
    void OnSwitch();
    void UpdateSwitchButton();

    double m_dtDatum = 0;
    long m_nTitul = 0, m_nOslovenie = 0, m_nAutor = 0;
    int m_bKlient = 0;
    bool m_bShowRelation = false;
    int m_nSwitchType = 0;
    bool m_bTransfer = false;
    long m_nTransferPartnerId = 0;

    CPartnerTDlg* m_pZamestnavatel = nullptr;
    CAdresaTDlg* m_pAdresa = nullptr;
    CAttrTDlg* m_pStyky = nullptr;
    CAttrTDlg* m_pOdbornosti = nullptr;
    CAttrTDlg* m_pZvlastnosti = nullptr;
    CIneTDlg* m_pIne = nullptr;

    QLineEdit* SurnameEdit() const { return m_editPriezvisko; }
    QLineEdit* FirstNameEdit() const { return m_editMeno; }
    QPushButton* SwitchButton() const { return m_btnSwitch; }
    QToolButton* ArrowButton() const { return m_btnArrow; }
    QPushButton* TransferButton() const { return m_btnTransfer; }
    QMenu* SwitchMenu() const { return m_pMenu; }
    CAutorBox* AutorBox() const { return m_boxAutor; }
    CKlientVztahBox* VztahBox() const { return m_boxVztah; }

protected:
    long InsertRecord() override;
    bool LoadRecord(long id) override;
    RecordRow Row() override;
    bool WriteRecord() override;
    bool WriteAfterPages() override;
    // "&Preradiť" (one client page): the chosen employer, written on OK. A
    // new person's only once its save was refused because its employer went
    // meanwhile: it is then saved under the chosen one.
    bool FileUnder(const OwnerChoice& chosen) override;
    bool MayDiscardNewRecord() override;
    bool IsRecordValid() const override;
    void OnRecordShown() override;
    QWidget* AuthorControl() const override;

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnNameChanged();
    void UpdateTitle(long partnerId);
    void ShowSwitchMenu();

    long m_nStoredAutor = 0;
    QLineEdit* m_editPriezvisko;
    QLineEdit* m_editMeno;
    CTitulBox* m_boxTitul;
    COslovenieBox* m_boxOslovenie;
    CAutorBox* m_boxAutor;
    QDateTimeEdit* m_editDatum;
    QCheckBox* m_checkKlient;
    QLabel* m_labelVztah;
    CKlientVztahBox* m_boxVztah;
    QPushButton* m_btnSwitch;
    QToolButton* m_btnArrow;
    QPushButton* m_btnTransfer;
    QMenu* m_pMenu = nullptr;
};
