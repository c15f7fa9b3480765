#pragma once
#include "documents/DokumentListQuery.h"
#include "platform/ui/Dialog.h"

#include <QString>

class CDokumentyTListCtrl;
class CTessaroDoc;
class QLineEdit;

// "Výber dokumentu" (204): one stored document, the list narrowed to the
// names that begin with what is typed.
class CVDokumentDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CVDokumentDlg(CTessaroDoc& doc, QWidget* parent = nullptr);
    ~CVDokumentDlg() override;

    // The results after OK.
    QString m_strCisloNazov; // the number, a blank and the name
    QString m_strAutor;      // surname, a blank and first name
    long m_nAutorId = 0;
    long m_nDokumentId = 0;

    CDokumentyTListCtrl* List() const { return m_list; }
    QLineEdit* NameEdit() const { return m_editNazov; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void Requery();
    void OnNameChange();

    CTessaroDoc& m_doc;
    CDokumentListQuery m_query;
    CDokumentyTListCtrl* m_list;
    QLineEdit* m_editNazov;
};
