#pragma once
#include <QComboBox>

// A combo box whose edit part and drop-down list are painted on the button
// face colour, as the controls of a bar around it.
class CFaceComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit CFaceComboBox(QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;

private:
    void ApplyFace();
};
