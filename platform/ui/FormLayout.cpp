/*
 * Builds the labelled rows and closing buttons that dialogs share. Clicks go to the dialog's
 * virtual accept and reject, so the overrides of a dialog class run. The buttons carry fixed
 * object names, the same in each of the variants.
 */
#include "platform/ui/FormLayout.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

const QString kOk = QStringLiteral("OK");
const QString kCancel = QStringLiteral("Zrušiť");
// The ids of the old dialogs, kept as the buttons' object names.
const QString kOkId = QStringLiteral("1");
const QString kCancelId = QStringLiteral("2");

} // namespace

// With column 0 and span 3 the label takes column 0 and the field columns 1 to 3.
QLabel* AddLabelledRow(QGridLayout* grid, int row, const QString& label, QWidget* control, int column,
                       int span)
{
    QLabel* text = nullptr;
    if (!label.isEmpty()) {
        // A grid not yet set on a widget: the label goes where the field is.
        QWidget* parent = grid->parentWidget() ? grid->parentWidget() : control->parentWidget();
        text = new QLabel(label, parent);
        text->setBuddy(control);
        grid->addWidget(text, row, column);
    }
    // The field starts one column further on even without a label, so it lines up with the
    // labelled rows.
    grid->addWidget(control, row, column + 1, 1, span);
    return text;
}

OkCancelButtons NewOkCancelButtons(QDialog* dialog, bool okDefault)
{
    OkCancelButtons buttons;
    buttons.ok = new QPushButton(kOk, dialog);
    buttons.ok->setObjectName(kOkId);
    if (okDefault)
        buttons.ok->setDefault(true);
    buttons.cancel = new QPushButton(kCancel, dialog);
    buttons.cancel->setObjectName(kCancelId);
    QObject::connect(buttons.ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(buttons.cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return buttons;
}

QHBoxLayout* NewOkCancelRow(QDialog* dialog, QPushButton** ok)
{
    const OkCancelButtons buttons = NewOkCancelButtons(dialog);
    // The row has no parent yet: the caller must put it into a layout of the dialog. The stretch
    // before the buttons pushes them to the right.
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(buttons.ok);
    row->addWidget(buttons.cancel);
    if (ok)
        *ok = buttons.ok;
    return row;
}

QDialogButtonBox* NewOkCancelBox(QDialog* dialog, QPushButton** ok)
{
    auto* box = new QDialogButtonBox(dialog);
    QPushButton* okButton = box->addButton(kOk, QDialogButtonBox::AcceptRole);
    okButton->setObjectName(kOkId);
    okButton->setDefault(true);
    box->addButton(kCancel, QDialogButtonBox::RejectRole)->setObjectName(kCancelId);
    // The box turns clicks into accepted or rejected by each button's role, so the buttons need no
    // connections of their own.
    QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    if (ok)
        *ok = okButton;
    return box;
}
