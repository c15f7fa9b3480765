/*
 * Shows and stores the detail of a case with police, prosecutor and three courts, and offers a new
 * overhead fee when the kind of defence changes. LoadRow fills the member strings and m_nUstPm,
 * which DoDataExchange carries to the controls and back; the dates skip the members and go
 * directly to the pickers through kDates. WriteRow does the reverse of LoadRow, and Row lists the
 * same columns by name. A click on either radio button runs OnUstPm, which reads the standard fee
 * from the database and, after a yes, hands it to the fee page.
 */
#include "cases/SpisTrestnaPage.h"

#include "cases/Odmena2Page.h"
#include "cases/SpisyTrestneTable.h"
#include "controls/DateCtrl.h"
#include "core/Queries.h"
#include "core/TessaroDoc.h"
#include "core/Utilities.h"
#include "platform/sys/AppError.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/MessageService.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

using A = CSpisyTrestneAccessor;

// The date columns and their pickers.
struct DateColumn
{
    // The number of the picker, then the index of the column's status word in the accessor.
    int id;
    int status;
    // One of the two member pointers is set and the other is null. Arrays of three and of two
    // doubles are different types, so one pointer type cannot serve both.
    std::array<double, 3> A::*three;
    std::array<double, 2> A::*two;
    int index;
};
// Row pairs these entries with its column names by position, so both lists have to change
// together.
const DateColumn kDates[] = {
    {1090, A::colRozhod1, &A::m_Rozhod, nullptr, 0},
    {1095, A::colRozhod1 + 1, &A::m_Rozhod, nullptr, 1},
    {1101, A::colRozhod1 + 2, &A::m_Rozhod, nullptr, 2},
    {1091, A::colPravoplat1, &A::m_Pravoplat, nullptr, 0},
    {1097, A::colPravoplat1 + 1, &A::m_Pravoplat, nullptr, 1},
    {1103, A::colPravoplat1 + 2, &A::m_Pravoplat, nullptr, 2},
    {1093, A::colVykon1, &A::m_Vykon, nullptr, 0},
    {1100, A::colVykon1 + 1, &A::m_Vykon, nullptr, 1},
    {1105, A::colVykon1 + 2, &A::m_Vykon, nullptr, 2},
    {1086, A::colVazba1, nullptr, &A::m_Vazba, 0},
    {1088, A::colVazba1 + 1, nullptr, &A::m_Vazba, 1},
};

// Gives a reference to the array element behind a date column. For picker 1088 the pointer three
// is null, so the result is row.m_Vazba[1]. As R is deduced, a const row in LoadRow gives a const
// reference and the row in WriteRow one that can be assigned.
template <class R> auto& DateOf(R& row, const DateColumn& d)
{
    return d.three ? (row.*d.three)[static_cast<size_t>(d.index)]
                   : (row.*d.two)[static_cast<size_t>(d.index)];
}

} // namespace

// The document and the fee page are kept as references, so both must outlive this page.
CSpisTrestnaPage::CSpisTrestnaPage(CTessaroDoc& doc, COdmena2Page& fees, QWidget* parent)
    : CSpisDetailPage(parent), m_doc(doc), m_fees(fees)
{
    auto* grid = new QGridLayout(this);
    AddLabelledRow(grid, 0, QStringLiteral("Polícia:"), AddEdit(1047, m_strPolicia));
    AddLabelledRow(grid, 0, QStringLiteral("ČK:"), AddEdit(1064, m_strCK[0]), 2);
    grid->addWidget(AddEdit(1203, m_strText, 100), 0, 4, 1, 3);
    AddLabelledRow(grid, 1, QStringLiteral("Prokuratúra:"), AddEdit(1051, m_strProkuratura));
    AddLabelledRow(grid, 1, QStringLiteral("ČK:"), AddEdit(1077, m_strCK[1]), 2);

    // Custody from and to beside the prosecutor; the kind of defence under them.
    auto* custody = new QLabel(QStringLiteral("Väzba OD/DO:"), this);
    grid->addWidget(custody, 1, 4, Qt::AlignRight);
    grid->addWidget(AddDate(1086), 1, 5);
    grid->addWidget(AddDate(1088), 1, 6);
    // Both buttons have the page as parent, which makes Qt treat them as one exclusive group:
    // checking one unchecks the other.
    m_radioUst = new QRadioButton(QStringLiteral("UST"), this);
    m_radioUst->setObjectName(QStringLiteral("1084"));
    m_radioPm = new QRadioButton(QStringLiteral("PM"), this);
    m_radioPm->setObjectName(QStringLiteral("1085"));
    auto* defence = new QHBoxLayout;
    defence->addWidget(m_radioUst);
    defence->addWidget(m_radioPm);
    defence->addStretch(1);
    grid->addLayout(defence, 2, 1, 1, 3);

    // The first two marks, m_strCK[0] and m_strCK[1], belong to police and prosecutor above. The
    // courts therefore take m_strCK[2], m_strCK[3] and, for the third, m_strE.
    AddCourtRows(grid, 2,
                 {{1055, 1079, 1090, 1091, 1093, &m_strSud[0], &m_strCK[2]},
                  {1058, 1081, 1095, 1097, 1100, &m_strSud[1], &m_strCK[3]},
                  {1061, 1113, 1101, 1103, 1105, &m_strSud[2], &m_strE}});
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(3, 2);
    grid->setRowStretch(6, 1);

    // The signal is clicked and not toggled because setChecked does not emit clicked. Loading a
    // case in DoDataExchange thus raises no question about the fee.
    connect(m_radioUst, &QRadioButton::clicked, this, &CSpisTrestnaPage::OnUstPm);
    connect(m_radioPm, &QRadioButton::clicked, this, &CSpisTrestnaPage::OnUstPm);
}

void CSpisTrestnaPage::DoDataExchange(CDataExchange* pDX)
{
    CSpisDetailPage::DoDataExchange(pDX);
    if (pDX->m_bSaveAndValidate) {
        // The value taken from the buttons is 0 or 1; with neither checked it is 0.
        m_nUstPm = m_radioPm->isChecked() ? 1 : 0;
    } else {
        // Any value other than 0 shows as "PM", and the next save turns it into 1.
        m_radioUst->setChecked(m_nUstPm == 0);
        m_radioPm->setChecked(m_nUstPm != 0);
    }
}

void CSpisTrestnaPage::LoadRow(const CSpisyTrestneTable& row)
{
    for (size_t i = 0; i < 4; ++i)
        LoadText(m_strCK[i], row, A::colCK1 + static_cast<int>(i), row.m_CK[i]);
    LoadText(m_strE, row, A::colE, row.m_E);
    LoadText(m_strPolicia, row, A::colPolicia, row.m_Policia);
    LoadText(m_strProkuratura, row, A::colProkuratura, row.m_Prokuratura);
    for (size_t i = 0; i < 3; ++i)
        LoadText(m_strSud[i], row, A::colSud1 + static_cast<int>(i), row.m_Sud[i]);
    LoadText(m_strText, row, A::colText, row.m_Text);
    // A NULL column counts as 0, "UST". The buttons follow when DoDataExchange next runs towards
    // the controls.
    m_nUstPm = row.GetStatus(A::colUstPm) == DBSTATUS_S_ISNULL ? 0 : row.m_UstPm;
    // Text and the choice wait in members for the data exchange, but each date is put into its
    // picker here.
    for (const DateColumn& d : kDates)
        LoadDate(Date(d.id), row, d.status, DateOf(row, d));
}

void CSpisTrestnaPage::WriteRow(CSpisyTrestneTable& row) const
{
    for (size_t i = 0; i < 4; ++i)
        SaveText(m_strCK[i], row, A::colCK1 + static_cast<int>(i), row.m_CK[i]);
    SaveText(m_strE, row, A::colE, row.m_E);
    SaveText(m_strPolicia, row, A::colPolicia, row.m_Policia);
    SaveText(m_strProkuratura, row, A::colProkuratura, row.m_Prokuratura);
    for (size_t i = 0; i < 3; ++i)
        SaveText(m_strSud[i], row, A::colSud1 + static_cast<int>(i), row.m_Sud[i]);
    SaveText(m_strText, row, A::colText, row.m_Text);
    // The value is assigned directly, so its status has to be set by hand. A column that was NULL
    // when loaded is stored as 0 afterwards.
    row.m_UstPm = static_cast<unsigned char>(m_nUstPm);
    row.SetStatus(A::colUstPm, DBSTATUS_S_OK);
    for (const DateColumn& d : kDates)
        SaveDate(Date(d.id), row, d.status, DateOf(row, d));
}

RecordRow CSpisTrestnaPage::Row()
{
    using FieldStore::EmptyAsNull;
    static const char* const kCK[] = {"CK1", "CK2", "CK3", "CK4"};
    static const char* const kSud[] = {"Sud1", "Sud2", "Sud3"};
    // Same order as kDates: index 3 is Pravoplat1 here and picker 1091 there.
    static const char* const kDateColumns[] = {"Rozhod1",    "Rozhod2",    "Rozhod3", "Pravoplat1",
                                               "Pravoplat2", "Pravoplat3", "Vykon1",  "Vykon2",
                                               "Vykon3",     "Vazba1",     "Vazba2"};
    RecordRow row{QStringLiteral("Spisy_trestne"),
                  {{.column = "E", .member = m_strE, .store = EmptyAsNull},
                   {.column = "Policia", .member = m_strPolicia, .store = EmptyAsNull, .caption = "Polícia"},
                   {.column = "Prokuratura", .member = m_strProkuratura, .store = EmptyAsNull,
                    .caption = "Prokuratúra"},
                   {.column = "Text", .member = m_strText, .store = EmptyAsNull},
                   {.column = "UstPm", .member = m_nUstPm, .caption = "UST/PM"}}};
    for (size_t i = 0; i < m_strCK.size(); ++i)
        row.fields.push_back({.column = kCK[i], .member = m_strCK[i], .store = EmptyAsNull});
    for (size_t i = 0; i < m_strSud.size(); ++i)
        row.fields.push_back({.column = kSud[i], .member = m_strSud[i], .store = EmptyAsNull});
    // The bound comes from kDates, so kDateColumns needs at least as many names or the loop reads
    // past its end.
    for (size_t i = 0; i < std::size(kDates); ++i)
        row.fields.push_back({.column = kDateColumns[i], .member = DateRef(Date(kDates[i].id))});
    return row;
}

void CSpisTrestnaPage::OnUstPm()
{
    // UpdateData overwrites m_nUstPm from the buttons, so the earlier choice has to be kept first.
    // A click on the button already checked also arrives here and ends at the comparison.
    const int old = m_nUstPm;
    UpdateData(true);
    if (m_nUstPm == old)
        return;
    double fee = 0;
    try {
        CSpisyReziaQuery rezia;
        rezia.m_strWhere = QStringLiteral("ID = 1");
        rezia.Open(m_doc.m_session, m_doc.m_propsRowset);
        // Without a row of ID 1 there is no fee to propose, and the new choice stands without a
        // question.
        if (rezia.MoveNext() != S_OK)
            return;
        const long hr = rezia.GetData(1);
        if (Failed(hr))
            throw CAppError(hr, rezia.LastError(), QStringLiteral("SQLite"));
        // Column 1 Poplatok ("UST"), column 2 Poplatok2 ("PM").
        const int column = m_nUstPm == 1 ? 2 : 1;
        // A NULL fee leaves the 0 set above, so the question then offers 0.00. The status index
        // and the member read must name the same column: 2 goes with m_Poplatok2.
        if (rezia.GetStatus(column) != DBSTATUS_S_ISNULL)
            fee = m_nUstPm == 1 ? rezia.m_Poplatok2 : rezia.m_Poplatok;
    } catch (const CAppError& e) {
        REPORT_COM_ERROR(e);
        // After a reported error the fee stays as it was, while m_nUstPm keeps the new choice.
        return;
    }
    // The case already has this fee, so there is nothing to ask.
    if (fee == m_fees.m_dRezia)
        return;
    const QString question = QString::asprintf("Zmeniť režijný poplatok na %.2f ?  ", fee);
    // The second button, No, is the default, so Enter pressed by habit leaves the fee alone. The
    // answer decides the fee and not the choice of defence, which is already taken over.
    if (AppMessageBox(nullptr, question, QStringLiteral("Zmena poplatku"),
                      mb::YESNO | mb::ICONQUESTION | mb::DEFBUTTON2) == mb::IDYES)
        m_fees.SetOverheadFee(fee);
}
