// The invoice dialog's amounts and rates: what it shows, what a new issue
// date renews, "K úhrade", and the rate an invoice lacking one takes from its
// day's sheet.
#include "billing/FaktVypocetDlg.h"
#include "billing/FakturaDlg.h"
#include "core/TessaroDoc.h"
#include "core/Utilities.h"
#include "platform/sys/AppError.h"
#include "platform/sys/Format.h"
#include "platform/sys/OleDate.h"
#include "platform/ui/MessageService.h"

#include <QLabel>

namespace {

// "<heading> Dátum: … Mena: … Nenašiel sa záznam v kurzovom lístku.", the
// box of a rate the sheet of `day` lacks.
void WarnSheetLacks(QWidget* owner, const QString& heading, const QDate& day, const QString& mena)
{
    Messages().Show(owner,
                    heading + QStringLiteral("  \r\n\r\nDátum: %1  \r\nMena: %2  \r\n\r\n"
                                             "Nenašiel sa záznam v kurzovom lístku.  ")
                                  .arg(day.toString(QStringLiteral("dd.MM.yyyy")), mena),
                    QStringLiteral("Kurzový lístok"), mb::OK | mb::ICONWARNING);
}

} // namespace

InvoiceCurrencies CFakturaDlg::CurrenciesOf(const FakturaRow& r)
{
    return {.nFee = r.nMena, .nInvoice = r.nFaktMena, .dKurz2 = r.dKurz2, .nMnozstvo2 = r.nMnozstvo2};
}

InvoiceCurrencies CFakturaDlg::Currencies() const
{
    return CurrenciesOf(m_row);
}

QString CFakturaDlg::MenaName(long mena) const
{
    try {
        return Doc().GetMenaName(static_cast<int>(mena));
    } catch (const CAppError&) {
        return QString::number(mena);
    }
}

void CFakturaDlg::ShowAmounts()
{
    CTessaroDoc& doc = Doc();
    const FakturaRow& r = m_row;
    QString mena, faktMena;
    try {
        mena = doc.GetMenaName(static_cast<int>(r.nMena));
        faktMena = doc.GetMenaName(static_cast<int>(r.nFaktMena));
    } catch (const CAppError& e) {
        ShowErrorBox(this, e.Description(), __FILE__, __LINE__);
    }
    // What the print states, from the invoice's rates as they are now.
    InvoiceParts parts = m_parts;
    parts.AddFee(r.dSadzbaDph, r.dZmluvnaOdmena);
    const InvoiceDueShown due = ShownInvoiceDue(parts, r.bDph, Currencies());
    const QString total = due.bKnown ? AmountText(due.dCase, mena) : RateMissingText();
    Static(1474)->setText(AmountText(r.dZmluvnaOdmena, mena));
    Static(1550)->setText(AmountText(m_dOdmena, mena));
    // Overheads and expenses are home amounts: without a rate of the case
    // currency they have no amount in it.
    Static(1493)->setText(CaseUnitRate(r.dKurz, Currencies()) != 0 ? AmountText(m_dRezia + m_dVydavky, mena)
                                                                   : RateMissingText());
    Static(1551)->setText(total);
    QString kurz, prepocitane;
    if (r.nMena == r.nFaktMena) {
        kurz = QStringLiteral("1");
        prepocitane = total;
    } else {
        if (r.nMnozstvo2 == 0)
            kurz = QStringLiteral("nezadané");
        else if (r.nMnozstvo2 == 1)
            kurz = FormatC(QStringLiteral("%.3f"), {r.dKurz2});
        else
            kurz = FormatC(QStringLiteral("%.3f/%d"), {r.dKurz2, r.nMnozstvo2});
        // Empty whenever it cannot be computed, never an older amount.
        if (due.bKnown)
            prepocitane = AmountText(due.dInvoice, faktMena);
    }
    Static(1555)->setText(kurz);
    Static(1560)->setText(prepocitane);
}

void CFakturaDlg::OnVystaveneChange()
{
    if (!UpdateData(true))
        return;
    RecomputeAmounts();
    UpdateData(false);
}

void CFakturaDlg::RecomputeAmounts(QWidget* warningOwner)
{
    CTessaroDoc& doc = Doc();
    FakturaRow& r = m_row;
    // One sheet rate serves both rates: a foreign case currency's is Kurz
    // per unit and Kurz2; at home Kurz is 1 and Kurz2 the invoice currency's.
    if (r.nMena == 0)
        r.dKurz = 1;
    if (const long foreign = Currencies().Foreign(); foreign != 0) {
        int units = 0;
        const double rate =
            doc.GetExchangeRate(COleDate::FromDate(r.danPlnenie), static_cast<int>(foreign), &units);
        const bool found = rate != 0 && units != 0;
        // A rate the invoice has is never replaced by none.
        if (found || !Currencies().HasRate()) {
            r.dKurz2 = rate;
            r.nMnozstvo2 = units;
        }
        if (r.nMena != 0 && (found || r.dKurz == 0))
            r.dKurz = units != 0 ? rate / units : 0;
        if (!found)
            WarnSheetLacks(warningOwner, QStringLiteral("UPOZORNENIE"), r.danPlnenie, MenaName(foreign));
    }
    // An advance invoice renews only its rates.
    if (r.nDruh == DruhZalohova)
        return;
    // Over the invoice's own period and ticks, as its lines are made: what
    // is shown is what is billed.
    CFaktVypocetDlg vypocet(doc, r.danPlnenie, r.dKurz, DruhFaktura);
    PresetVypocet(vypocet);
    vypocet.ComputeBilled();
    TakeSums(vypocet);
}

bool CFakturaDlg::HasItsRate(const QDate& day, bool bPrinting)
{
    if (TakeMissingRate(day)) {
        ShowAmounts();
        return true;
    }
    const FakturaRow& r = m_row;
    if (!bPrinting && r.nMena == r.nFaktMena)
        return true;
    if (Currencies().Crossed())
        Messages().Show(this,
                        QStringLiteral("Faktúre chýba kurz.  \r\n\r\nMena spisu: %1  \r\nMena faktúry: %2  "
                                       "\r\n\r\nNepodporovaná mena.  ")
                            .arg(MenaName(r.nMena), MenaName(r.nFaktMena)),
                        QStringLiteral("Kurzový lístok"), mb::OK | mb::ICONWARNING);
    else
        WarnSheetLacks(this, QStringLiteral("Faktúre chýba kurz."), day, MenaName(Currencies().Foreign()));
    return false;
}

bool CFakturaDlg::TakeMissingRate(const QDate& day)
{
    InvoiceCurrencies cur = Currencies();
    if (cur.Known())
        return true;
    try {
        if (!TakeSheetRate(Doc().m_session, day, cur, m_row.dKurz))
            return false;
    } catch (const CAppError& e) {
        ShowErrorBox(this, e.Description(), __FILE__, __LINE__);
        return false;
    }
    m_row.dKurz2 = cur.dKurz2;
    m_row.nMnozstvo2 = cur.nMnozstvo2;
    return true;
}

void CFakturaDlg::PresetVypocet(CFaktVypocetDlg& vypocet) const
{
    const FakturaRow& r = m_row;
    vypocet.m_nObdobie = r.datum1.isValid() && r.datum2.isValid() ? 1 : 0;
    vypocet.SetPeriod(r.datum1, r.datum2);
    vypocet.m_bDph = r.bDph;
    vypocet.m_bZmluvnaOdmena = r.dZmluvnaOdmena != 0;
    vypocet.m_bUkony = r.bUkony;
    vypocet.m_bRezia = r.bRezia;
    vypocet.m_bVydavky = r.bVydavky;
    vypocet.m_dZmluvnaOdmena = r.dZmluvnaOdmena;
    vypocet.m_dOdmena = m_dOdmena;
    vypocet.m_dRezia = m_dRezia;
    vypocet.m_dVydavky = m_dVydavky;
    // The costs as one until the next computation splits them again.
    vypocet.m_odmeny = m_parts.fees;
    vypocet.m_rezie = m_parts.costs;
    vypocet.m_vydavky.clear();
    vypocet.m_fSadzbaDph = r.dSadzbaDph;
    vypocet.m_nMena = r.nMena;
    vypocet.m_nFaktMena = r.nFaktMena;
    vypocet.m_dKurz2 = r.dKurz2;
    vypocet.m_nMnozstvo2 = r.nMnozstvo2;
}

void CFakturaDlg::OnKUhrade()
{
    if (!UpdateData(true))
        return;
    FakturaRow& r = m_row;
    CFaktVypocetDlg vypocet(Doc(), r.danPlnenie, r.dKurz, static_cast<int>(r.nDruh));
    PresetVypocet(vypocet);
    if (vypocet.exec() != QDialog::Accepted)
        return;
    const bool period = vypocet.m_nObdobie == 1;
    r.datum1 = period ? vypocet.PeriodFrom() : QDate();
    r.datum2 = period ? vypocet.PeriodTo() : QDate();
    r.dZmluvnaOdmena = vypocet.m_dZmluvnaOdmena;
    TakeSums(vypocet);
    r.bDph = vypocet.m_bDph;
    r.bUkony = vypocet.m_bUkony;
    r.bRezia = vypocet.m_bRezia;
    r.bVydavky = vypocet.m_bVydavky;
    r.dKurz2 = vypocet.m_dKurz2;
    r.nMnozstvo2 = static_cast<int>(vypocet.m_nMnozstvo2);
    r.dSadzbaDph = vypocet.m_fSadzbaDph;
    r.nFaktMena = vypocet.m_nFaktMena;
    UpdateData(false);
}

void CFakturaDlg::TakeSums(const CFaktVypocetDlg& vypocet)
{
    m_dOdmena = vypocet.m_dOdmena;
    m_dRezia = vypocet.m_dRezia;
    m_dVydavky = vypocet.m_dVydavky;
    m_parts = vypocet.LineParts();
}

void CFakturaDlg::TakeStoredLines(long id, const FakturaRow& row)
{
    // The contract fee is the row's own: only the lines here.
    double overheads = 0;
    m_parts = ReadInvoiceParts(Doc().m_session, id, false, &overheads);
    m_dOdmena = m_parts.Fees();
    // Overheads and expenses are home-currency amounts: into the case
    // currency by its rate, nothing without one.
    const double expenses = m_parts.Costs() - overheads;
    const double unit = CaseUnitRate(row.dKurz, CurrenciesOf(row));
    m_dRezia = unit != 0 ? overheads / unit : 0;
    m_dVydavky = unit != 0 ? expenses / unit : 0;
}
