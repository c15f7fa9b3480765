#pragma once
#include "cases/CaseCascade.h"
#include "cases/CaseFeeTerms.h"
#include "frame/RecordDlg.h"

#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <utility>

class CAutorBox;
class CSession;
class CCaseNumbering;
class CDateCtrl;
class CIneTDlg;
class COdmenaPage;
class CSpisSporovaPage;
class CSpisTrestnaPage;
class QComboBox;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QTimeEdit;
class QToolButton;

// Case-file agendas (Spisy.ID_Druh).
enum : int
{
    DruhTrestne = 1,
    DruhSporove = 2,
    DruhNesporObch = 3,
    DruhNesporObcan = 4,
};

// Types of a case party (Spisy2Klient.Typ).
enum : int
{
    KlientTypPartner = 1,
    KlientTypKontakt = 2,
};

// The case file (template 284): number, dates, mark, author, handler, subject
// and note above the tabs its agenda has; criminal and civil cases have their
// detail tab first. The host runs it; this class says what a case file is.
class CSpisDlg : public CRecordDlg
{
    Q_OBJECT
public:
    explicit CSpisDlg(CTessaroDoc& doc, QWidget* parent = nullptr);
    ~CSpisDlg() override;

    // What RunNew makes: a case of agenda `druh` with its number from the
    // agenda's series; `typ` (KlientTyp...) and `partyId` name its first
    // party, the client (0: none).
    CSpisDlg& ForAgenda(int druh, int typ = 0, long partyId = 0);
    // The delete cascade (no dialog shown).
    bool DeleteRecord(long id) override;
    static const DeleteCascade& Cascade() { return CaseCascade(); }
    static bool HasInvoices(CSession& session, long id) { return CaseHasInvoices(session, id); }

    // Every field into the Spisy row and the detail row (one transaction, or
    // a savepoint of the caller's); false after a reported failure.
    bool SaveCaseFile();
    // The agenda's detail row (inside the caller's transaction): the fields
    // the user changed since the load, or every field (`whole`, or a row not
    // there at the load).
    bool WriteDetailRow(bool whole = false);
    // The detail row's columns of the agenda (no table for the others).
    RecordRow DetailRow();
    // The detail row as loaded or last saved, the base of the next save.
    void TakeDetailSnapshot(long spisId);
    // The detail row of case `spisId` as stored now and its ID (0: none).
    std::pair<CRecordSnapshot, long> ReadDetail(long spisId);
    // The case's documents, diary entries, communication and expenses go to
    // its client; false after a reported failure.
    bool PropagateClient(long id);
    // The fee settings on screen into the document, for the pricing of acts,
    // until the dialog closes.
    void PublishFees();
    void UpdateSwitchButton();
    void OnSwitch();

    // A case's number as shown: prefix, number, postfix, "/", year.
    static QString CaseNumber(const QString& prefix, long cislo, const QString& postfix, int rok);

    // The index of a tab in the table of agendas 1 and 2.
    int CaseTab(int tab) const { return tab + TabOffset(); }
    int TabOf(int caseTab) const { return caseTab - TabOffset(); }

    QString m_strPrefix, m_strPostfix;
    long m_nCislo = 0;
    int m_nRok = 0;
    QString m_strCisloKey;
    QString m_strVec;
    long m_nAutor = 0, m_nVybavuje = 0;
    int m_nDruh = 0;
    std::map<long, QString> m_DruhNazvy;
    bool m_bNewCase = false;
    int m_nSwitchType = 0;

    CDateCtrl* m_dtPrevzate;
    CDateCtrl* m_dtUkoncene;
    QTimeEdit* m_tmPrevzate;
    QTimeEdit* m_tmUkoncene;
    CSpisTrestnaPage* m_pTrestna;
    CSpisSporovaPage* m_pSporova;
    COdmenaPage* m_pOdmena;
    CIneTDlg* m_pIne;

    QLineEdit* Edit(int id) const;
    QComboBox* VecBox() const { return m_boxVec; }
    CAutorBox* AutorBox() const { return m_boxAutor; }
    CAutorBox* VybavujeBox() const { return m_boxVybavuje; }
    QPlainTextEdit* NoteEdit() const { return m_editPoznamka; }
    QPushButton* SwitchButton() const { return m_btnSwitch; }
    QToolButton* ArrowButton() const { return m_btnArrow; }

protected:
    // The agenda's series held while the new case is open.
    bool RunNewRecord() override;
    // The row of a new case, numbered by RunNewRecord; 0 for any other use.
    long InsertRecord() override;
    // The agenda, the detail row and the client into the context (the host
    // loads the row's other columns); false after a reported failure.
    bool LoadRecord(long id) override;
    RecordRow Row() override;
    bool WriteRecord() override;
    CRecordSnapshot::Result CheckRecord() override;
    // A new case's number moves its series on in the save's transaction.
    bool WriteAfterPages() override;
    void OnRecordCommitted() override;
    QString SavedWhat() const override;
    bool DiscardNewRecord(long id) override;
    bool IsRecordValid() const override { return true; }
    QWidget* AuthorControl() const override;
    void OnPageCommand(int tab) override;
    void OnTabSelected(int tab) override;
    // A walk's next case: what this dialog published follows it.
    void OnRecordShown() override;
    // Closed (OK or Cancel): its terms are no longer on screen, so the
    // document has again the terms it had before the dialog.
    void done(int result) override;

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    int TabOffset() const;
    bool IsDetailAgenda() const { return m_nDruh == DruhTrestne || m_nDruh == DruhSporove; }
    void FillSubjects();
    void OnDateChange(CDateCtrl* date, QTimeEdit* time);
    // The two checks of OK; false keeps the dialog open.
    bool CheckNumber();
    bool CheckClient();
    void MakeReadOnly();

    QWidget* m_pHeader;
    QComboBox* m_boxVec;
    CAutorBox* m_boxAutor;
    CAutorBox* m_boxVybavuje;
    QPlainTextEdit* m_editPoznamka;
    QPushButton* m_btnSwitch;
    QToolButton* m_btnArrow;
    QMenu* m_pMenu = nullptr;
    QString m_strCislo, m_strRok;
    // A new case's numbering (its own connection and the series lock), held
    // while the dialog runs; the first party given to ForAgenda.
    std::unique_ptr<CCaseNumbering> m_pNumbering;
    int m_nPartyTyp = 0;
    long m_nPartyId = 0;
    // The agenda's detail row: its ID (0: none yet) and its loaded values.
    long m_nDetailId = 0;
    CRecordSnapshot m_detail;
    // A detail row the save wrote whole, read back inside its transaction:
    // the base of the next save once that commits.
    std::optional<std::pair<CRecordSnapshot, long>> m_detailWritten;
    // The published terms as the dialog found them (an outer case dialog's,
    // or none), and whether this dialog has published its own.
    CaseFeeTerms m_feesBefore;
    bool m_bFeesPublished = false;
};
