#pragma once
#include "codelists/SeriesEdDlg.h"

class QComboBox;

// One kind of communication: its name, whether its items are sent or
// received, which automatic source makes them, and its number series. A new
// kind is sent, without a source, not numbered, starting at 1.
class CPostaDruhEdDlg : public CSeriesEdDlg
{
    Q_OBJECT
public:
    explicit CPostaDruhEdDlg(QWidget* parent = nullptr);

    int m_nTyp = 0;    // item of "Typ :" (0 sent, 1 received; -1 none)
    int m_nAkcia = 0;  // item of "Spôsob :" (0 none, 1 mail client, 2 call centre; -1 none)

    QComboBox* TypCombo() const { return m_comboTyp; }
    QComboBox* AkciaCombo() const { return m_comboAkcia; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    QComboBox* m_comboTyp;
    QComboBox* m_comboAkcia;
};
