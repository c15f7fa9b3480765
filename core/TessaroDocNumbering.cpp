// The settings commands of the document: the number series, the common
// numbering switch, and the exchange-rate and currency lookups (the basic
// office settings are with the other settings, in TessaroDocSettings).
#include "core/TessaroDoc.h"

#include "core/DokladDlg.h"
#include "core/Queries.h"
#include "core/SubsystemRegistry.h"
#include "core/Utilities.h"
#include "core/WholeWrite.h"
#include "platform/db/Command.h"
#include "platform/db/RowLock.h"
#include "platform/db/SqlLiteral.h"
#include "platform/db/Transaction.h"
#include "platform/sys/AppError.h"
#include "platform/sys/OleDate.h"
#include "platform/ui/MessageService.h"
#include "resources/CommandIds.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace {

constexpr unsigned kNumberingFaktury = 32835;
constexpr unsigned kNumberingZalohy = 32843;
constexpr unsigned kNumberingPokladna = 32844;
constexpr unsigned kNumberingAgendaLast = 32851;

// One counter row a command edits, with its captions and error texts.
struct NumberingSeries
{
    unsigned id;
    const char* table;
    long row;
    const char* caption;
    const char* missing; // the row does not exist
    const char* failed;  // a database error, the write included
    // The invoicing series are invoicing settings: the code lists' view
    // right opens them, as it opens the others.
    bool invoicing = false;
};

const NumberingSeries kSeries[] = {
    {cmd::NumberingSpisy, "DokladSpisy", 1, "Číslovanie spisov", "Problém v tabuľke \"DokladSpisy\".",
     "Problém s tabuľkou \"DokladSpisy\"."},
    {32848, "DokladSpisy", 2, "Trestné veci", "Problém v tabuľke \"DokladSpisy\".",
     "Problém s tabuľkou \"DokladSpisy\"."},
    {32849, "DokladSpisy", 3, "Sporová agenda", "Problém v tabuľke \"DokladSpisy\".",
     "Problém s tabuľkou \"DokladSpisy\"."},
    {32850, "DokladSpisy", 4, "Nesporová obchodná agenda", "Problém v tabuľke \"DokladSpisy\".",
     "Problém s tabuľkou \"DokladSpisy\"."},
    {32851, "DokladSpisy", 5, "Nesporová agenda - občania", "Problém v tabuľke \"DokladSpisy\".",
     "Problém s tabuľkou \"DokladSpisy\"."},
    {kNumberingFaktury, "DokladFaktury", 1, "Číslovanie faktúr", "Problém tabuľke \"DokladFaktury\".",
     "Problém s tabuľkou \"DokladFaktury\".", true},
    {kNumberingZalohy, "DokladZalohy", 1, "Číslovanie zálohových faktúr", "Problém tabuľke \"DokladZalohy\".",
     "Problém s tabuľkou \"DokladZalohy\".", true},
    {kNumberingPokladna, "DokladPokladna", 1, "Číslovanie príjmových pokladničných dokladov",
     "Problém tabuľke \"DokladPokladna\".", "Problém s tabuľkou \"DokladPokladna\".", true},
};

// The status words of the counter record (ID, Prefix, Cislo, Postfix, Rok).
constexpr int kStatusPrefix = 1;
constexpr int kStatusCislo = 2;
constexpr int kStatusPostfix = 3;
constexpr int kStatusRok = 4;

void NumberingError(const QString& text, int line)
{
    ShowErrorBox(nullptr, text, "TessaroDoc", line);
}

void NumberingError(const char* text, int line)
{
    NumberingError(QString::fromUtf8(text), line);
}

// Edits one counter row. The row lock is held from before the row is read
// until the dialog ends, so a numbering cannot hand out a number in between
// (it meets the lock and asks to retry) and the values shown are the ones
// written back. OK writes, while the dialog is still open, only the columns
// the user changed, nothing when he changed none.
void EditSeries(CTessaroDoc& doc, const NumberingSeries& s)
{
    CRowLock lock;
    try {
        lock.Lock(doc.m_session.Path(), QString::fromLatin1(s.table), s.row);
    } catch (const CAppError& e) {
        if (e.IsLockConflict())
            ShowAppMessage(QStringLiteral("Tento číselný rad práve používa iný užívateľ.\n"
                                          "Skúste to znova o chvíľu."),
                           mb::OK | mb::ICONWARNING);
        else
            NumberingError(e.Description(), __LINE__); // names the lock file and what is wrong with it
        return;
    }

    CDokladQuery query;
    query.m_strSQL =
        QStringLiteral("SELECT ID, Prefix, Cislo, Postfix, Rok FROM ") + QString::fromLatin1(s.table);
    query.m_strWhere = QStringLiteral("ID = %1").arg(s.row);
    CDokladDlg dlg(QString::fromUtf8(s.caption));
    try {
        query.Open(doc.m_session, doc.m_propsRowset);
        if (query.MoveFirst() != S_OK) {
            NumberingError(s.missing, __LINE__);
            return;
        }
        const long hr = query.GetData(1);
        if (Failed(hr))
            throw CAppError(hr, query.LastError());
    } catch (const CAppError&) {
        NumberingError(s.failed, __LINE__);
        return;
    }
    // The dialog shows NULL columns as empty and 0.
    dlg.m_strPrefix = query.m_Prefix;
    dlg.m_nCislo = query.m_Cislo;
    dlg.m_strPostfix = query.m_Postfix;
    dlg.m_nRok = query.m_Rok;
    const QString prefixRead = query.m_Prefix;
    const long cisloRead = query.m_Cislo;
    const QString postfixRead = query.m_Postfix;
    const short rokRead = query.m_Rok;
    query.Close();
    // OK writes the row while the dialog is still open; when it cannot, the
    // dialog stays with what was typed.
    dlg.SetOkWrite([&] {
        // Only the columns the user changed, nothing when he changed none;
        // empty texts are written as empty texts, not NULL.
        QStringList sets;
        QList<QVariant> values;
        const auto change = [&sets, &values](const char* column, bool same, const QVariant& value) {
            if (same)
                return;
            sets << QStringLiteral("%1 = ?").arg(QLatin1String(column));
            values << value;
        };
        change("Prefix", dlg.m_strPrefix == prefixRead,
               dlg.m_strPrefix.isNull() ? QStringLiteral("") : dlg.m_strPrefix);
        change("Cislo", dlg.m_nCislo == cisloRead, QVariant::fromValue<qlonglong>(dlg.m_nCislo));
        change("Postfix", dlg.m_strPostfix == postfixRead,
               dlg.m_strPostfix.isNull() ? QStringLiteral("") : dlg.m_strPostfix);
        change("Rok", static_cast<short>(dlg.m_nRok) == rokRead,
               static_cast<int>(static_cast<short>(dlg.m_nRok)));
        if (sets.isEmpty())
            return true;
        values << QVariant::fromValue<qlonglong>(s.row);
        const QString what = QStringLiteral("číselný rad \"%1\"").arg(QString::fromUtf8(s.caption));
        return WRITE_WHOLE(
            &dlg, what,
            [&] {
                try {
                    CTransaction transaction(doc.m_session);
                    CCommand update(doc.m_session);
                    update.Prepare(QStringLiteral("UPDATE %1 SET %2 WHERE ID = ?")
                                       .arg(QLatin1String(s.table), sets.join(QStringLiteral(", "))));
                    for (int i = 0; i < values.size(); ++i)
                        update.Bind(i + 1, values[i]);
                    if (update.Execute() == 0)
                        throw CAppError(CAppError::kDbNoRow, QString::fromUtf8(s.missing));
                    transaction.Commit();
                } catch (const CAppError& e) {
                    ReportUnlessLocked(e, [&] { NumberingError(s.failed, __LINE__); });
                }
            },
            QStringList(what));
    });
    dlg.DoModal();
}

bool MayEditSeries(const CTessaroDoc& doc, const NumberingSeries& s)
{
    return !s.invoicing || doc.HasRight(RightsArea::Ciselnik, AccessRight::View);
}

void RunSeries(CTessaroDoc& doc, unsigned id)
{
    // The menu item is greyed without the right; the command checks it again.
    for (const NumberingSeries& s : kSeries)
        if (s.id == id && MayEditSeries(doc, s))
            EditSeries(doc, s);
}

// The popup of a menu of the main window by its key in the menu table.
QMenu* FramePopup(CTessaroDoc& doc, const char* key)
{
    if (!doc.m_pFrame || !doc.m_pFrame->Window())
        return nullptr;
    return doc.m_pFrame->Window()->findChild<QMenu*>(QString::fromLatin1(key));
}

} // namespace

void CTessaroDoc::RegisterSettingsCommands()
{
    OnCommand(cmd::User, [this] { OnUser(); });
    // No update handler: the navigation tree greys it by the user's rights.
    OnCommand(cmd::Settings, [this] { OnSettings(); });
    OnCommandRange(cmd::NumberingSpisy, kNumberingAgendaLast, [this](unsigned id) { OnNumbering(id); });
    OnUpdate(cmd::NumberingSpisy, [this](CCmdUI& ui) { ui.Enable(m_bCommonNumbering != 0); });
    OnCommand(kNumberingFaktury, [this] { OnNumberingFaktury(); });
    OnCommand(kNumberingZalohy, [this] { OnNumberingZalohy(); });
    OnCommand(kNumberingPokladna, [this] { OnNumberingPokladna(); });
    for (const NumberingSeries& s : kSeries)
        if (s.invoicing)
            OnUpdate(s.id, [this, &s](CCmdUI& ui) { ui.Enable(MayEditSeries(*this, s)); });
    OnCommand(cmd::CommonNumbering, [this] { OnCommonNumbering(); });
    OnUpdate(cmd::CommonNumbering, [this](CCmdUI& ui) { OnUpdateCommonNumbering(ui); });
}

void CTessaroDoc::OnNumbering(unsigned id)
{
    RunSeries(*this, id);
}

void CTessaroDoc::OnNumberingFaktury()
{
    RunSeries(*this, kNumberingFaktury);
}

void CTessaroDoc::OnNumberingZalohy()
{
    RunSeries(*this, kNumberingZalohy);
}

void CTessaroDoc::OnNumberingPokladna()
{
    RunSeries(*this, kNumberingPokladna);
}

void CTessaroDoc::OnCommonNumbering()
{
    m_bCommonNumbering = m_bCommonNumbering == 0 ? 1 : 0;
    UpdateNumberingMenu();
}

void CTessaroDoc::OnUpdateCommonNumbering(CCmdUI& ui)
{
    ui.Enable(true);
    ui.SetCheck(m_bCommonNumbering != 0);
}

void CTessaroDoc::UpdateNumberingMenu()
{
    // The common series when the flag is set, the agenda series otherwise.
    CCommandRouter::Instance().Update(cmd::NumberingSpisy);
    CCommandRouter::Instance().Update(cmd::CommonNumbering);
    if (QMenu* agendas = FramePopup(*this, "Cislovanie"))
        agendas->menuAction()->setEnabled(m_bCommonNumbering == 0);
}

double CTessaroDoc::GetExchangeRate(const COleDate& date, int nMena, int* pMnozstvo)
{
    try {
        return SheetRate(m_session, date.IsValid() ? date.GetDate() : QDate(), nMena, pMnozstvo);
    } catch (const CAppError& e) {
        ShowErrorBox(nullptr, e.Description(), "TessaroDoc", __LINE__);
    }
    if (pMnozstvo)
        *pMnozstvo = 0;
    return 0.0;
}

QString CTessaroDoc::GetMenaName(int nMena)
{
    QString name = QStringLiteral("Sk");
    CMenaQuery query;
    query.m_strWhere = QStringLiteral("ID = %1").arg(nMena);
    query.Open(m_session, m_propsRowset);
    if (query.MoveFirst() == S_OK) {
        const long hr = query.GetData(1);
        if (Failed(hr))
            throw CAppError(hr, query.LastError());
        name = query.GetStatus(1) == DBSTATUS_S_ISNULL ? QString() : query.m_Nazov;
    }
    return name;
}
