/*
 * Supplies the shared record list dialog with what differs for kinds of communication: its
 * captions, columns, row texts and editing. Cells turns a record into the texts of a row, and
 * EditRecord passes a record through CPostaDruhEdDlg and back.
 */
#include "codelists/PostaDruhDlg.h"

#include "codelists/PostaDruhEdDlg.h"

namespace {

// The columns stand in the order in which Cells returns its texts; the last takes the remaining
// width, so it gives 0.
const RecordListDlgDef kPostaDruh{"Číselník druhov komunikácie",
                                  297,
                                  175,
                                  "&Pridať",
                                  {{"Názov", 130}, {"Typ", 70}, {"Spôsob", 75}, {"Číslovať", 0}},
                                  "Duplicitný názov položky ...  ",
                                  "Vestoria",
                                  true};

} // namespace

CPostaDruhDlg::CPostaDruhDlg(QWidget* parent) : CRecordListDlg<PostaDruhRecord>(kPostaDruh, parent)
{
}

QStringList CPostaDruhDlg::Cells(const PostaDruhRecord& record) const
{
    // 0 and a NULL read as -1 both show an empty cell.
    const QString akcia = record.nAkcia == 1   ? QStringLiteral("Poštová schránka")
                          : record.nAkcia == 2 ? QStringLiteral("Call Centrum")
                                               : QString();
    return {record.strNazov, record.nTyp != 0 ? QStringLiteral("Prijatá") : QStringLiteral("Odoslaná"), akcia,
            record.nCislovana == 1 ? QStringLiteral("ÁNO") : QString()};
}

int CPostaDruhDlg::EditRecord(PostaDruhRecord& record, bool bNew)
{
    CPostaDruhEdDlg dlg(this);
    if (!bNew) {
        dlg.m_strNazov = record.strNazov;
        dlg.m_nTyp = record.nTyp;
        dlg.m_nAkcia = record.nAkcia;
        dlg.m_bCislovat = record.nCislovana;
        dlg.m_strPrefix = record.strPrefix;
        dlg.m_nCislo = record.nCislo;
        dlg.m_strPostfix = record.strPostfix;
    }
    const int result = dlg.DoModal();
    // The record changes only on OK. nCisloLoaded is left alone, since PutCounter compares the
    // edited number with it.
    if (result == mb::IDOK) {
        record.strNazov = dlg.m_strNazov;
        record.nTyp = dlg.m_nTyp;
        record.nAkcia = dlg.m_nAkcia;
        record.nCislovana = dlg.m_bCislovat;
        record.strPrefix = dlg.m_strPrefix;
        record.nCislo = dlg.m_nCislo;
        record.strPostfix = dlg.m_strPostfix;
    }
    return result;
}
