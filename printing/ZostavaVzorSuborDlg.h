#pragma once
#include "platform/ui/Dialog.h"

class QListWidget;
class QPushButton;

// The chooser of a template file ("Vzor zostavy"): the regular files of the
// office's Sablony/ by name, hidden ones and folders left out.
class CZostavaVzorSuborDlg : public CDialog
{
    Q_OBJECT
public:
    // `officeDir`: the office folder, ending in a separator.
    explicit CZostavaVzorSuborDlg(const QString& officeDir, QWidget* parent = nullptr);

    // The chosen file name; empty when no row was selected.
    QString GetSubor() const { return m_strSubor; }

    QListWidget* m_list = nullptr; // 1601
    QPushButton* m_btnOK = nullptr;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    QString m_strOfficeDir;
    QString m_strSubor;
};
