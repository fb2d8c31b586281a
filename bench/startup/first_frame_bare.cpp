// SPDX-License-Identifier: MIT
// The floor for the startup benchmark: a bare Qt window of the same size
// showing one line of text (Qt loads its fonts only once text is shown, so an
// empty window would flatter the floor). Reports its first painted frame on
// stdout and quits.
#include <cstdio>

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMetaObject>
#include <QWidget>

namespace {

class FirstPaint : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QMetaObject::invokeMethod(
                this,
                [] {
                    std::fputs("painted\n", stdout);
                    std::fflush(stdout);
                    QCoreApplication::quit();
                },
                Qt::QueuedConnection);
        }
        return false;
    }
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setFixedSize(309, 391);
    QLabel label(QStringLiteral("Resistor Value:"), &window);
    label.move(164, 282);
    FirstPaint watcher;
    window.installEventFilter(&watcher);
    window.show();
    return QApplication::exec();
}
