/*
 * Prints or previews the records of a list view, for the view kinds in the table below. Run takes
 * the choices from the print dialog through TakeOptions, then calls Print or Preview. Both check
 * that a label sheet fits its paper, start one CRecordPrintJob if none exists, ask about fields
 * the paper cannot hold, and only then lay out pages. The passes share that job and read the
 * stream its worker writes, while diary text comes from a query of its own. EndPrinting closes a
 * run, and two flags tell Run whether the dialog should come back after a refused print.
 */
#include "printing/RecordPrintRoute.h"

#include "core/CellFormat.h"
#include "core/ListKinds.h"
#include "core/Rights.h"
#include "core/SubsystemRegistry.h"
#include "core/TessaroDoc.h"
#include "frame/ListViewEx.h"
#include "platform/db/Command.h"
#include "platform/db/DbError.h"
#include "platform/print/AppPrinter.h"
#include "platform/sys/AppError.h"
#include "platform/ui/MessageService.h"
#include "printing/PartnerPrintDlg.h"
#include "printing/RecordPrintJob.h"
#include "resources/CommandIds.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace {

// Each row holds the view kind, the title, the fixed sort order and the diary flag. The title
// serves as the default header and the PDF file name. A null order, as for kind 10, makes StartJob
// use the order the list currently shows.
const RecordPrintKind kKinds[] = {
    {1, "Partneri", "Partner.Nazov", false},
    {2, "Kontakty", "Kontakt.Priezvisko, Kontakt.Meno", false},
    {8, "Dokumenty", "Dokument.Cislo", false},
    {10, "Úkon/Plánovanie", nullptr, true},
};

// Shown by StartJob when a plain list has no fields to print. It names Ctrl+P because the direct
// print and preview commands end after this message without opening the dialog.
const char kNoLayoutText[] =
    "Tento zoznam nemá zvolenú tlačovú zostavu s poľami na tlač, preto by sa vytlačila prázdna strana.\n\n"
    "Tlačovú zostavu zvoľte alebo vytvorte (tlačidlom „Nová...“) v časti „Tlačová zostava“ dialógu "
    "Tlač, ktorý otvorí Ctrl+P.";

// The question before a print whose paper cannot hold some chosen fields:
// the fields, what would help (turning the paper only while it stands upright).
QString FieldsLeftOutQuestion(const QStringList& names, bool bPortrait)
{
    // Singular wording for exactly one name, plural otherwise. With names A and B the first line
    // ends in "A, B", and the hint about turning the paper appears only for portrait.
    return (names.size() == 1 ? QString::fromUtf8("Na papier sa nezmestí pole: ")
                              : QString::fromUtf8("Na papier sa nezmestia polia: ")) +
           names.join(QStringLiteral(", ")) +
           (bPortrait
                ? QString::fromUtf8(".\n\nPomôže užšie pole, pole na novom riadku alebo papier na šírku.")
                : QString::fromUtf8(".\n\nPomôže užšie pole alebo pole na novom riadku.")) +
           QString::fromUtf8("\n\nTlačiť aj tak?");
}

// Shared by both places in Run that build the dialog, so a direct print and a print from the
// dialog work with the same set of flags.
constexpr unsigned kDialogFlags = PrintDlgFlags::NoSelection | PrintDlgFlags::NoPageNums |
                                  PrintDlgFlags::UseDevModeCopiesAndCollate | PrintDlgFlags::HidePrintToFile;

ListPrintBand BandOf(const QString& text, int align, int on, int date, int page)
{
    return ListPrintBand{text, align, on != 0, date != 0, page != 0};
}

// A null variant converts to 0.0, which alone would look like a stored zero date, so the null flag
// is passed along with the number.
QString DiaryDate(const QVariant& v, bool withTime)
{
    return withTime ? CellFormat::DateTimeBlankYear(v.toDouble(), v.isNull())
                    : CellFormat::Date(v.toDouble(), v.isNull());
}

} // namespace

// Returns a pointer into the static table, so it stays valid for the whole program; null means
// that this route does not print the view kind.
const RecordPrintKind* RecordPrintKindOf(int nViewKind)
{
    for (const RecordPrintKind& k : kKinds)
        if (k.nViewKind == nViewKind)
            return &k;
    return nullptr;
}

// Needs a kind from the table, at least one item in the list, and either a list kind that prints
// without a right or the user's print right for its area. The kind is tested first, so the other
// lookups run only for kinds handled here.
bool IsRecordPrintEnabled(CListViewEx& view)
{
    const int kind = view.GetViewKind();
    if (!RecordPrintKindOf(kind))
        return false;
    const CTessaroDoc& doc = view.GetDocument();
    const ListKindDef& def = ListKind(kind);
    return doc.ListHasItems(kind) &&
           (def.Has(ListKindFlag::PrintWithoutRight) || doc.HasRight(def.rightsArea, AccessRight::Print));
}

CRecordListPrint::CRecordListPrint(CListViewEx& view, const RecordPrintKind& kind)
    : CListPrintBase(kind.nViewKind), m_view(view), m_doc(view.GetDocument()), m_kind(kind)
{
    m_options.margins = m_doc.m_rcPrintMargins;
}

CRecordListPrint::~CRecordListPrint()
{
    EndPrinting();
}

// The downcast relies on StartJob being the place that fills m_pJob, always with a
// CRecordPrintJob. The result is null while no job has been started.
CRecordPrintJob* CRecordListPrint::RecordJob() const
{
    return static_cast<CRecordPrintJob*>(m_pJob.get());
}

// Copies everything a run needs out of the dialog, so the dialog may be gone before the passes
// start. Call it before Print or Preview, because paper, job mode and media all follow from what
// it sets.
void CRecordListPrint::TakeOptions(const CPartnerPrintDlg& dlg)
{
    m_options.font = dlg.m_logFont;
    const CPrintHeaderDlg& h = dlg.m_dlgHeader;
    QString header = h.m_strHeader;
    if (header.isEmpty())
        header = QString::fromUtf8(m_kind.header);
    m_options.header = BandOf(header, h.m_nHeaderAlign, h.m_bHeader, h.m_bHeaderDate, h.m_bHeaderPage);
    m_options.footer = BandOf(h.m_strFooter, h.m_nFooterAlign, h.m_bFooter, h.m_bFooterDate, h.m_bFooterPage);
    m_options.margins = m_doc.m_rcPrintMargins;
    // Media means labels or an envelope, and the two exclude each other: with media on,
    // m_bEnvelope picks the envelope and bLabels is its opposite. With media off both are false
    // and a plain list is printed.
    m_bMedia = dlg.m_bUseMedia != 0 && dlg.m_bMediaAllowed;
    m_bEnvelope = m_bMedia && dlg.m_bEnvelope;
    m_options.bLabels = m_bMedia && !m_bEnvelope;
    m_options.bEnvelope = m_bEnvelope;
    m_label = dlg.m_tblLabel.m_Sheet;
    m_strLabelName = dlg.m_tblLabel.m_Name;
    m_envelope = dlg.m_envelope;
    // A zero from the dialog leaves the earlier diary options in force, since with no bit set
    // every record would be an empty text.
    if (m_kind.bDiaryText && dlg.m_nSettingOptions != 0)
        m_nDiaryOptions = dlg.m_nSettingOptions;

    // Each pass converts the media for its own device.
    if (!m_bMedia) {
        m_fnMedia = nullptr;
    } else if (m_bEnvelope) {
        // The sheet is captured by value and copied again on each call, because ToDeviceUnits
        // works on the object itself. Converting the captured one would make a second pass,
        // perhaps at another resolution, start from already converted numbers.
        m_fnMedia = [sheet = m_envelope](QPaintDevice& device, CListPrintContext& ctx) mutable {
            CEnvelopeSheet e = sheet;
            e.ToDeviceUnits(device);
            auto env = std::make_unique<ListEnvelopeLayout>();
            env->nLeft = e.device.nLeftOffset;
            env->nTop = e.device.nTopOffset;
            env->nWidth = e.device.nWidth;
            env->nHeight = e.device.nHeight;
            env->nAddressLeft = e.device.nAddressLeft;
            env->nAddressTop = e.device.nAddressTop;
            env->nRetLeft = e.device.nRetAddressLeft;
            env->nRetTop = e.device.nRetAddressTop;
            env->bReturnAddress = e.nReturnAddress != 0;
            env->strReturnAddress = e.strAddress;
            env->bRotated = e.nRotation != 0;
            env->strFontName = e.strFontName;
            env->nFontSize = e.nFontSize;
            ctx.m_pEnvelope = std::move(env);
        };
    } else {
        m_fnMedia = [sheet = m_label](QPaintDevice& device, CListPrintContext& ctx) mutable {
            CLabelSheet s = sheet;
            s.nState = 0;
            s.ToDeviceUnits(device);
            auto lab = std::make_unique<ListLabelLayout>();
            // A count below 1 is raised to 1, so the layout has at least one label on a page.
            lab->nColumns = std::max(1, static_cast<int>(s.nCountHorz));
            lab->nRows = std::max(1, static_cast<int>(s.nCountVert));
            lab->nLeftOffset = s.device.nLeftOffset;
            lab->nTopOffset = s.device.nTopOffset;
            lab->nPitchHorz = s.device.nPitchHorz;
            lab->nPitchVert = s.device.nPitchVert;
            lab->nWidth = s.device.nWidth;
            lab->nHeight = s.device.nHeight;
            lab->nInnerLeft = s.device.nInnerLeft;
            lab->nInnerTop = s.device.nInnerTop;
            lab->nInnerRight = s.device.nInnerRight;
            lab->nInnerBottom = s.device.nInnerBottom;
            ctx.m_pLabels = std::move(lab);
        };
    }
}

// Returns false after telling the user why, with m_pJob left as it was: the new job is stored only
// once its worker has started. m_bNoLayout separates a missing layout, which Run answers by
// reopening the dialog, from a database error.
bool CRecordListPrint::StartJob()
{
    m_bNoLayout = false;
    try {
        auto job = std::make_unique<CRecordPrintJob>(m_doc, m_kind.nViewKind);
        // A plain list prints the fields of its layout: without any, the page
        // would stay empty, so the user learns where to choose one instead.
        if (!m_bMedia && job->Fields().empty()) {
            m_bNoLayout = true;
            ShowAppMessage(QString::fromUtf8(kNoLayoutText), mb::OK | mb::ICONINFORMATION, m_view.window());
            return false;
        }
        // Address mode is set before Start, so the worker already knows it when it formats its
        // first record as an address block. This is also why the check for empty fields above is
        // skipped for media.
        job->SetAddressMode(m_bMedia);
        const QString order = m_kind.orderBy ? QString::fromUtf8(m_kind.orderBy) : m_view.CurrentOrderBy();
        job->Start(m_kind.nViewKind, m_view.PrintCondition(), order);
        m_pJob = std::move(job);
        return true;
    } catch (const CAppError& e) {
        ShowAppMessage(e.Description(), mb::OK | mb::ICONERROR);
        return false;
    }
}

void CRecordListPrint::BeginPrinting(QPaintDevice& device, bool bPreview)
{
    // One job per run: every pass of a preview reads the stream it wrote.
    if (!m_pJob)
        StartJob();
    CListPrintBase::BeginPrinting(device, bPreview);
}

long CRecordListPrint::GetNextRecordText(int nIndex, QString& text)
{
    if (!m_kind.bDiaryText)
        return CListPrintBase::GetNextRecordText(nIndex, text);
    // The query runs on the first call and its texts are kept, so later calls only index into the
    // list. The flag is set before the query, so a failed one shows its message once and is not
    // run again.
    if (!m_bDiaryRead) {
        m_bDiaryRead = true;
        try {
            CCommand cmd(m_doc.m_session);
            QString sql = QStringLiteral(
                "SELECT Diar.Zaciatok, Diar.Nazov, Kategoria.Nazov, Autor.Kod, Vybavuje.Kod, Diar.Miesto, "
                "Diar.Koniec, Diar.Vybavene, Diar.Upozornenie, Udalost_Typ.Nazov, Diar.Popis FROM (((Diar "
                "LEFT JOIN "
                "Kategoria ON Kategoria.ID = Diar.ID_Kategoria) LEFT JOIN Udalost_Typ ON Udalost_Typ.ID = "
                "Diar.ID_UdalostTyp) LEFT JOIN Uzivatel AS Autor ON Autor.ID = Diar.ID_Autor) LEFT JOIN "
                "Uzivatel "
                "AS Vybavuje ON Vybavuje.ID = Diar.ID_Vybavuje");
            const QString where = m_view.PrintCondition();
            if (!where.isEmpty())
                sql += QStringLiteral(" WHERE ") + where;
            const QString order = m_view.CurrentOrderBy();
            if (!order.isEmpty())
                sql += QStringLiteral(" ORDER BY ") + order;
            cmd.Prepare(sql, CCommand::kReadOnly);
            // Option bits in the order the lines are printed, with their columns.
            static const struct
            {
                // Bit to test in m_nDiaryOptions, column of the SELECT above, and format: 0 plain
                // text, 1 date with time, 2 date only. The row order is the print order, so bit 10
                // comes before bit 9. Options 3, for example, select bits 0 and 1: the start with
                // its time, then the name.
                int bit;
                int col;
                int kind;
            } kLines[] = {
                {0, 0, 1}, {1, 1, 0}, {2, 2, 0}, {3, 3, 0}, {4, 4, 0},  {10, 5, 0},
                {9, 6, 2}, {7, 7, 2}, {6, 8, 2}, {8, 9, 0}, {5, 10, 0},
            };
            while (cmd.Step()) {
                QString record;
                for (const auto& l : kLines) {
                    if ((m_nDiaryOptions & (1L << l.bit)) == 0)
                        continue;
                    const QVariant v = cmd.Value(l.col);
                    // A null column still adds its line break, so the chosen lines keep their
                    // places in every record.
                    record +=
                        (l.kind == 0 ? (v.isNull() ? QString() : v.toString()) : DiaryDate(v, l.kind == 1)) +
                        QStringLiteral("\r\n");
                }
                // Added even when the record is empty, so that text n belongs to row n of the
                // query.
                m_diaryTexts << record;
            }
        } catch (const CAppError& e) {
            ShowAppMessage(e.Description(), mb::OK | mb::ICONERROR);
            return e.Result();
        }
    }
    if (nIndex < 0 || nIndex >= m_diaryTexts.size())
        return DB_S_ENDOFROWSET;
    text = m_diaryTexts[nIndex];
    return S_OK;
}

// Plain lists use the application's printer setup; labels and envelopes bring their own paper.
// Print and Preview both pass the result to SheetFits and SetUpOn, so the check and the output
// agree.
QPageLayout CRecordListPrint::Paper() const
{
    if (!m_bMedia)
        return CAppPrinter::Instance().PageLayout();
    return CAppPrinter::LayoutOf(m_bEnvelope ? m_envelope.Paper() : m_label.Paper());
}

// The page layout is set last, so the given paper holds whatever SetUpPrinter did to the printer
// before.
void CRecordListPrint::SetUpOn(QPrinter& printer, const QPageLayout& paper, const QString& pdf)
{
    CAppPrinter::Instance().SetUpPrinter(printer, pdf);
    printer.setPageLayout(paper);
}

bool CRecordListPrint::SheetFits(const QPageLayout& paper) const
{
    if (!m_options.bLabels)
        return true;
    const CLabelSheet& s = m_label;
    // Labels stand from the paper's edge: the last one's far edges must lie on it.
    const QSize extent = s.ExtentMm();
    const QSizeF mm = paper.fullRect(QPageLayout::Millimeter).size();
    // Half a millimetre of tolerance absorbs rounding, as the extent is in whole millimetres and
    // the paper size is not. On paper 210 mm wide an extent of 210 passes and 211 is refused,
    // since 211 exceeds 210.5.
    if (extent.width() <= mm.width() + 0.5 && extent.height() <= mm.height() + 0.5)
        return true;
    const QString name = m_strLabelName.isEmpty() ? QStringLiteral("bez názvu") : m_strLabelName;
    ShowAppMessage(
        QStringLiteral("Štítky hárku „%1“ (%2 × %3) sa nezmestia na papier %4 %5 (%6 × %7 mm): potrebujú "
                       "%8 × %9 mm. Aby žiadny štítok nechýbal, tlač sa nezačala.\n\n"
                       "Papier a orientáciu hárku nastavte tlačidlom „Zmeniť“ pri štítkoch v dialógu Tlač.")
            .arg(name)
            .arg(static_cast<int>(s.nCountHorz))
            .arg(static_cast<int>(s.nCountVert))
            .arg(paper.pageSize().name(), paper.orientation() == QPageLayout::Landscape
                                              ? QStringLiteral("na šírku")
                                              : QStringLiteral("na výšku"))
            .arg(qRound(mm.width()))
            .arg(qRound(mm.height()))
            .arg(extent.width())
            .arg(extent.height()),
        mb::OK | mb::ICONWARNING, m_view.window());
    return false;
}

int CRecordListPrint::PrintTo(QPrinter& printer)
{
    return PrintPass(printer, false);
}

// True means go on printing. Media returns early because address blocks do not use the field
// columns. Otherwise BeginPrinting runs on the given paper first, since FieldsLeftOut has an
// answer only after the job was set up for a device.
bool CRecordListPrint::PrintWithoutFieldsLeftOut(QPrinter& paper)
{
    m_bBackToDialog = false;
    if (m_bMedia)
        return true;
    BeginPrinting(paper, false);
    const QStringList names = RecordJob() ? RecordJob()->FieldsLeftOut() : QStringList();
    if (names.isEmpty())
        return true;
    const bool bPortrait = paper.pageLayout().orientation() == QPageLayout::Portrait;
    // The second button is the default, so pressing Enter answers No. Yes leaves the job in place
    // for the pass that follows; No ends it and sets m_bBackToDialog, which brings the user to the
    // print dialog.
    if (ShowAppMessage(FieldsLeftOutQuestion(names, bPortrait), mb::YESNO | mb::ICONQUESTION | mb::DEFBUTTON2,
                       m_view.window()) == mb::IDYES)
        return true;
    m_bBackToDialog = true;
    EndPrinting();
    return false;
}

bool CRecordListPrint::Print()
{
    const QPageLayout paper = Paper();
    if (!SheetFits(paper)) {
        EndPrinting();
        return false;
    }
    // A job that already exists is reused. The measuring below and the real pass then share one
    // worker and one stream.
    if (!m_pJob && !StartJob())
        return false;
    QPrinter printer(QPrinter::HighResolution);
    const CAppPrinter& app = CAppPrinter::Instance();
    {
        // Before the file's name is asked for: on the paper the print is set up with.
        QPrinter measure(QPrinter::HighResolution);
        // A separate printer without a file name is used for measuring, so the real one is set up
        // only after the user has agreed and picked a file.
        SetUpOn(measure, paper);
        if (!PrintWithoutFieldsLeftOut(measure))
            return false;
    }
    QString pdf;
    if (app.PrintsToPdf()) {
        pdf = Messages().AskSaveFileName(
            m_view.window(), QStringLiteral("Tlač do súboru PDF"),
            QString::fromUtf8(m_kind.header).replace(QLatin1Char('/'), QLatin1Char('-')) +
                QStringLiteral(".pdf"),
            QStringLiteral("PDF (*.pdf)"));
        // An empty name means the user cancelled. The job has already been started by now, so it
        // is ended here.
        if (pdf.isEmpty()) {
            EndPrinting();
            return false;
        }
    }
    SetUpOn(printer, paper, pdf);
    const bool printed = PrintWhole(
        printer, [this](QPrinter& p) { PrintTo(p); }, m_view.window());
    EndPrinting();
    return printed;
}

bool CRecordListPrint::Preview()
{
    const QPageLayout paper = Paper();
    if (!SheetFits(paper)) {
        EndPrinting();
        return false;
    }
    if (!m_pJob && !StartJob())
        return false;
    QPrinter printer(QPrinter::HighResolution);
    SetUpOn(printer, paper);
    if (!PrintWithoutFieldsLeftOut(printer))
        return false;
    QPrintPreviewDialog preview(&printer, m_view.window());
    preview.setWindowTitle(QStringLiteral("Ukážka pred tlačou"));
    // Qt paints every page again at each zoom or setup change: each pass
    // starts at page 1 on the stream the job has written. A paper turned
    // there so that the sheet's labels fall off shows one blank page (the
    // user is told why) in place of pages that would lose labels.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [this](QPrinter* p) {
        // The paper is checked again on each repaint, because the user can change it inside the
        // preview window. Beginning and ending a painter without drawing gives the blank page.
        if (!SheetFits(p->pageLayout()))
            QPainter(p).end();
        else if (p->paintEngine()->type() == QPaintEngine::Picture) // the preview's own pages
            PrintPass(*p, true);
        else
            PrintWhole(
                *p, [this](QPrinter& out) { PrintPass(out, true); }, m_view.window());
    });
    preview.exec();
    // exec returns when the window closes, so the job lives through all repaints and ends only
    // here.
    EndPrinting();
    return true;
}

void CRecordListPrint::Run(unsigned id)
{
    if (id != cmd::FilePrint) {
        CPartnerPrintDlg dlg(m_doc, false, kDialogFlags, m_view.window());
        // The dialog is built but never shown: the direct commands take the values it holds after
        // construction.
        TakeOptions(dlg);
        const bool bDone = id == cmd::FilePrintDirect ? Print() : Preview();
        // Fields the paper cannot hold are changed in the print dialog.
        if (bDone || !m_bBackToDialog)
            return;
    }
    // Each turn builds a new dialog. The loop ends after a finished or failed print, on cancel, or
    // when EndPrintPreview returns false after a preview.
    for (;;) {
        CPartnerPrintDlg dlg(m_doc, false, kDialogFlags, m_view.window());
        if (dlg.m_dlgHeader.m_strHeader.isEmpty())
            dlg.m_dlgHeader.m_strHeader = QString::fromUtf8(m_kind.header);
        const int result = dlg.DoModal();
        OnPrintDialogClosed(result == mb::IDOK ? 1 : 0, dlg.m_nEndButton == CPartnerPrintDlg::kPreviewButton);
        // Options are taken whatever the result, because the preview button closes the dialog
        // without IDOK and still needs them.
        TakeOptions(dlg);
        if (result == mb::IDOK) {
            // Without a layout, or without fields the paper cannot hold, the
            // dialog comes back, where the layout is changed.
            if (!Print() && (m_bNoLayout || m_bBackToDialog))
                continue;
            return;
        }
        if (!m_bPreviewFromDialog)
            return;
        // "Ukážka...": the preview at once, and the dialog again after it.
        Preview();
        if (!EndPrintPreview())
            return;
    }
}

// The first function decides whether the route applies to a view, the second carries out the
// command. The print object lives on the stack, which works because Run returns only after its
// dialogs and preview have closed.
void RegisterRecordPrinting(CSubsystemRegistry& reg)
{
    reg.RegisterExtension(ListPrintRoute{[](CListViewEx& view) { return IsRecordPrintEnabled(view); },
                                         [](CListViewEx& view, unsigned id) {
                                             const RecordPrintKind* kind =
                                                 RecordPrintKindOf(view.GetViewKind());
                                             if (!kind)
                                                 return;
                                             CRecordListPrint print(view, *kind);
                                             print.Run(id);
                                         }});
}
