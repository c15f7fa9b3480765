/*
 * Edits a group's name and its access rights, one word of bits per area, as a grid of check boxes.
 * The constructor fills the default words and builds the grid from kRows, OnInitDialog copies the
 * words into the boxes, and done copies them back. In between, the boxes alone hold the state, and
 * the click handlers keep each row consistent. The name goes its own way, through DoDataExchange.
 */
#include "core/PravaDlg.h"

#include "platform/ui/DataExchange.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/MessageService.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// View, edit, add, delete and print, in the order of the grid's columns. They add up to a row's
// word: V | E | P is 19, V | E | A | D is 15 and all five are 31.
constexpr int V = 1, E = 2, A = 4, D = 8, P = 16;
constexpr int Five = V | E | A | D | P;

// A "Všetky" box: a click on an unchecked box checks it, any other click clears it.
class CAllBox : public QCheckBox
{
public:
    using QCheckBox::QCheckBox;

protected:
    // Qt's own tristate cycle would let a click stop at partially checked, a state meant only to
    // show that some of the row's rights are set.
    void nextCheckState() override
    {
        setCheckState(checkState() == Qt::Unchecked ? Qt::Checked : Qt::Unchecked);
    }
};

// A bit in offered gets a box; hidden and disabled then pick from those boxes. The Odmena row
// offers 31 and hides 30, so only its view box shows while the other four still carry their bits.
struct RowDef
{
    int area;
    const char* column;
    const char* label;
    int offered;
    int hidden;
    int disabled;
    bool all;
    bool indent;
};

// The rows in the order the dialog shows them.
const RowDef kRows[] = {
    {RightsArea::Partner, "Partner", "Klienti/Subjekty", Five, 0, 0, true, false},
    {RightsArea::PBanka, "PBanka", "Banka", Five, 0, 0, true, true},
    {RightsArea::PZameranie, "PZameranie", "Zameranie", Five, 0, 0, true, true},
    {RightsArea::PVztah, "PVztah", "Vzťah", Five, 0, 0, true, true},
    {RightsArea::PZvlastnosti, "PZvlastnosti", "Zvláštnosti", Five, 0, 0, true, true},
    {RightsArea::PIne, "PIne", "Iné", V | E | P, 0, 0, true, true},
    {RightsArea::PDokument, "PDokument", "Dokumenty", V, 0, 0, false, true},
    {RightsArea::PPlanovanie, "PPlanovanie", "Plánovanie", V, 0, 0, false, true},
    {RightsArea::PVydavky, "PVydavky", "Výdavky", V, 0, 0, false, true},
    {RightsArea::Kontakt, "Kontakt", "Kontakty/Klienti občania", Five, 0, 0, true, false},
    {RightsArea::KStyky, "KStyky", "Styky", Five, 0, 0, true, true},
    {RightsArea::KOdbornosti, "KOdbornosti", "Odbornosti", Five, 0, 0, true, true},
    {RightsArea::KZvlastnosti, "KZvlastnosti", "Zvláštnosti", Five, 0, 0, true, true},
    {RightsArea::KIne, "KIne", "Iné", V | E | P, 0, 0, true, true},
    {RightsArea::KDokumenty, "KDokumenty", "Dokumenty", V, 0, 0, false, true},
    {RightsArea::KPlanovanie, "KPlanovanie", "Plánovanie", V, 0, 0, false, true},
    {RightsArea::KVydavky, "KVydavky", "Výdavky", V, 0, 0, false, true},
    {RightsArea::Projekt, "Projekt", "Spisy", Five, 0, 0, true, false},
    {RightsArea::ProjPolozka, "ProjPolozka", "Odmena", Five, E | A | D | P, 0, true, true},
    {RightsArea::ProjIne, "ProjIne", "Iné", V | E | P, 0, 0, true, true},
    {RightsArea::Dokument, "Dokument", "Dokument", Five, 0, 0, true, false},
    {RightsArea::Diar, "Diar", "Plánovanie", Five, 0, 0, true, false},
    {RightsArea::Ciselnik, "Ciselnik", "Číselníky", V | E | A | D, 0, E | A | D, true, false},
    {RightsArea::Vydavky, "Vydavky", "Výdavky", Five, 0, 0, true, false},
    {RightsArea::Faktury, "Faktury", "Faktúry", V, 0, 0, false, false},
};

} // namespace

CPravaDlg::CPravaDlg(QWidget* parent) : CDialog(parent)
{
    setWindowTitle(QStringLiteral("Prístupové práva"));
    // Defaults of a new group.
    m_Rights.fill(31);
    // 19 is V | E | P, just what these three rows offer. A default bit without a box would be lost
    // in done: Ciselnik starts at 31 here but comes back as 15, having no print box.
    m_Rights[RightsArea::PIne] = m_Rights[RightsArea::KIne] = m_Rights[RightsArea::ProjIne] = 19;
    for (int area :
         {RightsArea::Faktury, RightsArea::PDokument, RightsArea::PPlanovanie, RightsArea::PVydavky,
          RightsArea::KDokumenty, RightsArea::KPlanovanie, RightsArea::KVydavky})
        m_Rights[area] = 1;
    BuildGrid();
}

void CPravaDlg::BuildGrid()
{
    auto* layout = new QVBoxLayout(this);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(QStringLiteral("S k u p i n a  :"), this));
    m_editNazov = new QLineEdit(this);
    m_editNazov->setObjectName(QStringLiteral("1152"));
    m_editNazov->setMaxLength(50);
    nameRow->addWidget(m_editNazov, 1);
    layout->addLayout(nameRow);

    auto* grid = new QGridLayout;
    const char* headings[] = {"Zobraziť", "Zmeniť", "Pridať", "Vymazať", "Tlačiť", "Všetky"};
    for (int c = 0; c < 6; ++c)
        grid->addWidget(new QLabel(QString::fromUtf8(headings[c]), this), 0, c + 1, Qt::AlignCenter);

    const int bits[] = {V, E, A, D, P};
    int r = 1;
    // Rows are filled completely before any signal is connected, because the handlers below keep
    // pointers into m_rows. Adding or removing rows later would leave those pointers dangling.
    m_rows.reserve(std::size(kRows));
    for (const RowDef& def : kRows) {
        Row row;
        row.area = def.area;
        row.column = def.column;
        row.offered = def.offered;
        row.hidden = def.hidden;
        row.disabled = def.disabled;
        row.codeList = def.area == RightsArea::Ciselnik;
        auto* label = new QLabel(QString::fromUtf8(def.label), this);
        if (def.indent)
            label->setContentsMargins(16, 0, 0, 0);
        else
            label->setStyleSheet(QStringLiteral("font-weight: bold"));
        grid->addWidget(label, r, 0);
        for (int c = 0; c < 5; ++c) {
            // A right not offered leaves its cell empty, so the boxes stay under their headings.
            if (!(def.offered & bits[c]))
                continue;
            auto* box = new QCheckBox(this);
            box->setVisible(!(def.hidden & bits[c]));
            box->setEnabled(!(def.disabled & bits[c]));
            grid->addWidget(box, r, c + 1, Qt::AlignCenter);
            row.boxes.emplace_back(bits[c], box);
        }
        // A row with a single right needs no box for all of them. The other methods therefore have
        // to expect a null pointer in row.all.
        if (def.all && row.boxes.size() > 1) {
            row.all = new CAllBox(this);
            row.all->setTristate(true);
            row.all->setVisible(!def.hidden);
            grid->addWidget(row.all, r, 6, Qt::AlignCenter);
        }
        m_rows.push_back(std::move(row));
        ++r;
    }
    for (Row& row : m_rows) {
        Row* p = &row;
        // Connected to clicked and not toggled: setChecked does not emit clicked, so the handlers
        // can set boxes without calling each other again.
        for (auto& [bit, box] : row.boxes)
            connect(box, &QCheckBox::clicked, this, [this, p] { OnRowClicked(*p); });
        if (row.all)
            connect(row.all, &QCheckBox::clicked, this, [this, p] { OnAllClicked(*p); });
    }
    layout->addLayout(grid);

    layout->addWidget(NewOkCancelBox(this));
}

// Bit 0 asks for the row's box for all rights. The result is null for an unknown column, a right
// the row does not offer, or a row without that box.
QCheckBox* CPravaDlg::Box(const char* column, int bit) const
{
    for (const Row& row : m_rows) {
        if (qstrcmp(row.column, column) != 0)
            continue;
        if (bit == 0)
            return row.all;
        for (const auto& [b, box] : row.boxes)
            if (b == bit)
                return box;
    }
    return nullptr;
}

// Bits that have no box in this row are dropped: 31 shown in a row offering 19 checks its three
// boxes, and the box for all shows as checked.
void CPravaDlg::ShowWord(Row& row, short word)
{
    for (auto& [bit, box] : row.boxes)
        box->setChecked(word & bit);
    UpdateAllBox(row);
}

// Hidden and disabled boxes count like the others.
short CPravaDlg::WordOf(const Row& row) const
{
    short word = 0;
    for (const auto& [bit, box] : row.boxes)
        if (box->isChecked())
            word |= static_cast<short>(bit);
    return word;
}

// Compares with the number of boxes the row has, not with five: 3 of 3 is checked, 3 of 5 is
// partial.
void CPravaDlg::UpdateAllBox(Row& row)
{
    if (!row.all)
        return;
    int set = 0;
    for (const auto& [bit, box] : row.boxes)
        set += box->isChecked() ? 1 : 0;
    row.all->setCheckState(set == 0                                    ? Qt::Unchecked
                           : set == static_cast<int>(row.boxes.size()) ? Qt::Checked
                                                                       : Qt::PartiallyChecked);
}

// Words put into m_Rights before this point are shown. Later changes to them do not reach the
// boxes and are overwritten in done.
bool CPravaDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (Row& row : m_rows)
        ShowWord(row, m_Rights[row.area]);
    return true;
}

void CPravaDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, m_editNazov, m_strNazov);
}

// The box has already changed state when clicked arrives, so partially checked cannot occur here
// and the row becomes all set or all clear.
void CPravaDlg::OnAllClicked(Row& row)
{
    const bool on = row.all->checkState() == Qt::Checked;
    for (auto& [bit, box] : row.boxes)
        box->setChecked(on);
}

// The first box is the view box, since V leads the bit list and every row in kRows offers it. Both
// must stay so.
void CPravaDlg::OnRowClicked(Row& row)
{
    const QCheckBox* view = row.boxes.front().second;
    if (row.codeList) {
        // The code lists: the view box alone decides, so the word is 0 or 15.
        for (auto& [bit, box] : row.boxes)
            box->setChecked(view->isChecked());
        UpdateAllBox(row);
        return;
    }
    // This also clears the box just clicked: checking edit while view is off leaves the row empty,
    // so view has to be checked first.
    if (!view->isChecked()) {
        // No other right can stay set without the view right.
        for (auto& [bit, box] : row.boxes)
            box->setChecked(false);
    }
    UpdateAllBox(row);
}

// After a cancel m_Rights holds the edited words too, so only the dialog's result tells the caller
// whether they were confirmed.
void CPravaDlg::done(int result)
{
    // The words are rebuilt from the boxes however the dialog ends; the hidden
    // boxes of a row keep their bits.
    for (const Row& row : m_rows)
        m_Rights[row.area] = WordOf(row);
    CDialog::done(result);
}
