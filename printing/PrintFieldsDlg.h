#pragma once
#include "platform/ui/Dialog.h"

#include <QString>

#include <vector>

// A fixed set of yes/no print options: the derived dialog lists its option
// members in order, and an option's position is its bit in the option mask.
class CPrintFieldsDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CPrintFieldsDlg(QWidget* parent = nullptr);

    // Bit i = option i (only the lowest bit of each option counts).
    virtual long GetOptions() const;
    // Option i = bit i, for every option of the list; higher bits are ignored.
    virtual void SetOptions(long mask);

    QString m_strName;

protected:
    std::vector<int*> m_aOptions;
};
