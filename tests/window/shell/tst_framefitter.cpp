// SPDX-License-Identifier: MIT
// The window's size and place under a window manager's frame, on screens
// large and small.
#include <QMargins>
#include <QTest>

#include "window/shell/framefitter.h"
#include "window/unit1.h"

using veskarn::TFrameFitter;
using veskarn::TfrmVeskarn;

// Checks TFrameFitter's three static helpers against tables of fixed cases, each row traced by
// hand from its inputs.
class TestFrameFitter : public QObject {
    Q_OBJECT

private slots:
    void clientGivesWayToFrame_data();
    void clientGivesWayToFrame();
    void placedOnScreen_data();
    void placedOnScreen();
    void secondWindowStepsAside_data();
    void secondWindowStepsAside();
};

void TestFrameFitter::clientGivesWayToFrame_data()
{
    QTest::addColumn<QMargins>("frame");  // left, top (title bar), right, bottom
    QTest::addColumn<int>("clientHeight");

    // Frames without a title bar, or with negative margins, keep the designed client height of
    // 391, just as the 27 px frame (23 + 4) does.
    QTest::newRow("no frame: bare X server") << QMargins() << 391;
    QTest::newRow("even border without title bar: offscreen") << QMargins(2, 2, 2, 2) << 391;
    QTest::newRow("frame being built: negative margins") << QMargins(-1, 20, -1, -1) << 391;
    QTest::newRow("27 px frame: the designed fit") << QMargins(4, 23, 4, 4) << 391;
    QTest::newRow("34 px frame: still fits") << QMargins(4, 30, 4, 4) << 391;
    // The outer heights in the row names are client plus top and bottom margins: 398 + 19 + 1 =
    // 418, and below 386 + 31 + 8 = 425.
    QTest::newRow("thin 20 px frame: client grows to 418 outside") << QMargins(1, 19, 1, 1) << 398;
    QTest::newRow("tall 39 px frame: client shrinks to 425 outside")
        << QMargins(8, 31, 8, 8) << 386;
}

void TestFrameFitter::clientGivesWayToFrame()
{
    QFETCH(QMargins, frame);
    QFETCH(int, clientHeight);
    QCOMPARE(TFrameFitter::ClientHeightFor(frame, TfrmVeskarn::FrameLimits), clientHeight);
}

void TestFrameFitter::placedOnScreen_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QSize>("outer");
    QTest::addColumn<QPoint>("corner");

    // Centring rounds down: (640 - 319) / 2 = 160.5 gives 160, and (480 - 425) / 2 = 27.5 gives
    // 27.
    QTest::newRow("fits: centred") << QRect(0, 0, 640, 480) << QSize(319, 425) << QPoint(160, 27);
    // Centring happens inside the available rectangle, offset by its top: 30 + (770 - 425) / 2 =
    // 202.
    QTest::newRow("fits beside a panel: centred in what is left")
        << QRect(0, 30, 1280, 770) << QSize(319, 425) << QPoint(480, 202);
    QTest::newRow("320x240: title bar at the top, left edge at the left")
        << QRect(0, 0, 320, 240) << QSize(319, 425) << QPoint(0, 0);
    // Only the axis that overflows is pinned to the available edge; the other stays centred, (1280
    // - 618) / 2 = 331.
    QTest::newRow("too low only: centred across, top at the top")
        << QRect(0, 0, 1280, 800) << QSize(618, 814) << QPoint(331, 0);
    QTest::newRow("too narrow only: left edge at the left, centred down")
        << QRect(100, 0, 300, 600) << QSize(319, 425) << QPoint(100, 87);
}

void TestFrameFitter::placedOnScreen()
{
    QFETCH(QRect, available);
    QFETCH(QSize, outer);
    QFETCH(QPoint, corner);
    QCOMPARE(TFrameFitter::PlaceIn(available, outer), corner);
}

void TestFrameFitter::secondWindowStepsAside_data()
{
    QTest::addColumn<QList<QPoint>>("others");  // their client areas' corners
    QTest::addColumn<int>("step");
    QTest::addColumn<QPoint>("corner");

    // ours would go to (160, 27) with its client at (161, 50)
    QTest::newRow("alone") << QList<QPoint>() << 23 << QPoint(160, 27);
    QTest::newRow("another elsewhere") << QList<QPoint>{{10, 10}} << 23 << QPoint(160, 27);
    // A taken client corner moves the window one step down and right: (160, 27) becomes (183, 50).
    QTest::newRow("one on the spot: a title bar down and right")
        << QList<QPoint>{{161, 50}} << 23 << QPoint(183, 50);
    // Steps repeat while the new client corner is taken too: (184, 73) is taken, so a second step
    // gives (206, 73).
    QTest::newRow("two stacked: past both")
        << QList<QPoint>{{161, 50}, {184, 73}} << 23 << QPoint(206, 73);
    // A step of 0 leaves the corner where it was, even on a taken spot.
    QTest::newRow("no frame: stays") << QList<QPoint>{{161, 50}} << 0 << QPoint(160, 27);
    // A third step would end at 96 + 425 = 521, past the 500 px screen, so (206, 73) is expected
    // even though its client lands on the third window.
    QTest::newRow("no room below: stays")
        << QList<QPoint>{{161, 50}, {184, 73}, {207, 96}} << 23 << QPoint(206, 73);
}

void TestFrameFitter::secondWindowStepsAside()
{
    QFETCH(QList<QPoint>, others);
    QFETCH(int, step);
    QFETCH(QPoint, corner);
    // The client sits at (1, 23) from the corner, so (160, 27) puts it at (161, 50).
    const QRect screen(0, 0, 640, 500);
    const QSize outer(311, 425);
    QCOMPARE(
        TFrameFitter::AwayFromOthers(QPoint(160, 27), QPoint(1, 23), outer, others, step, screen),
        corner);
}

QTEST_MAIN(TestFrameFitter)
#include "tst_framefitter.moc"
