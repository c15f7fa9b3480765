#pragma once
// The record route of the lists that print record by record: the framework's
// print (57607, Ctrl+P), direct print (57608) and preview (57609) of the
// client, contact, document and planning lists.
#include "frame/ListPrintBase.h"
#include "printing/PrintSheets.h"

#include <QPageLayout>
#include <QString>
#include <QStringList>

class CListViewEx;
class CPartnerPrintDlg;
class CRecordPrintJob;
class CSubsystemRegistry;
class CTessaroDoc;
class QPrinter;

// What is particular to each printable list.
struct RecordPrintKind
{
    int nViewKind;
    const char* header;  // the print header when the dialog's is empty
    const char* orderBy; // null: the list's own current sort
    bool bDiaryText;     // label and envelope texts from the diary options
};

// The kind entry of a view kind; null for a list without the record route.
const RecordPrintKind* RecordPrintKindOf(int nViewKind);

// The diary options' bits (start, name, category, author, handler,
// description, reminder, done, type, end, place) and their default.
namespace DiarPrintOptions {
inline constexpr long kDefault = 0x1 | 0x2 | 0x4 | 0x400;
}

// One print run of a list: the dialog, then the print or the preview.
class CRecordListPrint : public CListPrintBase
{
public:
    CRecordListPrint(CListViewEx& view, const RecordPrintKind& kind);
    ~CRecordListPrint() override;

    // 57607: the dialog (again after a preview its "Ukážka..." opened), then
    // the print; 57608: the print with the last setting; 57609: the preview.
    void Run(unsigned id);

    void BeginPrinting(QPaintDevice& device, bool bPreview) override;
    long GetNextRecordText(int nIndex, QString& text) override;

    // Takes the dialog's choices for the next print or preview.
    void TakeOptions(const CPartnerPrintDlg& dlg);
    // Prints on the application's printer; false when nothing was printed.
    bool Print();
    // Opens the preview (modal) until the user closes it; false when it did not open.
    bool Preview();
    // Prints into a printer of the caller's (tests: a PDF file).
    int PrintTo(QPrinter& printer);

    CRecordPrintJob* RecordJob() const;

private:
    // The paper this run prints on: a medium's own, else the list's own (the
    // application's printer settings).
    QPageLayout Paper() const;
    // The application's printer (`pdf`: where a PDF goes) on that paper.
    static void SetUpOn(QPrinter& printer, const QPageLayout& paper, const QString& pdf = QString());
    // True when the paper holds every label of the sheet being printed (or
    // no sheet is); otherwise the user is told which paper and sheet, and
    // nothing is to print.
    bool SheetFits(const QPageLayout& paper) const;
    // Creates and starts the job; false after a database error (shown) or
    // when a plain list has no fields to print (the user is told where to
    // choose a layout; m_bNoLayout).
    bool StartJob();
    // Before a plain list prints on `paper`: when the paper cannot hold some
    // of the chosen fields, asks whether to print without them. false: the
    // user goes back to the print dialog instead (m_bBackToDialog).
    bool PrintWithoutFieldsLeftOut(QPrinter& paper);

    CListViewEx& m_view;
    CTessaroDoc& m_doc;
    const RecordPrintKind& m_kind;
    bool m_bMedia = false;
    bool m_bNoLayout = false;
    bool m_bBackToDialog = false;
    bool m_bEnvelope = false;
    CLabelSheet m_label;
    QString m_strLabelName;
    CEnvelopeSheet m_envelope;
    long m_nDiaryOptions = DiarPrintOptions::kDefault;
    // The diary's label texts: the rows read so far (one pass reads them in order).
    QStringList m_diaryTexts;
    bool m_bDiaryRead = false;
};

// Whether the list prints by record and the user has the list's print right.
bool IsRecordPrintEnabled(CListViewEx& view);

void RegisterRecordPrinting(CSubsystemRegistry& reg);
