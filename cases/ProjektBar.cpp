#include "cases/ProjektBar.h"

#include "codelists/AutorBox.h"
#include "codelists/SpisyDruhBox.h"
#include "controls/DateCtrl.h"
#include "core/ListKinds.h"
#include "core/TessaroDoc.h"
#include "core/UpdateHint.h"
#include "frame/BarRecord.h"
#include "platform/sys/Format.h"

#include <QGridLayout>
#include <QLabel>

namespace {

// The record's numbers.
enum : int
{
    kOd = 0, // status, day, month, year
    kDo = 4,
    kAutor = 8,
    kVybavuje = 9,
    kDruh = 10,
    kCount = 11
};

// The to-date bound is 0:00 of its day, as the users have known it.
const BarDateBound kDateBounds[] = {
    {kOd, "Spisy.Prevzate >= #%d/%d/%d# "},
    {kDo, "Spisy.Prevzate <= #%d/%d/%d# "},
};

const BarIdPart kIdParts[] = {
    {kAutor, "Spisy.ID_Autor = %ld "},
    {kVybavuje, "Spisy.ID_Vybavuje = %ld "},
    {kDruh, "Spisy.ID_Druh = %ld "},
};

} // namespace

CProjektBar::CProjektBar(CTessaroDoc& doc, QWidget* parent) : QWidget(parent), m_doc(doc)
{
    setObjectName(QStringLiteral("112"));
    m_dtOd = new CDateCtrl(this);
    m_dtOd->setObjectName(QStringLiteral("1298"));
    m_dtDo = new CDateCtrl(this);
    m_dtDo->setObjectName(QStringLiteral("1301"));
    m_boxAutor = new CAutorBox(this);
    m_boxAutor->setObjectName(QStringLiteral("1066"));
    m_boxVybavuje = new CAutorBox(this);
    m_boxVybavuje->setObjectName(QStringLiteral("1307"));
    m_boxDruh = new CSpisyDruhBox(true, this);
    m_boxDruh->setObjectName(QStringLiteral("1115"));

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    const auto add = [this, grid](const char* label, QWidget* control, int row, int col) {
        auto* text = new QLabel(QString::fromUtf8(label), this);
        text->setBuddy(control);
        grid->addWidget(text, row, col);
        grid->addWidget(control, row, col + 1);
    };
    add("Od:", m_dtOd, 0, 0);
    add("Do:", m_dtDo, 1, 0);
    add("Autor:", m_boxAutor, 0, 2);
    add("Vybavuje:", m_boxVybavuje, 1, 2);
    add("Druh agendy:", m_boxDruh, 0, 4);
    grid->setColumnMinimumWidth(2, 12);
    grid->setColumnStretch(6, 1);
    // A box is as wide as a usual name and may narrow with the window.
    for (QComboBox* box : {static_cast<QComboBox*>(m_boxAutor), static_cast<QComboBox*>(m_boxVybavuje),
                           static_cast<QComboBox*>(m_boxDruh)}) {
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(16);
        connect(box, &QComboBox::activated, this, [this] { OnFilterChange(); });
    }
    for (CDateCtrl* date : {m_dtOd, m_dtDo}) {
        connect(date, &CDateCtrl::dateTimeChange, this, [this] { OnFilterChange(); });
        connect(date, &CDateCtrl::closeUp, this, [this] { OnFilterChange(); });
    }
}

void CProjektBar::Bind()
{
    // The first binding fills a box; only a bar whose list is shown gets
    // here, so after the login.
    m_boxAutor->Subclass();
    m_boxVybavuje->Subclass();
    m_boxDruh->Subclass();
}

void CProjektBar::ShowValues(std::span<const int> v)
{
    if (v.size() < kCount)
        return;
    PutBarDate(*m_dtOd, v, kOd);
    PutBarDate(*m_dtDo, v, kDo);
    m_boxAutor->SelectID(v[kAutor]);
    m_boxVybavuje->SelectID(v[kVybavuje]);
    m_boxDruh->SelectID(v[kDruh]);
    Bind();
    Refill();
}

void CProjektBar::Refill()
{
    if (!m_boxAutor->HasWindow())
        return;
    m_boxAutor->Fill();
    m_boxVybavuje->Fill();
    m_boxDruh->Fill();
}

void CProjektBar::OnFilterChange()
{
    const int kind = m_doc.m_nViewKind;
    const ListKindDef& def = ListKind(kind);
    if (kind >= ViewKind::Spisy && kind <= ViewKind::NesporObcan && def.barValues) {
        const std::span<int> v = def.barValues(m_doc);
        TakeBarDate(*m_dtOd, v, kOd, 0);
        TakeBarDate(*m_dtDo, v, kDo, 0);
        v[kAutor] = SelectedBarId(*m_boxAutor);
        v[kVybavuje] = SelectedBarId(*m_boxVybavuje);
        v[kDruh] = SelectedBarId(*m_boxDruh);
    }
    m_doc.UpdateAllViews(CUpdateHint::ForRecord(UpdateHint::DeletedMany));
}

QString CProjektBar::Condition(std::span<const int> v)
{
    return BarCondition(v, kCount, kDateBounds, kIdParts);
}
