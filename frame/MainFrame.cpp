/*
 * Builds the main window and keeps one exchangeable view in its right-hand pane beside the
 * navigation tree. The constructor creates the bars first, then the splitters and the first view,
 * and last connects the frame to the document and the command router; InitialUpdateFrame later
 * fills the views. SwitchView replaces the right-hand view, with m_strRightClass telling whether
 * the wanted one is already there. Commands and their enabled states run through the router, where
 * the frame also answers for ids without an update handler of their own. The window's place is
 * read from the settings at the start and written back on closing.
 */
#include "frame/MainFrame.h"

#include "core/ListKinds.h"
#include "core/SubsystemRegistry.h"
#include "core/TessaroDoc.h"
#include "frame/FrameIcons.h"
#include "frame/LeftView.h"
#include "frame/MenuTable.h"
#include "frame/NeutralPane.h"
#include "platform/sys/AppError.h"
#include "platform/sys/AppSettings.h"
#include "platform/sys/Format.h"
#include "platform/sys/TextUtil.h"
#include "platform/ui/MessageService.h"
#include "resources/CommandIds.h"

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Set first thing in the constructor and cleared at the end of the destructor, so Get() can return
// null and callers have to test for it.
CMainFrame* g_pMainFrame = nullptr;

// Show commands of the stored placement.
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
// Serves as the default when no status is stored; SavePlacement writes only the three values
// above.
constexpr int SW_SHOW = 5;

constexpr int kCountPaneWidth = 180;
constexpr int kLeftColumnWidth = 210;
constexpr int kCalendarHeight = 171;

// The bar ids that the frame's own bar toggles look up, then the filter
// slots'; a shared id (117) finds the bar created first.
std::vector<std::pair<unsigned, FrameBar>> MakeBarIds()
{
    // Each id goes in once, so RegisterFrameCommands installs one pair of handlers for it and
    // OnBarCheck toggles one bar.
    std::vector<std::pair<unsigned, FrameBar>> ids{{cmd::NajdiBar, FrameBar::NajdiBar},
                                                   {cmd::ProjektStatus, FrameBar::ProjektStatus}};
    for (const FilterBarDef& slot : FilterBars())
        if (std::none_of(ids.begin(), ids.end(), [&](const auto& id) { return id.first == slot.command; }))
            ids.emplace_back(slot.command, slot.bar);
    return ids;
}

const std::vector<std::pair<unsigned, FrameBar>>& BarIds()
{
    static const std::vector<std::pair<unsigned, FrameBar>> ids = MakeBarIds();
    return ids;
}

const unsigned kToolbarCommands[] = {cmd::New, cmd::Show, cmd::Delete, cmd::Find, cmd::Filter, cmd::Print};

int Index(FrameBar bar)
{
    return static_cast<int>(bar);
}

// Relies on the order of the enum: everything from PartnerBar up to Count is a filter slot, so
// another kind of bar has to be placed before PartnerBar.
bool IsFilterSlot(FrameBar bar)
{
    return Index(bar) >= Index(FrameBar::PartnerBar) && Index(bar) < Index(FrameBar::Count);
}

} // namespace

// The document must not be null and has to outlive the frame, whose destructor still uses it.
// OnCreate must precede OnCreateClient, which lays out the totals bands made there.
CMainFrame::CMainFrame(CTessaroDoc* doc, QWidget* parent) : QMainWindow(parent), m_pDoc(doc)
{
    // Set before any view is created, so that a view can already reach the frame through Get().
    g_pMainFrame = this;
    setObjectName(QStringLiteral("MainFrame"));
    setWindowTitle(AppTitle());
    PreCreateWindow();
    OnCreate();
    OnCreateClient();

    m_pDoc->m_pFrame = this;
    // The panes are looked up when a hint arrives, so SwitchView need not register anything anew.
    // A null pane, or one that is no IPaneView, fails the cast and is skipped.
    m_nViewListener = m_pDoc->AddViewListener([this](const CUpdateHint& hint) {
        if (auto* view = dynamic_cast<IPaneView*>(m_pRightView))
            view->OnUpdate(hint);
        if (auto* calendar = dynamic_cast<IPaneView*>(m_pCalendar))
            calendar->OnUpdate(hint);
    });

    CCommandRouter& router = CCommandRouter::Instance();
    router.SetTarget(CCommandRouter::Document, m_pDoc);
    router.SetTarget(CCommandRouter::Frame, this);
    RegisterFrameCommands();

    // Toolbar buttons follow the state of their commands while the program idles.
    m_pIdleUpdate = new QTimer(this);
    m_pIdleUpdate->setInterval(250);
    connect(m_pIdleUpdate, &QTimer::timeout, this, [this] {
        // A hidden window has no buttons to keep current.
        if (!isVisible())
            return;
        for (unsigned id : kToolbarCommands)
            CCommandRouter::Instance().Update(id);
    });
    m_pIdleUpdate->start();
}

CMainFrame::~CMainFrame()
{
    m_pIdleUpdate->stop();
    CCommandRouter& router = CCommandRouter::Instance();
    // The views go first, while the frame and its bars still exist for them.
    if (router.Target(CCommandRouter::View) == dynamic_cast<CCmdTarget*>(m_pRightView))
        router.SetTarget(CCommandRouter::View, nullptr);
    // Left to Qt, the child widgets would be destroyed in the base class's destructor, after the
    // members of this class are gone.
    delete m_pRightView;
    // The view listener is still registered at this point and must find null instead of a deleted
    // view.
    m_pRightView = nullptr;
    delete m_pCalendar;
    m_pCalendar = nullptr;
    if (router.Target(CCommandRouter::Frame) == this)
        router.SetTarget(CCommandRouter::Frame, nullptr);
    if (router.Target(CCommandRouter::Document) == m_pDoc)
        router.SetTarget(CCommandRouter::Document, nullptr);
    // The listener and the tree rebuilder both hold this frame's pointer, so the document has to
    // drop them before the frame is gone.
    m_pDoc->RemoveViewListener(m_nViewListener);
    m_pDoc->SetTreeRebuilder(nullptr);
    if (m_pDoc->m_pFrame == this)
        m_pDoc->m_pFrame = nullptr;
    if (g_pMainFrame == this)
        g_pMainFrame = nullptr;
}

CMainFrame* CMainFrame::Get()
{
    return g_pMainFrame;
}

void CMainFrame::PreCreateWindow()
{
    const auto settings = RegistrySettings();
    settings->beginGroup(QStringLiteral("MainWnd"));
    // First start: a usable share of the primary screen.
    const QRect first = FirstStartGeometry(QGuiApplication::primaryScreen()
                                               ? QGuiApplication::primaryScreen()->availableGeometry()
                                               : QRect());
    // Each value has its own default, so a setting that is missing alone is filled from the
    // first-start rectangle.
    const int width = settings->value(QStringLiteral("Width"), first.width()).toInt();
    const int height = settings->value(QStringLiteral("High"), first.height()).toInt();
    const int x = settings->value(QStringLiteral("Left"), first.x()).toInt();
    const int y = settings->value(QStringLiteral("Top"), first.y()).toInt();
    settings->endGroup();
    // The stored position is the window's inner one, so the title bar lies
    // above it; a position from a screen that is gone lies off every screen.
    QList<QRect> areas;
    // The primary screen goes first because FitToScreens falls back to the first area when the
    // window touches none.
    if (QScreen* primary = QGuiApplication::primaryScreen())
        areas << primary->availableGeometry();
    for (QScreen* screen : QGuiApplication::screens())
        if (screen != QGuiApplication::primaryScreen())
            areas << screen->availableGeometry();
    setGeometry(FitToScreens(QRect(x, y, width, height), AssumedFrameMargins(), areas));
}

// An area of 1920 x 1040 at 0,0 leaves 1904 x 1000 at 8,32 inside the margins. Four fifths are
// 1523 x 800, and centring gives the position 198,132.
QRect CMainFrame::FirstStartGeometry(const QRect& area)
{
    constexpr int kLeastWidth = 690, kLeastHeight = 470;
    // Without a known screen a fixed position and the least size have to do.
    if (area.isEmpty())
        return QRect(10, 10, kLeastWidth, kLeastHeight);
    // Four fifths of the screen, centred, never below the least usable size
    // (FitToScreens keeps it on a small screen).
    const QRect inner = area.marginsRemoved(AssumedFrameMargins());
    const int w = std::max(kLeastWidth, inner.width() * 4 / 5);
    const int h = std::max(kLeastHeight, inner.height() * 4 / 5);
    // When the least size is larger than the screen, the offset would be negative; it is held at
    // 0, so the window starts at the inner corner.
    return QRect(inner.x() + std::max(0, (inner.width() - w) / 2), inner.y() + std::max(0, (inner.height() - h) / 2), w,
                 h);
}

QMargins CMainFrame::AssumedFrameMargins()
{
    // A usual title bar and border; the real ones are known only once the window is shown.
    return QMargins(8, 32, 8, 8);
}

// Picks the area that the framed window overlaps most, then shrinks and moves the window into it.
// A window of 800 x 600 at 3000,100 with a single area of 1920 x 1040 at 0,0 overlaps nothing, so
// the first area is taken: x falls to 1112, and y stays 100. The result is the inner rectangle
// without the frame, as setGeometry expects it.
QRect CMainFrame::FitToScreens(const QRect& window, const QMargins& frame, const QList<QRect>& areas)
{
    if (areas.isEmpty())
        return window;
    const QRect outer = window.marginsAdded(frame);
    QRect area = areas.first();
    long long best = 0;
    for (const QRect& candidate : areas) {
        const QRect common = candidate.intersected(outer);
        // Areas that do not meet give an empty rectangle and an overlap of 0. The product is
        // formed in 64 bits so that large rectangles cannot overflow an int.
        const long long overlap = static_cast<long long>(common.width()) * common.height();
        // Only a larger overlap replaces the choice, so at equal overlaps the earlier screen keeps
        // the window.
        if (overlap > best) {
            best = overlap;
            area = candidate;
        }
    }
    const QRect inner = area.marginsRemoved(frame);
    // qBound needs a lower limit that is not above the upper one; the inner qMax ensures this even
    // when the margins use up the whole area.
    const int w = qBound(1, window.width(), qMax(1, inner.width()));
    const int h = qBound(1, window.height(), qMax(1, inner.height()));
    // QRect::right() is left + width - 1, hence the + 1. If the window fills the area, both limits
    // are the left edge.
    const int x = qBound(inner.left(), window.x(), qMax(inner.left(), inner.right() + 1 - w));
    const int y = qBound(inner.top(), window.y(), qMax(inner.top(), inner.bottom() + 1 - h));
    return QRect(x, y, w, h);
}

// Makes a band of captions and value labels, each value named by its control id, which is how
// StatusValue finds it later. The band is not added to a tool bar area; OnCreateClient puts it
// into the right-hand pane. perRow must be at least 1.
QToolBar* CMainFrame::CreateStatusBand(FrameBar bar, unsigned barId,
                                       const std::vector<std::pair<const char*, int>>& fields, int perRow)
{
    auto* band = new QToolBar(this);
    band->setObjectName(QStringLiteral("Bar%1").arg(barId));
    band->setFloatable(false);
    auto* body = new QWidget(band);
    // A narrow window clips the band rather than growing to its width.
    body->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    body->setMinimumWidth(120);
    auto* layout = new QGridLayout(body);
    layout->setContentsMargins(4, 1, 4, 1);
    layout->setHorizontalSpacing(6);
    layout->setVerticalSpacing(1);
    for (int i = 0; i < static_cast<int>(fields.size()); ++i) {
        const int row = i / perRow;
        // A field takes three grid columns: caption, value and gap. With three to a row, field 4
        // lands in row 1 with its caption in column 3, its value in column 4 and the gap in column
        // 5.
        const int col = (i % perRow) * 3;
        layout->addWidget(new QLabel(QString::fromUtf8(fields[i].first), body), row, col);
        auto* value = new QLabel(body);
        value->setObjectName(QString::number(fields[i].second));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setFont(m_fontBold);
        value->setMinimumWidth(80);
        layout->addWidget(value, row, col + 1);
        layout->setColumnMinimumWidth(col + 2, 12);
    }
    // The column behind the last field takes the spare width, so the fields stay together at the
    // left.
    layout->setColumnStretch(perRow * 3, 1);
    band->addWidget(body);
    // Placed over the list by OnCreateClient: across the whole window it
    // would push the navigation tree down under the mouse.
    band->hide();
    m_bars[Index(bar)] = band;
    return band;
}

// The slot is created and entered in m_bars even if nothing fills it: no bar may be registered,
// create may return null, or it may raise an error, which is shown. ShowControlBar then keeps the
// empty slot hidden.
void CMainFrame::CreateFilterSlot(const FilterBarDef& def)
{
    const FrameBar bar = def.bar;
    auto* slot = new QToolBar(this);
    // The name follows the id because slots can share a command id, and the id alone would not
    // tell them apart.
    slot->setObjectName(QStringLiteral("Bar%1%2").arg(def.command).arg(QString::fromLatin1(def.name)));
    slot->setFloatable(false);
    addToolBar(Qt::BottomToolBarArea, slot);
    m_bars[Index(bar)] = slot;
    if (const FilterBarClass* cls = CSubsystemRegistry::Instance().FilterBar(bar)) {
        try {
            if (QWidget* w = cls->create(slot, *m_pDoc)) {
                slot->addWidget(w);
                m_filterBars[Index(bar)] = w;
            }
        } catch (const CAppError& e) {
            ShowErrorBox(this, e.m_strDescription, __FILE__, __LINE__);
        }
    }
    // Only the client filter bar shows at start, and only a slot that holds a bar.
    slot->setVisible(bar == FrameBar::PartnerBar && m_filterBars[Index(bar)]);
}

void CMainFrame::OnCreate()
{
    QMenuBar* menu = menuBar();
    BuildMainMenu(menu, CCommandRouter::Instance(), m_popups);

    // Toolbar 128.
    m_wndToolBar = new QToolBar(this);
    m_wndToolBar->setObjectName(QStringLiteral("Bar%1").arg(cmd::ToolBar));
    m_wndToolBar->setFloatable(false);
    m_wndToolBar->setIconSize(QSize(16, 16));
    for (unsigned id : kToolbarCommands) {
        // The router's own action for the id goes on the toolbar, so one update of the command
        // also changes its button. The icon is set on that action and therefore has to be switched
        // off for menus.
        QAction* a = CCommandRouter::Instance().Action(id);
        a->setIcon(CommandIcon(id));
        a->setIconVisibleInMenu(false);
        m_wndToolBar->addAction(a);
    }
    addToolBar(Qt::TopToolBarArea, m_wndToolBar);
    m_bars[Index(FrameBar::ToolBar)] = m_wndToolBar;

    // The status bar: prompts, the lists' item count, a blank pane.
    m_wndStatusBar = statusBar();
    m_pPaneCount = new QLabel(QStringLiteral(" "), m_wndStatusBar);
    m_pPaneCount->setObjectName(QStringLiteral("119"));
    m_pPaneCount->setFixedWidth(kCountPaneWidth);
    m_pPaneCount->setFrameShape(QFrame::Panel);
    m_pPaneCount->setFrameShadow(QFrame::Sunken);
    m_pPane2 = new QLabel(QString(13, QLatin1Char(' ')), m_wndStatusBar);
    m_pPane2->setObjectName(QStringLiteral("120"));
    // Measured in the label's font, so the pane is as wide as its 13 blanks plus 8 pixels.
    m_pPane2->setFixedWidth(m_pPane2->fontMetrics().horizontalAdvance(QString(13, QLatin1Char(' '))) + 8);
    m_pPane2->setFrameShape(QFrame::Panel);
    m_pPane2->setFrameShadow(QFrame::Sunken);
    m_wndStatusBar->addPermanentWidget(m_pPaneCount);
    m_wndStatusBar->addPermanentWidget(m_pPane2);

    // The totals bands of case files, expenses and invoices, hidden at start.
    m_fontBold = font();
    m_fontBold.setBold(true);
    m_wndProjektStatus = CreateStatusBand(FrameBar::ProjektStatus, cmd::ProjektStatus,
                                          {{"Hodnota celkom:", 1302},
                                           {"Nákup celkom:", 1245},
                                           {"Odhad v %:", 1141},
                                           {"Marža v %:", 1462},
                                           {"Hodnota odhad:", 1145},
                                           {"Zisk celkom:", 1156}},
                                          3);
    m_wndVydavkyStatus = CreateStatusBand(
        FrameBar::VydavkyStatus, cmd::VydavkyStatus,
        {{"Výška bez DPH:", 1427}, {"DPH spolu:", 1428}, {"Výška s DPH:", 1429}, {"Spolu:", 1430}}, 2);
    m_wndFakturyStatus =
        CreateStatusBand(FrameBar::FakturyStatus, cmd::FakturyStatus,
                         {{"Faktúrované:", 1633}, {"Uhradené:", 1635}, {"Neuhradené:", 1636}}, 3);

    // The bottom band: the quick search, then the filter-bar slots.
    m_wndNajdiBar = new QToolBar(this);
    m_wndNajdiBar->setObjectName(QStringLiteral("Bar%1").arg(cmd::NajdiBar));
    m_wndNajdiBar->setFloatable(false);
    m_pNajdiEdit = new QLineEdit(m_wndNajdiBar);
    m_pNajdiEdit->setObjectName(QStringLiteral("1203"));
    m_pNajdiEdit->setFixedWidth(200);
    m_pNajdiEdit->addAction(CommandIcon(cmd::Find), QLineEdit::LeadingPosition);
    // textChanged comes with each change of the text, so the search runs while the user types and
    // also when code sets the text.
    connect(m_pNajdiEdit, &QLineEdit::textChanged, this, &CMainFrame::OnQuickSearch);
    m_wndNajdiBar->addWidget(m_pNajdiEdit);
    addToolBar(Qt::BottomToolBarArea, m_wndNajdiBar);
    m_bars[Index(FrameBar::NajdiBar)] = m_wndNajdiBar;

    // Runs after the quick search bar has been added, so the slots follow it in the bottom area.
    for (const FilterBarDef& slot : FilterBars())
        CreateFilterSlot(slot);
}

void CMainFrame::OnCreateClient()
{
    m_wndSplitter = new QSplitter(Qt::Horizontal, this);
    m_wndSplitter->setObjectName(QStringLiteral("Splitter"));
    // Keeps the user from dragging a pane down to nothing.
    m_wndSplitter->setChildrenCollapsible(false);
    m_wndLeftSplitter = new QSplitter(Qt::Vertical, m_wndSplitter);
    m_wndLeftSplitter->setObjectName(QStringLiteral("LeftSplitter"));

    m_pLeftView = new CLeftView(m_pDoc, this, m_wndLeftSplitter);
    m_wndLeftSplitter->addWidget(m_pLeftView);
    // The month calendar of the planning lists, shown only with the week view.
    if (const auto* calendar = CSubsystemRegistry::Instance().CalendarPane()) {
        try {
            // The calendar is optional: with none registered, a null result or an error, the later
            // calls on the pane do nothing.
            m_pCalendar = (*calendar)(m_wndLeftSplitter, *m_pDoc);
        } catch (const CAppError& e) {
            ShowErrorBox(this, e.m_strDescription, __FILE__, __LINE__);
        }
        if (m_pCalendar) {
            m_wndLeftSplitter->addWidget(m_pCalendar);
            m_pCalendar->hide();
        }
    }
    // The tree takes up changes in height, and the calendar keeps its own.
    m_wndLeftSplitter->setStretchFactor(0, 1);
    m_wndLeftSplitter->setStretchFactor(1, 0);

    m_pRightHolder = new QWidget(m_wndSplitter);
    m_pRightHolder->setObjectName(QStringLiteral("RightPane"));
    auto* layout = new QVBoxLayout(m_pRightHolder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The lists' totals bands, over the list that shows them.
    for (QToolBar* band : {m_wndProjektStatus, m_wndVydavkyStatus, m_wndFakturyStatus})
        layout->addWidget(band);
    m_wndSplitter->addWidget(m_wndLeftSplitter);
    m_wndSplitter->addWidget(m_pRightHolder);
    m_wndSplitter->setStretchFactor(0, 0);
    m_wndSplitter->setStretchFactor(1, 1);
    m_wndSplitter->setSizes({kLeftColumnWidth, qMax(0, width() - kLeftColumnWidth)});
    setCentralWidget(m_wndSplitter);

    // The client list is the first right-hand view; its first update waits for the login.
    QString name;
    QWidget* view = CreateView(ViewKind::Partner, &name);
    SetRightView(view, name);
    // Remembered so that InitialUpdateFrame can tell whether this view, not yet filled, is still
    // the one shown.
    m_pInitialView = m_pRightView;
}

// The tree is filled first because its needed width decides how the splitter is divided.
void CMainFrame::InitialUpdateFrame()
{
    m_pLeftView->OnInitialUpdate();
    // The left column is wide enough for the tree's texts in the user's font.
    const int left = qMax(kLeftColumnWidth, m_pLeftView->NeededWidth());
    m_wndSplitter->setSizes({left, qMax(0, width() - left)});
    // If SwitchView has already put another view here, that one has had its initial update and
    // must not get a second.
    if (m_pRightView && m_pRightView == m_pInitialView)
        if (auto* view = dynamic_cast<IPaneView*>(m_pRightView))
            view->OnInitialUpdate();
    m_pInitialView = nullptr;
    // After a rebuild the toolbar setting is applied again along with the tree.
    m_pDoc->SetTreeRebuilder([this] {
        m_pLeftView->BuildTree();
        ApplyUserBars();
    });
    ApplyUserBars();
    CCommandRouter::Instance().UpdateAll();
}

void CMainFrame::ApplyUserBars()
{
    // The user's choice of the toolbar holds from the login on.
    m_wndToolBar->setVisible(m_pDoc->m_bStdToolBar == 1);
}

// A missing status and values other than maximized or minimized show the window normally, in the
// geometry set by PreCreateWindow.
void CMainFrame::ShowByStatus()
{
    const auto settings = RegistrySettings();
    const int status = settings->value(QStringLiteral("MainWnd/Status"), SW_SHOW).toInt();
    if (status == SW_SHOWMAXIMIZED)
        showMaximized();
    else if (status == SW_SHOWMINIMIZED)
        showMinimized();
    else
        show();
}

// The layout makes the holder the view's parent. The name is what SwitchView compares next time. A
// view that takes no commands fails the cast, which leaves the router without a view target.
void CMainFrame::SetRightView(QWidget* view, const QString& cls)
{
    m_pRightHolder->layout()->addWidget(view);
    view->show();
    m_pRightView = view;
    m_strRightClass = cls;
    CCommandRouter::Instance().SetTarget(CCommandRouter::View, dynamic_cast<CCmdTarget*>(view));
}

// Gives back a widget in each case it returns from: the registered view, a notice for a kind
// without one, or a notice after a failure. name must not be null. Only CAppError is caught here.
QWidget* CMainFrame::CreateView(int viewKind, QString* name)
{
    const ViewClass* cls = CSubsystemRegistry::Instance().View(viewKind);
    // A kind 7 without a view is named "CNeutralPane:7", so notices for different kinds count as
    // different views.
    if (!cls) {
        *name = QStringLiteral("CNeutralPane:%1").arg(viewKind);
        return new CNeutralPane(CNeutralPane::NotAvailableText(viewKind), m_pRightHolder);
    }
    // Stays null when create returns null or raises an error; both end in the failure notice
    // below.
    QWidget* view = nullptr;
    QString failure;
    try {
        view = cls->create(m_pRightHolder, *m_pDoc, viewKind);
    } catch (const CAppError& e) {
        failure = e.m_strDescription;
    }
    if (view) {
        *name = cls->name;
        return view;
    }
    // Reported, and a notice instead of the list; the next switch tries again.
    const QString text =
        FormatC(QStringLiteral("Zoznam „%s“ sa nepodarilo otvoriť."), {CLeftView::ItemText(viewKind)});
    ShowErrorBox(this, failure.isEmpty() ? text : text + QStringLiteral("  ") + failure, __FILE__, __LINE__);
    // An empty name matches none that SwitchView builds, which is why the next switch does not
    // take the notice for the wanted list.
    name->clear();
    return new CNeutralPane(text, m_pRightHolder);
}

// Replaces the right-hand view unless the wanted one is already there; force rebuilds it even
// then. Kinds whose classes have the same name share a view, which stays in place when switching
// between them.
void CMainFrame::SwitchView(int viewKind, bool force)
{
    const ViewClass* cls = CSubsystemRegistry::Instance().View(viewKind);
    // Built in the same way as in CreateView, otherwise the comparison with m_strRightClass would
    // fail.
    const QString name = cls ? cls->name : QStringLiteral("CNeutralPane:%1").arg(viewKind);
    if (m_pRightView && name == m_strRightClass && !force)
        return;

    // Takes the focus away from the view that is about to be deleted.
    m_pLeftView->setFocus();
    // Also blanks the pane, so the old list's count does not stay under a view that shows none.
    ShowCountPane(true);

    // The old view goes before the new one comes: it hides its own bars as it goes.
    CCommandRouter& router = CCommandRouter::Instance();
    // Cleared before the delete, so the router does not keep a pointer to a destroyed view.
    router.SetTarget(CCommandRouter::View, nullptr);
    delete m_pRightView;
    m_pRightView = nullptr;
    m_strRightClass.clear();

    QString created;
    QWidget* view = CreateView(viewKind, &created);
    SetRightView(view, created);
    // Must follow SetRightView: a list writes its count into the pane only if it is already the
    // frame's right view.
    if (auto* pane = dynamic_cast<IPaneView*>(view))
        pane->OnInitialUpdate();
    // The new view is now part of the command route, so all states are worked out again.
    router.UpdateAll();
}

// "  ab  " searches for "  ab". An emptied field searches for nothing and leaves the selection as
// it is.
void CMainFrame::OnQuickSearch()
{
    // Trailing blanks do not count; leading ones are part of the search.
    const QString text = TrimRight(m_pNajdiEdit->text());
    if (text.isEmpty())
        return;
    const int kind = m_pDoc->m_nViewKind;
    // Kinds up to the start page, and numbers from Count on, have no list to search.
    if (kind <= ViewKind::StartPage || kind >= ViewKind::Count)
        return;
    if (IRecordListView* view = CurrentListView())
        view->FindByPrefix(text);
}

// Null when there is no view or the view is no record list, such as the neutral pane; callers have
// to test for it.
IRecordListView* CMainFrame::CurrentListView()
{
    return dynamic_cast<IRecordListView*>(m_pRightView);
}

// Showing the pane resets its width and text, so a caller that wants to keep the count must set it
// again. Hiding leaves the text alone.
void CMainFrame::ShowCountPane(bool show)
{
    m_pPaneCount->setVisible(show);
    if (show) {
        m_pPaneCount->setFixedWidth(kCountPaneWidth);
        m_pPaneCount->setText(QStringLiteral(" "));
    }
}

bool CMainFrame::IsCountPaneShown() const
{
    // isHidden gives the pane's own state; isVisible would also be false while the frame itself is
    // not shown.
    return !m_pPaneCount->isHidden();
}

// Pane 0 is the message area, 1 the count and 2 the blank pane; other numbers are ignored.
void CMainFrame::SetPaneText(int pane, const QString& text)
{
    if (pane == 0)
        m_wndStatusBar->showMessage(text);
    else if (pane == 1) {
        m_pPaneCount->setText(text);
        // 180 pixels, or as wide as a large count needs to be read whole.
        const int needed = m_pPaneCount->fontMetrics().horizontalAdvance(text) +
                           2 * m_pPaneCount->frameWidth() + m_pPaneCount->fontMetrics().averageCharWidth();
        // With a frame of 1 and an average character of 6 pixels, a text of 160 needs 168 and the
        // pane stays at 180, while a text of 200 makes it 208. A shorter text later lets it shrink
        // back.
        m_pPaneCount->setFixedWidth(std::max(kCountPaneWidth, needed));
    } else if (pane == 2)
        m_pPane2->setText(text);
}

QString CMainFrame::PaneText(int pane) const
{
    if (pane == 0)
        return m_wndStatusBar->currentMessage();
    if (pane == 1)
        return m_pPaneCount->text();
    return pane == 2 ? m_pPane2->text() : QString();
}

// Does nothing when no calendar was created.
void CMainFrame::ShowCalendarPane(bool show)
{
    if (!m_pCalendar)
        return;
    if (show) {
        // The right-hand pane stands beside the left column in the same splitter, so its height is
        // the height to divide: 700 becomes 529 for the tree and 171 for the calendar.
        const int h = m_pRightHolder->height();
        m_pCalendar->show();
        m_wndLeftSplitter->setSizes({qMax(0, h - kCalendarHeight), kCalendarHeight});
    } else {
        m_pCalendar->hide();
    }
}

bool CMainFrame::IsCalendarPaneShown() const
{
    return m_pCalendar && !m_pCalendar->isHidden();
}

// The state is stored first, because the update that follows may read it back in OnUpdateFallback.
// It has no effect on a command that no target handles.
void CMainFrame::SetMenuItemEnabled(unsigned id, bool on)
{
    m_menuStates[id] = on;
    CCommandRouter::Instance().Update(id);
}

QMenu* CMainFrame::MenuPopup(const QString& key) const
{
    auto it = m_popups.find(key);
    return it != m_popups.end() ? it->second : nullptr;
}

// Count and values outside the enum give null, so callers need no check of their own before
// asking.
QToolBar* CMainFrame::Bar(FrameBar bar) const
{
    const int i = Index(bar);
    return i >= 0 && i < Index(FrameBar::Count) ? m_bars[i] : nullptr;
}

QWidget* CMainFrame::FilterBarWidget(FrameBar bar) const
{
    const int i = Index(bar);
    return i >= 0 && i < Index(FrameBar::Count) ? m_filterBars[i] : nullptr;
}

// Searches the three bands for the label CreateStatusBand named with this id. The caption labels
// have no name and cannot be found by mistake.
QLabel* CMainFrame::StatusValue(int controlId) const
{
    for (FrameBar bar : {FrameBar::ProjektStatus, FrameBar::VydavkyStatus, FrameBar::FakturyStatus})
        if (auto* label = Bar(bar)->findChild<QLabel*>(QString::number(controlId)))
            return label;
    return nullptr;
}

// Only showing is refused for an empty slot; hiding always goes through.
void CMainFrame::ShowControlBar(FrameBar bar, bool show)
{
    QToolBar* tb = Bar(bar);
    if (!tb)
        return;
    // An empty filter-bar slot stays out of sight until its subsystem fills it.
    if (show && IsFilterSlot(bar) && !m_filterBars[Index(bar)])
        return;
    tb->setVisible(show);
}

bool CMainFrame::IsControlBarVisible(FrameBar bar) const
{
    QToolBar* tb = Bar(bar);
    // Asks for the bar's own state, which is also right while the frame is hidden.
    return tb && !tb->isHidden();
}

void CMainFrame::RefillControlBar(FrameBar bar)
{
    const FilterBarClass* cls = CSubsystemRegistry::Instance().FilterBar(bar);
    QWidget* w = FilterBarWidget(bar);
    // A refill needs a registered class, a refill function in it and a bar that was really
    // created; otherwise nothing happens.
    if (cls && cls->refill && w)
        cls->refill(w);
}

// An id that is not in the table is ignored.
void CMainFrame::OnBarCheck(unsigned barId)
{
    for (const auto& [id, bar] : BarIds())
        if (id == barId) {
            ShowControlBar(bar, !IsControlBarVisible(bar));
            return;
        }
}

void CMainFrame::RegisterFrameCommands()
{
    for (const auto& [id, bar] : BarIds()) {
        // The handlers outlive this loop, so they keep copies of the bar and the id.
        const FrameBar b = bar;
        OnCommand(id, [this, id = id] { OnBarCheck(id); });
        OnUpdate(id, [this, b](CCmdUI& ui) {
            ui.Enable(true);
            ui.SetCheck(IsControlBarVisible(b));
        });
    }
    OnCommand(cmd::AppExit, [this] { close(); });
    OnUpdate(cmd::AppExit, [](CCmdUI& ui) { ui.Enable(true); });
    // Covers the whole range of 16-bit command ids, including those that get their state from
    // SetMenuItemEnabled.
    OnUpdateRange(0, 0xFFFF, [this](CCmdUI& ui) { OnUpdateFallback(ui); });
}

// Decides in three steps: the application's own handler, then whether any target handles the
// command at all, then the state stored by SetMenuItemEnabled.
void CMainFrame::OnUpdateFallback(CCmdUI& ui)
{
    // The application's own update handlers come after the frame in the route.
    CCommandRouter& router = CCommandRouter::Instance();
    if (CCmdTarget* app = router.Target(CCommandRouter::Application); app && app->OnUpdateCmdUI(ui))
        return;
    // No greying by the framework: a command stays as set unless nobody handles
    // it yet, which is the case until its subsystem is part of the program.
    bool handled = false;
    // Asks the targets from the view to the application, so a command can become available or
    // unavailable when the right-hand view changes.
    for (int level = CCommandRouter::View; level <= CCommandRouter::Application; ++level)
        if (CCmdTarget* t = router.Target(static_cast<CCommandRouter::Level>(level)))
            handled = handled || t->HandlesCommand(ui.m_nID);
    if (!handled) {
        ui.Enable(false);
        return;
    }
    auto it = m_menuStates.find(ui.m_nID);
    // An id that was never passed to SetMenuItemEnabled counts as enabled.
    ui.Enable(it == m_menuStates.end() || it->second);
}

// Writes the keys that PreCreateWindow and ShowByStatus read at the next start. Positions are
// taken without the window frame, matching setGeometry, so the window does not creep by the height
// of its title bar from run to run.
void CMainFrame::SavePlacement()
{
    const auto settings = RegistrySettings();
    settings->beginGroup(QStringLiteral("MainWnd"));
    // The position is the restored one; the size is the window's as it is now.
    const QRect normal = normalGeometry().isValid() ? normalGeometry() : geometry();
    settings->setValue(QStringLiteral("Left"), normal.x());
    settings->setValue(QStringLiteral("Top"), normal.y());
    settings->setValue(QStringLiteral("Width"), width());
    settings->setValue(QStringLiteral("High"), height());
    // Maximized is tested first, so a window minimized from the maximized state is stored as
    // maximized.
    settings->setValue(QStringLiteral("Status"), isMaximized()   ? SW_SHOWMAXIMIZED
                                                 : isMinimized() ? SW_SHOWMINIMIZED
                                                                 : SW_SHOWNORMAL);
    settings->endGroup();
    // Writes the values out at once, without waiting for the settings object to do it later.
    settings->sync();
}

// The close is never refused. The exit command arrives here too, as it calls close(), so the
// placement is saved either way.
void CMainFrame::closeEvent(QCloseEvent* event)
{
    SavePlacement();
    event->accept();
}

QMenu* CMainFrame::createPopupMenu()
{
    // The bars are shown and hidden through the document's commands, which keep the user's flags.
    return nullptr;
}
