// SPDX-License-Identifier: MIT
// The floor for the startup benchmark: a bare Qt window of the same size
// showing one line of text (Qt loads its fonts only once text is shown, so an
// empty window would flatter the floor). Reports its first painted frame on
// stdout, the same way Veskarn's start-up hook sees it, and quits.
#include <cstdio>

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include "window/shell/firstpaintwatcher.h"

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setFixedSize(309, 391);
    QLabel label(QStringLiteral("Resistor Value:"), &window);
    label.move(164, 282);
    new veskarn::TFirstPaintWatcher(window, [](QWidget&) {
        std::fputs("painted\n", stdout);
        std::fflush(stdout);
        QCoreApplication::quit();  // the loop ends once this hook returns
    });
    window.show();
    return QApplication::exec();
}
