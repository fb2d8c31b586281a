// SPDX-License-Identifier: MIT
// Runs the application as the program does, without QTest's own application
// object: the start-up creates it.
#include <cstdio>

#include <QApplication>
#include <QRegularExpression>
#include <QTimer>
#include <QWidget>

#include "veskarn_version.h"
#include "window/shell/application.h"

namespace {

int Check(bool condition, const char* what)
{
    if (!condition)
        std::fprintf(stderr, "FAIL: %s\n", what);
    return condition ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    int hookCalls = 0;
    int failures = 0;
    const int result = veskarn::RunApplication(argc, argv, [&](QWidget& window) {
        ++hookCalls;
        failures += Check(window.isVisible(), "the window is shown before the hook runs");
        // the generated version: major and minor, so that a bump changes every title
        failures += Check(QRegularExpression(QStringLiteral("^[0-9]+\\.[0-9]+$"))
                              .match(QStringLiteral(VESKARN_VERSION))
                              .hasMatch(),
                          "the version reads major.minor");
        const QString title = QStringLiteral("Veskarn v" VESKARN_VERSION);
        failures += Check(window.windowTitle() == title, "window title");
        failures += Check(QApplication::applicationDisplayName() == title, "application title");
        failures +=
            Check(QApplication::applicationVersion() == QStringLiteral(VESKARN_VERSION), "version");
        // later paints do not call the hook again
        window.update();
        // a timer of its own: clang-tidy's analyser takes the slot object that
        // QTimer::singleShot() hands to Qt for a leak
        auto* const quit = new QTimer(qApp);
        quit->setSingleShot(true);
        QObject::connect(quit, &QTimer::timeout, qApp, &QCoreApplication::quit);
        quit->start(100);
    });
    failures += Check(result == 0, "the event loop ends normally");
    failures += Check(hookCalls == 1, "the hook runs exactly once");
    if (failures == 0)
        std::puts("PASS: tst_application");
    return failures == 0 ? 0 : 1;
}
