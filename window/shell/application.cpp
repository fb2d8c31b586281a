// SPDX-License-Identifier: MIT
#include "window/shell/application.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>

#include "frontshared/qtoptions.h"
#include "veskarn_version.h"
#include "window/picture/image.h"
#include "window/shell/firstpaintwatcher.h"
#include "window/unit1.h"

namespace veskarn {

namespace {

const char* const NoDisplayMessage =
    "Veskarn: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set)\n";
const char* const StartFailedMessage =
    "Veskarn: could not start the windowing system (see above)\n";
// as for any value refused on the command line
constexpr int ValueRefused = 2;

// True when Qt would pick its platform from the environment (no -platform
// option, no QT_QPA_PLATFORM), no -display option names an X server, and the
// environment names no display server.
bool NoDisplayNamed(int argc, char** argv)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    for (int i = 1; i < argc; ++i) {
        const TQtOption* const option = FindQtOption(argv[i] != nullptr ? argv[i] : "");
        if (option != nullptr && (option->name == "platform" || option->name == "display"))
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
// back. If no platform can be opened, Qt ends the process with a fatal
// message after a few lines of plugin diagnostics. Where that is because the
// display is unreachable, we print one line instead; any other failure (a
// platform that does not exist, a plugin that does not load) is explained by
// Qt's own lines, which are passed on with one line of ours after them.
// Either way the program exits with a failure code rather than aborting.
// Otherwise the held messages are passed on unchanged once the application
// object exists.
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

// What the X and Wayland platform plugins say when no display server answers
// at the address they were given.
bool SaysDisplayUnreachable(const HeldMessage& message)
{
    const QLatin1String category(message.category != nullptr ? message.category : "");
    return (category == QLatin1String("qt.qpa.xcb")
            && message.text.startsWith(QLatin1String("could not connect to display")))
        || message.text.startsWith(QLatin1String("Failed to create wl_display"));
}

// The one line for a display that did not answer, naming it as it was
// tried: from -display, or else from the environment. The name is outside
// text, so anything but printable ASCII in it shows as "?".
QByteArray UnreachableDisplayLine(const HeldMessage& message)
{
    const QLatin1String xcbPrefix("could not connect to display");
    const bool x11 = message.text.startsWith(xcbPrefix);
    QByteArray name =
        x11 ? message.text.mid(xcbPrefix.size()).trimmed().toLocal8Bit() : QByteArray();
    if (name.isEmpty())
        name = qgetenv(x11 ? "DISPLAY" : "WAYLAND_DISPLAY");
    if (name.isEmpty() && !x11)
        name = "wayland-0";  // libwayland's default socket
    if (name.isEmpty())
        return NoDisplayMessage;
    for (char& c : name) {
        if (c < ' ' || c > '~')
            c = '?';
    }
    return "Veskarn: no display found ("
        + QByteArray(x11 ? "the X server at " : "the Wayland compositor at ") + name
        + " does not answer)\n";
}

// From within the message handler: straight to the handler before ours.
void PassOn(const HeldMessage& message)
{
    const QMessageLogContext context(message.file, message.line, message.function,
                                     message.category);
    if (g_previousHandler != nullptr)
        g_previousHandler(message.type, context, message.text);
    else
        std::fprintf(stderr, "%s\n", message.text.toLocal8Bit().constData());
}

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    const HeldMessage message{type, context.file, context.line, context.function, context.category,
                              text};
    if (type != QtFatalMsg) {
        g_heldMessages->push_back(message);
        return;
    }
    const auto unreachable =
        std::find_if(g_heldMessages->begin(), g_heldMessages->end(), SaysDisplayUnreachable);
    if (unreachable != g_heldMessages->end()) {
        std::fputs(UnreachableDisplayLine(*unreachable).constData(), stderr);
    } else {
        for (const HeldMessage& held : *g_heldMessages)
            PassOn(held);
        // as a critical message: the fatal one would abort the process
        PassOn(
            {QtCriticalMsg, context.file, context.line, context.function, context.category, text});
        std::fputs(StartFailedMessage, stderr);
    }
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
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

QIcon WindowIcon()
{
    // Each size read the quick way, and at a device pixel ratio of 1: the
    // 64-pixel picture is the 32-pixel one's high-density form, which the
    // icon would otherwise count as 32 pixels a second time.
    QIcon icon;
    const auto add = [&icon](const QString& path, qreal density) {
        QImage picture = LoadPicture(path, density);
        if (picture.isNull())
            return;
        picture.setDevicePixelRatio(1.0);
        icon.addPixmap(QPixmap::fromImage(picture));
    };
    for (const int size : {16, 22, 24, 48})
        add(QStringLiteral(":/assets/icon-%1.png").arg(size), 1.0);
    add(QStringLiteral(":/assets/icon.png"), 1.0);
    add(QStringLiteral(":/assets/icon.png"), 2.0);
    return icon;
}

int RunApplication(int& argc, char** argv, const std::function<void(QWidget&)>& afterFirstPaint,
                   const std::optional<TValueEntry>& entry)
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
    const QIcon icon = WindowIcon();
    if (!icon.isNull())
        QApplication::setWindowIcon(icon);

    TfrmVeskarn window;
    if (entry && !window.SetValueEntry(*entry)) {
        std::fputs("veskarn: the bands cannot show this value\n", stderr);
        return ValueRefused;
    }
    if (afterFirstPaint)
        new TFirstPaintWatcher(window, afterFirstPaint);
    window.show();
    return QApplication::exec();
}

}  // namespace veskarn
