/*
 * Builds the binder's edit dialog, with the series rows directly under the name.
 */
#include "codelists/SanonEdDlg.h"

#include "codelists/CodeListUi.h"

CSanonEdDlg::CSanonEdDlg(QWidget* parent) : CSeriesEdDlg(QStringLiteral("Šanón"), parent)
{
    AddSeriesRows();
    resize(DialogUnits(this, 200, 110));
}
