#pragma once
// The question about a field changed on both workstations, worded as the
// record dialog shows the field: under the caption the user reads at the
// field's control (its label, within its titled group) and with each value as
// that control writes it (a code list's item, a day, an amount, "áno"/"nie").
// A field's own form (RecordField::shown) goes first; a field no control
// shows keeps its own caption.
#include "core/RecordFields.h"

class CControlWording : public IFieldWording
{
public:
    QString Caption(const RecordField& field) const override;
    QString Value(const RecordField& field, const QVariant& stored) const override;
    // A linked record by its link title, as the dialog showed it last.
    QString RecordName(const QString& table, long id) const override;
};
