#include "controls/DateCtrl.h"

#include <QCalendarWidget>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPalette>
#include <QRegularExpression>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

CDateCtrl::CDateCtrl(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_pEdit = new QLineEdit(this);
    m_pEdit->setObjectName(QStringLiteral("dateEdit"));
    m_pEdit->setPlaceholderText(EmptyText());
    // The empty state is a value, not a hint: show the word in the normal text colour.
    QPalette pal = m_pEdit->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive})
        pal.setColor(group, QPalette::PlaceholderText, pal.color(group, QPalette::Text));
    m_pEdit->setPalette(pal);
    const QFontMetrics fm(m_pEdit->font());
    m_pEdit->setMinimumWidth(fm.horizontalAdvance(QStringLiteral("00.00.0000")) + 2 * fm.averageCharWidth() +
                             8);
    m_pEdit->installEventFilter(this);
    layout->addWidget(m_pEdit, 1);

    m_pDropButton = new QToolButton(this);
    m_pDropButton->setObjectName(QStringLiteral("dropButton"));
    m_pDropButton->setArrowType(Qt::DownArrow);
    m_pDropButton->setFocusPolicy(Qt::NoFocus);
    m_pDropButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    layout->addWidget(m_pDropButton);

    auto* popup = new QFrame(this, Qt::Popup);
    popup->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_pPopup = popup;
    m_pPopup->setObjectName(QStringLiteral("calendarPopup"));
    auto* popupLayout = new QVBoxLayout(m_pPopup);
    popupLayout->setContentsMargins(1, 1, 1, 1);
    m_pCalendar = new QCalendarWidget(m_pPopup);
    m_pCalendar->setObjectName(QStringLiteral("calendar"));
    // Month and day names in Slovak, weeks from Monday, whatever the system's locale.
    m_pCalendar->setLocale(QLocale(QLocale::Slovak, QLocale::Slovakia));
    m_pCalendar->setFirstDayOfWeek(Qt::Monday);
    m_pCalendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    popupLayout->addWidget(m_pCalendar);
    m_pPopup->installEventFilter(this);

    setFocusProxy(m_pEdit);
    setFocusPolicy(Qt::StrongFocus);

    // The value follows the typing at once, so an owner reading it before the
    // field loses the focus (an accelerator for OK) gets what is typed.
    connect(m_pEdit, &QLineEdit::textEdited, this, &CDateCtrl::OnUserString);
    connect(m_pEdit, &QLineEdit::editingFinished, this, &CDateCtrl::OnEditingFinished);
    connect(m_pDropButton, &QToolButton::clicked, this, &CDateCtrl::OnDropDown);
    // Moving through the calendar with the keys changes the value; a click or Enter also closes it.
    connect(m_pCalendar, &QCalendarWidget::selectionChanged, this, [this] {
        if (m_bDropped)
            OnDateTimeChange(m_pCalendar->selectedDate());
    });
    const auto pick = [this](QDate date) {
        OnDateTimeChange(date);
        m_pPopup->hide();
    };
    connect(m_pCalendar, &QCalendarWidget::clicked, this, pick);
    connect(m_pCalendar, &QCalendarWidget::activated, this, pick);

    UpdateDisplay(m_date.m_status);
}

CDateCtrl::~CDateCtrl()
{
    // The edit loses its focus while the base class destroys it and then
    // reports editingFinished: by then this object is no CDateCtrl any more.
    m_pEdit->disconnect(this);
    m_pDropButton->disconnect(this);
    m_pCalendar->disconnect(this);
}

QString CDateCtrl::EmptyText()
{
    return QStringLiteral("Neurčené");
}

int CDateCtrl::UpdateDisplay(int nStatus)
{
    if (!m_pEdit)
        return 0;
    const QString text = nStatus == COleDate::valid ? FormatDate(m_date) : QString();
    m_bUserString = false;
    m_pEdit->setText(text);
    return 1;
}

void CDateCtrl::SetStatus(int nStatus)
{
    m_date.m_status = static_cast<COleDate::DateTimeStatus>(nStatus);
    UpdateDisplay(nStatus);
}

bool CDateCtrl::SetDate(const COleDate& date)
{
    m_date = date;
    UpdateDisplay(m_date.m_status);
    return m_date.m_status != COleDate::valid;
}

bool CDateCtrl::SetYMD(int nYear, int nMonth, int nDay)
{
    COleDate date;
    if (date.SetDate(nYear, nMonth, nDay) != 0)
        date = COleDate();
    m_date = date;
    UpdateDisplay(m_date.m_status);
    return m_date.m_status != COleDate::valid;
}

void CDateCtrl::SetDatePart(const COleDate& date)
{
    if (date.IsValid())
        SetYMD(date.GetYear(), date.GetMonth(), date.GetDay());
    else
        SetYMD(-1, -1, -1);
}

void CDateCtrl::SetDateValue(double dt)
{
    // A number outside the day range is no date.
    m_date = COleDate(dt);
    UpdateDisplay(m_date.m_status);
}

void CDateCtrl::SetToday()
{
    m_date = COleDate::Today();
    UpdateDisplay(m_date.m_status);
}

COleDate CDateCtrl::ParseUserString(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return COleDate();
    // Day and month, then an optional year of two or four digits; blanks may follow the dots.
    static const QRegularExpression re(
        QStringLiteral("^([0-9]{1,2})\\s*\\.\\s*([0-9]{1,2})\\s*(?:\\.\\s*([0-9]{4}|[0-9]{2})?)?$"));
    const QRegularExpressionMatch m = re.match(t);
    if (!m.hasMatch())
        return COleDate(0.0, COleDate::invalid);
    const int day = m.captured(1).toInt();
    const int month = m.captured(2).toInt();
    int year = QDate::currentDate().year();
    const QString y = m.captured(3);
    if (y.size() == 4) {
        year = y.toInt();
    } else if (y.size() == 2) {
        // Two-digit years fall into 1930..2029.
        const int yy = y.toInt();
        year = yy < 30 ? 2000 + yy : 1900 + yy;
    }
    COleDate date;
    date.SetDate(year, month, day);
    return date;
}

QString CDateCtrl::FormatDate(const COleDate& date)
{
    const QDate d = date.GetDate();
    if (!d.isValid())
        return QString();
    return QString::number(d.day()) + QLatin1Char('.') + QString::number(d.month()) + QLatin1Char('.') +
           QString::number(d.year());
}

void CDateCtrl::OnEditingFinished()
{
    if (!m_bUserString)
        return;
    // The typed text is replaced by the value it stands for.
    m_bUserString = false;
    UpdateDisplay(m_date.m_status);
    emit dateTimeChange();
}

void CDateCtrl::OnUserString(const QString& text)
{
    m_bUserString = true;
    m_date = ParseUserString(text);
}

void CDateCtrl::OnDropDown()
{
    if (m_bDropped)
        return;
    // A pending typed text counts before the calendar opens on it.
    OnEditingFinished();
    m_bDropped = true;
    if (m_date.m_status != COleDate::valid)
        SetToday();
    {
        const QSignalBlocker block(m_pCalendar);
        m_pCalendar->setSelectedDate(m_date.GetDate());
    }
    PlacePopup();
    m_pPopup->show();
    m_pCalendar->setFocus();
}

void CDateCtrl::OnCloseUp()
{
    m_bDropped = false;
    UpdateDisplay(m_date.m_status);
    emit closeUp();
}

void CDateCtrl::OnDateTimeChange(const QDate& date)
{
    COleDate value;
    value.SetDate(date.year(), date.month(), date.day());
    if (value == m_date)
        return;
    m_date = value;
    emit dateTimeChange();
}

void CDateCtrl::PlacePopup()
{
    m_pPopup->adjustSize();
    const QSize size = m_pPopup->sizeHint();
    QPoint pos = mapToGlobal(QPoint(0, height()));
    if (const QScreen* screen = this->screen()) {
        const QRect avail = screen->availableGeometry();
        if (pos.y() + size.height() > avail.bottom())
            pos.setY(mapToGlobal(QPoint(0, 0)).y() - size.height());
        pos.setX(qBound(avail.left(), pos.x(), qMax(avail.left(), avail.right() - size.width())));
    }
    m_pPopup->move(pos);
}

bool CDateCtrl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pPopup && event->type() == QEvent::Hide && m_bDropped) {
        OnCloseUp();
    } else if (watched == m_pEdit && event->type() == QEvent::KeyPress) {
        // F4 and Alt+Down open the calendar, as on the usual date field.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F4 ||
            (key->key() == Qt::Key_Down && (key->modifiers() & Qt::AltModifier))) {
            OnDropDown();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
