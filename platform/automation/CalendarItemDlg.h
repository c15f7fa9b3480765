#pragma once
#include "platform/ui/Dialog.h"

#include <QDateTime>

class QCheckBox;
class QDateEdit;
class QGridLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimeEdit;

// A date, with or without its time, optionally behind a check box that says
// whether there is one at all.
class CCalendarTimeField : public QWidget
{
public:
    CCalendarTimeField(bool withTime, bool optional, QWidget* parent, const QString& checkText = QString());

    // An invalid value clears the check box (the edits then show today).
    void SetValue(const QDateTime& value);
    // Invalid when the check box is clear.
    QDateTime Value() const;
    bool IsSet() const;

    QCheckBox* m_check = nullptr;
    QDateEdit* m_date = nullptr;
    QTimeEdit* m_time = nullptr;
};

// What the three item windows share: the subject on top, the text below,
// "Uložiť a zavrieť" and "Zavrieť". A derived window adds its rows between
// them, fills them in OnInitDialog and reads them back in SaveItem.
class CCalendarItemDlg : public CDialog
{
    Q_OBJECT
public:
    QLineEdit* m_editSubject = nullptr;
    QPlainTextEdit* m_editBody = nullptr;
    QPushButton* m_btnSave = nullptr;
    QPushButton* m_btnClose = nullptr;

protected:
    CCalendarItemDlg(const QString& caption, QWidget* parent);

    // Adds a row under the rows added so far; an empty label leaves its cell empty.
    void AddRow(const QString& label, QWidget* field);
    // The derived window's values into its item; false (and the window stays
    // open) after telling the user what is wrong.
    virtual bool SaveItem() = 0;
    void OnOK() override;

private:
    QGridLayout* m_grid = nullptr;
    int m_nextRow = 0;
};
