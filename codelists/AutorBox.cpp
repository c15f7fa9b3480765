/*
 * Fills a combo box with user names from the database and describes the author column of a record.
 * Fill does nothing until the box is bound and a document is active, and a database error is
 * reported instead of thrown on.
 */
#include "codelists/AutorBox.h"

#include "core/TessaroDoc.h"
#include "platform/db/Command.h"
#include "platform/sys/AppError.h"
#include "platform/sys/TextUtil.h"

CAutorBox::CAutorBox(QWidget* parent) : CDbComboBox(parent)
{
}

CAutorBox::~CAutorBox() = default;

void CAutorBox::Fill()
{
    CTessaroDoc* doc = ActiveDocument();
    if (!HasWindow() || !doc)
        return;
    try {
        // Only the names: the password column stays where it is.
        CCommand cmd(doc->m_session);
        cmd.Prepare(QStringLiteral("SELECT ID, Priezvisko, Meno FROM Uzivatel ORDER BY Priezvisko, Meno"),
                    CCommand::kReadOnly);
        // The first row is fetched before the list is cleared, so a query that fails here leaves
        // the old items in place.
        const bool first = cmd.Step();
        clear();
        AddItem(0, QString());
        for (bool more = first; more; more = cmd.Step()) {
            QString text;
            if (!cmd.IsNull(1))
                text = cmd.Value(1).toString() + QLatin1Char(' ');
            if (!cmd.IsNull(2))
                text += cmd.Value(2).toString();
            AddItem(static_cast<long>(cmd.Value(0).toLongLong()), TrimRight(text));
        }
        cmd.Reset();
    } catch (const CAppError& e) {
        ReportFillError(QStringLiteral("Uzivatel"), e.Description(), __FILE__, __LINE__);
    }
}

// `shown` and `stored` are captured by reference and must outlive the returned field; `admin` is
// fixed at the call.
RecordField AutorField(long& shown, long& stored, bool admin, CAutorBox* box)
{
    return {.column = "ID_Autor",
            .member = {
                [&shown, &stored, admin] { return QVariant::fromValue<qlonglong>(admin ? shown : stored); },
                [&shown, &stored](const QVariant& v) { shown = stored = static_cast<long>(v.toLongLong()); }},
            .caption = "Autor",
            .control = box};
}
