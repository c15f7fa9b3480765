#pragma once
#include <QDialog>
#include <QPointer>

#include <functional>

class CDataExchange;

// A modal dialog with the old life cycle: OnInitDialog before it shows, data
// exchange in DoDataExchange, OnOK validating before it closes.
class CDialog : public QDialog
{
    Q_OBJECT
public:
    explicit CDialog(QWidget* parent = nullptr);

    // Runs the dialog; mb::IDOK or mb::IDCANCEL (or the code passed to EndDialog).
    int DoModal();
    // A modeless child dialog (a tab page): becomes a plain child window of parent
    // and is initialised at once, so its data exchange works before it is first
    // shown. Escape and Enter then go on to the owning dialog.
    bool Create(QWidget* parent);
    // Moves the data; false (the dialog stays open) when a check failed.
    bool UpdateData(bool saveAndValidate = true);
    // The control whose check failed the last UpdateData; null after one that passed.
    QWidget* FailedControl() const { return m_pFailedCtl; }
    void EndDialog(int result);
    // OK and Cancel go through OnOK and OnCancel.
    void accept() override;
    void reject() override;
    // What OK writes while the dialog is still open (an editor's whole save):
    // it runs whenever the dialog is about to end with IDOK, and false keeps
    // the dialog open with everything as typed.
    void SetOkWrite(std::function<bool()> write) { m_fnOkWrite = std::move(write); }
    void done(int result) override;

protected:
    // Fills the controls; the default loads them through DoDataExchange.
    virtual bool OnInitDialog();
    virtual void DoDataExchange(CDataExchange* pDX);
    // The default validates and closes with IDOK.
    virtual void OnOK();
    virtual void OnCancel();

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_bInitDone = false;
    bool m_bChild = false;
    QPointer<QWidget> m_pFailedCtl;
    std::function<bool()> m_fnOkWrite;
};
