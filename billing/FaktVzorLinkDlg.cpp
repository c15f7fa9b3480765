/*
 * Edits the name, kind and file of one template. Edit loads the row into the members and runs the
 * dialog, DoDataExchange moves the members to and from the controls, and Write stores them. The
 * kind is held as the index in its box, from 0 and with -1 for none, but stored as a number from
 * 1.
 */
#include "billing/FaktVzorLinkDlg.h"

#include "billing/FaktVzorQuery.h"
#include "codelists/TemplateFileChooser.h"
#include "codelists/CodeListUi.h"
#include "core/TessaroDoc.h"
#include "platform/sys/AppError.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/MessageService.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const char kSource[] = "FaktVzorLinkDlg";

} // namespace

CFaktVzorLinkDlg::CFaktVzorLinkDlg(CTessaroDoc& doc, QWidget* parent)
    : CTemplateVzorDlg(doc, QStringLiteral("Vzor"), 300, 50, parent)
{
    m_cbDruh = new QComboBox(this);
    m_cbDruh->setObjectName(QStringLiteral("1004"));
    // The order of this list decides the stored numbers: the first text is stored as 1.
    for (const char* druh : kFaktVzorDruhy)
        m_cbDruh->addItem(QString::fromUtf8(druh));
    auto* grid = new QGridLayout;
    m_btnBrowse = AddTemplateFileRow(this, grid, 2, m_editSubor);
    connect(m_btnBrowse, &QPushButton::clicked, this, &CFaktVzorLinkDlg::OnBrowse);
    AddLabelledRow(grid, 0, QStringLiteral("&Názov:"), m_editNazov, 0, 2);
    AddLabelledRow(grid, 1, QStringLiteral("&Druh:"), m_cbDruh, 0, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addLayout(NewOkCancelRow(this, &m_btnOK));
    resize(DialogUnits(this, 220, 0).width(), sizeHint().height());
}

void CFaktVzorLinkDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, m_editNazov, m_strNazov);
    DDX_CBIndex(pDX, m_cbDruh, m_nDruh);
    DDX_Text(pDX, m_editSubor, m_strSubor);
}

void CFaktVzorLinkDlg::UpdateOkButton()
{
    m_btnOK->setEnabled(NamedWithFile());
}

void CFaktVzorLinkDlg::OnBrowse()
{
    // Reads the controls first, since the later UpdateData(false) rewrites all three and would
    // lose a name just typed. If no file is chosen, m_strSubor keeps its text.
    UpdateData(true);
    if (const auto file = ChooseTemplateFile(m_doc, nullptr))
        m_strSubor = *file;
    UpdateData(false);
    UpdateOkButton();
}

bool CFaktVzorLinkDlg::Edit(long nID)
{
    m_nID = nID;
    // An id of 0 is a new template: nothing is loaded.
    if (nID != 0) {
        try {
            CFaktVzorQuery query;
            if (OpenTemplateRow(query, m_doc.m_session, m_doc.m_propsRowset, nID)) {
                auto known = [&](int col) { return query.GetStatus(col) != DBSTATUS_S_ISNULL; };
                m_strNazov = known(CFaktVzorRecord::colNazov) ? query.m_Nazov : QString();
                m_strSubor = known(CFaktVzorRecord::colSubor) ? query.m_Subor : QString();
                const int druh = known(CFaktVzorRecord::colDruh) ? query.m_Druh : 0;
                // A stored 3 selects index 2, while null or a number outside 1 to 4, such as 7,
                // leaves the box without a choice.
                m_nDruh = druh >= 1 && druh <= 4 ? druh - 1 : -1;
            }
        } catch (const CAppError& e) {
            ShowErrorBox(this, e.Description(), kSource, __LINE__);
            return false;
        }
    }
    return DoModal() == mb::IDOK;
}

bool CFaktVzorLinkDlg::Write()
{
    try {
        CFaktVzorQuery query;
        // Decides between changing the row and inserting one; an id that finds no row leads to an
        // insert.
        const bool exists = OpenTemplateRow(query, m_doc.m_session, m_doc.m_propsRowset, m_nID);
        // The texts as typed, trailing blanks included.
        query.m_Nazov = m_strNazov;
        // An empty text is stored as null, and Edit turns a null back into an empty text.
        query.SetStatus(CFaktVzorRecord::colNazov, m_strNazov.isEmpty() ? DBSTATUS_S_ISNULL : DBSTATUS_S_OK);
        query.m_Subor = m_strSubor;
        query.SetStatus(CFaktVzorRecord::colSubor, m_strSubor.isEmpty() ? DBSTATUS_S_ISNULL : DBSTATUS_S_OK);
        // With no kind chosen the value comes to 0, but the null status set next keeps that 0 from
        // being stored as a kind.
        query.m_Druh = static_cast<short>(m_nDruh + 1);
        query.SetStatus(CFaktVzorRecord::colDruh, m_nDruh < 0 ? DBSTATUS_S_ISNULL : DBSTATUS_S_OK);
        if (const long hr = exists ? query.SetData(1) : query.Insert(1); Failed(hr))
            throw CAppError(hr, query.LastError());
    } catch (const CAppError& e) {
        ShowErrorBox(this, e.Description(), kSource, __LINE__);
        return false;
    }
    return true;
}
