#pragma once
#include "platform/db/DbError.h"
#include "platform/sys/AppError.h"
#include "platform/ui/Dialog.h"

#include <QString>

#include <functional>
#include <optional>

class CDbPropSet;
class CSession;
class CTessaroDoc;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QWidget;

// The chooser of a template file in the office's Sablony/, provided by the
// printing folder through the registry: the chosen plain file name (empty
// when none was selected), nothing when cancelled.
struct TemplateFileChooser
{
    std::function<std::optional<QString>(CTessaroDoc& doc, QWidget* parent)> choose;
};

// Runs the registered chooser; nothing when cancelled or when none is registered.
std::optional<QString> ChooseTemplateFile(CTessaroDoc& doc, QWidget* parent);

// Whether a template file name may be saved: a plain file name inside
// Sablony/, never a path out of it. Otherwise says so and returns false.
bool AcceptTemplateName(QWidget* owner, const QString& file);

// The "&Vzor:" row of a template dialog at grid row `row`: the chosen file,
// not typed in (1621), and its "..." button (1622), which it returns.
QPushButton* AddTemplateFileRow(QWidget* owner, QGridLayout* grid, int row, QLineEdit*& edit);

// Opens a template catalogue on its row `id` and reads it in; false when
// there is none (never for 0). Either way the query stays open for the
// update or the insert. Raises CAppError.
template <class TQuery>
bool OpenTemplateRow(TQuery& query, CSession& session, const CDbPropSet& props, long id)
{
    query.m_strWhere = QStringLiteral("ID = %1").arg(id);
    query.Open(session, props);
    if (id == 0 || query.MoveNext() != S_OK)
        return false;
    if (const long hr = query.GetData(1); Failed(hr))
        throw CAppError(hr, query.LastError());
    return true;
}

// What the dialogs of one template ("Vzor") share: its name (1042) and its
// file, and OK, which refuses a file out of Sablony/ and then writes. OK is
// enabled by UpdateOkButton, run as the name changes.
class CTemplateVzorDlg : public CDialog
{
    Q_OBJECT
public:
    long m_nID = 0;
    QString m_strNazov;
    QString m_strSubor;

    QLineEdit* m_editNazov = nullptr;   // 1042
    QLineEdit* m_editSubor = nullptr;   // 1621
    QPushButton* m_btnBrowse = nullptr; // 1622
    QPushButton* m_btnOK = nullptr;

protected:
    CTemplateVzorDlg(CTessaroDoc& doc, const QString& title, int resource, int nameLength, QWidget* parent);

    bool OnInitDialog() override;
    void OnOK() override;
    // Name and file both filled in (blanks alone count as empty).
    bool NamedWithFile() const;
    virtual void UpdateOkButton() = 0;
    // Writes the template; false (its error shown) when that failed.
    virtual bool Write() = 0;

    CTessaroDoc& m_doc;
};
