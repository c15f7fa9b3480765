#pragma once
#include "frame/RecordPage.h"
#include "platform/ui/Dialog.h"

// A tab page of a record dialog: a child CDialog that answers the owner's
// CRecordPage calls. By default Esc and Enter pressed in a page go on to the
// owner (they close or confirm it); a page that keeps them names them.
class CPageDlg : public CDialog, public CRecordPage
{
    Q_OBJECT
public:
    explicit CPageDlg(QWidget* parent = nullptr);

    // The control of the page's own check that failed (its last UpdateData).
    QWidget* FailedControl() const override { return CDialog::FailedControl(); }

protected:
    enum Keep : unsigned
    {
        KeepNone = 0,
        KeepEscape = 1,
        KeepEnter = 2,
    };
    // The keys this page swallows instead of handing them to the owner.
    void KeepKeys(unsigned keys) { m_nKeepKeys = keys; }

    void keyPressEvent(QKeyEvent* event) override;

private:
    unsigned m_nKeepKeys = KeepNone;
};
