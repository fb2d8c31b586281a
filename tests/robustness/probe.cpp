// SPDX-License-Identifier: MIT
// Starts Veskarn as its entry point does, with whatever arguments and
// environment it was given. Once the window has been painted, it changes the
// pickers to Yellow, Purple, None, Red the way a user would, prints what the
// window shows and quits. The locale and argument tests and the valgrind run
// read its output.
//
//   shown
//   value: 4.7K
//   range: 4.465K - 4.935K
//   ohm gap: 1
#include <cstdio>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include "tests/shared/pickbyhand.h"
#include "window/picture/image.h"
#include "window/shell/application.h"
#include "window/unit1.h"

namespace {

void PrintLine(const QString& line)
{
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    return veskarn::RunApplication(argc, argv, [](QWidget& shown) {
        auto* const window = qobject_cast<veskarn::TfrmVeskarn*>(&shown);
        if (window == nullptr || !window->isVisible()) {
            PrintLine(QStringLiteral("not shown"));
        } else {
            PrintLine(QStringLiteral("shown"));
            using veskarn::tests::PickByHand;
            if (!PickByHand(window->cbBand1, 4) || !PickByHand(window->cbBand2, 7)
                || !PickByHand(window->cbBand4, 2))
                PrintLine(QStringLiteral("could not pick"));
            PrintLine(QStringLiteral("value: ") + window->lblResult->text());
            PrintLine(QStringLiteral("range: ") + window->lblToleranceRange->text());
            const int valueEnd = window->lblResult->x() + window->lblResult->width();
            PrintLine(QStringLiteral("ohm gap: %1").arg(window->imOhm->x() - valueEnd));
        }
        std::fflush(stdout);
        // a timer of its own: clang-tidy's analyser takes the slot object that
        // QTimer::singleShot() hands to Qt for a leak
        auto* const quit = new QTimer(qApp);
        quit->setSingleShot(true);
        QObject::connect(quit, &QTimer::timeout, qApp, &QCoreApplication::quit);
        quit->start(0);
    });
}
