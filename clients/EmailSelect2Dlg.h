#pragma once
#include "platform/ui/Dialog.h"

class CTessaroDoc;
class QListWidget;

// Picks any number of stored e-mail addresses of the persons of the current
// case file, or of the current client and contact person when no case file is
// current (the document's context). After OK m_strEmails holds the chosen
// lines in list order joined by ";".
class CEmailSelect2Dlg : public CDialog
{
    Q_OBJECT
public:
    explicit CEmailSelect2Dlg(CTessaroDoc& doc, QWidget* parent = nullptr);

    QString m_strEmails;

    QListWidget* List() const { return m_list; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    // Adds the non-empty addresses of the owner's rows matching `filter`
    // (its first parameter the owner's ID). Raises CAppError.
    void AddAddresses(long ownerId, const QString& filter);
    // Inserts a line where the alphabetical order puts it.
    void AddLine(const QString& text);

    CTessaroDoc* m_pDoc;
    QListWidget* m_list;
};
