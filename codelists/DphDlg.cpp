/*
 * Supplies the VAT list dialog with its cell texts and with the editing of one record through
 * CDphEdDlg.
 */
#include "codelists/DphDlg.h"

#include "codelists/DphEdDlg.h"
#include "platform/sys/Format.h"

namespace {

const RecordListDlgDef kDph{"DPH",
                            187,
                            102,
                            "&Nová",
                            {{"Názov", 120}, {"Sadzba", 0}},
                            "Duplicitný názov sadzby DPH ...  ",
                            "Dotaz ...",
                            false};

} // namespace

CDphDlg::CDphDlg(QWidget* parent) : CRecordListDlg<DphRecord>(kDph, parent) {}

QStringList CDphDlg::Cells(const DphRecord& record) const
{
    // The doubled sign prints one per cent sign: 19.5 shows as "19.50%".
    return {record.strNazov, FormatC(QStringLiteral("%.2f%%"), {record.fSadzba})};
}

int CDphDlg::EditRecord(DphRecord& record, bool bNew)
{
    CDphEdDlg dlg(this);
    // A new record starts from the edit dialog's own defaults, an empty name and rate 0.
    if (!bNew) {
        dlg.m_strNazov = record.strNazov;
        dlg.m_fSadzba = record.fSadzba;
    }
    const int result = dlg.DoModal();
    // The record changes only after OK; Cancel leaves it as it was.
    if (result == mb::IDOK) {
        record.strNazov = dlg.m_strNazov;
        record.fSadzba = dlg.m_fSadzba;
    }
    return result;
}
