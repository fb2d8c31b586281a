// SPDX-License-Identifier: MIT
#include "window/shell/announcer.h"

#include <QAccessible>

#include "window/shell/accessiblerole.h"

namespace veskarn {

TAnnouncer& TAnnouncer::Of(QWidget& window)
{
    // Only a direct child counts, so a dialog's own announcer is never taken for its parent
    // window's; the one made below is owned by the window.
    if (auto* const made = window.findChild<TAnnouncer*>(QString(), Qt::FindDirectChildrenOnly))
        return *made;
    return *new TAnnouncer(window);
}

TAnnouncer::TAnnouncer(QWidget& window)
    : QWidget(&window)
{
    ReadAs<TAnnouncer, QAccessible::Notification>();
    setObjectName(QStringLiteral("announcer"));
    setGeometry(0, 0, 0, 0);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
    m_speaker.setSingleShot(true);
    // A single shot at zero fires once control returns to the event loop, so every sentence
    // announced during one event is spoken together.
    m_speaker.setInterval(0);
    connect(&m_speaker, &QTimer::timeout, this, &TAnnouncer::Speak);
}

void TAnnouncer::Announce(const QString& sentence)
{
    m_pending << sentence;
    if (!m_speaker.isActive())
        m_speaker.start();
}

void TAnnouncer::Speak()
{
    // hidden first, so that showing it is news even when it already shows
    hide();
    // Pending sentences are joined with spaces, in the order they were announced.
    setAccessibleName(m_pending.join(QLatin1Char(' ')));
    m_pending.clear();
    show();
}

}  // namespace veskarn
