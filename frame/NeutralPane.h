#pragma once
#include "core/FrameHost.h"

#include <QWidget>

class QLabel;

// What the right-hand pane shows for a list whose subsystem is not part of the
// program yet (or whose view could not be created): a plain notice, never a list.
class CNeutralPane : public QWidget, public IPaneView
{
    Q_OBJECT
public:
    CNeutralPane(const QString& text, QWidget* parent = nullptr);
    QString Text() const;

    // "Zoznam „Klienti/Subjekty“ zatiaľ nie je k dispozícii." and the like.
    static QString NotAvailableText(int viewKind);

private:
    QLabel* m_label;
};
