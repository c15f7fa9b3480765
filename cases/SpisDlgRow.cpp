// CSpisDlg: the Spisy row and its detail row, the case's client and the
// delete of a case file.
#include "cases/CaseFeeTerms.h"
#include "cases/CaseClient.h"
#include "cases/Odmena2Page.h"
#include "cases/OdmenaPage.h"
#include "cases/SpisDlg.h"
#include "cases/SpisSporovaPage.h"
#include "cases/SpisTrestnaPage.h"
#include "cases/SpisySporovaTable.h"
#include "cases/SpisyTrestneTable.h"
#include "codelists/AutorBox.h"
#include "controls/DateCtrl.h"
#include "core/BufferText.h"
#include "core/SpisyRow.h"
#include "core/SqlHelpers.h"
#include "core/TessaroDoc.h"
#include "core/Utilities.h"
#include "frame/IneTDlg.h"
#include "platform/db/Command.h"
#include "platform/db/Transaction.h"
#include "platform/sys/AppError.h"
#include "platform/sys/OleDate.h"
#include "platform/ui/MessageService.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimeEdit>

namespace {

// The class's name, not a file's. RunNewRecord's error boxes use the same text, so the line number
// beside it is what tells two reports apart.
constexpr const char* kSource = "SpisDlg";

// `line` comes from the caller because `__LINE__` expands where it is written; used in here it
// would give the same number for every failure.
void Error(const QString& text, int line)
{
    ShowErrorBox(nullptr, text, kSource, line);
}

// The boxes whose wording names the place as "Súbor" or "Riadok" after the text.
void ErrorAt(const QString& text, const char* place, int line)
{
    ShowErrorBox(nullptr, text + QStringLiteral("  \r\n\r\n") + QString::fromUtf8(place) +
                              QStringLiteral(": (%1 / %2)  ").arg(QString::fromUtf8(kSource)).arg(line));
}

// The rowset calls report by status code, while commands and snapshots throw. Turning a failed
// code into a CAppError, with the rowset's own error text, lets one catch per method handle both
// kinds. Success codes pass silently.
void ThrowIfFailed(long hr, const CRowset& rowset)
{
    if (Failed(hr))
        throw CAppError(hr, rowset.LastError(), QStringLiteral("SQLite"));
}

// A date with the hour and minute of its time picker, or none.
void ShowMoment(CDateCtrl* date, QTimeEdit* time, const QVariant& value)
{
    // NULL and a number outside the OLE date range both show as no date. The time goes back to
    // 0:00 as well, otherwise the picker would keep the time of the case shown before.
    if (value.isNull() || !IsValidOleDate(value.toDouble())) {
        date->SetStatus(COleDate::null);
        time->setTime(QTime(0, 0));
        return;
    }
    // An OLE date holds the day in its whole part and the time in its fraction: 45000.75 shows as
    // 15 March 2023, 18:00.
    date->SetDatePart(COleDate(value.toDouble()));
    const QTime t = TimeFromOle(value.toDouble());
    time->setTime(QTime(t.hour(), t.minute()));
}

// A date with the hour and minute of its time picker, as a row field.
CFieldRef MomentRef(CDateCtrl* date, QTimeEdit* time)
{
    return CFieldRef(
        [date, time]() -> QVariant {
            // The date alone decides whether there is a value: without one the column gets NULL,
            // whatever the time picker shows.
            if (!date->m_date.IsValid())
                return {};
            const QTime t = time->time();
            // Seconds are set to 0, as ShowMoment shows none; a stored 14:30:25 reads back from
            // the controls as 14:30:00.
            return OleFromDateTime(date->m_date.GetDate(), QTime(t.hour(), t.minute(), 0));
        },
        [date, time](const QVariant& value) { ShowMoment(date, time, value); });
}

} // namespace

// For example "T", 12, "a", 2024 gives "T12a/2024"; with an empty prefix and postfix it is
// "12/2024".
QString CSpisDlg::CaseNumber(const QString& prefix, long cislo, const QString& postfix, int rok)
{
    return QStringLiteral("%1%2%3/%4").arg(prefix).arg(cislo).arg(postfix).arg(rok);
}

// ---- the row ----

bool CSpisDlg::LoadRecord(long id)
{
    CTessaroDoc& doc = Doc();
    try {
        // The agenda decides the detail row, so it is read before the host reads the rest.
        CCommand druh(doc.m_session);
        druh.Prepare(QStringLiteral("SELECT ID_Druh FROM Spisy WHERE ID = ?"), CCommand::kReadOnly);
        druh.Bind(1, IdParam(id));
        if (!druh.Step()) {
            Error(QStringLiteral("Problém s najdením ID spisu."), __LINE__);
            // No case is current after a failed search, so SaveCaseFile, which takes its ID from
            // the context, stops at 0 instead of writing to the case opened before.
            doc.m_Context[OwnerLinkIds::CurrentSpisId] = 0;
            return false;
        }
        m_nDruh = druh.Value(0).toInt();
        // The statement is done with before the other reads and rowsets start on the same session.
        druh.Reset();
        doc.m_Context[OwnerLinkIds::CurrentSpisId] = static_cast<int>(id);

        // The client of the case, a company or a person with her employer, becomes the context's.
        const ClientLinks client = ReadCaseClientLinks(doc.m_session, id);
        // Both IDs are written on every load, so that neither the company nor the person of the
        // previous case stays in the context.
        doc.m_Context[OwnerLinkIds::CurrentPartnerId] = static_cast<int>(client.nPartner);
        doc.m_Context[OwnerLinkIds::CurrentKontaktId] = static_cast<int>(client.nKontakt);

        // With 0 this only empties the snapshot and its row ID, without a query. A case whose
        // agenda has no detail row, or whose row is not there yet, must not keep the previous
        // case's base. It stands after the agenda is read because DetailRow chooses by it.
        TakeDetailSnapshot(0);
        const QString detail = QStringLiteral("ID_Spis = %1").arg(id);
        if (m_nDruh == DruhTrestne) {
            CSpisyTrestneTable row;
            row.m_strFilter = detail;
            ThrowIfFailed(row.Open(doc.m_session, &doc.m_propsRowset), row);
            // A missing detail row is no error: the page is left unfilled and no snapshot is
            // taken, which later sends WriteDetailRow to its whole-row branch, where the row is
            // inserted.
            if (row.MoveFirst() == S_OK) {
                ThrowIfFailed(row.GetData(1), row);
                m_pTrestna->LoadRow(row);
                TakeDetailSnapshot(id);
            }
        } else if (m_nDruh == DruhSporove) {
            CSpisySporovaTable row;
            row.m_strFilter = detail;
            ThrowIfFailed(row.Open(doc.m_session, &doc.m_propsRowset), row);
            if (row.MoveFirst() == S_OK) {
                ThrowIfFailed(row.GetData(1), row);
                m_pSporova->LoadRow(row);
                TakeDetailSnapshot(id);
            }
        }
    } catch (const CAppError& e) {
        ErrorAt(QStringLiteral("Problém s tabuľkou \"Spisy\": ") + e.Description(), "Riadok", __LINE__);
        return false;
    }
    // An agenda with no entry in the names gives an empty title; the count comes first because
    // `at` throws for a missing key.
    setWindowTitle(m_DruhNazvy.count(m_nDruh) ? m_DruhNazvy.at(m_nDruh) : QString());
    return true;
}

// One table for both directions: the getters supply what a save stores and the setters take what a
// load read. Numbers marked ZeroAsNull and texts marked EmptyAsNull go into the database as NULL,
// so "nobody chosen" is not stored as ID 0.
RecordRow CSpisDlg::Row()
{
    using namespace FieldStore;
    COdmena2Page& fees = *m_pOdmena->Odmena2();
    // A contract fee is a kind from OdmenaHodinova to OdmenaPodielova, both included. The test is
    // a function because the kind can change while the row is in use: a load sets it first and the
    // setters below must see the new one.
    const auto contract = [&fees] {
        return fees.m_nOdmenaDruh >= OdmenaHodinova && fees.m_nOdmenaDruh <= OdmenaPodielova;
    };
    RecordRow row{
        QStringLiteral("Spisy"),
        {
            // LoadRecord reads the agenda first.
            {.column = "ID_Druh",
             .member = m_nDruh,
             .store = ZeroAsNull,
             .caption = "Agenda",
             .ownLoad = true},
            {.column = "Prefix",
             .member = BufferTextRef(m_strPrefix, kSpisyTable, "Prefix"),
             .store = EmptyAsNull,
             .caption = "Prefix"},
            {.column = "Cislo", .member = m_nCislo, .caption = "Číslo"},
            {.column = "Postfix",
             .member = BufferTextRef(m_strPostfix, kSpisyTable, "Postfix"),
             .store = EmptyAsNull,
             .caption = "Postfix"},
            {.column = "Rok",
             .member = {[this] { return QVariant::fromValue<qlonglong>(m_nRok); },
                        [this](const QVariant& v) {
                            m_nRok = v.toInt();
                            // The key is number and year run together: 12 and 2024 give "122024",
                            // as RunNewRecord builds it. It is made here, not at Cislo, because it
                            // needs both values, and Rok comes after Cislo in the list.
                            m_strCisloKey = QStringLiteral("%1%2").arg(m_nCislo).arg(m_nRok);
                        }},
             .caption = "Rok"},
            {.column = "Prevzate",
             .member = MomentRef(m_dtPrevzate, m_tmPrevzate),
             .caption = "Prevzaté",
             .shown = &FieldShown::Moment},
            {.column = "Ukoncene",
             .member = MomentRef(m_dtUkoncene, m_tmUkoncene),
             .caption = "Ukončené",
             .shown = &FieldShown::Moment},
            {.column = "Znacka", .member = TextIn(Edit(1037)), .store = EmptyAsNull, .caption = "Značka"},
            {.column = "Vec",
             .member = BufferTextRef(m_strVec, kSpisyTable, "Vec"),
             .store = EmptyAsNull,
             .caption = "Vec"},
            {.column = "Poznamka", .member = TextIn(NoteEdit()), .store = EmptyAsNull, .caption = "Poznámka"},
            {.column = "ID_Autor",
             .member = m_nAutor,
             .store = ZeroAsNull,
             .caption = "Autor",
             .control = m_boxAutor},
            {.column = "ID_Vybavuje",
             .member = m_nVybavuje,
             .store = ZeroAsNull,
             .caption = "Vybavuje",
             .control = m_boxVybavuje},
            {.column = "Ine",
             .member = BufferTextRef(m_pIne->m_strText, kSpisyTable, "Ine"),
             .store = EmptyAsNull,
             .caption = "Iné"},
            // The kind first: the contract fee's columns below belong to it.
            {.column = "Odmena_druh",
             .member = {[&fees] { return QVariant::fromValue<qlonglong>(fees.m_nOdmenaDruh); },
                        [&fees](const QVariant& v) { fees.SetContractFee(v.toInt(), 0, QString()); }},
             .store = ZeroAsNull,
             .caption = "Druh odmeny"},
            // A contract fee of no kind keeps the amount and text the row held.
            {.column = "Odmena_zmluvna",
             .member = {[&fees, contract] {
                            return contract() ? QVariant(fees.Amount(fees.m_nOdmenaDruh)) : QVariant();
                        },
                        [&fees, contract](const QVariant& v) {
                            // The amount is set with the text the page already has, and the next
                            // column sets the text with this amount. For an amount of 50 and text
                            // "x" the page gets (0, ""), then (50, ""), then (50, "x"); neither
                            // step wipes the other's value.
                            if (contract())
                                fees.SetContractFee(fees.m_nOdmenaDruh, v.toDouble(),
                                                    fees.Basis(fees.m_nOdmenaDruh));
                        }},
             .caption = "Zmluvná odmena",
             .shownOnly = !contract()},
            {.column = "Text_tarif2",
             .member = {[&fees, contract] {
                            return contract() ? QVariant(fees.Basis(fees.m_nOdmenaDruh)) : QVariant();
                        },
                        [&fees, contract](const QVariant& v) {
                            if (contract())
                                fees.SetContractFee(
                                    fees.m_nOdmenaDruh, fees.Amount(fees.m_nOdmenaDruh),
                                    CAccessorRecord::CutText(v.toString(),
                                                             ColumnChars(kSpisyTable, "Text_tarif2")));
                        }},
             .store = EmptyAsNull,
             .caption = "Zmluvná odmena podľa",
             .shownOnly = !contract()},
            {.column = "Odmena_tarifna", .member = fees.m_dTarifna, .caption = "Tarifná odmena"},
            {.column = "Text_tarif",
             .member = BufferTextRef(fees.m_strTarifPodla, kSpisyTable, "Text_tarif"),
             .store = EmptyAsNull,
             .caption = "Tarifná podľa"},
            {.column = "ID_Mena", .member = fees.m_nMena, .store = ZeroAsNull, .caption = "Mena"},
            {.column = "Rezia", .member = fees.m_dRezia, .caption = "Réžia"},
            {.column = "Delenie_hodiny",
             .member = {[&fees] { return QVariant::fromValue<qlonglong>(fees.m_nDelenieHodiny); },
                        [&fees](const QVariant& v) { fees.SetDelenieHodiny(v.toInt()); }},
             .caption = "Delenie hodiny"},
        }};
    return row;
}

// The agenda picks the page that owns the detail columns. For agendas without a detail row the
// result has an empty table name, which ReadDetail takes as "nothing to read".
RecordRow CSpisDlg::DetailRow()
{
    if (m_nDruh == DruhTrestne)
        return m_pTrestna->Row();
    if (m_nDruh == DruhSporove)
        return m_pSporova->Row();
    return {};
}

// The old base is dropped before the read. If ReadDetail throws, no snapshot of another case is
// left behind to be compared with this one.
void CSpisDlg::TakeDetailSnapshot(long spisId)
{
    m_detail.Clear();
    m_nDetailId = 0;
    std::tie(m_detail, m_nDetailId) = ReadDetail(spisId);
}

// Changes no member and catches nothing: a database error goes to the caller as CAppError. The
// result is an empty snapshot and 0 for case 0, for an agenda without a detail table and for a
// case whose row does not exist.
std::pair<CRecordSnapshot, long> CSpisDlg::ReadDetail(long spisId)
{
    std::pair<CRecordSnapshot, long> detail{{}, 0};
    const RecordRow row = DetailRow();
    if (spisId == 0 || row.table.isEmpty())
        return detail;
    CCommand find(Doc().m_session);
    // The table name is put into the text because SQL cannot bind a name; it comes from the page's
    // row definition. The case ID is bound.
    find.Prepare(QStringLiteral("SELECT ID FROM %1 WHERE ID_Spis = ?").arg(row.table), CCommand::kReadOnly);
    find.Bind(1, IdParam(spisId));
    if (!find.Step())
        return detail;
    detail.second = static_cast<long>(find.Value(0).toLongLong());
    find.Reset();
    detail.first.Take(Doc().m_session, row, detail.second);
    return detail;
}

void CSpisDlg::OnRecordCommitted()
{
    // Reads nothing: the save is committed, and another workstation may hold the file now.
    if (m_detail.IsTaken())
        m_detail.Committed(Doc().m_session, DetailRow(), m_nDetailId);
    else if (m_detailWritten)
        std::tie(m_detail, m_nDetailId) = *std::exchange(m_detailWritten, std::nullopt);
}

// Compares only the detail row. Without a loaded base, or in an agenda without details, there is
// nothing to compare, and Written lets the save go on.
CRecordSnapshot::Result CSpisDlg::CheckRecord()
{
    using Result = CRecordSnapshot::Result;
    if (!m_detail.IsTaken() || !IsDetailAgenda())
        return Result::Written;
    const Result result = m_detail.Check(Doc().m_session, DetailRow(), m_nDetailId, this);
    // The case stays when only its details' row went: the dialog stays open.
    return result == Result::Deleted ? Result::Back : result;
}

// Two ways of writing. With a loaded snapshot and `whole` false, the snapshot writes the fields
// changed since the load. Otherwise the page's every field goes through a rowset, into the
// existing row or a new one. Errors are reported here and come back as false, so the caller must
// give up its transaction on false.
bool CSpisDlg::WriteDetailRow(bool whole)
{
    CTessaroDoc& doc = Doc();
    // Before the host has a record ID, the context's current case is the one written.
    const long id = RecordId() != 0 ? RecordId() : doc.m_Context[OwnerLinkIds::CurrentSpisId];
    if (!whole && m_detail.IsTaken() && IsDetailAgenda()) {
        using Result = CRecordSnapshot::Result;
        try {
            switch (m_detail.Write(doc.m_session, DetailRow(), m_nDetailId, this)) {
            case Result::Written:
                return true;
            case Result::Again:
                // The write wants another round: the host is told to ask again, and false ends
                // this attempt without an error box.
                AskAgain();
                return false;
            default:
                return false;
            }
        } catch (const CAppError& e) {
            ErrorAt(QStringLiteral("Problém v tabuľke \"Spisy, Spisy_trestne, Spisy_sporova\": ") +
                        e.Description(),
                    "Súbor", __LINE__);
            return false;
        }
    }
    try {
        // Generic because the two tables and their pages share no base type here, only the same
        // member names; both agendas follow the same steps.
        const auto writeDetail = [&](auto& row, auto& page) {
            using A2 = std::remove_reference_t<decltype(row)>;
            row.m_strFilter = QStringLiteral("ID_Spis = %1").arg(id);
            ThrowIfFailed(row.Open(doc.m_session, &doc.m_propsRowset), row);
            if (row.MoveFirst() == S_OK) {
                ThrowIfFailed(row.GetData(1), row);
                page.WriteRow(row);
                ThrowIfFailed(row.SetData(1), row);
                return;
            }
            row.Close();
            A2 fresh;
            // No row has ID 0, the value used throughout for "none", so this opens an empty rowset
            // that serves only for the insert.
            fresh.m_strFilter = QStringLiteral("ID = 0");
            ThrowIfFailed(fresh.Open(doc.m_session, &doc.m_propsRowset), fresh);
            page.WriteRow(fresh);
            // The link to the case is set after the page has filled the row, and its status is set
            // to OK so that the insert takes the column's value.
            fresh.m_ID_Spis = id;
            fresh.SetStatus(A2::colID_Spis, DBSTATUS_S_OK);
            ThrowIfFailed(fresh.Insert(1), fresh);
        };
        // Any other agenda falls through both branches and returns true: having no detail row to
        // write counts as success.
        if (m_nDruh == DruhTrestne) {
            CSpisyTrestneTable row;
            writeDetail(row, *m_pTrestna);
        } else if (m_nDruh == DruhSporove) {
            CSpisySporovaTable row;
            writeDetail(row, *m_pSporova);
        }
    } catch (const CAppError& e) {
        ErrorAt(QStringLiteral("Problém v tabuľke \"Spisy, Spisy_trestne, Spisy_sporova\": ") +
                    e.Description(),
                "Súbor", __LINE__);
        return false;
    }
    return true;
}

bool CSpisDlg::SaveCaseFile()
{
    CTessaroDoc& doc = Doc();
    const long id = doc.m_Context[OwnerLinkIds::CurrentSpisId];
    // 0 means no current case, and there is no row to write.
    if (id == 0)
        return false;
    try {
        CTransaction transaction(doc.m_session);
        // Without a loaded state every field is written.
        CRecordSnapshot unloaded;
        // The case row goes first and the detail row only if that was written. Either one failing
        // leaves before Commit, so a case is not committed with only half of its data.
        if (unloaded.Write(doc.m_session, Row(), id) != CRecordSnapshot::Result::Written ||
            !WriteDetailRow(true))
            return false;
        transaction.Commit();
    } catch (const CAppError& e) {
        ErrorAt(QStringLiteral("Problém v tabuľke \"Spisy, Spisy_trestne, Spisy_sporova\": ") +
                    e.Description(),
                "Súbor", __LINE__);
        return false;
    }
    return true;
}

// Reading the client and passing it on have separate handlers because their failures mean
// different things: an unreadable client leaves nothing to pass on and the caller may continue,
// while a failed update returns false.
bool CSpisDlg::PropagateClient(long id)
{
    long client = 0;
    int type = 0;
    try {
        ReadCaseClient(Doc().m_session, id, client, type);
    } catch (const CAppError& e) {
        // Without its client the case's records stay as they are.
        REPORT_COM_ERROR(e);
        return true;
    }
    try {
        PropagateCaseClient(Doc().m_session, id, client, type);
    } catch (const CAppError& e) {
        REPORT_COM_ERROR(e);
        return false;
    }
    return true;
}

void CSpisDlg::PublishFees()
{
    COdmena2Page& fees = *m_pOdmena->Odmena2();
    // Brings the members up to date with the screen first; the values below are read from the
    // members and would otherwise miss what the user has just typed.
    fees.ReadControls();
    // The document holds a single set of terms, so publishing replaces whatever was there,
    // including the terms of another case dialog.
    CaseFeeTerms& terms = Doc().Part<CaseFeeTerms>();
    terms.nKind = fees.m_nOdmenaDruh;
    terms.nMinutes = fees.m_nDelenieHodiny;
    if (fees.m_nOdmenaDruh >= OdmenaHodinova && fees.m_nOdmenaDruh <= OdmenaPodielova) {
        terms.dAmount = fees.Amount(fees.m_nOdmenaDruh);
        terms.strText = fees.Basis(fees.m_nOdmenaDruh);
    }
    terms.dTariff = fees.m_dTarifna;
    terms.strTariffText = fees.m_strTarifPodla;
    terms.dOverhead = fees.m_dRezia;
    terms.nMena = static_cast<int>(fees.m_nMena);
    // Records which case the terms belong to.
    terms.nSpisId = RecordId();
    m_bFeesPublished = true;
}

// DiscardNewRecord ends here too, so a cancelled new case and a deleted old one are removed by the
// same cascade.
bool CSpisDlg::DeleteRecord(long id)
{
    return RunDeleteCascade(Doc().m_session, &Doc().m_propsRowset, Cascade(), id);
}
