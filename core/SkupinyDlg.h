#pragma once
#include "core/Rights.h"
#include "platform/ui/Dialog.h"

#include <functional>
#include <vector>

class QLineEdit;
class QListWidget;
class QPushButton;

// One group while the groups are edited; written on OK by its state.
struct SkupinaItem
{
    long ID = 0;   // 0 = not stored yet
    int state = 0; // RecordState: 0 loaded, 1 new, 2 changed, 3 deleted
    QString Nazov;
    RightsWords words{}; // by area
};

// The groups of users and their rights; nothing is written until OK.
class CSkupinyDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CSkupinyDlg(QWidget* parent = nullptr);

    std::vector<SkupinaItem> m_Items;
    QString m_strNazov;
    bool m_bEmpty = false;

    // Runs the rights dialog; tests replace it. Returns mb::IDOK to keep the edits.
    std::function<int(QString& name, RightsWords& words)> m_pfnEditRights;

    void OnAdd();
    void OnEdit();
    void OnDelete();

    QListWidget* List() const { return m_listGroups; }
    QLineEdit* NameEdit() const { return m_editNazov; }
    QPushButton* AddButton() const { return m_btnAdd; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    int EditRights(QString& name, RightsWords& words);
    void EnableEditButtons(bool on);

    QLineEdit* m_editNazov;
    QPushButton* m_btnAdd;
    QPushButton* m_btnEdit;
    QPushButton* m_btnDelete;
    QListWidget* m_listGroups;
};
