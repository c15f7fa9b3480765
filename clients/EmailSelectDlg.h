#pragma once
#include "platform/ui/Dialog.h"

class CEmailTable;
class CTessaroDoc;
class QListWidget;

// Picks one stored e-mail address of a client (its own and its contact
// persons' work addresses) or of a contact person (own or at the employer,
// by `subjekt`). After OK m_strEmail holds the chosen line, empty when none.
class CEmailSelectDlg : public CDialog
{
    Q_OBJECT
public:
    CEmailSelectDlg(CTessaroDoc& doc, long ownerId, int subjekt, QWidget* parent = nullptr);

    QString m_strEmail;

    QListWidget* List() const { return m_list; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    // Adds the address of every row in the order read (a NULL address none).
    void AddRows(CEmailTable& table);

    long m_nOwnerId;
    int m_nSubjekt;
    CTessaroDoc* m_pDoc;
    QListWidget* m_list;
};
