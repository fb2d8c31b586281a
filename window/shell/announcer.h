// SPDX-License-Identifier: MIT
#pragma once

#include <QStringList>
#include <QTimer>
#include <QWidget>

namespace veskarn {

// Has screen readers speak a sentence once. Qt 6.4 tells them of a changed
// name or description without the new text, and of an alert not at all, so
// they speak nothing of either; a notification that shows, they read out by
// its name. So the sentence is the name of a notification shown afresh. It
// has no size: nothing is drawn, and it takes neither focus nor clicks.
class TAnnouncer : public QWidget {
    Q_OBJECT

public:
    // The window's announcer, made when first asked for.
    static TAnnouncer& Of(QWidget& window);

    // Spoken when the event in hand is done: what one user action gives to
    // say (a new reading and a notice about it) is heard as one, in order,
    // and a later sentence does not cut off an earlier one.
    void Announce(const QString& sentence);

private:
    explicit TAnnouncer(QWidget& window);
    void Speak();

    QStringList m_pending;
    // runs once the event in hand is done, while sentences are pending
    QTimer m_speaker;
};

}  // namespace veskarn
