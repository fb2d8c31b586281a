// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <vector>

#include <QImage>
#include <QString>

namespace artwork {

inline constexpr int BandPictureCount = 13;  // codes 0..11 and 12, the bare body

// Each at `scale` times its nominal size, in the format it is stored in.
QImage topPiece(int scale);               // RGB, 182 x 127
QImage bottomPiece(int scale);            // RGB, 182 x 138
QImage bandPicture(int code, int scale);  // ARGB, 182 x 138
QImage ohmSign(int scale);                // indexed, 13 x 13
QImage icon(int scale);                   // indexed with transparency, 32 x 32
QImage themeIcon(int size);               // the same icon, ARGB, size x size pixels

// The sizes at which desktops look the application icon up in the hicolor theme.
inline constexpr std::array<int, 8> ThemeIconSizes{16, 22, 24, 32, 48, 64, 128, 256};

struct Picture {
    QString fileName;  // "band05.png", "prefix@2x.png", ...
    QImage image;
};

// Every picture the program embeds, at 1x and at 2x.
std::vector<Picture> allPictures();

// The application icon for the desktop's icon theme, named by a path such as
// "hicolor/48x48/apps/<application id>.png".
std::vector<Picture> themeIcons();

}  // namespace artwork
