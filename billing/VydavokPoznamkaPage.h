#pragma once
#include "frame/RecordPage.h"
#include "platform/ui/Dialog.h"

#include <QString>

class QPlainTextEdit;

// Cuts a multi-line edit's text to `max` characters as it is typed or pasted.
void LimitPlainText(QPlainTextEdit* edit, int max);

// The "Poznámka " page of the expense dialog: the note, which fills the page.
class CVydavokPoznamkaPage : public CDialog, public CRecordPage
{
    Q_OBJECT
public:
    explicit CVydavokPoznamkaPage(QWidget* parent = nullptr);
    ~CVydavokPoznamkaPage() override;

    static constexpr int kMaxChars = 1023;

    QString m_strPoznamka;
    QPlainTextEdit* m_editPoznamka;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
