#pragma once
#include "cases/SpisDetailPage.h"

#include <array>

class CSpisySporovaTable;

// The detail of a civil case (template 285, Spisy_sporova): five courts with
// their file marks and the dates of their decisions.
class CSpisSporovaPage : public CSpisDetailPage
{
    Q_OBJECT
public:
    explicit CSpisSporovaPage(QWidget* parent = nullptr);

    // The detail row into the fields and back (NULL rules of the row).
    void LoadRow(const CSpisySporovaTable& row);
    void WriteRow(CSpisySporovaTable& row) const;
    // The detail row's columns over the fields and pickers.
    RecordRow Row();

    std::array<QString, 4> m_strCK;
    QString m_strE;
    std::array<QString, 5> m_strSud;
};
