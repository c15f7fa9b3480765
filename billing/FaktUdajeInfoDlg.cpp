/*
 * Edits one billing profile, new or existing. The constructor makes an edit for each entry of
 * kFields and files it in m_edits under its column, so the exchange can walk the texts in column
 * order although they are shown in another. Edit loads the row into m_strTexts before the dialog
 * runs and installs Write as the OK action. Write then updates the row or inserts one inside a
 * transaction.
 */
#include "billing/FaktUdajeInfoDlg.h"

#include "codelists/CodeListUi.h"
#include "core/TessaroDoc.h"
#include "core/WholeWrite.h"
#include "platform/db/Transaction.h"
#include "platform/sys/AppError.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/MessageService.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const char kSource[] = "FaktUdajeInfoDlg";

// The edits in the order they are shown: column, control id, caption.
struct ProfileField
{
    int column;
    int id;
    const char* caption;
};
// Every text column needs its entry here: DoDataExchange passes on m_edits for all of them, and a
// column left out would have a null edit.
const ProfileField kFields[] = {
    {CFaktUdajeRecord::Profil, 1577, "&Profil:"}, {CFaktUdajeRecord::Nazov, 1042, "&Názov:"},
    {CFaktUdajeRecord::Ulica, 1072, "&Ulica:"},   {CFaktUdajeRecord::PSC, 1075, "PS&Č:"},
    {CFaktUdajeRecord::Mesto, 1074, "&Mesto:"},   {CFaktUdajeRecord::ICO, 1059, "&IČO:"},
    {CFaktUdajeRecord::DIC, 1062, "&DIČ:"},       {CFaktUdajeRecord::ICDPH, 1063, "IČ D&PH:"},
    {CFaktUdajeRecord::Banka, 1080, "&Banka:"},   {CFaktUdajeRecord::Pobocka, 1539, "P&obočka:"},
    {CFaktUdajeRecord::Ucet, 1082, "Úč&et:"},
};

// Cuts blanks at the end only; a text of nothing but blanks becomes empty, which is what the OK
// check relies on.
QString TrimmedRight(QString text)
{
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

} // namespace

CFaktUdajeInfoDlg::CFaktUdajeInfoDlg(CTessaroDoc& doc, QWidget* parent) : CDialog(parent), m_doc(doc)
{
    setWindowTitle(QStringLiteral("Fakturačné údaje"));
    setObjectName(QStringLiteral("294"));
    auto* grid = new QGridLayout;
    int row = 0;
    for (const ProfileField& f : kFields) {
        // The limit comes from the column definition, so the edits follow the table: 250
        // characters for Nazov, 10 for PSC.
        const int limit = CFaktUdajeRecord::Limit(f.column);
        QWidget* edit = nullptr;
        if (f.column == CFaktUdajeRecord::Nazov) {
            auto* text = new QPlainTextEdit(this);
            // Tab goes on to the next edit, as in the single-line ones, instead of putting a tab
            // character into the name.
            text->setTabChangesFocus(true);
            text->setFixedHeight(DialogUnits(this, 0, 30).height());
            // A multi-line edit has no length limit of its own.
            connect(text, &QPlainTextEdit::textChanged, text, [text, limit] {
                if (text->toPlainText().size() > limit) {
                    // setPlainText would send textChanged again and re-enter this handler.
                    const QSignalBlocker block(text);
                    text->setPlainText(text->toPlainText().left(limit));
                    // Setting the text puts the cursor at the start; without this, typing on at
                    // the limit would continue in front of the name.
                    text->moveCursor(QTextCursor::End);
                }
            });
            edit = text;
        } else {
            auto* line = new QLineEdit(this);
            line->setMaxLength(limit);
            EnterMovesFocus(line);
            edit = line;
        }
        edit->setObjectName(QString::number(f.id));
        m_edits[f.column] = edit;
        AddLabelledRow(grid, row++, QString::fromUtf8(f.caption), edit);
    }
    grid->setColumnStretch(1, 1);
    // The cast holds because Nazov alone is a QPlainTextEdit; the same goes for the cast in
    // UpdateOkButton.
    connect(static_cast<QLineEdit*>(m_edits[CFaktUdajeRecord::Profil]), &QLineEdit::textChanged, this,
            &CFaktUdajeInfoDlg::UpdateOkButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addLayout(NewOkCancelRow(this, &m_btnOK));
    resize(DialogUnits(this, 230, 0).width(), sizeHint().height());
}

bool CFaktUdajeInfoDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // A new profile's empty name changes no text and sends no textChanged, so the button's first
    // state has to be set here.
    UpdateOkButton();
    return true;
}

void CFaktUdajeInfoDlg::DoDataExchange(CDataExchange* pDX)
{
    for (int i = 0; i < CFaktUdajeRecord::kTexts; ++i)
        DDX_Text(pDX, m_edits[i], m_strTexts[i]);
}

void CFaktUdajeInfoDlg::UpdateOkButton()
{
    // A name of blanks cannot be chosen from the invoice's box.
    const QString profil = static_cast<QLineEdit*>(m_edits[CFaktUdajeRecord::Profil])->text();
    m_btnOK->setEnabled(!TrimmedRight(profil).isEmpty());
}

bool CFaktUdajeInfoDlg::Edit(long nID)
{
    m_nID = nID;
    try {
        if (nID != 0) {
            CFaktUdajeTable table;
            table.m_strFilter = QStringLiteral("ID = %1").arg(nID);
            if (const long hr = table.Open(m_doc.m_session, m_doc.m_propsRowset); Failed(hr))
                throw CAppError(hr, table.OpenError());
            // When the row is not found, the texts stay as they were and the dialog still opens.
            if (table.MoveFirst() == S_OK) {
                if (const long hr = table.GetData(1); Failed(hr))
                    throw CAppError(hr, table.LastError());
                for (int i = 0; i < CFaktUdajeRecord::kTexts; ++i)
                    m_strTexts[i] = table.Text(i);
            }
        }
    } catch (const CAppError& e) {
        ShowErrorBox(this, e.Description(), kSource, __LINE__);
        return false;
    }
    // OK writes the profile while the dialog is still open.
    SetOkWrite([this] { return Write(); });
    return DoModal() == mb::IDOK;
}

bool CFaktUdajeInfoDlg::Write()
{
    // The trimmed name serves the messages of the write only; the row gets Profil as m_strTexts
    // holds it, with any blanks at its end.
    const QString name = QStringLiteral("\"%1\"").arg(TrimmedRight(m_strTexts[CFaktUdajeRecord::Profil]));
    const auto work = [&] {
        try {
            CTransaction transaction(m_doc.m_session);
            CFaktUdajeTable table;
            table.m_strFilter = QStringLiteral("ID = %1").arg(m_nID);
            if (const long hr = table.Open(m_doc.m_session, m_doc.m_propsRowset); Failed(hr))
                throw CAppError(hr, table.OpenError());
            // Decides between update and insert: ID 0 skips the search, and an ID whose row is
            // gone since the load leads to an insert as well.
            const bool exists = m_nID != 0 && table.MoveFirst() == S_OK;
            if (exists) {
                if (const long hr = table.GetData(1); Failed(hr))
                    throw CAppError(hr, table.LastError());
            }
            // Sets all eleven texts, the empty ones as NULL, so clearing an edit also clears its
            // column.
            for (int i = 0; i < CFaktUdajeRecord::kTexts; ++i)
                table.SetText(i, m_strTexts[i]);
            // Accessor 1 holds the texts without the ID, so neither the update nor the insert
            // writes an ID from here.
            if (const long hr = exists ? table.SetData(1) : table.Insert(1); Failed(hr))
                throw CAppError(hr, table.LastError());
            table.Close();
            // Reached only when every step before it succeeded, since each failure throws past it.
            transaction.Commit();
        } catch (const CAppError& e) {
            ReportUnlessLocked(e, [&] { ShowErrorBox(this, e.Description(), kSource, __LINE__); });
        }
    };
    return WRITE_WHOLE(this, QStringLiteral("fakturačné údaje ") + name, work, QStringList(name));
}
