#pragma once
#include "codelists/SeriesEdDlg.h"

// One binder: its name and its number series (a new binder starts at 1, not numbered).
class CSanonEdDlg : public CSeriesEdDlg
{
    Q_OBJECT
public:
    explicit CSanonEdDlg(QWidget* parent = nullptr);
};
