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

    // What the control shows from its top-left corner: its picture, or the
    // placed picture over white (made when asked, at the screen's density).
    QImage Bitmap() const;

    // Replaces the bitmap; an auto-sizing control takes the picture's size
    // (a null picture leaves the size alone, as there is nothing to fit).
    void SetPicture(const QImage& picture);

    // Shows a picture of the given size over white, as a white bitmap of
    // that size with the picture drawn on it would, but with no bitmap of its
    // own: the kept part stays shared with whoever read it. The band strips
    // show the top rows of a band picture this way, rather than each holding
    // a copy of the whole.
    void SetPlacedPicture(const TPlacedPicture& picture, QSize size);

    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool autoSize);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_bitmap;
    TPlacedPicture m_placed;  // shown where there is no bitmap
    QSize m_placedSize;       // empty where nothing is placed
    bool m_autoSize = false;
};

}  // namespace veskarn
