#pragma once
#include "callcentre/CallRecord.h"
#include "platform/db/Rowset.h"
#include "platform/ui/Dialog.h"

#include <vector>

class CTessaroDoc;
class QLabel;
class QPushButton;
class QTreeWidget;

// Whose phone the caller's number is: clients, then contact persons. The
// number is compared by its digits alone on both sides, a leading +421 or
// 00421 read as 0, and so is 421 before nine digits (the phone edits keep no
// "+").
class CTelefonPartnerQuery : public CRowset
{
public:
    void Open(CSession& session, const QString& number);
};

class CTelefonKontaktQuery : public CRowset
{
public:
    void Open(CSession& session, const QString& number);
};

// The incoming call: the number, whom it may be, and on closing the call
// record for the chosen (else the first) of them.
class CHovorDlg : public CDialog
{
    Q_OBJECT
public:
    CHovorDlg(CTessaroDoc& doc, const QString& number, QWidget* parent = nullptr);

    const std::vector<CHovorMatch>& Matches() const { return m_matches; }
    QTreeWidget* List() const { return m_pList; }

protected:
    bool OnInitDialog() override;
    void OnCancel() override;

private slots:
    void OnShow();

private:
    void Fill();
    void WriteCallRecord();

    CTessaroDoc& m_doc;
    QString m_strNumber;
    std::vector<CHovorMatch> m_matches;
    QLabel* m_pNumber;
    QTreeWidget* m_pList;
    QPushButton* m_pZodvihni;
    QPushButton* m_pPoloz;
    QPushButton* m_pShow;
    bool m_bWritten = false;
};

// Runs the dialog for each caller report the modem sent, each in a window of its own.
void HandleCallerId(CTessaroDoc& doc);
