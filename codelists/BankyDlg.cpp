/*
 * Fits the generic record list to banks: kBanky gives the base its texts and columns, Cells fills
 * a row in that column order, and EditRecord runs CBankaDlg.
 */
#include "codelists/BankyDlg.h"

#include "codelists/BankaDlg.h"

namespace {

const RecordListDlgDef kBanky{"Banky",
                              239,
                              182,
                              "&Nová",
                              {{"Názov", 78, true}, {"Kód", 0}},
                              "Duplicitný názov banky ...  ",
                              "Vestoria",
                              false};

} // namespace

CBankyDlg::CBankyDlg(QWidget* parent) : CRecordListDlg<BankaRecord>(kBanky, parent) {}

QStringList CBankyDlg::Cells(const BankaRecord& record) const
{
    return {record.strNazov, record.strKod};
}

int CBankyDlg::EditRecord(BankaRecord& record, bool bNew)
{
    CBankaDlg dlg(this);
    if (!bNew) {
        dlg.m_strNazov = record.strNazov;
        dlg.m_strKod = record.strKod;
    }
    const int result = dlg.DoModal();
    // The record changes only on OK; after Cancel it is as before, and the caller gets the result
    // to tell which.
    if (result == mb::IDOK) {
        record.strNazov = dlg.m_strNazov;
        record.strKod = dlg.m_strKod;
    }
    return result;
}
