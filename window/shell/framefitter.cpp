// SPDX-License-Identifier: MIT
#include "window/shell/framefitter.h"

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
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <type_traits>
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

QPoint TFrameFitter::AwayFromOthers(QPoint corner, const QPoint& clientOffset, const QSize& outer,
                                    const QList<QPoint>& others, int step, const QRect& available)
{
    if (step <= 0)
        return corner;
    while (others.contains(corner + clientOffset)) {
        const QPoint next = corner + QPoint(step, step);
        if (!available.contains(QRect(next, outer)))
            break;
        corner = next;
    }
    return corner;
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
    const QMargins frame = FrameMargins(m_window);
    const QSize outer = m_window.size().grownBy(frame);
    const QRect available = screen->availableGeometry();
    // A second window of ours would open exactly over the first, as if
    // nothing had happened: it steps aside by a title bar's height.
    const int step = HasTitleBar(frame) ? frame.top() : 0;
    const QPoint corner =
        AwayFromOthers(PlaceIn(available, outer), QPoint(frame.left(), frame.top()), outer,
                       step > 0 ? OtherWindows() : QList<QPoint>(), step, available);
    QWindow* const handle = m_window.windowHandle();
    if (handle != nullptr)
        handle->setFramePosition(corner);
    else
        m_window.move(corner);
}

QList<QPoint> TFrameFitter::OtherWindows() const
{
    QList<QPoint> corners;
#ifdef VESKARN_HAS_XCB
    const auto* const x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr)
        return corners;
    xcb_connection_t* const connection = x11->connection();
    const auto ours = static_cast<xcb_window_t>(m_window.winId());
    const auto reply = [](auto* raw) {
        return std::unique_ptr<std::remove_pointer_t<decltype(raw)>, decltype(&std::free)>(
            raw, &std::free);
    };
    const auto atom = [&](const char* name) {
        const auto found = reply(xcb_intern_atom_reply(
            connection,
            xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(std::strlen(name)), name),
            nullptr));
        return found ? found->atom : xcb_atom_t(XCB_ATOM_NONE);
    };
    const auto classOf = [&](xcb_window_t window) {
        const auto property = reply(xcb_get_property_reply(
            connection,
            xcb_get_property(connection, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 64),
            nullptr));
        if (!property || property->format != 8)
            return QByteArray();
        return QByteArray(static_cast<const char*>(xcb_get_property_value(property.get())),
                          xcb_get_property_value_length(property.get()));
    };
    const auto geometry =
        reply(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, ours), nullptr));
    const xcb_atom_t clientList = atom("_NET_CLIENT_LIST");
    if (!geometry || clientList == XCB_ATOM_NONE)
        return corners;
    const QByteArray ourClass = classOf(ours);
    // a window manager lists far fewer windows than this
    constexpr std::uint32_t MaxWindows = 4096;
    const auto list = reply(xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, geometry->root, clientList, XCB_ATOM_WINDOW, 0, MaxWindows),
        nullptr));
    if (!list || list->format != 32 || ourClass.isEmpty())
        return corners;
    const auto* const windows =
        static_cast<const xcb_window_t*>(xcb_get_property_value(list.get()));
    const int count = xcb_get_property_value_length(list.get()) / 4;
    for (int i = 0; i < count; ++i) {
        if (windows[i] == ours || classOf(windows[i]) != ourClass)
            continue;
        const auto place = reply(xcb_translate_coordinates_reply(
            connection, xcb_translate_coordinates(connection, windows[i], geometry->root, 0, 0),
            nullptr));
        if (place)
            corners << QPoint(place->dst_x, place->dst_y);
    }
#endif
    return corners;
}

}  // namespace veskarn
