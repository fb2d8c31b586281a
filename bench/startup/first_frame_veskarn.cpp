// SPDX-License-Identifier: MIT
// Starts Veskarn exactly as its entry point does, reports its first painted
// frame on stdout and quits.
#include <cstdio>

#include <QCoreApplication>

#include "commandline/commandline.h"
#include "window/shell/application.h"

int main(int argc, char** argv)
{
    const veskarn::TCommandLineOutcome outcome = veskarn::RunCommandLine(argc, argv);
    if (outcome.exitStatus)
        return *outcome.exitStatus;
    const auto painted = [](QWidget&) {
        std::fputs("painted\n", stdout);
        std::fflush(stdout);
        QCoreApplication::quit();  // the loop ends once this hook returns
    };
    return veskarn::RunApplication(argc, argv, painted, outcome.windowEntry);
}
