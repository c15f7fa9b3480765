#pragma once
#include "platform/ui/Dialog.h"
#include "printing/PrintTables.h"

#include <QString>

class CFieldChooserPage;
class CPrintField;
class CTessaroDoc;
class QLineEdit;

// The fields a print setting prints: a name and the field chooser for one
// table's fields. For a sub-list field a nested one chooses the fields of the
// sub-list's table.
class CReportParamsDlg : public CDialog
{
    Q_OBJECT
public:
    // `pGroup`: the sub-list field whose fields are chosen; null for a setting.
    CReportParamsDlg(CTessaroDoc& doc, CPrintField* pGroup, QWidget* parent = nullptr);
    ~CReportParamsDlg() override;

    // Loads the offered fields and the setting's stored choice, then runs the
    // dialog. A choice that cannot be read is reported and the dialog not
    // shown (mb::IDCANCEL): what is stored is never replaced by half of it.
    int DoModal();
    // Replaces the setting's FieldSetting rows of this list type by the
    // chosen fields in print order, in one transaction; a failure is reported
    // and leaves the former rows. 0 or the failure's code. Call it after
    // mb::IDOK, while the dialog still exists.
    long SaveFieldSettings(long settingId);

    CFieldChooserPage* Page() const { return m_pPage; }
    QLineEdit* NameEdit() const { return m_editName; }

    QString m_strName;
    long m_nTable = 0;   // the Fields table whose fields are offered
    long m_nType = 0;    // PrintListType
    long m_nSetting = 0; // the setting opened, 0 a new one
    CPrintField* m_pGroup = nullptr;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    long LoadFields();
    long LoadStoredChoice();
    void TakeGroupChoice();
    // A sub-list field opens the nested dialog; true when handled.
    bool OnEditField(CPrintField& field);
    void InsertRow(const CPrintField& field, long settingId, unsigned char order);

    QLineEdit* m_editName = nullptr;
    CFieldChooserPage* m_pPage = nullptr;
    CTessaroDoc& m_doc;
    CFieldSettingTable m_table;
};
