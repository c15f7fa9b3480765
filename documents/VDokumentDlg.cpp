/*
 * Lets the user pick one document from a list that is queried again whenever the name field
 * changes. The list draws from m_query, so a change follows a fixed order: detach the list, close
 * the query, set the new filter, open it and attach the list again. On OK the same query is moved
 * to the selected row and the results are copied out of it.
 */
#include "documents/VDokumentDlg.h"

#include "codelists/CodeListUi.h"
#include "core/TessaroDoc.h"
#include "documents/DokumentyTListCtrl.h"
#include "platform/sys/AppError.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/MessageService.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

CVDokumentDlg::CVDokumentDlg(CTessaroDoc& doc, QWidget* parent) : CDialog(parent), m_doc(doc)
{
    setWindowTitle(QStringLiteral("Výber dokumentu"));
    m_list = new CDokumentyTListCtrl(this);
    m_list->setObjectName(QStringLiteral("1005"));
    m_list->SetSingleSelection(true);
    m_editNazov = new QLineEdit(this);
    m_editNazov->setObjectName(QStringLiteral("1150"));
    auto* grid = new QGridLayout;
    AddLabelledRow(grid, 0, QStringLiteral("Názov:"), m_editNazov);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)
        ->setObjectName(QStringLiteral("IDOK"));
    buttons->addButton(QStringLiteral("Storno"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("IDCANCEL"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CVDokumentDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CVDokumentDlg::reject);
    connect(m_editNazov, &QLineEdit::textChanged, this, &CVDokumentDlg::OnNameChange);
    // A negative item means the double click hit no row, so it must not confirm an earlier
    // selection.
    connect(m_list, &CDokumentyTListCtrl::DblClk, this, [this](int item) {
        if (item >= 0)
            OnOK();
    });
    resize(DialogUnits(this, 300, 180));
}

CVDokumentDlg::~CVDokumentDlg()
{
    // m_query is destroyed before Qt deletes the child widgets, so the list has to let go of it
    // here or it would keep a pointer to a dead query.
    m_list->SetQuery(nullptr);
}

bool CVDokumentDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Wide enough for a whole date in the user's font.
    const int datum = m_list->fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000")) + 16;
    // A date 50 pixels wide gives 66 with the margin, so the column stays at 75; one of 70 pixels
    // gives 86.
    m_list->InsertColumn(0, QStringLiteral("Dátum"), LVCFMT_LEFT, std::max(75, datum));
    m_list->InsertColumn(1, QStringLiteral("Názov"), LVCFMT_LEFT, 135);
    m_list->InsertColumn(2, QStringLiteral("Autor"), LVCFMT_LEFT, 100);
    // No width yet: Requery sets it from the texts.
    m_list->InsertColumn(3, QStringLiteral("Klient"));
    Requery();
    return true;
}

void CVDokumentDlg::Requery()
{
    try {
        m_query.Open(m_doc.m_session, m_doc.m_propsRowset);
    } catch (const CAppError&) {
        m_query.Close();
        // SetQuery takes the number of items from this count, so zero makes the list empty after a
        // failed open instead of letting it ask for rows of a closed query.
        m_query.m_nRowCount = 0;
        ShowErrorBox(this, QStringLiteral("Problém s dotazom."), "VDokumentDlg", __LINE__);
    }
    m_list->SetQuery(&m_query);
    // "Klient" as wide as its caption and its texts (of the first rows: a
    // long list is not read through for a column width).
    const QFontMetrics metrics = m_list->fontMetrics();
    int width = metrics.horizontalAdvance(QStringLiteral("Klient"));
    for (int i = 0; i < std::min(m_list->GetItemCount(), 200); ++i)
        width = std::max(width, metrics.horizontalAdvance(m_list->GetItemText(i, 3)));
    m_list->SetColumnWidth(3, width + 16);
}

void CVDokumentDlg::OnNameChange()
{
    const QString text = m_editNazov->text();
    // Detached before the query closes, so that a repaint in between finds no rows to fetch.
    m_list->SetQuery(nullptr);
    m_query.Close();
    // The typed text is a parameter: its own % and _ only widen the match.
    if (text.isEmpty()) {
        m_query.m_strWhere.clear();
        m_query.SetParameters({});
    } else {
        // The condition and its parameter change together, since each ? needs its value. Typing
        // "Zml" binds "Zml%", which finds the names beginning with it.
        m_query.m_strWhere = QStringLiteral("Dokument.Nazov LIKE ?");
        m_query.SetParameters({QVariant(text + QLatin1Char('%'))});
    }
    Requery();
}

void CVDokumentDlg::OnOK()
{
    // Drawing leaves the query on whichever row was fetched last, so it is moved back to the
    // selected one before its fields are read. Without a selection, or when the move fails, the
    // dialog stays open.
    if (m_list->GetNextItem(-1, LVNI_SELECTED) < 0 || !m_list->SeekRow(-1))
        return;
    m_strCisloNazov = m_query.m_Cislo + QLatin1Char(' ') + m_query.m_Nazov;
    m_strAutor = m_query.m_AutorPriezvisko + QLatin1Char(' ') + m_query.m_AutorMeno;
    m_nAutorId = m_query.m_ID_Autor;
    m_nDokumentId = m_query.m_ID;
    EndDialog(mb::IDOK);
}
