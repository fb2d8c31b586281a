// SPDX-License-Identifier: MIT
// Draws the program's pictures into the folder named on the command line.
#include "pictures.h"

#include <QDir>
#include <QImageWriter>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    for (const auto &picture : artwork::allPictures()) {
        QImageWriter writer(folder.filePath(picture.fileName), "png");
        writer.setQuality(0);  // smallest file: the PNG writer maps quality to zlib level
        if (!writer.write(picture.image)) {
            std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(writer.fileName()), qPrintable(writer.errorString()));
            return 1;
        }
    }
    return 0;
}
