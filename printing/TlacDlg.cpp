/*
 * Offers the reports of one register for printing, together with two dates. OnInitDialog reads the
 * catalogue rows into m_entries and gives each item of the box its index there as data. OnOK goes
 * back from the selected item to its entry and keeps the report's file and scope for the caller.
 */
#include "printing/TlacDlg.h"

#include "codelists/CodeListUi.h"
#include "codelists/ComboBoxTx.h"
#include "controls/DateCtrl.h"
#include "core/TessaroDoc.h"
#include "core/Utilities.h"
#include "platform/sys/Format.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/MessageService.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

CTlacDlg::CTlacDlg(CTessaroDoc& doc, int nRegister, QWidget* parent)
    : CDialog(parent), m_nRegister(nRegister), m_doc(doc)
{
    setWindowTitle(QStringLiteral("Tlačová úloha"));
    setObjectName(QStringLiteral("30739"));

    m_cbZostavy = new CComboBoxTx(this);
    m_cbZostavy->setObjectName(QStringLiteral("1595"));
    m_dtOd = new CDateCtrl(this);
    m_dtOd->setObjectName(QStringLiteral("1637"));
    m_dtDo = new CDateCtrl(this);
    m_dtDo->setObjectName(QStringLiteral("1642"));

    auto* top = new QGridLayout;
    AddLabelledRow(top, 0, QStringLiteral("&Zostava:"), m_cbZostavy);
    top->setColumnStretch(1, 1);

    auto* range = new QGroupBox(QStringLiteral("Rozsah"), this);
    auto* grid = new QGridLayout(range);
    AddLabelledRow(grid, 0, QStringLiteral("od:"), m_dtOd);
    AddLabelledRow(grid, 1, QStringLiteral("do:"), m_dtDo);
    grid->setColumnStretch(1, 1);

    QPushButton* ok = nullptr;
    auto* buttons = NewOkCancelRow(this, &ok);
    ok->setText(QStringLiteral("&Tlač"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(range);
    layout->addStretch(1);
    layout->addLayout(buttons);
    resize(DialogUnits(this, 200, 100).expandedTo(sizeHint()));
}

bool CTlacDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CZostavyQuery query;
    query.m_strWhere = FormatC(QStringLiteral("Register = %d"), {m_nRegister});
    try {
        query.Open(m_doc.m_session, m_doc.m_propsRowset);
        long hr = query.MoveNext();
        for (; hr == S_OK; hr = query.MoveNext()) {
            // Accessor 1 brings the columns other than the ID. The break skips the loop's next
            // MoveNext, so the failure code in hr survives until the check after the loop.
            if (Failed(hr = query.GetData(1)))
                break;
            // NULL shows only in the column's status, so the status decides whether the member is
            // used or an empty text or 0 in its place.
            auto known = [&](int col) { return query.GetStatus(col) != DBSTATUS_S_ISNULL; };
            ReportEntry entry;
            entry.nID = query.m_ID;
            entry.strNazov = known(CZostavyAccessor::colNazov) ? query.m_Nazov : QString();
            entry.nRegister = known(CZostavyAccessor::colRegister) ? query.m_Register : 0;
            entry.strSubor = known(CZostavyAccessor::colSubor) ? query.m_Subor : QString();
            entry.nDruh = known(CZostavyAccessor::colDruh) ? query.m_Druh : 0;
            // The entry must be in the vector before its item is added, as the item's data is
            // size() - 1: 0 for the first report, 2 for the third.
            m_entries.push_back(entry);
            // The item's data is its entry; the box's ID starts at 0, so the first is selected.
            m_cbZostavy->AddItem(long(m_entries.size() - 1), entry.strNazov);
        }
        // Running out of rows also ends the loop with something other than S_OK, but not with a
        // failure code, so a normal end does not throw.
        if (Failed(hr))
            throw CAppError(hr, query.LastError(), QStringLiteral("SQLite"));
    } catch (const CAppError& e) {
        // The dialog opens with the reports read so far.
        REPORT_COM_ERROR(e);
    }
    return true;
}

void CTlacDlg::OnOK()
{
    const int item = m_cbZostavy->currentIndex();
    const long index = item >= 0 ? m_cbZostavy->GetItemData(item) : -1;
    // Without a selected item the index is -1. Both bounds are checked before the index is used on
    // m_entries.
    if (index < 0 || index >= long(m_entries.size()))
        return;
    const ReportEntry& entry = m_entries[size_t(index)];
    m_strSubor = entry.strSubor;
    m_nDruh = entry.nDruh;
    EndDialog(mb::IDOK);
}

COleDate CTlacDlg::GetDatumOd() const
{
    // Read from the control itself and not copied in OnOK, so the dates can be had only while the
    // dialog object exists.
    return m_dtOd->m_date;
}

COleDate CTlacDlg::GetDatumDo() const
{
    return m_dtDo->m_date;
}
