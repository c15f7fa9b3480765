#pragma once
#include "printing/PrintFieldsDlg.h"

class QCheckBox;
class QLineEdit;

// Which parts of a diary entry the planning list prints, in bit order.
class CDiarPrintFieldsDlg : public CPrintFieldsDlg
{
    Q_OBJECT
public:
    explicit CDiarPrintFieldsDlg(QWidget* parent = nullptr);

    int m_bZaciatok = 1;
    int m_bNazov = 1;
    int m_bKategoria = 1;
    int m_bAutor = 0;
    int m_bVybavuje = 0;
    int m_bPopis = 0;
    int m_bUpozornenie = 0;
    int m_bVybavene = 0;
    int m_bTyp = 0;
    int m_bKoniec = 0;
    int m_bMiesto = 1;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    QLineEdit* m_editName = nullptr;
    std::vector<QCheckBox*> m_checks; // in bit order
};
