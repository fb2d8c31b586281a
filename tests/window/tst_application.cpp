// SPDX-License-Identifier: MIT
// Runs the application as the program does, without QTest's own application
// object: the start-up creates it.
#include <cstdio>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include "window/application.h"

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
        failures += Check(window.windowTitle() == QStringLiteral("Veskarn v1.1"), "window title");
        failures += Check(QApplication::applicationDisplayName() == QStringLiteral("Veskarn v1.1"),
                          "application title");
        failures += Check(QApplication::applicationVersion() == QStringLiteral("1.1"), "version");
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
