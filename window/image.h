// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QWidget>

#include "picturecodec/rawpicture.h"

namespace veskarn {

// Reads a picture of the resources for a screen of the given pixel density:
// where the density is above 1 and a twice-as-large "@2x" file stands beside
// the picture, that one, marked as drawn at twice the density, so that it
// stays sharp. Where the build left a ready raw form of the picture (under
// raw/ beside it, see tools/rawpicture), that is read instead of the PNG.
QImage LoadPicture(const QString& path, qreal devicePixelRatio);
// The same, keeping only the part of the picture that is not transparent.
TPlacedPicture LoadPlacedPicture(const QString& path, qreal devicePixelRatio);

// A picture control: shows its bitmap unscaled from its top-left corner,
// clipped to the control; where the bitmap does not reach, the parent shows.
class TImage : public QWidget {
    Q_OBJECT

public:
    explicit TImage(QWidget* parent = nullptr);

    const QImage& Bitmap() const { return m_bitmap; }
    // For drawing into the bitmap in place; call repaint() or update() after.
    QImage& Bitmap() { return m_bitmap; }

    // Replaces the bitmap; an auto-sizing control takes the picture's size
    // (a null picture leaves the size alone, as there is nothing to fit).
    void SetPicture(const QImage& picture);

    // Gives the bitmap this size (in the control's pixels, held at the
    // screen's density), keeping what it holds where the old and the new area
    // overlap; newly created area is white.
    void SetBitmapSize(QSize size);

    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool autoSize);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_bitmap;
    bool m_autoSize = false;
};

}  // namespace veskarn
