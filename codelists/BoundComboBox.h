#pragma once
#include <QComboBox>

class CDataExchange;
class QDialog;

// A combo box that stands for a dialog control: it "gets its window" when its
// owner binds it (the first data exchange, or Subclass() called directly by a
// filter bar). Until then it only remembers what the owner sets, exactly as a
// box whose window does not exist yet.
class CBoundComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit CBoundComboBox(QWidget* parent = nullptr);

    // Binds the box once; later calls do nothing.
    void Subclass();
    bool HasWindow() const { return m_bWindow; }

protected:
    // Runs when the box is bound (the derived boxes fill themselves here).
    virtual void PreSubclassWindow() {}
    // Runs when the dialog that holds the box finishes (a Qt dialog's widgets
    // outlive its modal run, so the end of the run stands for the end of the
    // window) and when the box is destroyed.
    virtual void OnDestroy() {}
    // For the derived destructors: the last chance to take the choice.
    void DestroyWindow();

private:
    bool m_bWindow = false;
    bool m_bDestroyed = false;
};

// Binds a box to its dialog in the data exchange (the first exchange fills it).
void DDX_Control(CDataExchange* pDX, CBoundComboBox& box);
