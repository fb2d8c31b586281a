// SPDX-License-Identifier: MIT
// Starts Veskarn exactly as its entry point does, reports its first painted
// frame on stdout and quits.
#include <cstdio>

#include <QCoreApplication>

#include "window/application.h"

int main(int argc, char** argv)
{
    return veskarn::RunApplication(argc, argv, [](QWidget&) {
        std::fputs("painted\n", stdout);
        std::fflush(stdout);
        QCoreApplication::quit();  // the loop ends once this hook returns
    });
}
