/*
 * Shows a borderless window over its owner and takes it away on the first event that ends the
 * hover. Show converts the rectangles to screen coordinates, keeps the lines and font for
 * paintEvent, and puts an event filter on the application; eventFilter calls Hide, which removes
 * it again. Create has to come first, since Show does nothing without a parent.
 */
#include "controls/TitleTip.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

constexpr Qt::WindowFlags kTipFlags =
    Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus;

} // namespace

CTitleTip::CTitleTip() : QWidget(nullptr, kTipFlags)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
}

CTitleTip::~CTitleTip()
{
    Hide();
}

bool CTitleTip::Create(QWidget* pParentWnd)
{
    m_pParentWnd = pParentWnd;
    // The flags are passed again because setParent without them would turn the tip into an
    // ordinary child inside the parent.
    setParent(pParentWnd, kTipFlags);
    hide();
    return true;
}

int CTitleTip::LineHeight() const
{
    const QFontMetrics fm(m_font);
    return std::max(fm.height(), fm.lineSpacing());
}

void CTitleTip::Show(const QRect& rectHover, int x, int y, const QString& strText, const QFont* pFont)
{
    if (!m_pParentWnd || rectHover.isEmpty() || isVisible() || strText.isEmpty())
        return;
    m_rectHover = QRect(m_pParentWnd->mapToGlobal(rectHover.topLeft()), rectHover.size());
    if (!QApplication::focusWidget())
        return;

    // Carriage returns go first, so lines ended by CR LF split like those ended by LF alone.
    m_arrLines = QString(strText).remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
    m_font = pFont ? *pFont : m_pParentWnd->font();
    setFont(m_font);
    const QFontMetrics fm(m_font);
    int widest = 0;
    for (const QString& line : std::as_const(m_arrLines))
        widest = std::max(widest, fm.horizontalAdvance(line));
    const int margin = fm.averageCharWidth();
    const QRect local(x, y, widest + 2 * margin + 1,
                      static_cast<int>(m_arrLines.size()) * LineHeight() + 2 * margin - 1);
    m_rectDisplay = QRect(m_pParentWnd->mapToGlobal(local.topLeft()), local.size());

    setGeometry(m_rectDisplay);
    show();
    raise();
    // Watching the program's input stands in for capturing the mouse: the tip
    // sees where the mouse goes and any key or click, and lets them pass.
    qApp->installEventFilter(this);
    m_bWatching = true;
}

void CTitleTip::Hide()
{
    // The flag pairs each installation with one removal, so Hide can also be called when no tip is
    // shown, as the destructor may do.
    if (m_bWatching) {
        qApp->removeEventFilter(this);
        m_bWatching = false;
    }
    hide();
}

void CTitleTip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::ToolTipBase));
    painter.setPen(palette().color(QPalette::ToolTipText));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setFont(m_font);
    const QFontMetrics fm(m_font);
    const int lineHeight = LineHeight();
    const int left = fm.averageCharWidth();
    // Centres the block of lines: in a tip 41 high, two lines of 15 start at 5.
    int top = (height() - static_cast<int>(m_arrLines.size()) * lineHeight) / 2;
    for (const QString& line : std::as_const(m_arrLines)) {
        painter.drawText(QRect(left, top, width() - left, lineHeight), Qt::AlignLeft | Qt::AlignTop, line);
        top += lineHeight;
    }
}

bool CTitleTip::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
        if (!m_rectHover.contains(static_cast<QMouseEvent*>(event)->globalPosition().toPoint()))
            Hide();
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::KeyPress:
    case QEvent::ApplicationDeactivate:
        Hide();
        break;
    case QEvent::Leave:
        // The mouse left the owner's window: it is out of the hover rectangle too.
        if (m_pParentWnd && watched == m_pParentWnd->window())
            Hide();
        break;
    default:
        break;
    }
    // False lets the event go on to its receiver, even when it has just closed the tip.
    return false;
}
