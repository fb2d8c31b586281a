// SPDX-License-Identifier: MIT
#include "window/application.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>

#include "veskarn_version.h"
#include "window/firstpaintwatcher.h"
#include "window/image.h"
#include "window/unit1.h"

namespace veskarn {

namespace {

const char* const NoDisplayMessage =
    "Veskarn: no display found (DISPLAY is not set or the X server is unreachable)\n";

// True when Qt would pick its platform from the environment (no -platform
// option, no QT_QPA_PLATFORM) and the environment names no display server.
bool NoDisplayNamed(int argc, char** argv)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "-platform") == 0 || qstrcmp(argv[i], "--platform") == 0)
            return false;
    }
    return qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
#else
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    return false;
#endif
}

// While the application object is being created, Qt's messages are held
// back: if no platform can be opened (a display that is named but
// unreachable), Qt ends the process with a fatal message after a few lines of
// plugin diagnostics; we print one line instead and exit. Otherwise the held
// messages are passed on unchanged.
struct HeldMessage {
    QtMsgType type;
    // the context's strings are literals of the caller, valid for the program's life
    const char* file;
    int line;
    const char* function;
    const char* category;
    QString text;
};

QtMessageHandler g_previousHandler = nullptr;
std::vector<HeldMessage>* g_heldMessages = nullptr;

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        std::fputs(NoDisplayMessage, stderr);
        std::_Exit(EXIT_FAILURE);
    }
    g_heldMessages->push_back(
        {type, context.file, context.line, context.function, context.category, text});
}

class PlatformGuard {
public:
    PlatformGuard()
    {
        g_heldMessages = &m_held;
        g_previousHandler = qInstallMessageHandler(HoldMessage);
    }
    ~PlatformGuard()
    {
        qInstallMessageHandler(g_previousHandler);
        g_heldMessages = nullptr;
        for (const HeldMessage& message : m_held) {
            const QMessageLogContext context(message.file, message.line, message.function,
                                             message.category);
            qt_message_output(message.type, context, message.text);
        }
    }
    PlatformGuard(const PlatformGuard&) = delete;
    PlatformGuard& operator=(const PlatformGuard&) = delete;

private:
    std::vector<HeldMessage> m_held;
};

}  // namespace

int RunApplication(int& argc, char** argv, const std::function<void(QWidget&)>& afterFirstPaint)
{
    if (NoDisplayNamed(argc, argv)) {
        std::fputs(NoDisplayMessage, stderr);
        return EXIT_FAILURE;
    }

    QApplication::setApplicationName(QStringLiteral("Veskarn"));
    QApplication::setApplicationVersion(QStringLiteral(VESKARN_VERSION));
    std::optional<QApplication> application;
    {
        const PlatformGuard guard;
        application.emplace(argc, argv);
    }
    const QString title = QStringLiteral("Veskarn v" VESKARN_VERSION);
    // the same as the window's caption, so that Qt does not append it a second time
    QApplication::setApplicationDisplayName(title);
    // lets desktops match the window with its installed entry and icon
    QGuiApplication::setDesktopFileName(QStringLiteral(VESKARN_APP_ID));
    // both sizes, each read the quick way, for the desktop to choose from
    QIcon icon;
    for (const qreal density : {1.0, 2.0}) {
        const QImage picture = LoadPicture(QStringLiteral(":/assets/icon.png"), density);
        if (!picture.isNull())
            icon.addPixmap(QPixmap::fromImage(picture));
    }
    if (!icon.isNull())
        QApplication::setWindowIcon(icon);

    TfrmVeskarn window;
    if (afterFirstPaint)
        new TFirstPaintWatcher(window, afterFirstPaint);
    window.show();
    return QApplication::exec();
}

}  // namespace veskarn
