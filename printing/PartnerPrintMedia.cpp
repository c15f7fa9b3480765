// The print dialog's label sheets and envelopes.
#include "core/SqlHelpers.h"
#include "core/TessaroDoc.h"
#include "platform/db/Transaction.h"
#include "platform/sys/AppError.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/StringTable.h"
#include "printing/EnvelopePageSetupDlg.h"
#include "printing/LabelPageSetupDlg.h"
#include "printing/MediumDlg.h"
#include "printing/PartnerPrintDlg.h"

#include <QCheckBox>
#include <QPushButton>

namespace {

// Loads, saves, edits and deletes the label sheets and envelopes the print dialog can print on.
// The current medium lives in m_envelope or in the sheet and name of m_tblLabel, and m_bEnvelope
// says which of the two counts. Creating or changing one runs a page setup, then settles the
// target entry in m_boxMedium, then calls SaveMedium, which takes the row ID from that box.
// SaveMedium without writing loads the selected medium instead, and either way records it as the
// user's last one for this list type. Each medium is stored as a PrintMedia row plus an Envelope
// or Label row under the same ID.
constexpr unsigned IDS_DELETE_QUESTION = 254;

// QVariant has no constructor for plain long, and the call would be ambiguous, so IDs and types
// are widened to qlonglong before they are bound.
QVariant Number(long v)
{
    return QVariant::fromValue<qlonglong>(v);
}

} // namespace

// Finds the user's last medium in two steps: the LastSetting row gives the ID, and the PrintMedia
// row gives owner and kind, which decide the table the layout comes from. A failed open or a
// missing row ends the loading quietly, without a message.
void CPartnerPrintDlg::LoadLastMedium()
{
    if (!m_pDoc || !m_pDoc->m_session.IsOpen())
        return;
    CSession& session = m_pDoc->m_session;
    CLastSettingTable last;
    // Media share the LastSetting table with print settings and are told apart by the offset on
    // Typ: with the offset of 768, list type 2 has its medium under Typ 770.
    last.m_strFilter =
        QStringLiteral("ID_Uzivatel = %1 AND Typ = %2").arg(m_nUserID).arg(m_nListType + LastMediumType);
    if (Failed(last.Open(session, m_pDoc->m_propsRowset)))
        return;
    // With no row remembered the ID is 0, and the function ends at the PrintMedia lookup unless a
    // row with that ID exists.
    m_nMediumID = last.MoveNext() == S_OK ? last.m_ID_Setting : 0;
    last.Close();
    CPrintMediaTable media;
    media.m_strFilter = QStringLiteral("PrintMedia.ID = %1").arg(m_nMediumID);
    if (Failed(media.Open(session, m_pDoc->m_propsRowset)) || media.MoveNext() != S_OK)
        return;
    m_bSharedMedium = media.m_ID_User == 0;
    // Type holds the list type plus the kind, as SaveMedium writes it, so the mask is needed
    // before comparing it with a kind.
    const long kind = media.m_Type & PrintMediaKind::KindMask;
    media.Close();
    if (kind == PrintMediaKind::LabelSheet) {
        // The member table is used here because its sheet and name stay in it after Close, where
        // OnChangeMedium and SaveMedium read them.
        m_tblLabel.m_strFilter = QStringLiteral("PrintMedia.ID = %1").arg(m_nMediumID);
        if (!Failed(m_tblLabel.Open(session, m_pDoc->m_propsRowset)))
            m_tblLabel.MoveNext();
        m_tblLabel.Close();
    } else if (kind == PrintMediaKind::Envelope) {
        m_bEnvelope = true;
        CEnvelopeTable envelope;
        envelope.m_strFilter = QStringLiteral("PrintMedia.ID = %1").arg(m_nMediumID);
        if (!Failed(envelope.Open(session, m_pDoc->m_propsRowset)) && envelope.MoveNext() == S_OK)
            m_envelope = envelope.m_Sheet;
    }
}

// Call this after any change to m_bUseMedia, m_bSharedMedium or the box's contents, as the buttons
// don't follow these by themselves. A shared medium can be printed on but not changed or deleted,
// and an empty box leaves only the two New buttons.
void CPartnerPrintDlg::EnableMediaControls()
{
    const bool on = m_bUseMedia && m_bMediaAllowed;
    m_boxMedium.setEnabled(on);
    m_btnNewLabels->setEnabled(on);
    m_btnNewEnvelope->setEnabled(on);
    const bool own = on && !m_bSharedMedium && m_boxMedium.count() > 0;
    m_btnChangeMedium->setEnabled(own);
    m_btnDeleteMedium->setEnabled(own);
}

// Overwrites an existing medium in both of its tables and makes m_nUserID its owner. It opens no
// transaction, so the caller must hold one, or a failure in the second statement would leave the
// two rows out of step.
void CPartnerPrintDlg::UpdateMediumRows(long id, const QString& name)
{
    CSession& session = m_pDoc->m_session;
    // An empty name is stored as NULL and a longer one is cut to 50 characters, as SaveMedium does
    // for a new envelope.
    const QVariant nameValue = name.isEmpty() ? QVariant() : QVariant(name.left(50));
    // The PrintMedia row: the four lengths it holds of the medium and its paper.
    const auto updateMedia = [&](long kind, short left, short top, short width, short height,
                                 const CMediumPaper& paper) {
        ExecuteSql(
            session,
            QStringLiteral("UPDATE PrintMedia SET ID_User = ?, Name = ?, Type = ?, PageLeftMargin = ?, "
                           "PageTopMargin = ?, Width = ?, Height = ?, PaperSize = ?, "
                           "PaperOrientation = ? WHERE ID = ?"),
            {Number(m_nUserID), nameValue, Number(m_nListType + kind), left, top, width, height,
             paper.nPaperSize, paper.nOrientation, Number(id)});
    };
    if (m_bEnvelope) {
        const CEnvelopeSheet& e = m_envelope;
        updateMedia(PrintMediaKind::Envelope, e.nLeftOffset, e.nTopOffset, e.nWidth, e.nHeight, e.paper);
        ExecuteSql(session,
                   QStringLiteral("UPDATE Envelope SET AdressLeft = ?, AddressTop = ?, ReturnAddress = ?, "
                                  "RetAddressLeft = ?, RetAddressTop = ?, Orientation = ?, Rotation = ?, "
                                  "FontName = ?, FontSize = ?, ID_Address = ?, Address = ? WHERE ID = ?"),
                   {e.nAddressLeft, e.nAddressTop, e.nReturnAddress, e.nRetAddressLeft, e.nRetAddressTop,
                    e.nOrientation, e.nRotation,
                    e.strFontName.isEmpty() ? QVariant() : QVariant(e.strFontName.left(50)),
                    Number(e.nFontSize), Number(e.nIdAddress),
                    e.strAddress.isEmpty() ? QVariant() : QVariant(e.strAddress.left(1023)), Number(id)});
        return;
    }
    const CLabelSheet& s = m_tblLabel.m_Sheet;
    updateMedia(PrintMediaKind::LabelSheet, s.nLeftOffset, s.nTopOffset, s.nInnerLeft, s.nInnerTop, s.paper);
    ExecuteSql(
        session,
        QStringLiteral("UPDATE Label SET LeftMargin = ?, TopMargin = ?, RightMargin = ?, BottomMargin = ?, "
                       "PitchHorz = ?, PitchVert = ?, CountHorz = ?, CountVert = ? WHERE ID = ?"),
        {s.nInnerRight, s.nInnerBottom, s.nPitchHorz, s.nPitchVert, s.nWidth, s.nHeight, s.nCountHorz,
         s.nCountVert, Number(id)});
}

// With `write`, stores the dialog's layout in the row selected in the box, or in a new row when
// none is found. Without it, the row's layout replaces the dialog's. The members are set from the
// result only after the commit, and an error raised inside goes to Write, which brings the former
// values back.
bool CPartnerPrintDlg::SaveMedium(bool write, const QString& name)
{
    return Write([&] {
        CSession& session = m_pDoc->m_session;
        // The box decides the target: callers must have settled its selection first, through
        // ChooseNewTarget, ChooseRenameTarget or the user's own choice.
        m_nMediumID = m_boxMedium.m_nID;
        CTransaction transaction(session);
        long id = 0;
        long owner = 0;
        bool found = false;
        bool inserted = false;
        if (m_bEnvelope) {
            // A local table is read, so m_envelope still holds the layout to be written, and it is
            // replaced only in the branch that loads.
            CEnvelopeTable table;
            table.m_strFilter = QStringLiteral("Envelope.ID = %1").arg(m_nMediumID);
            CheckOpen(table.Open(session, m_pDoc->m_propsRowset), table.OpenError());
            found = table.MoveNext() == S_OK;
            table.Close();
            if (found) {
                id = table.m_ID;
                owner = table.m_ID_User;
            }
            if (write && found) {
                UpdateMediumRows(id, name);
            } else if (write) {
                CEnvelopeTable row;
                row.m_ID_User = m_nUserID;
                row.m_Name = name.left(50);
                row.m_Type = m_nListType + PrintMediaKind::Envelope;
                row.m_Sheet = m_envelope;
                CheckOpen(row.InsertMedium(session), row.InsertError());
                id = row.m_ID;
                inserted = true;
            } else if (found) {
                m_envelope = table.m_Sheet;
            }
        } else {
            // The sheet being written survives the reading of its row.
            const CLabelSheet kept = m_tblLabel.m_Sheet;
            // For labels the name comes from m_tblLabel, where RunMediumSetup put it. The `name`
            // argument is used only for envelopes.
            const QString keptName = m_tblLabel.m_Name;
            m_tblLabel.m_strFilter = QStringLiteral("Label.ID = %1").arg(m_nMediumID);
            CheckOpen(m_tblLabel.Open(session, m_pDoc->m_propsRowset), m_tblLabel.OpenError());
            found = m_tblLabel.MoveNext() == S_OK;
            m_tblLabel.Close();
            if (found) {
                id = m_tblLabel.m_ID;
                owner = m_tblLabel.m_ID_User;
            }
            if (write) {
                m_tblLabel.m_Sheet = kept;
                m_tblLabel.m_Name = keptName;
                if (found) {
                    UpdateMediumRows(id, keptName);
                } else {
                    m_tblLabel.m_ID_User = m_nUserID;
                    m_tblLabel.m_Type = m_nListType + PrintMediaKind::LabelSheet;
                    CheckOpen(m_tblLabel.InsertMedium(session), m_tblLabel.InsertError());
                    id = m_tblLabel.m_ID;
                    inserted = true;
                }
            }
        }
        if (write)
            owner = m_nUserID; // writing a shared medium makes it the user's own
        // A row read with owner 0 counts as shared, which EnableMediaControls turns into disabled
        // Change and Delete buttons. When no row was found and none written, the medium is not
        // shared.
        m_bSharedMedium = (found || write) && owner == 0;
        // Recorded inside the transaction, so a new medium and the note that it was used last are
        // stored together or not at all. The ID is 0 when the selected row no longer exists.
        RecordLast(m_nListType + LastMediumType, id);
        transaction.Commit();
        m_nMediumID = id;
        m_boxMedium.SelectID(id);
        if (inserted)
            CheckOpen(m_boxMedium.Fill(), m_boxMedium.Table().OpenError());
    });
}

void CPartnerPrintDlg::OnUseMedia()
{
    m_bUseMedia = m_checkMedia->isChecked() ? 1 : 0;
    // Margins can be set only while no medium is used, so each place that switches the medium off
    // must enable this button again.
    m_btnMargins->setEnabled(!m_bUseMedia);
    if (!m_bUseMedia) {
        const long medium = m_nMediumID;
        // Without this row LoadLastMedium finds no medium the next time. The box keeps its
        // selection, so ticking the check box again records the same medium through the last
        // branch below.
        Write([&] {
            ExecuteSql(m_pDoc->m_session,
                       QStringLiteral(
                           "DELETE * FROM LastSetting WHERE ID_Setting = ? AND ID_Uzivatel = ? AND Typ = ?"),
                       {Number(medium), Number(m_nUserID), Number(m_nListType + LastMediumType)});
        });
    } else if (m_nMediumID == 0 && m_boxMedium.count() == 0) {
        // There is nothing to choose from yet, so the user is asked for a kind and goes straight
        // on to creating a medium.
        CMediumDlg dlg(this);
        if (dlg.DoModal() == mb::IDOK)
            NewMedium(dlg.m_nMedium == 1);
        // Only a successful SaveMedium sets the ID, so 0 here covers a cancelled question, a
        // cancelled setup, a refused name and a failed write alike; the check box then goes back
        // to off.
        if (m_nMediumID == 0) {
            m_checkMedia->setChecked(false);
            m_bUseMedia = 0;
            m_btnMargins->setEnabled(true);
        }
    } else if (m_boxMedium.m_nID != 0) {
        // Printing onto the medium again: it is the user's last one once more.
        SaveMedium(false, QString());
    }
    EnableMediaControls();
}

void CPartnerPrintDlg::OnSelectMedium()
{
    // Must be set before SaveMedium, which uses it to choose between the Envelope and Label
    // tables.
    m_bEnvelope = (m_boxMedium.GetSelectedType() & PrintMediaKind::KindMask) == PrintMediaKind::Envelope;
    if (m_bUseMedia)
        SaveMedium(false, QString());
    EnableMediaControls();
}

void CPartnerPrintDlg::OnNewLabels()
{
    NewMedium(false);
}

void CPartnerPrintDlg::OnNewEnvelope()
{
    NewMedium(true);
}

bool CPartnerPrintDlg::RunMediumSetup(bool envelope, const QString* currentName, QString& name)
{
    // The setup shows the medium's own paper (a new one's: its kind's
    // default) and keeps what it shows with the medium; the print dialog's
    // paper, which the lists print on, stays as it is.
    if (envelope) {
        CEnvelopePageSetupDlg dlg(this);
        if (currentName) {
            dlg.m_envelope = m_envelope;
            dlg.m_strName = *currentName;
        }
        // Taken after the copy above, so a changed envelope opens with its own paper and a new one
        // with the default of a fresh sheet.
        dlg.m_devMode = dlg.m_envelope.Paper();
        if (dlg.DoModal() != mb::IDOK)
            return false;
        m_envelope = dlg.m_envelope;
        m_envelope.paper.Keep(dlg.m_devMode);
        name = dlg.m_strName;
        return true;
    }
    CLabelPageSetupDlg dlg(this);
    CLabelSheet sheet;
    if (currentName) {
        sheet = m_tblLabel.m_Sheet;
        dlg.SetSheet(sheet, *currentName);
    }
    dlg.m_devMode = sheet.Paper();
    if (dlg.DoModal() != mb::IDOK)
        return false;
    // The dialog's members are touched only from here on, after OK, so a cancelled setup needs no
    // restoring by the caller.
    dlg.GetSheet(m_tblLabel.m_Sheet);
    m_tblLabel.m_Sheet.paper.Keep(dlg.m_devMode);
    m_tblLabel.m_Name = dlg.m_strName;
    name = dlg.m_strName;
    return true;
}

void CPartnerPrintDlg::NewMedium(bool envelope)
{
    // Taken before the setup runs, because OK there overwrites the current layout before the user
    // has settled the name.
    const State before = TakeState();
    QString name;
    if (!RunMediumSetup(envelope, nullptr, name))
        return;
    m_bEnvelope = envelope;
    if (!ChooseNewTarget(m_boxMedium, name)) {
        // Not saved: the current medium keeps its own layout.
        m_bEnvelope = before.bEnvelope;
        m_tblLabel.m_Sheet = before.label;
        m_tblLabel.m_Name = before.strLabelName;
        m_envelope = before.envelope;
        return;
    }
    SaveMedium(true, name);
    EnableMediaControls();
}

void CPartnerPrintDlg::OnChangeMedium()
{
    const State before = TakeState();
    QString name;
    if (m_bEnvelope) {
        CEnvelopeTable table;
        table.m_strFilter = QStringLiteral("Envelope.ID = %1").arg(m_nMediumID);
        // The row is read only for its name, which m_envelope does not carry; the layout shown in
        // the setup is the one already in m_envelope. A label needs no such read, as m_tblLabel
        // keeps its name.
        if (!m_pDoc || Failed(table.Open(m_pDoc->m_session, m_pDoc->m_propsRowset)) ||
            table.MoveNext() != S_OK)
            return;
        if (!RunMediumSetup(true, &table.m_Name, name))
            return;
    } else if (!RunMediumSetup(false, &m_tblLabel.m_Name, name)) {
        return;
    }
    // When the user refuses to overwrite another entry, the edited layout is dropped, or the next
    // print would use a layout that was never stored.
    if (!ChooseRenameTarget(m_boxMedium, m_boxMedium.currentIndex(), name)) {
        m_tblLabel.m_Sheet = before.label;
        m_tblLabel.m_Name = before.strLabelName;
        m_envelope = before.envelope;
        return;
    }
    SaveMedium(true, name);
}

void CPartnerPrintDlg::OnDeleteMedium()
{
    // Asked before the transaction: no write lock waits on the user.
    if (ShowAppMessage(LoadAppString(IDS_DELETE_QUESTION), mb::YESNO | mb::ICONQUESTION | mb::DEFBUTTON2,
                       this) != mb::IDYES)
        return;
    const long id = m_nMediumID;
    const bool deleted = Write([&] {
        CSession& session = m_pDoc->m_session;
        CTransaction transaction(session);
        // The kind's own row and the PrintMedia row share the ID, so both go in one transaction.
        ExecuteSql(session, DeleteRowStatement(m_bEnvelope ? "Envelope" : "Label", id));
        ExecuteSql(session, DeleteRowStatement("PrintMedia", id));
        // Refilled before the commit: a failed open raises, and the deletion is undone with it.
        CheckOpen(m_boxMedium.Fill(), m_boxMedium.Table().OpenError());
        m_boxMedium.SetCurSel(0);
        transaction.Commit();
    });
    if (!deleted)
        return;
    // The first remaining entry is now selected, and this loads its layout and records it as the
    // last medium in place of the deleted one.
    OnSelectMedium();
    m_nMediumID = m_boxMedium.m_nID;
    // With the last medium gone there is nothing to print on, so the dialog returns to plain paper
    // and its margins.
    if (m_boxMedium.count() == 0) {
        m_checkMedia->setChecked(false);
        m_bUseMedia = 0;
        m_btnMargins->setEnabled(true);
    }
    EnableMediaControls();
}
