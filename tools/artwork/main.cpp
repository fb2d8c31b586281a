// SPDX-License-Identifier: MIT
// Draws the program's pictures into the folder named on the command line.
#include <cstdio>
#include <utility>
#include <vector>

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>

#include "pictures.h"

int main(int argc, char* argv[])
{
    // Only one argument, the output folder, is accepted; a wrong count exits with status 2, kept
    // apart from status 1, which means a folder or file could not be made.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    // The embedded pictures come first and the theme icons after them, and every one goes through
    // the same write loop below.
    std::vector<artwork::Picture> pictures = artwork::allPictures();
    for (auto& icon : artwork::themeIcons())
        pictures.push_back(std::move(icon));
    for (const auto& picture : pictures) {
        const QString path = folder.filePath(picture.fileName);
        // A file name may hold subfolders, as the theme icons' hicolor paths do, so each file's
        // own folder is created before writing.
        if (!QFileInfo(path).dir().mkpath(QStringLiteral("."))) {
            std::fprintf(stderr, "cannot create the folder of %s\n", qPrintable(path));
            return 1;
        }
        QImageWriter writer(path, "png");
        writer.setQuality(0);  // smallest file: the PNG writer maps quality to zlib level
        // The first failed write stops the run, and files already written stay in place.
        if (!writer.write(picture.image)) {
            std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(writer.fileName()),
                         qPrintable(writer.errorString()));
            return 1;
        }
    }
    return 0;
}
