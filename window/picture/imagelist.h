// SPDX-License-Identifier: MIT
#pragma once

#include <array>

#include <QImage>
#include <QPointF>
#include <QSize>
#include <QString>

#include "picturecodec/rawpicture.h"

namespace veskarn {

// The band pictures, one per colour code, all of one size. Their alpha
// channel is the mask: drawing keeps the target wherever a picture is
// transparent.
class TImageList {
public:
    static constexpr int Width = 182;
    static constexpr int Height = 138;
    static constexpr int Count = 13;

    // Picture k is read from pathPattern with %1 replaced by k in two digits,
    // the first time it is drawn: start-up shows only three of the thirteen.
    explicit TImageList(QString pathPattern = QStringLiteral(":/assets/band%1.png"));

    // The pixel density of the screen the pictures are drawn for; pictures
    // read before are read again.
    void SetDevicePixelRatio(qreal ratio);

    static QSize Size() { return {Width, Height}; }

    // Draws picture index with its top-left corner at (x, y) of target. An
    // index outside 0..Count-1, or a picture that could not be read, draws
    // nothing.
    void Draw(QImage& target, int x, int y, int index);

    // Picture index as the list keeps it (see below), read the first time it
    // is asked for; none for an index outside 0..Count-1.
    TPlacedPicture Placed(int index);

    // Puts a picture of Size() in place of picture index (0..Count-1).
    void Replace(int index, const QImage& picture);

private:
    // Only the part of a picture that its mask lets through is kept, with its
    // place in the picture: the band pictures are mostly transparent, and the
    // rest would be memory drawn as nothing.
    const TPlacedPicture& Picture(int index);

    QString m_pathPattern;
    std::array<TPlacedPicture, Count> m_pictures;
    std::array<bool, Count> m_loaded{};
    qreal m_devicePixelRatio = 1.0;
};

}  // namespace veskarn
