/*
 * Prints one invoice by filling the HTML sections of a template with its data. LoadInvoiceTemplate
 * cuts the template at its markers; MergeInvoice then runs a CInvoiceMerge once, which reads the
 * head record and after it the lines, collecting texts, sums and amounts by rate in its members.
 * The section totals and the amount due come after the lines, since they depend on those members.
 * A section that does not apply stays empty and adds nothing to the result. Database errors travel
 * as CAppError up to MergeInvoice, which shows them.
 */
#include "billing/InvoiceMerge.h"

#include "billing/FakturaRecord.h"
#include "core/InvoiceDue.h"
#include "core/CellFormat.h"
#include "core/ReportTemplate.h"
#include "core/SqlHelpers.h"
#include "core/TessaroDoc.h"
#include "core/Utilities.h"
#include "planning/ActSpan.h"
#include "platform/sys/AppError.h"
#include "platform/sys/Format.h"
#include "platform/ui/MessageService.h"

#include <algorithm>
#include <array>
#include <map>
#include <vector>

// The order of the columns must match DescribeColumns. Three of them are called Nazov, so their
// names alone would not tell them apart. The left joins keep the invoice even when it has no
// payment form, constant symbol or currency row.
QString CFakturaPrintRecord::GetDefaultCommand()
{
    static const QString text = QStringLiteral(
        "SELECT Faktura.ID, Faktura.Cislo, Faktura.Dan_plnenie, Faktura.Datum1, Faktura.Datum2, "
        "Faktura.Dodavatel, Faktura.Dodavatel_banka, Faktura.Dodavatel_DIC, Faktura.Dodavatel_ICO, "
        "Faktura.Dodavatel_mesto, Faktura.Dodavatel_pobocka, Faktura.Dodavatel_PSC, Faktura.Dodavatel_ucet, "
        "Faktura.Dodavatel_ulica, Faktura.DPH, Forma_uhrady.Nazov, Konstantny_symbol.Nazov, "
        "Faktura.Odberatel, "
        "Faktura.Odberatel_DIC, Faktura.Odberatel_ICO, Faktura.Postfix, Faktura.Prefix, Faktura.Rok, "
        "Faktura.Splatnost, Faktura.Vec, Faktura.Vybavuje, Faktura.Vystavene, Faktura.Zmluvna_odmena, "
        "Faktura.ID_Mena, Mena.Nazov, Faktura.Kurz, Faktura.Ukony, Faktura.Rezia, Faktura.Vydavky, "
        "Faktura.DPH_sadzba, Faktura.ID_Druh, Faktura.Dodavatel_ICDPH, Faktura.Odberatel_ICDPH, "
        "Faktura.Cislo2, Faktura.ID_FaktMena, Faktura.Kurz2, Faktura.Mnozstvo2 "
        "FROM ((Faktura LEFT JOIN Forma_uhrady ON Faktura.ID_Forma_uhrady = Forma_uhrady.ID) "
        "LEFT JOIN Konstantny_symbol ON Faktura.ID_KS = Konstantny_symbol.ID) "
        "LEFT JOIN Mena ON Faktura.ID_FaktMena = Mena.ID");
    return text;
}

// The calls follow the SELECT of GetDefaultCommand column by column. A column added or moved there
// needs the same change here, or the members after it get a neighbour's value.
void CFakturaPrintRecord::DescribeColumns(CColumnMap& map)
{
    map.SetPattern(AccessorPattern::C, true);
    map.Column(m_ID);
    map.Column(m_Cislo);
    for (double* d : {&m_Dan_plnenie, &m_Datum1, &m_Datum2})
        map.Column(*d, DbType::Date);
    map.Column(m_Dodavatel, 251);
    map.Column(m_Dodavatel_banka, 51);
    map.Column(m_Dodavatel_DIC, 21);
    map.Column(m_Dodavatel_ICO, 21);
    map.Column(m_Dodavatel_mesto, 51);
    map.Column(m_Dodavatel_pobocka, 51);
    map.Column(m_Dodavatel_PSC, 11);
    map.Column(m_Dodavatel_ucet, 51);
    map.Column(m_Dodavatel_ulica, 51);
    map.Column(m_DPH, DbType::Bool);
    map.Column(m_FormaNazov, 51);
    map.Column(m_KSNazov, 11);
    map.Column(m_Odberatel, 0);
    map.Column(m_Odberatel_DIC, 21);
    map.Column(m_Odberatel_ICO, 21);
    map.Column(m_Postfix, 31);
    map.Column(m_Prefix, 31);
    map.Column(m_Rok);
    map.Column(m_Splatnost, DbType::Date);
    map.Column(m_Vec, 0);
    map.Column(m_Vybavuje, 101);
    map.Column(m_Vystavene, DbType::Date);
    map.Column(m_Zmluvna_odmena);
    map.Column(m_ID_Mena);
    map.Column(m_MenaNazov, 51);
    map.Column(m_Kurz);
    for (short* flag : {&m_Ukony, &m_Rezia, &m_Vydavky})
        map.Column(*flag, DbType::Bool);
    map.Column(m_DPH_sadzba, DbType::R4);
    map.Column(m_ID_Druh);
    map.Column(m_Dodavatel_ICDPH, 21);
    map.Column(m_Odberatel_ICDPH, 21);
    map.Column(m_Cislo2, 31);
    map.Column(m_ID_FaktMena);
    map.Column(m_Kurz2);
    map.Column(m_Mnozstvo2);
}

namespace {

// The lines of one invoice as the merge reads them, straight from Faktura_body.
class CPrintLineRecord : public CAccessorRecord
{
public:
    static QString GetDefaultCommand()
    {
        // The order is that of the Col enum and of DescribeColumns. The three must change
        // together, because Known looks up a column's status by its enum number.
        return QStringLiteral(
            "SELECT Druh, DPH, Nazov, Nazov2, Suma, Rezia, Zaciatok, Koniec FROM Faktura_body");
    }

    // 1 is an act and 2 an expense; ReadLines passes over other values.
    short m_Druh = 0;
    double m_DPH = 0;
    QString m_Nazov;
    QString m_Nazov2;
    double m_Suma = 0;
    double m_Rezia = 0;
    double m_Zaciatok = 0;
    double m_Koniec = 0;

    enum Col
    {
        colDruh,
        colDPH,
        colNazov,
        colNazov2,
        colSuma,
        colRezia,
        colZaciatok,
        colKoniec
    };

protected:
    void DescribeColumns(CColumnMap& map) override
    {
        map.SetPattern(AccessorPattern::C, true);
        map.Column(m_Druh);
        map.Column(m_DPH);
        map.Column(m_Nazov, 0);
        map.Column(m_Nazov2, 0);
        map.Column(m_Suma);
        map.Column(m_Rezia);
        map.Column(m_Zaciatok, DbType::Date);
        map.Column(m_Koniec, DbType::Date);
    }
};
using CPrintLineQuery = CDbQuery<CPrintLineRecord>;

// The sections by their role.
enum Section
{
    // The values are the positions of the blocks in the cut template, and Run joins its results in
    // the same order. With secTail at 22 a template has 23 blocks, so renumbering would put
    // existing templates' blocks into the wrong roles.
    secHead = 0,
    secFee = 1,
    secActHeading = 2,
    secAct = 3,
    secOverhead = 4,
    secTime = 5,
    secActTotal = 6,
    secOverheadTotal = 7,
    secOverheadTotalFm = 8,
    secVatHeading = 9,
    secVatExpense = 10,
    secVatTotal = 11,
    secVatTotalFm = 12,
    secNoVatHeading = 13,
    secNoVatExpense = 14,
    secNoVatTotal = 15,
    secNoVatTotalFm = 16,
    secAdvance = 17,
    secAdvanceFm = 18,
    secRate = 19,
    secSummary = 20,
    secHomeTotal = 21,
    secTail = 22
};

QString HomeAmount(double value)
{
    // Overheads, expenses and advances are kept in the home currency, and this is its unit. Fees
    // carry the name of the fee currency instead.
    return AmountText(value, QStringLiteral("SK"));
}

// Every placeholder of one section in one pass.
QString Fill(const QString& section, std::initializer_list<ReportValue> values)
{
    // The span only points to the list's own array, which lives until the calling expression ends,
    // so it is good for this call but must not be kept.
    return FillPlaceholders(section, std::span<const ReportValue>(values.begin(), values.size()));
}

// Holds the state of a single merge. Sums, counters and line texts add up and are not reset, so
// each invoice needs a new object. The document and the sections are held by reference and must
// outlive it.
class CInvoiceMerge
{
public:
    CInvoiceMerge(CTessaroDoc& doc, const QStringList& sections, const InvoicePrintOptions& options)
        : m_doc(doc), m_sections(sections), m_options(options)
    {
    }

    // Nothing when the invoice is gone; raises CAppError.
    std::optional<QString> Run(long nFakturaId);

private:
    bool Known(const CAccessorRecord& r, int col) const { return r.GetStatus(col) != DBSTATUS_S_ISNULL; }
    // On an invoice without VAT the cell gets a non-breaking space, so a rate stored with the line
    // does not show.
    QString VatOf(double rate) const { return m_bDph ? AmountText(rate) : QStringLiteral("&nbsp;"); }
    // QStringList::value gives an empty string past the end, so a section list that is too short
    // leaves a block blank instead of failing.
    QString Template(int n) const { return m_sections.value(n); }

    QString Head() const;
    void ReadLines(long nFakturaId);
    void AddAct(const CPrintLineRecord& line);
    void AddExpense(const CPrintLineRecord& line);

    CTessaroDoc& m_doc;
    const QStringList& m_sections;
    InvoicePrintOptions m_options;

    CFakturaPrintQuery m_inv;
    // The invoice's own VAT switch, which overrules the rates stored in its lines.
    bool m_bDph = false;
    InvoiceCurrencies m_cur;
    QString m_strFeeName;
    QString m_strInvoiceName;

    // The amounts by rate from which ComputeInvoiceDue works out what is due. Fees enter through
    // AddFee in the fee currency, overheads and expenses through AddCost in the home currency.
    InvoiceParts m_parts;
    // The rate shown as #DPH# in the section totals: the first one other than 0 met among the
    // lines. It stays 0 on an invoice without VAT.
    double m_dFirstRate = 0;
    bool m_bFirstRateSet = false;

    // The counts decide on the headings and the sums on the totals, so lines that cancel each
    // other out still get their heading.
    int m_nActs = 0;
    int m_nVatExpenses = 0;
    int m_nNoVatExpenses = 0;
    double m_dActTotal = 0;
    double m_dOverheadTotal = 0;
    double m_dVatExpenseTotal = 0;
    double m_dNoVatExpenseTotal = 0;
    double m_dTime = 0;
    QString m_strActs; // each act line followed by its overhead line
    QString m_strVatExpenses;
    QString m_strNoVatExpenses;
};

// The text columns of the head: NULL shows as a blank, line breaks only where they belong.
struct HeadText
{
    const char* placeholder;
    int col;
    // A pointer to member lets one loop in Head read all the text columns.
    QString CFakturaPrintRecord::*member;
    bool lineBreaks;
};
using R = CFakturaPrintRecord;
// In each row the column and the member must belong together, since Head tests the status of the
// one and prints the value of the other.
const HeadText kHeadTexts[] = {
    {"#DDA#", R::colDodavatel, &R::m_Dodavatel, true},
    {"#DDA_ULICA#", R::colDodavatel_ulica, &R::m_Dodavatel_ulica, false},
    {"#DDA_MESTO#", R::colDodavatel_mesto, &R::m_Dodavatel_mesto, false},
    {"#DDA_PSC#", R::colDodavatel_PSC, &R::m_Dodavatel_PSC, false},
    {"#DDA_ICO#", R::colDodavatel_ICO, &R::m_Dodavatel_ICO, false},
    {"#DDA_DIC#", R::colDodavatel_DIC, &R::m_Dodavatel_DIC, false},
    {"#DDA_ICDPH#", R::colDodavatel_ICDPH, &R::m_Dodavatel_ICDPH, false},
    {"#DDA_BANKA#", R::colDodavatel_banka, &R::m_Dodavatel_banka, false},
    {"#DDA_POBOCKA#", R::colDodavatel_pobocka, &R::m_Dodavatel_pobocka, false},
    {"#DDA_UCET#", R::colDodavatel_ucet, &R::m_Dodavatel_ucet, false},
    {"#VYBAVUJE#", R::colVybavuje, &R::m_Vybavuje, false},
    {"#ODBERATEL#", R::colOdberatel, &R::m_Odberatel, true},
    {"#ODB_ICO#", R::colOdberatel_ICO, &R::m_Odberatel_ICO, false},
    {"#ODB_DIC#", R::colOdberatel_DIC, &R::m_Odberatel_DIC, false},
    {"#ODB_ICDPH#", R::colOdberatel_ICDPH, &R::m_Odberatel_ICDPH, false},
    {"#FORMA#", R::colFormaNazov, &R::m_FormaNazov, false},
    {"#KS#", R::colKSNazov, &R::m_KSNazov, false},
    {"#VEC#", R::colVec, &R::m_Vec, true},
};

// The dates of the head; a missing one shows as nothing.
struct HeadDate
{
    const char* placeholder;
    int col;
    double CFakturaPrintRecord::*member;
};
const HeadDate kHeadDates[] = {
    {"#VYSTAVENE#", R::colVystavene, &R::m_Vystavene},
    {"#PLNENIE#", R::colDan_plnenie, &R::m_Dan_plnenie},
    {"#SPLATNOST#", R::colSplatnost, &R::m_Splatnost},
};

QString CInvoiceMerge::Head() const
{
    const CFakturaPrintRecord& r = m_inv;
    auto part = [&](int col, const QString& value) { return Known(r, col) ? value : QString(); };
    const int rok = Known(r, R::colRok) ? r.m_Rok : 0;
    // The number is put together from plain text, so it is escaped here; a prefix with an
    // ampersand or an angle bracket would otherwise be read as markup.
    const QString number =
        HtmlEscape(FormatInvoiceNumber(part(R::colPrefix, r.m_Prefix), part(R::colCislo2, r.m_Cislo2),
                                       part(R::colPostfix, r.m_Postfix), rok));
    std::vector<ReportValue> values{{QStringLiteral("#CISLO#"), number}};
    for (const HeadText& t : kHeadTexts)
        values.push_back({QString::fromLatin1(t.placeholder), Known(r, t.col)
                                                                  ? ReportText(r.*t.member, t.lineBreaks)
                                                                  : QStringLiteral("&nbsp;")});
    for (const HeadDate& d : kHeadDates)
        values.push_back({QString::fromLatin1(d.placeholder),
                          Known(r, d.col) ? CellFormat::DateFourDigitYear(r.*d.member) : QString()});
    return FillPlaceholders(Template(secHead), values);
}

void CInvoiceMerge::AddAct(const CPrintLineRecord& line)
{
    using L = CPrintLineRecord;
    ++m_nActs;
    // An invoice without VAT enters its amounts at rate 0, whatever rate the line holds.
    const double rate = m_bDph ? line.m_DPH : 0;
    m_dActTotal += line.m_Suma;
    m_parts.AddFee(rate, line.m_Suma);
    // The lines arrive with the highest rate first, so of two acts at 20 and 10 the 20 is kept. A
    // rate of 0 is passed over, which leaves the place to the first expense with VAT.
    if (m_bDph && line.m_DPH != 0 && !m_bFirstRateSet) {
        m_dFirstRate = line.m_DPH;
        m_bFirstRateSet = true;
    }
    // A span needs both ends. Without them the act adds 0 to the time and its #T# stays empty,
    // even when times are asked for.
    const bool timed = Known(line, L::colZaciatok) && Known(line, L::colKoniec) && Known(line, L::colDruh);
    // A line ending before its start counts no time, and shows none.
    const double span = timed ? ActSpan(line.m_Zaciatok, line.m_Koniec) : 0.0;
    m_dTime += span;

    QString name = Known(line, L::colNazov) ? ReportText(line.m_Nazov) : QString();
    // The break goes in only behind a name that is not empty, so an act without a name starts
    // directly with the first line of its description.
    if (m_options.bTlacPrvyRiadok)
        name = SuffixIfNotEmpty(name, QStringLiteral("<br>")) +
               ReportText(Known(line, L::colNazov2) ? FirstLine(line.m_Nazov2) : QString());
    // #D# is the day on which the act ended and needs the end alone, while #T# needs both ends.
    m_strActs += Fill(Template(secAct),
                      {
                          {QStringLiteral("#NAZOV_UKONU#"), name},
                          {QStringLiteral("#ODMENA#"), AmountText(line.m_Suma, m_strFeeName)},
                          {QStringLiteral("#U_DPH#"), VatOf(line.m_DPH)},
                          {QStringLiteral("#D#"), m_options.bTlacDatum && Known(line, L::colKoniec)
                                                      ? CellFormat::DateFourDigitYear(line.m_Koniec)
                                                      : QString()},
                          {QStringLiteral("#T#"), m_options.bTlacCas && timed ? SpanText(span) : QString()},
                      });

    // The overhead goes directly behind its act, so m_strActs holds both kinds of line in turn. It
    // is taxed at the act's rate but counted as a cost, and an overhead of 0 prints no line.
    m_dOverheadTotal += line.m_Rezia;
    if (line.m_Rezia != 0) {
        m_parts.AddCost(rate, line.m_Rezia);
        m_strActs += Fill(Template(secOverhead), {
                                                     {QStringLiteral("#REZIA#"), HomeAmount(line.m_Rezia)},
                                                     {QStringLiteral("#R_DPH#"), VatOf(line.m_DPH)},
                                                 });
    }
}

void CInvoiceMerge::AddExpense(const CPrintLineRecord& line)
{
    using L = CPrintLineRecord;
    const QString name = Known(line, L::colNazov) ? ReportText(line.m_Nazov) : QStringLiteral("&nbsp;");
    // The line's own rate picks the group, not the invoice's VAT switch. On an invoice without VAT
    // an expense at 20 is still listed with the VAT expenses below, but with a blank rate, and it
    // enters the amount due at rate 0.
    if (line.m_DPH == 0) {
        ++m_nNoVatExpenses;
        m_dNoVatExpenseTotal += line.m_Suma;
        m_parts.AddCost(0, line.m_Suma);
        m_strNoVatExpenses +=
            Fill(Template(secNoVatExpense), {
                                                {QStringLiteral("#NAZOV_PP#"), name},
                                                {QStringLiteral("#PP#"), HomeAmount(line.m_Suma)},
                                            });
        return;
    }
    ++m_nVatExpenses;
    m_dVatExpenseTotal += line.m_Suma;
    m_parts.AddCost(m_bDph ? line.m_DPH : 0, line.m_Suma);
    // Unlike in AddAct no test for 0 is needed, because such lines have returned above.
    if (m_bDph && !m_bFirstRateSet) {
        m_dFirstRate = line.m_DPH;
        m_bFirstRateSet = true;
    }
    m_strVatExpenses +=
        Fill(Template(secVatExpense), {
                                          {QStringLiteral("#NAZOV_VYDAVKU#"), name},
                                          {QStringLiteral("#VYDAVOK#"), HomeAmount(line.m_Suma)},
                                          {QStringLiteral("#V_DPH#"), VatOf(line.m_DPH)},
                                      });
}

void CInvoiceMerge::ReadLines(long nFakturaId)
{
    CPrintLineQuery lines;
    lines.m_strWhere = QStringLiteral("ID_Faktura = ?");
    // Acts come before expenses, then higher rates before lower ones, then earlier ends before
    // later ones. The choice of m_dFirstRate rests on this order.
    lines.m_strOrderBy = QStringLiteral("Druh, DPH DESC, Koniec");
    lines.SetParameters({QVariant::fromValue<qlonglong>(nFakturaId)});
    lines.Open(m_doc.m_session, m_doc.m_propsRowset);
    long hr = lines.MoveNext();
    for (; hr == S_OK; hr = lines.MoveNext()) {
        // A line without a kind belongs to neither group, so it is left out of the sums as well as
        // the text.
        if (!Known(lines, CPrintLineRecord::colDruh))
            continue;
        if (lines.m_Druh == 1)
            AddAct(lines);
        else if (lines.m_Druh == 2)
            AddExpense(lines);
    }
    // The loop stops at the first result other than S_OK. The normal end of the rows is not a
    // failure code, so only a real error raises here; without the test a broken read would print a
    // shortened invoice.
    if (Failed(hr))
        throw CAppError(hr, lines.LastError());
}

std::optional<QString> CInvoiceMerge::Run(long nFakturaId)
{
    m_inv.m_strWhere = QStringLiteral("Faktura.ID = ?");
    m_inv.SetParameters({QVariant::fromValue<qlonglong>(nFakturaId)});
    m_inv.Open(m_doc.m_session, m_doc.m_propsRowset);
    // A result that is neither S_OK nor a failure means there is no such row, and the caller gets
    // nothing. A failure raises with the query's own error text.
    if (const long hr = m_inv.MoveFirst(); hr != S_OK) {
        if (Failed(hr))
            throw CAppError(hr, m_inv.LastError());
        return std::nullopt;
    }
    m_bDph = m_inv.m_DPH != 0;
    // The strings start empty, so a section that is not filled below simply drops out when they
    // are joined.
    std::array<QString, kInvoiceSectionCount> out;
    out[secHead] = Head();

    m_cur = {m_inv.m_ID_Mena, m_inv.m_ID_FaktMena, m_inv.m_Kurz2, m_inv.m_Mnozstvo2};
    // The fee currency's name has to be set before ReadLines, since AddAct prints it with each
    // act.
    m_strFeeName = HtmlEscape(m_doc.GetMenaName(int(m_cur.nFee)));
    m_strInvoiceName = HtmlEscape(m_doc.GetMenaName(int(m_cur.nInvoice)));
    // The rate is shown as soon as either currency id is other than 0. A rate of 25.5 with a
    // quantity of 100 prints as 25.500/100.
    if (m_cur.nFee != 0 || m_cur.nInvoice != 0)
        out[secRate] =
            Fill(Template(secRate), {{QStringLiteral("#KURZ#"),
                                      FormatC(QStringLiteral("%.3f/%d"), {m_cur.dKurz2, m_cur.nMnozstvo2})}});

    const double fee = m_inv.m_Zmluvna_odmena;
    // The contract fee enters the amount due at the invoice's own rate, but neither m_dActTotal
    // nor m_dFirstRate, so the total of the acts covers the act lines alone.
    if (Known(m_inv, R::colZmluvna_odmena) && fee != 0) {
        m_parts.AddFee(m_bDph ? m_inv.m_DPH_sadzba : 0, fee);
        out[secFee] =
            Fill(Template(secFee), {
                                       {QStringLiteral("#Z_ODMENA#"), AmountText(fee, m_strFeeName)},
                                       {QStringLiteral("#Z_DPH#"), VatOf(m_inv.m_DPH_sadzba)},
                                   });
    }

    // This has to come before the totals: the code below reads the sums, counters and line texts
    // it leaves behind.
    ReadLines(nFakturaId);

    const QString firstRate = AmountText(m_dFirstRate);
    const bool foreign = m_cur.nInvoice != 0;
    // Fills one total with its amount and with the first rate as #DPH#. With emitted false the
    // slot stays empty, though the caller has worked out the text by then.
    auto total = [&](Section at, const char* placeholder, const QString& text, bool emitted) {
        if (emitted)
            out[at] = Fill(Template(at),
                           {{QString::fromLatin1(placeholder), text}, {QStringLiteral("#DPH#"), firstRate}});
    };
    if (m_nActs != 0) {
        out[secActHeading] = Template(secActHeading);
        if (m_options.bTlacSucetCasu)
            out[secTime] = Fill(Template(secTime), {{QStringLiteral("#TS#"), SpanText(m_dTime)}});
    }
    // The test is on the sum, not the count: acts of 100 and -100 print a heading and two lines
    // but no total.
    total(secActTotal, "#ODMENY#", AmountText(m_dActTotal, m_strFeeName), m_dActTotal != 0);
    total(secOverheadTotal, "#REZIE#", HomeAmount(m_dOverheadTotal), m_dOverheadTotal != 0);
    // Home() takes an amount in the home currency and gives it in the invoice currency; ToHome()
    // further down goes the other way.
    total(secOverheadTotalFm, "#REZIE_FM#", AmountText(m_cur.Home(m_dOverheadTotal), m_strInvoiceName),
          m_dOverheadTotal != 0 && foreign);
    if (m_nVatExpenses != 0)
        out[secVatHeading] = Template(secVatHeading);
    total(secVatTotal, "#VYDAVKY#", HomeAmount(m_dVatExpenseTotal), m_dVatExpenseTotal != 0);
    total(secVatTotalFm, "#VYDAVKY_FM#", AmountText(m_cur.Home(m_dVatExpenseTotal), m_strInvoiceName),
          m_dVatExpenseTotal != 0 && foreign);
    if (m_nNoVatExpenses != 0)
        out[secNoVatHeading] = Template(secNoVatHeading);
    // Filled without total(), as these expenses have no rate to put into #DPH#.
    if (m_dNoVatExpenseTotal != 0)
        out[secNoVatTotal] =
            Fill(Template(secNoVatTotal), {{QStringLiteral("#PPS#"), HomeAmount(m_dNoVatExpenseTotal)}});
    if (m_dNoVatExpenseTotal != 0 && foreign)
        out[secNoVatTotalFm] = Fill(
            Template(secNoVatTotalFm),
            {{QStringLiteral("#PPS_FM#"), AmountText(m_cur.Home(m_dNoVatExpenseTotal), m_strInvoiceName)}});

    double advance = 0;
    QueryScalarDouble(
        DbType::R8, &advance, m_doc.m_session,
        QStringLiteral("SELECT SUM(Ciastka) FROM Faktura_uhrada WHERE ID_Faktura = ? AND Typ = 2"),
        {QVariant::fromValue<qlonglong>(nFakturaId)});
    // The payments of Typ 2 are summed in the home currency, so they must be converted before they
    // can be taken off a total in the invoice currency.
    const double advanceConverted = m_cur.Home(advance);
    if (advanceConverted != 0) {
        // Advances print as negative amounts: 500 paid shows as -500. Both sections go by the
        // converted sum alone, not by the invoice currency.
        out[secAdvance] = Fill(Template(secAdvance), {{QStringLiteral("#ZALOHA#"), HomeAmount(-advance)}});
        out[secAdvanceFm] =
            Fill(Template(secAdvanceFm),
                 {{QStringLiteral("#ZALOHA_FM#"), AmountText(-advanceConverted, m_strInvoiceName)}});
    }

    // What is due, less the advances deducted.
    const InvoiceDue s = ComputeInvoiceDue(m_parts, m_bDph, m_cur);
    // Only #SUMA# has the advances taken off. With a total of 1200 and an advance of 500 it shows
    // 700, while #SPOLU# and #DPH# still show the full base and VAT.
    const double toPay = s.dTotal - advanceConverted;
    // #DPH# is an amount of VAT here but a rate in the section totals. The two do not clash
    // because each section is filled on its own.
    out[secSummary] = Fill(Template(secSummary),
                           {
                               {QStringLiteral("#SPOLU#"), AmountText(s.dBase, m_strInvoiceName)},
                               {QStringLiteral("#OSLOBODENE#"), AmountText(s.dFreeBase, m_strInvoiceName)},
                               {QStringLiteral("#SDPH#"), RatesText(s)},
                               {QStringLiteral("#DPH#"), AmountText(s.dVat, m_strInvoiceName)},
                               {QStringLiteral("#SUMA#"), AmountText(toPay, m_strInvoiceName)},
                           });
    // The amount converted is what is left to pay, so the home figure is net of the advances too.
    // A quantity of 0 leaves the section out.
    if (foreign && m_cur.nMnozstvo2 != 0)
        out[secHomeTotal] =
            Fill(Template(secHomeTotal), {{QStringLiteral("#PREPOCET#"), HomeAmount(m_cur.ToHome(toPay))}});
    out[secTail] = Template(secTail);

    // The lines go in behind their headings.
    return out[secHead] + out[secFee] + out[secActHeading] + m_strActs + out[secTime] + out[secActTotal] +
           out[secOverheadTotal] + out[secOverheadTotalFm] + out[secVatHeading] + m_strVatExpenses +
           out[secVatTotal] + out[secVatTotalFm] + out[secNoVatHeading] + m_strNoVatExpenses +
           out[secNoVatTotal] + out[secNoVatTotalFm] + out[secAdvance] + out[secAdvanceFm] + out[secRate] +
           out[secSummary] + out[secHomeTotal] + out[secTail];
}

} // namespace

QString InvoiceBlockMarker()
{
    // An HTML comment, so a template opened in a browser shows no trace of its cuts.
    return QStringLiteral("<!--[BX]-->");
}

std::optional<QStringList> LoadInvoiceTemplate(QWidget* owner, const QString& officeDir, const QString& file)
{
    const std::optional<QString> text = ReadReportTemplate(owner, officeDir, file);
    if (!text)
        return std::nullopt;
    // The markers stand between the blocks, so there is one fewer of them than of blocks. They are
    // all alike: only the order tells the blocks apart, so a template must keep the marker even of
    // a block it leaves empty.
    const std::vector<QString> markers(kInvoiceSectionCount - 1, InvoiceBlockMarker());
    return CutReportTemplate(owner, file, *text, markers);
}

std::optional<QString> MergeInvoice(CTessaroDoc& doc, long nFakturaId, const QStringList& sections,
                                    const InvoicePrintOptions& options, QWidget* owner)
{
    // Nothing comes back in two cases: an error, which is shown here first, and an invoice that is
    // gone, for which no message appears here. Exceptions other than CAppError pass on to the
    // caller.
    try {
        return CInvoiceMerge(doc, sections, options).Run(nFakturaId);
    } catch (const CAppError& e) {
        ShowErrorBox(owner, e.Description(), __FILE__, __LINE__);
        return std::nullopt;
    }
}
