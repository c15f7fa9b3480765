#pragma once
// Drives a search dialog through its real widgets: a case fills controls by
// their ids, presses OK, and Execute's merged condition comes back.
#include "controls/DateCtrl.h"
#include "controls/OwnerDrawListCtrl.h"
#include "frame/SearchDlg.h"
#include "frame/SuvisFilterEdit.h"
#include "frame/SuvisPage.h"
#include "frame/SuvisSheet.h"
#include "tests/support/ModalScript.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTimeEdit>

#include <functional>
#include <set>

template <class T> T* Ctl(QWidget* dlg, const char* id)
{
    T* w = dlg->findChild<T*>(QString::fromLatin1(id));
    EXPECT_TRUE(w) << id;
    return w;
}

inline void Type(QWidget* dlg, const char* id, const QString& text)
{
    if (auto* e = Ctl<QLineEdit>(dlg, id))
        e->setText(text);
}

// Chooses the item with this data (or, for a string, this text) as a user does.
inline void Pick(QWidget* dlg, const char* id, long data)
{
    auto* c = Ctl<QComboBox>(dlg, id);
    if (!c)
        return;
    int index = c->findData(static_cast<int>(data));
    if (index < 0)
        index = c->findData(QVariant::fromValue<qlonglong>(data));
    EXPECT_GE(index, 0) << id << " " << data;
    c->setCurrentIndex(index);
    emit c->activated(index);
}

inline void PickText(QWidget* dlg, const char* id, const QString& text)
{
    auto* c = Ctl<QComboBox>(dlg, id);
    if (!c)
        return;
    const int index = c->findText(text);
    EXPECT_GE(index, 0) << id;
    c->setCurrentIndex(index);
    emit c->activated(index);
}

inline void Tick(QWidget* dlg, const char* id, Qt::CheckState state)
{
    if (auto* b = Ctl<QCheckBox>(dlg, id))
        b->setCheckState(state);
}

// Sets a date picker as a user does (the change is announced).
inline void SetDay(QWidget* dlg, const char* id, int year, int month, int day)
{
    if (auto* d = Ctl<CDateCtrl>(dlg, id)) {
        d->SetYMD(year, month, day);
        emit d->dateTimeChange();
    }
}

inline void ClearDay(QWidget* dlg, const char* id)
{
    if (auto* d = Ctl<CDateCtrl>(dlg, id)) {
        d->SetStatus(COleDate::null);
        emit d->dateTimeChange();
    }
}

inline void PressOk(QWidget* dlg)
{
    if (auto* ok = Ctl<QAbstractButton>(dlg, "1"))
        ok->click();
}

// Presses a relation button; the link chooser that opens gets `choose`.
inline void Relate(QWidget* dlg, const char* button, std::function<void(QWidget*)> choose)
{
    CModalScript script;
    script.Then<CSuvisSheet>([choose](CSuvisSheet& sheet) { choose(&sheet); });
    if (auto* b = Ctl<QAbstractButton>(dlg, button))
        b->click();
}

// Runs Execute with `fill` acting on the dialog before OK is pressed.
inline int RunSearch(CSearchDlg& dlg, QString& condition, int& notEmpty, std::function<void(QWidget*)> fill,
                     bool ok = true)
{
    CModalScript script;
    script.Then<QDialog>([fill, ok](QDialog& w) {
        if (fill)
            fill(&w);
        if (ok)
            PressOk(&w);
        else
            w.reject();
    });
    return dlg.Execute(condition, notEmpty);
}

// In the link chooser: the page, the filter text and the first row, then OK
// (with no row when the filter finds none).
inline std::function<void(QWidget*)> ChooseRow(int page, const QString& filter)
{
    return [page, filter](QWidget* w) {
        auto* sheet = qobject_cast<CSuvisSheet*>(w);
        ASSERT_TRUE(sheet);
        sheet->SetActivePage(page);
        sheet->m_wndFilter->setText(filter);
        COwnerDrawListCtrl* list = sheet->GetActivePage()->m_wndList;
        if (list->GetItemCount() > 0)
            list->SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        sheet->accept();
    };
}

inline std::function<void(QWidget*)> CancelChooser()
{
    return [](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); };
}

// One criteria case of a dialog: what it fills, the merged condition with
// mode 0, and the keys of the rows it finds.
struct SearchCase
{
    const char* what;
    std::function<void(QWidget*)> fill;
    const char* condition;
    const char* rows;
};

// A range of one day: the pickers `from` and `to` both set to it.
inline SearchCase OneDayCase(const char* what, const char* from, const char* to, QDate day,
                             const char* condition, const char* rows)
{
    return {what,
            [=](QWidget* d) {
                SetDay(d, from, day.year(), day.month(), day.day());
                SetDay(d, to, day.year(), day.month(), day.day());
            },
            condition, rows};
}

// Runs each case on a fresh dialog; rowsOf runs a condition inside the list's FROM.
template <class Dlg>
void CheckCases(CTessaroDoc& doc, const std::vector<SearchCase>& cases,
                const std::function<QString(const QString&)>& rowsOf)
{
    for (const SearchCase& c : cases) {
        Dlg dlg(doc);
        QString condition;
        int notEmpty = 0;
        ASSERT_EQ(RunSearch(dlg, condition, notEmpty, c.fill), 1) << c.what;
        EXPECT_EQ(condition, QString::fromUtf8(c.condition)) << c.what;
        EXPECT_EQ(notEmpty, condition.isEmpty() ? 0 : 1) << c.what;
        EXPECT_EQ(rowsOf(condition), QString::fromUtf8(c.rows)) << c.what;
    }
}

// The typed-text edits of a dialog take no more than their columns hold: each
// listed edit has its limit, and a page of text pasted into it is cut there.
// Every other edit a user types into must be a number (listed) or read-only.
inline void ExpectTypedTextLimits(QWidget* dlg, std::initializer_list<std::pair<const char*, int>> limits,
                                  std::initializer_list<const char*> numbers = {})
{
    std::set<QString> checked;
    for (const auto& [id, limit] : limits) {
        checked.insert(QString::fromLatin1(id));
        QLineEdit* edit = Ctl<QLineEdit>(dlg, id);
        if (!edit)
            continue;
        EXPECT_EQ(edit->maxLength(), limit) << id;
        edit->setText(QString(10000, QLatin1Char('a')));
        EXPECT_EQ(edit->text().size(), limit) << id;
    }
    for (const char* id : numbers)
        checked.insert(QString::fromLatin1(id));
    static const QRegularExpression controlId(QStringLiteral("^\\d+$"));
    for (QLineEdit* edit : dlg->findChildren<QLineEdit*>()) {
        // The dialog's own edits are named by their ids; those inside combo
        // boxes and date fields are not.
        if (!controlId.match(edit->objectName()).hasMatch() || edit->isReadOnly())
            continue;
        EXPECT_TRUE(checked.count(edit->objectName()))
            << "an edit without its column's limit: " << edit->objectName().toStdString();
    }
}
