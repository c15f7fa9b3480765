#pragma once
#include "core/RecordFields.h"
#include "frame/PageDlg.h"

#include <QString>
#include <vector>

class CDateCtrl;
class CAccessorRecord;
class QGridLayout;
class QLineEdit;

// The first tab of a criminal or civil case: the authorities of the case with
// their file marks and the dates of their decisions, one detail row beside
// the Spisy row. The case dialog reads the row into the page's fields and
// writes it from them; the date pickers keep their values as fields do.
class CSpisDetailPage : public CPageDlg
{
    Q_OBJECT
public:
    explicit CSpisDetailPage(QWidget* parent = nullptr);

    // CRecordPage
    void ShowValues() override { UpdateData(false); }
    bool ReadControls() override { return UpdateData(true); }

    QLineEdit* Edit(int id) const;
    CDateCtrl* Date(int id) const;

    // A date column of a detail row into its picker (NULL: no date) and back.
    static void LoadDate(CDateCtrl* picker, const CAccessorRecord& row, int status, double value);
    static void SaveDate(const CDateCtrl* picker, CAccessorRecord& row, int status, double& value);
    // A date column's picker as a field of the detail row (NULL: no date).
    static CFieldRef DateRef(CDateCtrl* picker);
    // A text column: NULL reads as empty and an empty text is stored as NULL.
    static void LoadText(QString& field, const CAccessorRecord& row, int status, const QString& value);
    static void SaveText(const QString& field, CAccessorRecord& row, int status, QString& value);

protected:
    // An edit of at most `maxLength` characters, bound to `field`.
    QLineEdit* AddEdit(int id, QString& field, int maxLength = 50);
    CDateCtrl* AddDate(int id);
    // The court rows: "Súd:" with its mark, then the three dates under
    // "Rozhodnutie", "Právoplatnosť" and "Vykonateľnosť"; `ids` per row:
    // court, mark, decision, final, enforceable; the last mark is "E:".
    struct CourtRow
    {
        int sud, ck, rozhod, pravoplat, vykon;
        QString* strSud;
        QString* strCK;
    };
    void AddCourtRows(QGridLayout* grid, int firstRow, const std::vector<CourtRow>& rows);

    void DoDataExchange(CDataExchange* pDX) override;

private:
    std::vector<std::pair<QLineEdit*, QString*>> m_texts;
};
