#pragma once
// The import of new mail at start: a progress window over two passes. The
// collecting pass finds the mail of the Inbox and the Sent folder that is not
// recorded yet and whose sender (received) or a recipient (sent) is a known
// address of a client or contact person; the storing pass makes one
// communication item per mail (per known recipient of a sent mail), each in
// one transaction with its attachments and its message kept as documents.
#include "platform/ui/Dialog.h"

#include <QString>
#include <QStringList>

#include <memory>

struct CMailHeaderInfo;
class CMailItem;
class CMailSession;
class CTessaroDoc;
class QLabel;
class QProgressBar;
class QPushButton;

// Who owns an e-mail address.
struct EmailOwner
{
    long nPartnerId = 0;
    long nKontaktId = 0;
    bool bPrivat = false; // a contact person's own address
};

class CPostaOutlookDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CPostaOutlookDlg(CTessaroDoc& doc, QWidget* parent = nullptr);
    ~CPostaOutlookDlg() override;

    // Shows the window (the rest of the program takes no input meanwhile),
    // collects and stores the new mail, and closes the window.
    static void RunImport(CTessaroDoc& doc, QWidget* parent);

    // Fills m_ReceivedIds and m_SentIds. False when the import must end
    // (the mail could not be read; reported).
    bool CollectNewMail();
    // Stores the collected mail; nothing once stopped or with nothing collected.
    void ImportMail();

    // The sender of a mail: its parsed From address.
    static QString GetSenderAddress(const CMailItem& item);
    // The owner of `address` (trimmed, any letter case) among the Email rows
    // of clients (Subjekt 1) and contact persons (2 own, 3 at the employer),
    // the first by ID. An empty or invalid address is nobody's. A database
    // error is reported and counts as not found.
    bool FindEmailOwner(const QString& address, EmailOwner& owner);
    // The employer of a contact person; 0 when none.
    long GetKontaktPartner(long kontaktId);

    // The stop button's work; the passes stop before their next mail.
    void OnStop() { m_bStop = true; }
    bool IsStopped() const { return m_bStop; }
    QString StatusText() const;
    int ProgressValue() const;
    int ProgressMaximum() const;

    QStringList m_ReceivedIds;
    QStringList m_SentIds;

protected:
    // The close box only hides the window: the import goes on.
    void OnCancel() override;

private:
    struct StoreResult;
    // The first kind by name with this Typ and Akcia 1.
    bool FindKind(int typ, long& kindId);
    bool IsRecorded(const CMailHeaderInfo& mail);
    // One communication item for `item` owned by `owner`, with the mail's
    // attachments (when `withAttachments`) and its message, in one transaction.
    StoreResult StoreItem(CMailItem& item, long kindId, const EmailOwner& owner, const QString& sid,
                          bool received, bool withAttachments);
    bool OpenSession();
    void CloseSession();
    // A mail failure: reported; the import ends.
    void MailFailed(const class CAppError& e);
    // Progress from 0 to `count` items.
    void SetRange(size_t count);
    void Step(int value);
    void SetStatus(const QString& text);

    CTessaroDoc& m_doc;
    bool m_bStop = false;
    std::unique_ptr<CMailSession> m_session;
    QLabel* m_status = nullptr;
    QProgressBar* m_progress = nullptr;
    QPushButton* m_stop = nullptr;
};
