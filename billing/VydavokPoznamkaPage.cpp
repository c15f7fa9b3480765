/*
 * Edits the expense's note and supplies the length limiter that the description field shares.
 */
#include "billing/VydavokPoznamkaPage.h"

#include "platform/ui/DataExchange.h"

#include <algorithm>

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QVBoxLayout>

void LimitPlainText(QPlainTextEdit* edit, int max)
{
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit, max] {
        const QString text = edit->toPlainText();
        if (text.size() <= max)
            return;
        // setPlainText moves the cursor to the start, so its position is kept, capped at the new
        // end. It also emits textChanged again; that nested call finds the text within `max` and
        // returns.
        QTextCursor cursor = edit->textCursor();
        const int position = std::min(cursor.position(), max);
        edit->setPlainText(text.left(max));
        cursor = edit->textCursor();
        cursor.setPosition(position);
        edit->setTextCursor(cursor);
    });
}

CVydavokPoznamkaPage::CVydavokPoznamkaPage(QWidget* parent) : CDialog(parent)
{
    m_editPoznamka = new QPlainTextEdit(this);
    m_editPoznamka->setObjectName(QStringLiteral("1184"));
    LimitPlainText(m_editPoznamka, kMaxChars);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_editPoznamka);
}

CVydavokPoznamkaPage::~CVydavokPoznamkaPage() = default;

void CVydavokPoznamkaPage::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, m_editPoznamka, m_strPoznamka);
    // The stored text obeys the limit even if the edit's does not.
    if (pDX->m_bSaveAndValidate)
        m_strPoznamka = m_strPoznamka.left(kMaxChars);
}
