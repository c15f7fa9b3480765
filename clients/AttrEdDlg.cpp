/*
 * Lets the user pick an entry from a code list and write a description for it, for a client or a
 * contact person. The kind chosen in the constructor supplies the select, the error message and
 * the window title. OnInitDialog reads the list into memory and fills the combo, whose items carry
 * indexes into that list, so the list must not change while the combo shows it. A selection copies
 * the entry into the members, and UpdateData moves the texts to and from the edits.
 */
#include "clients/AttrEdDlg.h"

#include "core/Accessors.h"
#include "core/DbQuery.h"
#include "core/RecordWriteBack.h"
#include "core/TessaroDoc.h"
#include "frame/Title.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/MessageService.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

namespace {
// Popis is read and written through a 1024-byte field.
constexpr int kMaxPopis = 1023;
} // namespace

CAttrEdDlg::CAttrEdDlg(CTessaroDoc& doc, AttrList list, QWidget* parent)
    : CDialog(parent), m_doc(doc), m_kind(GetAttrKind(list))
{
    m_comboNazov = new QComboBox(this);
    m_comboNazov->setObjectName(QStringLiteral("1042"));
    m_editAnotacia = new QPlainTextEdit(this);
    m_editAnotacia->setObjectName(QStringLiteral("1193"));
    m_editAnotacia->setReadOnly(true);
    m_editAnotacia->setFocusPolicy(Qt::NoFocus);
    m_editPopis = new QPlainTextEdit(this);
    m_editPopis->setObjectName(QStringLiteral("1124"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Názov"), this), 0, 0);
    layout->addWidget(m_comboNazov, 1, 0);
    layout->addWidget(new QLabel(QStringLiteral("Anotácia"), this), 2, 0);
    layout->addWidget(m_editAnotacia, 3, 0);
    layout->addWidget(new QLabel(QStringLiteral("Popis"), this), 4, 0);
    layout->addWidget(m_editPopis, 5, 0);
    layout->addLayout(NewOkCancelRow(this, &m_btnOk), 6, 0);
    layout->setRowStretch(3, 1);
    layout->setRowStretch(5, 2);
    // Stays disabled until an entry is selected, so the dialog cannot be confirmed without one.
    m_btnOk->setEnabled(false);
    setTabOrder(m_comboNazov, m_editPopis);
    setTabOrder(m_editPopis, m_btnOk);
    // Converts dialog units to pixels: a horizontal unit is a quarter of the average character
    // width, a vertical one an eighth of the height. With a font of 6 by 16 pixels this gives 447
    // by 298.
    resize(298 * fontMetrics().averageCharWidth() / 4, 149 * fontMetrics().height() / 8);

    // This signal comes from the user's choice alone, so setCurrentIndex in OnInitDialog does not
    // run the handler.
    connect(m_comboNazov, &QComboBox::activated, this, [this] { OnSelChangeNazov(); });
    connect(m_editPopis, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = m_editPopis->toPlainText();
        if (text.size() > kMaxPopis) {
            // Setting the text raises textChanged again, but the shortened text passes the test
            // and the recursion ends there. The cursor would otherwise jump to the start.
            m_editPopis->setPlainText(text.left(kMaxPopis));
            m_editPopis->moveCursor(QTextCursor::End);
        }
    });
}

void CAttrEdDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, m_editAnotacia, m_strAnotacia);
    DDX_Text(pDX, m_editPopis, m_strPopis);
}

bool CAttrEdDlg::ReadCiselnik()
{
    m_aCiselnik.clear();
    CDbQuery<CCiselnikAccessor> q;
    q.m_strSQL = m_kind.codeListSelect();
    try {
        RecordRows::ReadAll<CDbQuery<CCiselnikAccessor>, AttrRecord>(
            q, m_doc.m_session, &m_doc.m_propsRowset, m_aCiselnik, [](CDbQuery<CCiselnikAccessor>& row) {
                AttrRecord r;
                r.nID = row.m_ID;
                r.strNazov = row.m_Nazov;
                r.strAnotacia = row.m_Anotacia;
                return r;
            });
    } catch (const WriteBackFailure&) {
        // Drops the rows read before the failure, so the list is either complete or empty.
        m_aCiselnik.clear();
        ShowErrorBox(this, QString::fromUtf8(m_kind.codeListMessage), "AttrEdDlg", __LINE__);
        return false;
    }
    return true;
}

bool CAttrEdDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_comboNazov->clear();
    if (ReadCiselnik()) {
        // An id that is not in the list falls back to the first entry. With ids 4, 7 and 9, an
        // m_nCisID of 7 selects index 1, while 5 selects index 0 and m_nCisID becomes 4.
        int chosen = 0;
        for (size_t i = 0; i < m_aCiselnik.size(); ++i) {
            m_comboNazov->addItem(m_aCiselnik[i].strNazov, static_cast<int>(i));
            if (m_aCiselnik[i].nID == m_nCisID)
                chosen = static_cast<int>(i);
        }
        if (!m_aCiselnik.empty()) {
            const AttrRecord& entry = m_aCiselnik[static_cast<size_t>(chosen)];
            m_nCisID = entry.nID;
            m_strNazov = entry.strNazov;
            m_strAnotacia = entry.strAnotacia;
            m_comboNazov->setCurrentIndex(chosen);
        }
    }
    UpdateData(false);
    // After a failed read or with an empty list the index is -1 and OK stays disabled; m_nCisID
    // then keeps the value it had.
    m_btnOk->setEnabled(m_comboNazov->currentIndex() >= 0);

    const int* context = m_doc.m_Context.data();
    // The link in the title comes from the contact or client that is current in the document, not
    // from the chosen entry.
    const long owner =
        m_kind.bKontakt ? context[OwnerLinkIds::CurrentKontaktId] : context[OwnerLinkIds::CurrentPartnerId];
    const QString link =
        m_kind.bKontakt ? CTitle::GetLinkText(0, owner, 0) : CTitle::GetLinkText(owner, 0, 0);
    setWindowTitle(QString::fromUtf8(m_kind.title).replace(QStringLiteral("%s"), link));
    m_comboNazov->setFocus();
    return true;
}

void CAttrEdDlg::OnSelChangeNazov()
{
    // The typed Popis stays: the controls are read before the entry changes.
    UpdateData(true);
    // Without a current item the data is invalid, which is turned into -1 and leaves the members'
    // entry unchanged.
    const int index = m_comboNazov->currentData().isValid() ? m_comboNazov->currentData().toInt() : -1;
    if (index < 0)
        return;
    const AttrRecord& entry = m_aCiselnik[static_cast<size_t>(index)];
    m_nCisID = entry.nID;
    m_strNazov = entry.strNazov;
    m_strAnotacia = entry.strAnotacia;
    // Shows the new annotation and puts back the description that was just read.
    UpdateData(false);
    m_btnOk->setEnabled(true);
}
