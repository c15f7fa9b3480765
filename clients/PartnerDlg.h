#pragma once
#include "frame/DeleteCascade.h"
#include "frame/RecordDlg.h"

#include <QString>

class CAdresaTDlg;
class CAttrTDlg;
class CAutorBox;
class CFormaBox;
class CIneTDlg;
class CKlientVztahBox;
class CKontaktTDlg;
class QCheckBox;
class QLabel;
class QLineEdit;

// The client ("Klient/Subjekt", template 157): the client's own columns above
// eleven tabs. The host runs it; this class says what a client is.
class CPartnerDlg : public CRecordDlg
{
    Q_OBJECT
public:
    explicit CPartnerDlg(CTessaroDoc& doc, bool bShowClientRelation = false, QWidget* parent = nullptr);
    ~CPartnerDlg() override;

    // The delete cascade (no dialog shown).
    bool DeleteRecord(long id) override;

    static const DeleteCascade& Cascade();

    // Dialog data.
    double m_dtDatum = 0;
    long m_nAutor = 0;
    long m_nForma = 0;
    // The case-party caller's relation controls (it sets and reads them).
    bool m_bShowClientRelation = false;
    int m_bKlient = 0;

    CAdresaTDlg* m_pAdresa = nullptr;
    CKontaktTDlg* m_pKontakty = nullptr;
    CAttrTDlg* m_pZameranie = nullptr;
    CAttrTDlg* m_pVztah = nullptr;
    CAttrTDlg* m_pZvlastnosti = nullptr;
    CIneTDlg* m_pIne = nullptr;

    QLineEdit* NameEdit() const { return m_editNazov; }
    QLineEdit* Edit(int id) const;
    CFormaBox* FormaBox() const { return m_boxForma; }
    CAutorBox* AutorBox() const { return m_boxAutor; }
    CKlientVztahBox* VztahBox() const { return m_boxVztah; }

protected:
    long InsertRecord() override;
    bool LoadRecord(long id) override;
    RecordRow Row() override;
    bool MayDiscardNewRecord() override;
    bool IsRecordValid() const override;
    QWidget* AuthorControl() const override;

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnNameChanged();
    void RefreshTitleCache();

    // The author stored in the row (kept for a user who may not change it).
    long m_nStoredAutor = 0;
    QLineEdit* m_editNazov;
    CFormaBox* m_boxForma;
    CAutorBox* m_boxAutor;
    QLineEdit* m_editDatum;
    QCheckBox* m_checkKlient;
    QLabel* m_labelVztah;
    CKlientVztahBox* m_boxVztah;
};
