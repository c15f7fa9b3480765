/*
 * Supplies the binder list with its columns, the cells of a row and the copying between a record
 * and its edit dialog. The base class calls EditRecord when adding and changing, and does the
 * duplicate check and the state marking itself afterwards.
 */
#include "codelists/SanonDlg.h"

#include "codelists/SanonEdDlg.h"

namespace {

// The base class keeps only a reference to this definition, so it has to outlive every dialog.
const RecordListDlgDef kSanon{"Číselník šanónov",
                              231,
                              157,
                              "&Pridať",
                              {{"Názov", 180}, {"Číslovať", 0}},
                              "Duplicitný názov šanónu ...  ",
                              "Vestoria",
                              true};

} // namespace

CSanonDlg::CSanonDlg(QWidget* parent) : CRecordListDlg<SanonRecord>(kSanon, parent) {}

QStringList CSanonDlg::Cells(const SanonRecord& record) const
{
    return {record.strNazov, record.nCislovat == 1 ? QStringLiteral("ÁNO") : QString()};
}

int CSanonDlg::EditRecord(SanonRecord& record, bool bNew)
{
    CSanonEdDlg dlg(this);
    // A new record skips the copy, so the dialog's own defaults stand.
    if (!bNew) {
        dlg.m_strNazov = record.strNazov;
        dlg.m_bCislovat = record.nCislovat;
        dlg.m_strPrefix = record.strPrefix;
        dlg.m_nCislo = record.nCislo;
        dlg.m_strPostfix = record.strPostfix;
    }
    const int result = dlg.DoModal();
    if (result == mb::IDOK) {
        record.strNazov = dlg.m_strNazov;
        record.nCislovat = dlg.m_bCislovat;
        record.strPrefix = dlg.m_strPrefix;
        record.nCislo = dlg.m_nCislo;
        record.strPostfix = dlg.m_strPostfix;
    }
    return result;
}
