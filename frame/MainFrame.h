#pragma once
#include "core/FrameHost.h"
#include "platform/ui/CommandRouter.h"

#include <QFont>
#include <QMainWindow>
#include <array>
#include <map>

class CLeftView;
struct FilterBarDef;
class CTessaroDoc;
class QLabel;
class QLineEdit;
class QSplitter;
class QStatusBar;
class QTimer;
class QToolBar;

// The single top-level window: the toolbar, the status bar, the quick-search
// bar and the filter-bar slots of the bottom band, and the splitters with the
// navigation tree over the calendar pane on the left and, on the right, the
// current list under the three totals bands (case files, expenses, invoices),
// which so never move the tree. The document must outlive it.
class CMainFrame : public QMainWindow, public CCmdTarget, public IFrameHost
{
    Q_OBJECT
public:
    explicit CMainFrame(CTessaroDoc* doc, QWidget* parent = nullptr);
    ~CMainFrame() override;

    // The main window of the program, while it exists.
    static CMainFrame* Get();
    CTessaroDoc* GetActiveDocument() const { return m_pDoc; }

    // The views' first update, after the login: the tree fills itself and picks the first list.
    void InitialUpdateFrame();
    // Shows the window with the show command stored at the last close ("Status", default 5).
    void ShowByStatus();

    // The window's rectangle (without its frame) moved, and made smaller where
    // needed, so that the window with its frame `frame` lies inside one of
    // `areas` (the screens' available areas, the primary first): the area it
    // overlaps most, or the first when it overlaps none.
    static QRect FitToScreens(const QRect& window, const QMargins& frame, const QList<QRect>& areas);
    // The window (without its frame) of a first start on a screen whose
    // available area is `area`: four fifths of it, centred, at least 690 x 470.
    static QRect FirstStartGeometry(const QRect& area);
    // The frame assumed around a window the window manager has not framed yet.
    static QMargins AssumedFrameMargins();

    // Puts the view of a view kind into the right-hand pane. A view of the same
    // class stays unless `force` (several kinds share one class).
    void SwitchView(int viewKind, bool force);
    // The quick-search edit changed: the current list selects the first matching row.
    void OnQuickSearch();

    // Status pane 1 holds the lists' "Počet položiek : %lu/%ld"; the start page hides it.
    void ShowCountPane(bool show);
    void SetPaneText(int pane, const QString& text);
    QString PaneText(int pane) const;
    bool IsCountPaneShown() const;

    void ShowCalendarPane(bool show);
    bool IsCalendarPaneShown() const;

    // A menu item's state where no update handler decides it (the tree greys
    // the basic settings by the user's rights).
    void SetMenuItemEnabled(unsigned id, bool on);
    // A popup of the main menu by its key in the menu table ("Nastavenia", "Cislovanie", ...).
    QMenu* MenuPopup(const QString& key) const;

    QLineEdit* QuickSearchEdit() const { return m_pNajdiEdit; }
    QWidget* RightView() const { return m_pRightView; }
    QString RightViewClass() const { return m_strRightClass; }
    CLeftView* LeftView() const { return m_pLeftView; }
    QWidget* CalendarPane() const { return m_pCalendar; }
    QToolBar* Bar(FrameBar bar) const;
    // The filter bar a subsystem registered for a slot; null while there is none.
    QWidget* FilterBarWidget(FrameBar bar) const;
    // A value field of the top band's status bars by its control id (1302, 1427, 1633 ...).
    QLabel* StatusValue(int controlId) const;

    // IFrameHost
    QWidget* Window() override { return this; }
    IRecordListView* CurrentListView() override;
    void ShowControlBar(FrameBar bar, bool show) override;
    bool IsControlBarVisible(FrameBar bar) const override;
    void RefillControlBar(FrameBar bar) override;
    void RecreateListView(int viewKind) override { SwitchView(viewKind, true); }

    // The bars and splitters; the list views show and hide their own bars, the
    // filter bars' slots are reached by Bar().
    QToolBar* m_wndToolBar = nullptr;
    QSplitter* m_wndSplitter = nullptr;
    QSplitter* m_wndLeftSplitter = nullptr;
    QStatusBar* m_wndStatusBar = nullptr;
    QToolBar* m_wndNajdiBar = nullptr;
    QToolBar* m_wndProjektStatus = nullptr;
    QToolBar* m_wndVydavkyStatus = nullptr;
    QToolBar* m_wndFakturyStatus = nullptr;
    QFont m_fontBold;

protected:
    void closeEvent(QCloseEvent* event) override;
    QMenu* createPopupMenu() override;

private:
    void PreCreateWindow();
    void OnCreate();
    void OnCreateClient();
    QToolBar* CreateStatusBand(FrameBar bar, unsigned barId,
                               const std::vector<std::pair<const char*, int>>& fields, int perRow);
    void CreateFilterSlot(const FilterBarDef& def);
    void RegisterFrameCommands();
    void OnBarCheck(unsigned barId);
    void OnUpdateFallback(CCmdUI& ui);
    void ApplyUserBars();
    void SavePlacement();
    QWidget* CreateView(int viewKind, QString* name);
    void SetRightView(QWidget* view, const QString& cls);

    CTessaroDoc* m_pDoc;
    CLeftView* m_pLeftView = nullptr;
    QWidget* m_pCalendar = nullptr;
    QWidget* m_pRightHolder = nullptr;
    QWidget* m_pRightView = nullptr;
    QWidget* m_pInitialView = nullptr;
    QString m_strRightClass;
    QLabel* m_pPaneCount = nullptr;
    QLabel* m_pPane2 = nullptr;
    QLineEdit* m_pNajdiEdit = nullptr;
    QTimer* m_pIdleUpdate = nullptr;
    std::array<QToolBar*, static_cast<int>(FrameBar::Count)> m_bars{};
    std::array<QWidget*, static_cast<int>(FrameBar::Count)> m_filterBars{};
    std::map<QString, QMenu*> m_popups;
    std::map<unsigned, bool> m_menuStates;
    int m_nViewListener = 0;
};
