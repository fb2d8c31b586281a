// SPDX-License-Identifier: MIT
// Starts Veskarn as its entry point does, command line first. Once the
// window has been painted it prints the colours of the pickers, slot 1
// first, and the value and range shown, then quits:
//
//   bands: Yellow Purple None Red Gold None
//   value: 4.7K
//   range: 4.465K - 4.935K
#include <cstdio>

#include <QCoreApplication>
#include <QLabel>
#include <QStringList>
#include <QTimer>

#include "commandline/commandline.h"
#include "model/colourcode/colortable.h"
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
    const veskarn::TCommandLineOutcome outcome = veskarn::RunCommandLine(argc, argv);
    if (outcome.exitStatus)
        return *outcome.exitStatus;
    const auto shown = [](QWidget& widget) {
        auto* const window = qobject_cast<veskarn::TfrmVeskarn*>(&widget);
        if (window != nullptr) {
            QStringList bands;
            for (veskarn::TBandComboBox* const picker : window->PickersBySlot()) {
                const std::string_view name =
                    veskarn::ColorName(picker->Code(picker->currentIndex()));
                bands << QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
            }
            PrintLine(QStringLiteral("bands: ") + bands.join(QLatin1Char(' ')));
            PrintLine(QStringLiteral("value: ") + window->lblResult->text());
            PrintLine(QStringLiteral("range: ") + window->lblToleranceRange->text());
        }
        std::fflush(stdout);
        // a timer of its own: clang-tidy's analyser takes the slot object that
        // QTimer::singleShot() hands to Qt for a leak
        auto* const quit = new QTimer(qApp);
        quit->setSingleShot(true);
        QObject::connect(quit, &QTimer::timeout, qApp, &QCoreApplication::quit);
        quit->start(0);
    };
    return veskarn::RunApplication(argc, argv, shown, outcome.windowEntry);
}
