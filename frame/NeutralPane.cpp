/*
 * Fills a pane with one centred, wrapped notice in greyed text on the background colour of a list;
 * a static helper words it for a view kind.
 */
#include "frame/NeutralPane.h"

#include "core/ViewKind.h"
#include "frame/LeftView.h"

#include <QLabel>
#include <QVBoxLayout>

CNeutralPane::CNeutralPane(const QString& text, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("NeutralPane"));
    // A plain child widget paints no background by itself; without this the Base colour set below
    // would not show.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Base));
    setPalette(pal);
    m_label = new QLabel(text, this);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);
    QPalette textPal = m_label->palette();
    textPal.setColor(QPalette::WindowText, pal.color(QPalette::PlaceholderText));
    m_label->setPalette(textPal);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
}

QString CNeutralPane::Text() const
{
    return m_label->text();
}

QString CNeutralPane::NotAvailableText(int viewKind)
{
    // The start page is no list, so it has its own sentence.
    if (viewKind == ViewKind::StartPage)
        return QStringLiteral("Úvodná stránka zatiaľ nie je k dispozícii.");
    return QStringLiteral("Zoznam „%1“ zatiaľ nie je k dispozícii.").arg(CLeftView::ItemText(viewKind));
}
