#pragma once
#include "communication/PostaAddressee.h"
#include "communication/PostaRecord.h"
#include "frame/RecordDlg.h"
#include "platform/sys/OleDate.h"

#include <QString>
#include <vector>

class CAutorBox;
class CDateCtrl;
class CSimpleTableBox;
class CIneTDlg;
class CPostaPrilohyTDlg;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

// What the communication dialog edits of a Posta row.
struct PostaValues
{
    QString strCislo;
    QString strEntryID;
    QString strNazov;
    QString strSID;
    QString strAdresa;
    COleDate datum;    // the day the item was recorded
    COleDate dorucene; // not valid: not delivered (NULL)
    double postovne = 0;
    long nAdrPartner = 0;
    long nAdrKontakt = 0;
    bool bPrivat = false;
    // The four lookups: 0 none, written NULL.
    long nRozl = 0;
    long nDoruc = 0;
    long nAutor = 0;
    long nVybavuje = 0;
    long nDruh = 0; // the kind (as stored until the user chooses another); 0 none
};

// One communication item ("Komunikácia", template 267): subject, kind with
// its number, distinction, delivery, handler, author and the addressee with
// the address text above the pages of its items, planning entries, expenses
// and note. The host runs it; this class says what a communication item is.
class CPostaDlg : public CRecordDlg
{
    Q_OBJECT
public:
    explicit CPostaDlg(CTessaroDoc& doc, QWidget* parent = nullptr);
    ~CPostaDlg() override;

    // A new item of the document's current owners, addressed to its current
    // client and contact person. The row is inserted first (no dialog when
    // that fails) and removed again on Cancel. True after OK.
    // RunNew: these documents are its first items.
    CPostaDlg& WithDocuments(const CPostaPolozkaArray& entries);
    CPostaDlg& WithDocument(long autorId, const QString& autor, long dokumentId, const QString& nazov);
    // The item with its expenses and items, together; false on a database
    // error (nothing deleted, nothing shown: the caller reports it).
    bool DeleteRecord(long id) override;

    // The kind a new item opens with (Posta_druh.ID; 0 none).
    long m_nPresetDruh = 0;

    // "&Odoslať": the recipient chosen, the mail composed and stored.
    void OnSend();
    void OnAddress();
    void OnPrivat();
    void OnSwitch();
    void OnSwitchMenu();

    PostaValues m_values;
    std::vector<PostaDruhEntry> m_arrDruhy;
    int m_nDruhIndex = -1;       // the kind selected; -1 none
    int m_nDruhIndexLoaded = -1; // the kind as opened: choosing another numbers the item
    long m_nShownId = 0;         // the item whose kind the combo shows (its choice kept while it stays)
    QString m_strCisloLoaded;
    bool m_bReassigned = false;
    int m_nSwitchType = 0;
    // A mail went out from the item: it is kept, whatever closes the dialog.
    bool m_bMailSent = false;
    // ... but its save with the mail failed (told): closing tries it again.
    bool m_bSentUnsaved = false;

    QLineEdit* SubjectEdit() const { return m_editNazov; }
    QComboBox* KindCombo() const { return m_boxDruh; }
    QLineEdit* NumberEdit() const { return m_editCislo; }
    CSimpleTableBox* RozlCombo() const { return m_boxRozl; }
    CSimpleTableBox* DorucCombo() const { return m_boxDoruc; }
    CAutorBox* VybavujeCombo() const { return m_boxVybavuje; }
    CAutorBox* AutorBox() const { return m_boxAutor; }
    CDateCtrl* DeliveredCtrl() const { return m_date; }
    QPushButton* AddressButton() const { return m_btnAdresa; }
    QCheckBox* PrivatCheck() const { return m_checkPrivat; }
    QPlainTextEdit* AddressEdit() const { return m_editAdresa; }
    QPushButton* AddDocumentButton() const { return m_btnAddDoc; }
    QPushButton* NewDocumentButton() const { return m_btnNewDoc; }
    QPushButton* ReassignButton() const { return m_btnReassign; }
    QPushButton* SendButton() const { return m_btnSend; }
    QPushButton* SwitchButton() const { return m_btnSwitch; }
    QToolButton* SwitchArrow() const { return m_btnSwitchArrow; }
    CPostaPrilohyTDlg* ItemsPage() const { return m_pPrilohy; }
    CIneTDlg* NotePage() const { return m_pIne; }

    // The dialog's tabs, in order.
    enum Tab
    {
        TabObsah,
        TabPlanovanie,
        TabVydavky,
        TabPoznamka
    };

protected:
    long InsertRecord() override;
    bool LoadRecord(long id) override;
    RecordRow Row() override;
    bool WriteRecord() override;
    bool WriteAfterPages() override;
    bool RunNewRecord() override;
    bool DiscardNewRecord(long id) override;
    bool IsRecordValid() const override;
    bool MayWriteRecord() const override { return true; }
    void OnRecordCommitted() override;
    void OnRecordShown() override;
    QWidget* AuthorControl() const override;
    void OnTabSelected(int tab) override;
    bool MayReassign() const override;
    QString ShownName(const QString& table, long id) const override;
    bool FileUnder(const OwnerChoice& chosen) override;
    void OnLinksRefiled() override;

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnCancel() override;

private:
    friend QWidget* NewPostaNotePage(CRecordDlg& host);
    friend QWidget* NewPostaItemsPage(CRecordDlg& host);

    void FillKinds();
    void SelectKind(int index);
    void OnKindChange();
    void OnSubjectChange();
    void UpdateSendButton();
    void UpdateItemButtons();
    void UpdateTitle();
    void UpdatePrivat();
    void RebuildAddress();
    PostaAddressee Addressee() const;
    void SetupSwitchButton();
    const PostaDruhEntry* Kind(int index) const;
    // The index of the kind `id`; -1 none.
    int KindIndex(long id) const;

    QLineEdit* m_editNazov;
    QComboBox* m_boxDruh;
    QLineEdit* m_editCislo;
    CSimpleTableBox* m_boxRozl;
    CDateCtrl* m_date;
    CSimpleTableBox* m_boxDoruc;
    CAutorBox* m_boxVybavuje;
    CAutorBox* m_boxAutor;
    QPushButton* m_btnAdresa;
    QCheckBox* m_checkPrivat;
    QPlainTextEdit* m_editAdresa;
    QPushButton* m_btnAddDoc;
    QPushButton* m_btnNewDoc;
    QPushButton* m_btnReassign;
    QPushButton* m_btnSend;
    QPushButton* m_btnSwitch;
    QToolButton* m_btnSwitchArrow;
    QMenu* m_pSwitchMenu = nullptr;
    CPostaPrilohyTDlg* m_pPrilohy = nullptr;
    CIneTDlg* m_pIne = nullptr;
    CPostaPolozkaArray m_aPreAttached;
    QString m_strAdresat; // whom the address shown names
    PostaNumber m_taken;
};
