#pragma once
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

// Acts on the next modal window once it shows (polling, so a test never
// blocks on exec()): `act` gets the window and ends it (accept or reject).
// With `className`, only a window of that class counts (a window opened from
// inside another modal one).
inline void WhenModal(std::function<void(QWidget*)> act, const char* className = nullptr)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, className, act = std::move(act)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || (className && !modal->inherits(className)))
            return;
        timer->stop();
        timer->deleteLater();
        act(modal);
    });
    timer->start();
}
