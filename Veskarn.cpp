// SPDX-License-Identifier: MIT
#include "commandline/commandline.h"
#include "window/shell/application.h"

// Returns the command line's exit status when it gives one; otherwise starts the window with the
// entry the command line chose.
int main(int argc, char** argv)
{
    const veskarn::TCommandLineOutcome outcome = veskarn::RunCommandLine(argc, argv);
    if (outcome.exitStatus)
        return *outcome.exitStatus;
    return veskarn::RunApplication(argc, argv, {}, outcome.windowEntry);
}
