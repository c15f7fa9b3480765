#include "frame/ControlWording.h"

#include "controls/DateCtrl.h"
#include "core/Utilities.h"
#include "frame/Title.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

namespace {

// A caption as the user reads it: without the mnemonic marks ("&&" is one
// '&') and the closing colon.
QString Plain(const QString& text)
{
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && ++i == text.size())
            break;
        plain += text[i];
    }
    plain = plain.trimmed();
    if (plain.endsWith(u':'))
        plain.chop(1);
    return plain.trimmed();
}

// A button's own text, else the text of the label that names the control.
QString OwnCaption(const QWidget* control)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return Plain(button->text());
    for (const QLabel* label : control->window()->findChildren<QLabel*>())
        if (label->buddy() == control)
            return Plain(label->text());
    return {};
}

// Whether another control of the dialog is named the same (the customer's
// and the office's "IČO").
bool NamedTwice(const QWidget* control, const QString& caption)
{
    int named = 0;
    for (const QLabel* label : control->window()->findChildren<QLabel*>())
        if (label->buddy() && Plain(label->text()) == caption)
            ++named;
    return named > 1;
}

// The title of the group the control sits in; empty outside a titled group.
QString GroupTitle(const QWidget* control)
{
    for (const QWidget* w = control->parentWidget(); w && !w->isWindow(); w = w->parentWidget())
        if (const auto* box = qobject_cast<const QGroupBox*>(w); box && !box->title().isEmpty())
            return Plain(box->title());
    return {};
}

bool IsInteger(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return true;
    default:
        return false;
    }
}

// ---- how each kind of control writes a value ----

// An edit: its text; a real number as the edits write amounts.
QString Typed(const QWidget* /*control*/, const QVariant& v)
{
    return v.typeId() == QMetaType::Double ? FormatAmount(v.toDouble()) : v.toString();
}

template <QString (*Shown)(const QVariant&)> QString As(const QWidget* /*control*/, const QVariant& v)
{
    return Shown(v);
}

// A code list's item carries its row's ID; "none" is an empty choice.
QString Item(const QWidget* control, const QVariant& v)
{
    if (!IsInteger(v))
        return Typed(control, v);
    const auto* box = static_cast<const QComboBox*>(control);
    const int index = box->findData(QVariant::fromValue<qlonglong>(v.toLongLong()));
    if (index >= 0)
        return box->itemText(index);
    return v.toLongLong() == 0 ? QString() : v.toString();
}

template <class W> bool Is(const QWidget* control)
{
    return qobject_cast<const W*>(control) != nullptr;
}

struct ControlKind
{
    bool (*fits)(const QWidget*);
    QString (*value)(const QWidget*, const QVariant&);
};
const ControlKind kKinds[] = {
    {&Is<QAbstractButton>, &As<&FieldShown::YesNo>},
    {&Is<CDateCtrl>, &As<&FieldShown::Day>},
    {&Is<QComboBox>, &Item},
};

} // namespace

QString CControlWording::Caption(const RecordField& field) const
{
    const QWidget* control = field.Control();
    if (!control)
        return IFieldWording::Caption(field);
    const QString own = OwnCaption(control);
    const QString group = GroupTitle(control);
    if (own.isEmpty())
        return group.isEmpty() ? IFieldWording::Caption(field) : group;
    if (group.isEmpty())
        return own;
    // A caption in small letters goes on from its group's ("Dátum" "splatnosti");
    // the group tells apart two fields of one name.
    if (own.front().isLower())
        return group + u' ' + own;
    return NamedTwice(control, own) ? group + QStringLiteral(" – ") + own : own;
}

QString CControlWording::Value(const RecordField& field, const QVariant& stored) const
{
    const QWidget* control = field.Control();
    if (!control || field.shown)
        return IFieldWording::Value(field, stored);
    for (const ControlKind& kind : kKinds)
        if (kind.fits(control))
            return kind.value(control, stored);
    return Typed(control, stored);
}

QString CControlWording::RecordName(const QString& table, long id) const
{
    return CTitle::KnownText(table, id);
}
