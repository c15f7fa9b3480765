/*
 * Translates between the controls of the document list's filter bar, the stored numbers behind
 * them and an SQL condition. ShowValues puts the numbers into the controls, OnFilterChange takes
 * them back after a user's change and then updates the views, and Condition builds the text from
 * the numbers alone, without a bar. All three read the same enum offsets, so a changed offset has
 * to suit each of them.
 */
#include "documents/DokumentBar.h"

#include "codelists/AutorBox.h"
#include "codelists/SanonBox.h"
#include "controls/DateCtrl.h"
#include "core/TessaroDoc.h"
#include "core/UpdateHint.h"
#include "frame/BarRecord.h"
#include "platform/sys/Format.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QStringList>

namespace {

// The stored numbers.
enum : int
{
    // A date takes four numbers in a row, so the to-date starts at 0 + 4 = 4 and the first single
    // number at 4 + 4 = 8.
    kOd = 0, // status, day, month, year
    kDo = 4,
    kAutor = 8,
    kSanon = 9,
    kTajny = 10,
    kJeSubor = 11,
    kCount = 12
};

// The to-date takes its whole day: a date may carry a time.
const BarDateBound kDateBounds[] = {
    {kOd, "Dokument.Datum >= #%d/%d/%d# "},
    {kDo, "Dokument.Datum <= #%d/%d/%d 23:59:59# "},
};

const BarIdPart kIdParts[] = {
    {kAutor, "Dokument.ID_Autor = %ld "},
    {kSanon, "Dokument.ID_Sanon = %ld "},
};

// A Yes/No column never written is NULL: it counts as No.
struct FlagPart
{
    int value;
    const char* yes;
    const char* no;
};

// The No texts need their parentheses: the list's condition is joined to others with AND, which
// binds tighter than their OR.
const FlagPart kFlagParts[] = {
    {kTajny, "Dokument.Tajny = True ", "(Dokument.Tajny = False OR Dokument.Tajny IS NULL) "},
    {kJeSubor, "Dokument.JeSubor = True ", "(Dokument.JeSubor = False OR Dokument.JeSubor IS NULL) "},
};

} // namespace

CDokumentBar::CDokumentBar(CTessaroDoc& doc, QWidget* parent) : QWidget(parent), m_doc(doc)
{
    setObjectName(QStringLiteral("114"));
    const auto change = [this] { OnFilterChange(); };
    m_dtOd = NewBarDate(this, "1298", change);
    m_dtDo = NewBarDate(this, "1301", change);
    m_boxAutor = new CAutorBox(this);
    m_boxAutor->setObjectName(QStringLiteral("1066"));
    m_boxSanon = new CSanonBox(this);
    m_boxSanon->setObjectName(QStringLiteral("1144"));
    m_chkTajny = new QCheckBox(QString::fromUtf8("Tajný"), this);
    m_chkTajny->setObjectName(QStringLiteral("1173"));
    m_chkJeSubor = new QCheckBox(QString::fromUtf8("Dokument je v počítači"), this);
    m_chkJeSubor->setObjectName(QStringLiteral("1174"));

    QGridLayout* grid = NewBarGrid(this);
    AddBarField(*grid, "Od :", m_dtOd, 0, 0);
    AddBarField(*grid, "Do :", m_dtDo, 1, 0);
    AddBarField(*grid, "Autor :", m_boxAutor, 0, 2);
    AddBarField(*grid, "Šanón :", m_boxSanon, 1, 2);
    grid->addWidget(m_chkTajny, 0, 4);
    grid->addWidget(m_chkJeSubor, 1, 4);
    grid->setColumnMinimumWidth(2, 12);
    grid->setColumnStretch(5, 1);
    for (QComboBox* box : {static_cast<QComboBox*>(m_boxAutor), static_cast<QComboBox*>(m_boxSanon)})
        SetUpBarBox(this, box, 16, change);
    for (QCheckBox* check : {m_chkTajny, m_chkJeSubor}) {
        check->setTristate(true);
        // clicked comes from the user only, so setCheckState in ShowValues does not run
        // OnFilterChange and overwrite values still being shown.
        connect(check, &QCheckBox::clicked, this, change);
    }
}

void CDokumentBar::ShowValues(std::span<const int> v)
{
    if (v.size() < kCount)
        return;
    PutBarDate(*m_dtOd, v, kOd);
    PutBarDate(*m_dtDo, v, kDo);
    m_boxAutor->SelectID(v[kAutor]);
    m_boxSanon->m_nID = v[kSanon];
    // The check box states 0, 1 and 2 are Qt's unchecked, partial, checked:
    // stored 1 (secret) is checked and 2 (either) the third state.
    const auto state = [](int stored) {
        // Numbers other than 0 and 1 show as the third state, matching Condition, which adds no
        // term for them.
        return stored == 1 ? Qt::Checked : stored == 0 ? Qt::Unchecked : Qt::PartiallyChecked;
    };
    m_chkTajny->setCheckState(state(v[kTajny]));
    m_chkJeSubor->setCheckState(state(v[kJeSubor]));
    // The first binding fills a box; only a bar whose list is shown gets here.
    m_boxAutor->Subclass();
    m_boxSanon->Subclass();
    Refill();
}

void CDokumentBar::Refill()
{
    if (!m_boxAutor->HasWindow())
        return;
    m_boxAutor->Fill();
    m_boxSanon->Fill();
}

void CDokumentBar::OnFilterChange()
{
    // The span refers to the document's own numbers: each assignment stores at once, and all must
    // be done before the views are updated.
    std::span<int> v = m_doc.ListFilter(ViewKind::Dokument).barValues;
    TakeBarDate(*m_dtOd, v, kOd);
    TakeBarDate(*m_dtDo, v, kDo);
    v[kAutor] = SelectedBarId(*m_boxAutor);
    m_boxSanon->m_nID = SelectedBarId(*m_boxSanon);
    v[kSanon] = static_cast<int>(m_boxSanon->m_nID);
    const auto stored = [](const QCheckBox& c) {
        return c.checkState() == Qt::Checked ? 1 : c.checkState() == Qt::Unchecked ? 0 : 2;
    };
    v[kTajny] = stored(*m_chkTajny);
    v[kJeSubor] = stored(*m_chkJeSubor);
    m_doc.UpdateAllViews(CUpdateHint::ForRecord(UpdateHint::DeletedMany));
}

QString CDokumentBar::Condition(std::span<const int> v)
{
    if (v.size() < kCount)
        return QString();
    QStringList parts;
    AppendBarDates(parts, v, kDateBounds);
    AppendBarIds(parts, v, kIdParts);
    // With kTajny at 0 and kJeSubor at 2, only the "Tajny = False OR NULL" text is added; the file
    // state adds nothing.
    for (const FlagPart& p : kFlagParts)
        if (const int s = v[static_cast<size_t>(p.value)]; s == 0 || s == 1)
            parts << QString::fromLatin1(s == 1 ? p.yes : p.no);
    return JoinBarParts(parts);
}
