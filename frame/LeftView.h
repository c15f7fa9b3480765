#pragma once
#include "core/ViewKind.h"

#include <QFont>
#include <QTreeWidget>
#include <array>

class CMainFrame;
class CTessaroDoc;

// The navigation tree in the upper left pane: the lists the logged-in user may
// see; selecting one sets the document's view kind and switches the right-hand pane.
class CLeftView : public QTreeWidget
{
    Q_OBJECT
public:
    CLeftView(CTessaroDoc* doc, CMainFrame* frame, QWidget* parent = nullptr);
    ~CLeftView() override;

    // Images, the items, the caller-id target and the user's font.
    void OnInitialUpdate();
    // (Re)creates the items for the logged-in user: at start, after a re-login
    // and after the users dialog.
    void BuildTree();
    void ShowCalendarPane(bool show);
    void ImportMailAtStart();

    // The text of the tree item of a view kind (items and view kinds are one table).
    static QString ItemText(int viewKind);
    // The item of a view kind; null when the user's rights leave it out.
    QTreeWidgetItem* ItemOfKind(int viewKind) const;
    // The width that shows every item's whole text, collapsed ones included.
    int NeededWidth() const;

    QTreeWidgetItem* m_hLastItem = nullptr;
    QTreeWidgetItem* m_hRoot = nullptr;
    QFont m_font;

public slots:
    // The modem sent new text (queued from the serial-port worker by PostCallerId).
    void OnCallerId();

private slots:
    void OnSelChanged();

private:
    CTessaroDoc* m_pDoc;
    CMainFrame* m_pFrame;
    std::array<QTreeWidgetItem*, ViewKind::Count> m_hItems{};
    int m_nItemHeight = 18;
};

// Tells the navigation tree that the serial-port worker received new text. Safe
// from any thread: the tree handles it later on the UI thread; nothing happens
// while there is no tree.
void PostCallerId();
