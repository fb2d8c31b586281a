// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <utility>

#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QWidget>
#include <QWindow>

namespace veskarn {

// Calls the hook once, after the window's first paint has reached the screen:
// the platform window's first expose is what paints and flushes all of it.
// Header-only, so that the startup benchmark's bare Qt window, which links
// nothing of ours, sees its first frame exactly as Veskarn does.
class TFirstPaintWatcher : public QObject {
    Q_OBJECT

public:
    TFirstPaintWatcher(QWidget& window, std::function<void(QWidget&)> hook)
        : QObject(&window)
        , m_window(window)
        , m_hook(std::move(hook))
    {
        window.winId();  // the platform window must exist to be watched
        window.windowHandle()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && m_window.windowHandle()->isExposed()) {
            watched->removeEventFilter(this);
            // queued: it runs once this expose has painted and flushed the window
            QMetaObject::invokeMethod(this, &TFirstPaintWatcher::CallHook, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void CallHook() { m_hook(m_window); }

    QWidget& m_window;
    std::function<void(QWidget&)> m_hook;
};

}  // namespace veskarn
