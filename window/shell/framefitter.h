// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace veskarn {

// Keeps a fixed-size window's outer height within limits under a window
// manager's frame, and places it on its screen: the client gives way to the
// title bar and borders once they are known, and the framed window is
// centred again whenever its frame changes. It watches the window's show
// and move events and, on X, the native events that announce a frame.
class TFrameFitter : public QObject {
    Q_OBJECT

public:
    struct TLimits {
        int clientWidth;
        int clientHeight;  // the designed height, kept where there is no frame
        int minOuterHeight;
        int maxOuterHeight;
    };

    // panel is resized with the window's client; both outlive the fitter,
    // which is the window's child.
    TFrameFitter(QWidget& window, QWidget& panel, const TLimits& limits);
    ~TFrameFitter() override;
    TFrameFitter(const TFrameFitter&) = delete;
    TFrameFitter& operator=(const TFrameFitter&) = delete;

    // Whether the margins are a window manager's frame with a title bar.
    static bool HasTitleBar(const QMargins& frame);
    // The client height that keeps the framed window within the outer
    // height limits; the designed height where there is no title bar.
    static int ClientHeightFor(const QMargins& frame, const TLimits& limits);
    // Where the framed window's top-left corner goes in the screen's
    // available area: centred where it fits; where it is taller or wider,
    // its title bar at the top and its left edge at the left, so that it
    // can still be grabbed and moved.
    static QPoint PlaceIn(const QRect& available, const QSize& outer);
    // corner moved down and right by step until no other window's client
    // corner (others, on the screen) lies where ours would (corner +
    // clientOffset), as long as the frame stays within the available area.
    static QPoint AwayFromOthers(QPoint corner, const QPoint& clientOffset, const QSize& outer,
                                 const QList<QPoint>& others, int step, const QRect& available);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FitToFrame();
    void Place();
    // Where the client areas of the program's other windows are on the
    // screen, as the window manager lists them; empty where it lists none.
    QList<QPoint> OtherWindows() const;

    QWidget& m_window;
    QWidget& m_panel;
    TLimits m_limits;
    bool m_placed = false;
    // the frame the window was last placed in
    QMargins m_placedInFrame;
    QObject* m_nativeWatcher = nullptr;
};

}  // namespace veskarn
