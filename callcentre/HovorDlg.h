#pragma once
#include "callcentre/CallRecord.h"
#include "platform/db/Rowset.h"
#include "platform/ui/Dialog.h"

#include <vector>

class CTessaroDoc;
class QLabel;
class QPushButton;
class QTimer;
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
// record for the chosen (else the first) of those it listed, at the minute it
// rang. The number is on the screen before the names are read: another
// workstation's long write makes the lookup and the record's write ask whether
// to try again, the window with what rang staying open meanwhile; a lookup the
// user gave up is tried again quietly until the names come.
class CHovorDlg : public CDialog
{
    Q_OBJECT
public:
    // `rang`: when the modem reported the call; none: now.
    CHovorDlg(CTessaroDoc& doc, const QString& number, const QDateTime& rang = {}, QWidget* parent = nullptr);

    const QString& Number() const { return m_strNumber; }
    const std::vector<CHovorMatch>& Matches() const { return m_matches; }
    QTreeWidget* List() const { return m_pList; }
    // The first lookup is over: the names read, or its question answered; or
    // there is nothing to look up (a withheld number).
    bool LookupDone() const { return m_strNumber.isEmpty() || (m_bLookupStarted && !m_bBusy); }

protected:
    bool OnInitDialog() override;
    void OnCancel() override;
    void paintEvent(QPaintEvent* event) override;

private slots:
    void OnShow();

private:
    void LookUpCaller();
    void LookUpQuietly();
    // Whom the number belongs to, read whole; raises CAppError.
    void ReadCallers();
    void PlaceOverOpenCalls();
    void WriteCallRecord();
    QString RangAt() const;

    CTessaroDoc& m_doc;
    QString m_strNumber;
    QDateTime m_rang;
    std::vector<CHovorMatch> m_matches;
    QLabel* m_pNumber;
    QTreeWidget* m_pList;
    QPushButton* m_pZodvihni;
    QPushButton* m_pPoloz;
    QPushButton* m_pShow;
    QTimer* m_pQuietLookup; // after "Nie" to the lookup's question
    bool m_bPainted = false;
    bool m_bLookupStarted = false;
    bool m_bLookedUp = false;
    bool m_bWritten = false;
    bool m_bBusy = false; // a lookup or the record's write is under way (maybe asking)
};

// The incoming-call windows on the screen.
QList<CHovorDlg*> OpenCallWindows();
// Runs the dialog for each call the modem reported, each in a window of its
// own: a report repeated at every ring of the same call opens nothing more.
void HandleCallerId(CTessaroDoc& doc);
// Receiving is switched off: the reports read until now open nothing. The
// calls that rang are remembered, so a call ringing on when receiving is
// switched on again opens nothing more.
void DropCallerReports();
