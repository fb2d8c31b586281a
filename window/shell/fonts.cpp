// SPDX-License-Identifier: MIT
#include "window/shell/fonts.h"

#include <QFontDatabase>
#include <QString>
#include <QStringList>

namespace veskarn {

namespace {

// The layout was drawn for this bitmap face; where it is installed it is used as is.
const QString DesignFamily = QStringLiteral("MS Sans Serif");

// Elsewhere Liberation Sans (Debian fonts-liberation) stands in. At 11 px it
// runs a few pixels wider than the design face, and the longest label,
// "temp coeff (opt)" at x = 4, must end left of the band sections at x = 79.
// Full hinting keeps the small stems crisp and rounds every advance to whole
// pixels; a 95 % stretch then ends that label at x = 76.
const QString FallbackFamily = QStringLiteral("Liberation Sans");
constexpr int FallbackStretch = 95;

constexpr int WindowPixelSize = 11;
constexpr int ReadingPixelSize = 13;

bool HasDesignFamily()
{
    // Looked up among the installed families only: hasFamily() would first
    // ask fontconfig to resolve the name as an alias, which for a missing
    // family costs as much as all the rest of the start-up.
    static const bool installed =
        QFontDatabase::families().contains(DesignFamily, Qt::CaseInsensitive);
    return installed;
}

QFont MakeFont(int pixelSize, bool fitted)
{
    if (HasDesignFamily()) {
        QFont font(DesignFamily);
        font.setPixelSize(pixelSize);
        return font;
    }
    QFont font(FallbackFamily);
    font.setPixelSize(pixelSize);
    font.setHintingPreference(QFont::PreferFullHinting);
    if (fitted)
        font.setStretch(FallbackStretch);
    return font;
}

}  // namespace

QFont WindowFont()
{
    return MakeFont(WindowPixelSize, true);
}

QFont ReadingFont()
{
    // the reading sits right of the picture, where nothing limits its width
    return MakeFont(ReadingPixelSize, false);
}

}  // namespace veskarn
