// SPDX-License-Identifier: MIT
// The floor for the startup benchmark: a bare Qt window of the same size
// showing one line of text (Qt loads its fonts only once text is shown, so an
// empty window would flatter the floor). Reports its first painted frame on
// stdout, the same way Veskarn's start-up hook sees it, and quits.
#include <cstdio>

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMetaObject>
#include <QWidget>
#include <QWindow>

namespace {

class FirstFrame : public QObject {
    Q_OBJECT

public:
    explicit FirstFrame(QWidget& window)
        : m_window(window)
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
            QMetaObject::invokeMethod(this, "Report", Qt::QueuedConnection);
        }
        return false;
    }

private slots:
    void Report()
    {
        std::fputs("painted\n", stdout);
        std::fflush(stdout);
        QCoreApplication::quit();
    }

private:
    QWidget& m_window;
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setFixedSize(309, 391);
    QLabel label(QStringLiteral("Resistor Value:"), &window);
    label.move(164, 282);
    FirstFrame watcher(window);
    window.show();
    return QApplication::exec();
}

#include "first_frame_bare.moc"
