/*
 * Lets the user name a diary print layout and tick the entry parts it prints. One table drives it:
 * the constructor makes a check box for each row and stores the address of the matching member in
 * m_aOptions, and DoDataExchange then pairs the two lists by index.
 */
#include "printing/DiarPrintFieldsDlg.h"

#include "codelists/CodeListUi.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FormLayout.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

struct Option
{
    int CDiarPrintFieldsDlg::*member;
    const char* id;
    const char* caption;
};

// The order of the rows sets the bit order and the place in the grid, so moving a row changes
// both; the ids do not follow it.
const Option kOptions[] = {
    {&CDiarPrintFieldsDlg::m_bZaciatok, "1249", "&Začiatok"},
    {&CDiarPrintFieldsDlg::m_bNazov, "1270", "&Názov"},
    {&CDiarPrintFieldsDlg::m_bKategoria, "1273", "&Kategória"},
    {&CDiarPrintFieldsDlg::m_bAutor, "1279", "&Autor"},
    {&CDiarPrintFieldsDlg::m_bVybavuje, "1281", "&Vybavuje"},
    {&CDiarPrintFieldsDlg::m_bPopis, "1263", "&Popis"},
    {&CDiarPrintFieldsDlg::m_bUpozornenie, "1256", "&Upozornenie"},
    {&CDiarPrintFieldsDlg::m_bVybavene, "1259", "&Vybavené"},
    {&CDiarPrintFieldsDlg::m_bTyp, "1276", "&Typ"},
    {&CDiarPrintFieldsDlg::m_bKoniec, "1252", "&Koniec"},
    {&CDiarPrintFieldsDlg::m_bMiesto, "1267", "&Miesto"},
};

} // namespace

CDiarPrintFieldsDlg::CDiarPrintFieldsDlg(QWidget* parent) : CPrintFieldsDlg(parent)
{
    setWindowTitle(QStringLiteral("Nastavenie tlačových zostáv pre komunikáciu"));
    auto* nameGroup = new QGroupBox(QStringLiteral("Názov"), this);
    m_editName = new QLineEdit(nameGroup);
    m_editName->setObjectName(QStringLiteral("1243"));
    m_editName->setMaxLength(50);
    (new QVBoxLayout(nameGroup))->addWidget(m_editName);

    auto* optionGroup = new QGroupBox(QStringLiteral("&Ostatné"), this);
    auto* grid = new QGridLayout(optionGroup);
    constexpr int kRows = 6;
    for (const Option& o : kOptions) {
        auto* check = new QCheckBox(QString::fromUtf8(o.caption), optionGroup);
        check->setObjectName(QString::fromLatin1(o.id));
        // Taken before the push, so it is the index of the new box. Columns are filled downwards:
        // entry 5 lands in row 5 of column 0, entry 6 in row 0 of column 1.
        const int n = static_cast<int>(m_checks.size());
        grid->addWidget(check, n % kRows, n / kRows);
        m_checks.push_back(check);
        // Must grow in step with m_checks. The pointers lead into this dialog's own members and
        // are valid as long as it lives.
        m_aOptions.push_back(&(this->*o.member));
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(nameGroup);
    layout->addWidget(optionGroup);
    layout->addStretch(1);
    layout->addLayout(NewOkCancelRow(this));
    resize(DialogUnits(this, 220, 150).expandedTo(sizeHint()));
}

void CDiarPrintFieldsDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, m_editName, m_strName);
    for (size_t i = 0; i < m_checks.size(); ++i)
        DDX_Check(pDX, m_checks[i], *m_aOptions[i]);
}
