// SPDX-License-Identifier: MIT
// The window icon offers each size drawn for it once, at that size, so that
// the desktop gets every one of them (_NET_WM_ICON on X) and need not scale.
#include <QIcon>
#include <QTest>

#include "window/shell/application.h"

class TestWindowIcon : public QObject {
    Q_OBJECT

private slots:
    void sizes();
};

void TestWindowIcon::sizes()
{
    const QIcon icon = veskarn::WindowIcon();
    QList<QSize> sizes = icon.availableSizes();
    std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
    const QList<QSize> drawn{{16, 16}, {22, 22}, {24, 24}, {32, 32}, {48, 48}, {64, 64}};
    QCOMPARE(sizes, drawn);
    for (const QSize size : drawn) {
        const QPixmap pixmap = icon.pixmap(size);
        QCOMPARE(pixmap.size(), size);
        QCOMPARE(pixmap.devicePixelRatio(), 1.0);
        // drawn, not left blank
        const QImage image = pixmap.toImage();
        QVERIFY(image.pixelColor(size.width() / 2, size.height() / 2).alpha() > 0);
    }
}

QTEST_MAIN(TestWindowIcon)
#include "tst_windowicon.moc"
