#pragma once
#include "platform/db/AccessorRecord.h"
#include "platform/db/DbError.h"
#include "platform/sys/AppError.h"
#include "platform/ui/Dialog.h"

#include <QString>

#include <functional>
#include <optional>

class CTessaroDoc;
class QListWidget;
class QPushButton;
class QVBoxLayout;

// What one list of named rows is: its caption and dialog resource, the table
// a delete removes the row from, and how its errors are shown.
struct NamedListDef
{
    const char* caption;
    int resource;
    const char* table;
    const char* source; // named in the error boxes
    bool comErrorBox;   // the detailed error box instead of the common one
};

// A list of named rows with "&Pridať", "&Zmeniť" and "&Vymazať" and "OK" to
// close: each row shows a name and carries its ID. Changes are written by the
// row's own editor, deletes at once after the question. After a change the
// row of the saved name is selected (letter case ignored, the first of equal
// names); after a delete none, so "&Zmeniť" and "&Vymazať" are disabled.
class CNamedListDlg : public CDialog
{
    Q_OBJECT
public:
    void OnAdd();
    void OnChange();
    void OnDelete();
    // Fills the list again and selects the first row named `name`.
    void Refill(const QString& name);

    QListWidget* m_list = nullptr;      // 1005
    QPushButton* m_btnAdd = nullptr;    // 1139
    QPushButton* m_btnChange = nullptr; // 1137
    QPushButton* m_btnDelete = nullptr; // 1138

protected:
    CNamedListDlg(CTessaroDoc& doc, const NamedListDef& def, QWidget* parent);

    bool OnInitDialog() override;
    // Reads the rows in list order, each through `add`; raises CAppError.
    virtual void ReadRows(const std::function<void(long id, const QString& name)>& add) = 0;
    // Runs the row's editor (0: a new row); the name it saved, nothing when
    // nothing was written.
    virtual std::optional<QString> EditRow(long id) = 0;

    // ReadRows of an open query: each row's ID and name (column `colNazov`,
    // null read as empty). Raises CAppError.
    template <class TQuery>
    static void ReadNamedRows(TQuery& query, int colNazov,
                              const std::function<void(long id, const QString& name)>& add)
    {
        long hr = query.MoveNext();
        for (; hr == S_OK; hr = query.MoveNext()) {
            if (hr = query.GetData(1); Failed(hr))
                break;
            add(query.m_ID, query.GetStatus(colNazov) == DBSTATUS_S_ISNULL ? QString() : query.m_Nazov);
        }
        if (Failed(hr))
            throw CAppError(hr, query.LastError());
    }

    void Fill();
    void UpdateButtons();
    void ShowError(const CAppError& e, int line);

    CTessaroDoc& m_doc;
    const NamedListDef& m_def;
    QVBoxLayout* m_layout = nullptr; // a derived dialog may put controls above the list
};
