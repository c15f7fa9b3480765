/*
 * Packs the derived dialog's option ints into a bit mask and back, through pointers in m_aOptions
 * that must stay valid.
 */
#include "printing/PrintFieldsDlg.h"

CPrintFieldsDlg::CPrintFieldsDlg(QWidget* parent) : CDialog(parent)
{
}

long CPrintFieldsDlg::GetOptions() const
{
    unsigned long mask = 0;
    // Runs from the last option down: values 1, 0, 1 give 5.
    for (size_t i = m_aOptions.size(); i-- > 0;) {
        mask |= static_cast<unsigned long>(*m_aOptions[i] & 1);
        if (i != 0)
            mask <<= 1;
    }
    return static_cast<long>(mask);
}

void CPrintFieldsDlg::SetOptions(long mask)
{
    for (size_t i = 0; i < m_aOptions.size(); ++i)
        *m_aOptions[i] = i < 32 ? static_cast<int>((static_cast<unsigned long>(mask) >> i) & 1) : 0;
}
