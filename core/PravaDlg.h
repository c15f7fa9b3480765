#pragma once
#include "core/Rights.h"
#include "platform/ui/Dialog.h"

#include <vector>

class QCheckBox;
class QLineEdit;

// The rights grid of one group: a row of boxes per area and a three-state
// "Všetky" box per row with several boxes.
class CPravaDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CPravaDlg(QWidget* parent = nullptr);

    QString m_strNazov;
    RightsWords m_Rights; // by area; copies go by column name

    // Test access: the box of a row (the table's column name) and right bit; "all" is bit 0.
    QCheckBox* Box(const char* column, int bit) const;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void done(int result) override;

private:
    struct Row
    {
        int area = 0;
        const char* column = nullptr;
        int offered = 0;   // bits shown
        int hidden = 0;    // bits present but hidden
        int disabled = 0;  // bits shown but disabled
        bool codeList = false;
        std::vector<std::pair<int, QCheckBox*>> boxes; // (bit, box)
        QCheckBox* all = nullptr;
    };

    void BuildGrid();
    void ShowWord(Row& row, short word);
    short WordOf(const Row& row) const;
    void UpdateAllBox(Row& row);
    void OnAllClicked(Row& row);
    void OnRowClicked(Row& row);

    std::vector<Row> m_rows;
    QLineEdit* m_editNazov = nullptr;
};
