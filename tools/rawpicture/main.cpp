// SPDX-License-Identifier: MIT
// Turns a picture into the raw form the program reads at start-up:
//   veskarn_rawpicture <in.png> <out.raw>
// Decoding a PNG at run time means first scanning Qt's image-format plugins,
// which costs a start-up as much as decoding every picture; the raw form is
// ready to use. Only the part of the picture that is not fully transparent is
// kept, with its place: the band pictures are mostly transparent.
#include <cstdio>

#include <QFile>
#include <QImage>

#include "picturecodec/rawpicture.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <in.png> <out.raw>\n", argv[0]);
        return 2;
    }
    const QImage picture(QString::fromLocal8Bit(argv[1]));
    if (picture.isNull()) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
        return 1;
    }
    const QByteArray raw = veskarn::EncodeRawPicture(picture);
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly) || out.write(raw) != raw.size()) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
        return 1;
    }
    return 0;
}
