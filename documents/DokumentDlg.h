#pragma once
#include "documents/DokumentButtons.h"
#include "documents/DokumentTemplatePanel.h"
#include "frame/RecordDlg.h"

#include <QString>
#include <memory>

class CAutorBox;
class CDateCtrl;
class CIneTDlg;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;

// One document ("Dokument", template 172): its number, date, name, author,
// binder, template, editor and flags above the pages of its communication
// items, expenses and note, and the file behind it in dokumenty/. The host
// runs it; this class says what a document is.
class CDokumentDlg : public CRecordDlg
{
    Q_OBJECT
public:
    explicit CDokumentDlg(CTessaroDoc& doc, QWidget* parent = nullptr);
    ~CDokumentDlg() override;

    // RunNew: a document of these owners; the row is inserted first and
    // removed again on Cancel with what was attached to it.
    CDokumentDlg& ForOwners(long partnerId, long kontaktId, long spisId);
    // Its expenses and row together; the file stays. False after a reported
    // failure.
    bool DeleteRecord(long id) override;

    // "&Dokument": the file made from the template or the editor's blank when
    // it is not there yet, filled or opened; may close the dialog with OK.
    void OpenFile();
    // Fills the bookmarks of a word-processor file, a copy of the template
    // `madeFrom` (empty: not known), with the clients of the client list, one
    // copy of the body each, and opens it. False when it has nothing to fill
    // or cannot read the file as a document (the caller opens the file as it
    // is); true also when the fill did not end with its file written:
    // stopped, refused or failed (the dialog stays open, nothing opened).
    bool FillWordFields(const QString& path, const QString& madeFrom = QString());
    // "&Najdi Súbor": a chosen file copied over the document's file.
    void OnFindFile();
    // A kind of the " Odoslať" menu: a new communication item that carries
    // this document; after its save the "Pošta " page lists it. Only for a
    // stored document.
    void OnSendKind(int id);

    // The state the dialog edits.
    long m_nFID = 0;
    QString m_strPath;
    QString m_strCislo;
    DokumentValues m_values;
    DokumentOwners m_owners;
    bool m_bFileMayBeCreated = false;
    bool m_bReassigned = false;
    DokumentOwners m_newOwners;

    QLineEdit* NameEdit() const { return m_editNazov; }
    QLineEdit* NumberEdit() const { return m_editCislo; }
    CDateCtrl* DateCtrl() const { return m_date; }
    QComboBox* BinderCombo() const { return m_panel->Binders(); }
    QComboBox* TemplateCombo() const { return m_panel->Templates(); }
    QComboBox* EditorCombo() const { return m_panel->Editors(); }
    QCheckBox* HasFileCheck() const { return m_checkJeSubor; }
    QPushButton* DocumentButton() const { return m_btnDokument; }
    QPushButton* FindFileButton() const { return m_btnFind; }
    QPushButton* SwitchButton() const { return m_switch->pair.button; }
    QToolButton* SwitchArrow() const { return m_switch->pair.arrow; }
    QPushButton* SendButton() const { return m_send->pair.button; }
    QToolButton* SendArrow() const { return m_send->pair.arrow; }
    QMenu* SendMenu() const { return m_send->pair.menu; }
    QPushButton* ReassignButton() const { return m_btnReassign; }
    CIneTDlg* NotePage() const { return m_pIne; }
    CAutorBox* AutorBox() const { return m_boxAutor; }

    // The dialog's tabs, in order.
    enum Tab
    {
        TabPosta,
        TabVydavky,
        TabPoznamka
    };

protected:
    long InsertRecord() override;
    bool LoadRecord(long id) override;
    RecordRow Row() override;
    bool WriteRecord() override;
    bool RunNewRecord() override;
    bool DiscardNewRecord(long id) override;
    bool IsRecordValid() const override;
    void OnRecordShown() override;
    QWidget* AuthorControl() const override;
    NewRowOwners MadeUnder() const override;
    // "&Preradiť": other owners, written on OK with the expenses' move; a new
    // document's, after its owner went meanwhile, the ones its save files it under.
    bool FileUnder(const OwnerChoice& chosen) override;

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    friend QWidget* NewNotePage(CRecordDlg& host);

    void RebuildPath();
    void UpdateFileButtons();
    void UpdateTitle(const DokumentOwners& owners);
    void OnTemplateChange(bool chosen);
    void OnHasFileClicked();
    // Saves (the binder number taken for a new document) and closes with OK.
    void Finish();

    QLineEdit* m_editCislo;
    CDateCtrl* m_date;
    QLineEdit* m_editNazov;
    CAutorBox* m_boxAutor;
    std::unique_ptr<CDokumentTemplatePanel> m_panel;
    QCheckBox* m_checkJeSubor;
    QCheckBox* m_checkDolezity;
    QCheckBox* m_checkTajny;
    QPushButton* m_btnDokument;
    QPushButton* m_btnFind;
    std::unique_ptr<CDokumentSendMenu> m_send;
    std::unique_ptr<COwnerSwitchButton> m_switch;
    QPushButton* m_btnReassign;
    CIneTDlg* m_pIne = nullptr;
    SanonNumber m_taken;
};
