// SPDX-License-Identifier: MIT
#include "window/framefitter.h"

#include <algorithm>
#include <functional>
#include <utility>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#ifdef VESKARN_HAS_XCB
#include <xcb/xcb.h>
#endif

namespace veskarn {

namespace {

// The frame's margins as the platform knows them now. QWidget keeps its own
// copy, brought up to date only when the window moves or is resized.
QMargins FrameMargins(const QWidget& window)
{
    const QWindow* const handle = window.windowHandle();
    return handle != nullptr ? handle->frameMargins() : QMargins();
}

#ifdef VESKARN_HAS_XCB
// Many X window managers (metacity, openbox, xfwm4) put their frame round the
// window without moving it, so Qt sends no move event when the frame's size
// becomes known. They announce it all the same: the window is reparented
// into the frame, and _NET_FRAME_EXTENTS is set on it. Either of these, and
// any later change of the frame, fits the window once Qt has taken the event
// in. Other properties of the window pass through here too; the events of
// one batch make one fit, and fitting again is cheap when nothing changed.
class TFrameWatcher : public QObject, public QAbstractNativeEventFilter {
public:
    TFrameWatcher(QObject* parent, xcb_window_t id, std::function<void()> fit)
        : QObject(parent)
        , m_id(id)
    {
        // after Qt has handled the events, which mark its frame margins stale
        m_fitSoon.setSingleShot(true);
        m_fitSoon.setInterval(0);
        connect(&m_fitSoon, &QTimer::timeout, this, std::move(fit));
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~TFrameWatcher() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    TFrameWatcher(const TFrameWatcher&) = delete;
    TFrameWatcher& operator=(const TFrameWatcher&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* /*result*/) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* const event = static_cast<const xcb_generic_event_t*>(message);
        xcb_window_t window = XCB_WINDOW_NONE;
        switch (event->response_type & ~0x80) {
        case XCB_REPARENT_NOTIFY:
            window = reinterpret_cast<const xcb_reparent_notify_event_t*>(event)->window;
            break;
        case XCB_PROPERTY_NOTIFY:
            window = reinterpret_cast<const xcb_property_notify_event_t*>(event)->window;
            break;
        default:
            return false;
        }
        if (window == m_id && !m_fitSoon.isActive())
            m_fitSoon.start();
        return false;
    }

private:
    xcb_window_t m_id;
    QTimer m_fitSoon;
};
#endif

}  // namespace

TFrameFitter::TFrameFitter(QWidget& window, QWidget& panel, const TLimits& limits)
    : QObject(&window)
    , m_window(window)
    , m_panel(panel)
    , m_limits(limits)
{
    window.installEventFilter(this);
}

TFrameFitter::~TFrameFitter() = default;

bool TFrameFitter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &m_window)
        return false;
    switch (event->type()) {
    case QEvent::Show:
        if (!m_placed) {
            m_placed = true;
#ifdef VESKARN_HAS_XCB
            if (QGuiApplication::platformName() == QLatin1String("xcb"))
                m_nativeWatcher = new TFrameWatcher(
                    this, static_cast<xcb_window_t>(m_window.winId()), [this] { FitToFrame(); });
#endif
            Place();
        }
        FitToFrame();
        break;
    case QEvent::Move:
        // a window manager reports its title bar and borders only after it
        // has framed the window, which moves the client area
        FitToFrame();
        break;
    default:
        break;
    }
    return false;
}

bool TFrameFitter::HasTitleBar(const QMargins& frame)
{
    // The offscreen platform reports an even border round windows it never
    // shows; a window manager's frame carries a title bar. While the window
    // manager is still building its frame, Qt can read negative margins from
    // it, which are no frame yet.
    return frame.left() >= 0 && frame.right() >= 0 && frame.bottom() >= 0
        && frame.top() > frame.bottom();
}

int TFrameFitter::ClientHeightFor(const QMargins& frame, const TLimits& limits)
{
    if (!HasTitleBar(frame))
        return limits.clientHeight;
    const int decoration = frame.top() + frame.bottom();
    return std::clamp(limits.clientHeight, limits.minOuterHeight - decoration,
                      limits.maxOuterHeight - decoration);
}

QPoint TFrameFitter::PlaceIn(const QRect& available, const QSize& outer)
{
    const int x = outer.width() <= available.width()
        ? available.x() + (available.width() - outer.width()) / 2
        : available.x();
    const int y = outer.height() <= available.height()
        ? available.y() + (available.height() - outer.height()) / 2
        : available.y();
    return {x, y};
}

void TFrameFitter::FitToFrame()
{
    // Where a window manager frames the window, the client gives way to its
    // title bar and borders. Without a frame (a bare X server, the offscreen
    // platform) there is nothing to fit, and the client keeps its designed
    // height.
    const QMargins frame = FrameMargins(m_window);
    if (!HasTitleBar(frame))
        return;
    const int clientHeight = ClientHeightFor(frame, m_limits);
    if (m_window.height() != clientHeight) {
        m_window.setFixedSize(m_limits.clientWidth, clientHeight);
        m_panel.resize(m_limits.clientWidth, clientHeight);
    }
    if (frame != m_placedInFrame) {
        // Placed before the frame was known, or for another frame: place the
        // framed window once more. A move by the user leaves the frame as it
        // is, so the window stays where it was put.
        m_placedInFrame = frame;
        Place();
    }
}

void TFrameFitter::Place()
{
    const QScreen* const screen = m_window.screen();
    if (screen == nullptr)
        return;
    const QSize outer = m_window.size().grownBy(FrameMargins(m_window));
    const QPoint corner = PlaceIn(screen->availableGeometry(), outer);
    QWindow* const handle = m_window.windowHandle();
    if (handle != nullptr)
        handle->setFramePosition(corner);
    else
        m_window.move(corner);
}

}  // namespace veskarn
