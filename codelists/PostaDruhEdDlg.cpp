/*
 * Adds the direction and source combos to the shared form for a name and number series, and
 * exchanges their selected indexes with m_nTyp and m_nAkcia.
 */
#include "codelists/PostaDruhEdDlg.h"

#include "codelists/CodeListUi.h"
#include "platform/ui/DataExchange.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

CPostaDruhEdDlg::CPostaDruhEdDlg(QWidget* parent) : CSeriesEdDlg(QStringLiteral("Druh komunikácie"), parent)
{
    m_comboTyp = new QComboBox(this);
    m_comboTyp->setObjectName(QStringLiteral("1433"));
    // The item's position is the stored value, Prijatá being 1, so reordering the items would
    // change the meaning of saved records.
    m_comboTyp->addItems({QStringLiteral("Odoslaná"), QStringLiteral("Prijatá")});
    m_comboAkcia = new QComboBox(this);
    m_comboAkcia->setObjectName(QStringLiteral("1206"));
    m_comboAkcia->addItems({QString(), QStringLiteral("Poštová schránka"), QStringLiteral("Call Centrum")});
    Form()->addRow(QStringLiteral("Typ :"), m_comboTyp);
    Form()->addRow(QStringLiteral("Spôsob :"), m_comboAkcia);
    AddSeriesRows();
    setTabOrder(NameEdit(), m_comboTyp);
    setTabOrder(m_comboTyp, m_comboAkcia);
    resize(DialogUnits(this, 200, 140));
}

void CPostaDruhEdDlg::DoDataExchange(CDataExchange* pDX)
{
    CSeriesEdDlg::DoDataExchange(pDX);
    DDX_CBIndex(pDX, m_comboTyp, m_nTyp);
    DDX_CBIndex(pDX, m_comboAkcia, m_nAkcia);
}
