#pragma once
#include <QFont>
#include <QRect>
#include <QStringList>
#include <QWidget>

// A small tip of one or more lines that its owner places over a window of its
// own, like a tooltip. It goes as soon as the mouse leaves the hover rectangle,
// a key is pressed, a mouse button is clicked or the program loses the focus;
// it never takes input itself: keys and clicks reach the windows beneath.
class CTitleTip : public QWidget
{
    Q_OBJECT
public:
    CTitleTip();
    ~CTitleTip() override;

    // The tip belongs to pParentWnd (and goes with it); hidden until shown.
    virtual bool Create(QWidget* pParentWnd);
    // rectHover and the tip's top left corner (x, y) in the parent's coordinates.
    // Nothing happens for an empty rectangle or text, while a tip is shown (hide
    // it first), or while no window of the program has the focus. The parent's
    // font unless pFont is given.
    void Show(const QRect& rectHover, int x, int y, const QString& strText, const QFont* pFont = nullptr);
    void Hide();

    QWidget* m_pParentWnd = nullptr;
    // Screen coordinates.
    QRect m_rectHover;
    QRect m_rectDisplay;
    QStringList m_arrLines;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int LineHeight() const;

    QFont m_font;
    bool m_bWatching = false;
};
