// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QPalette>

namespace veskarn {

// Relative luminance and contrast ratio as the web's accessibility
// guidelines define them: 4.5:1 is what body text needs.
double Luminance(const QColor& colour);
double Contrast(const QColor& a, const QColor& b);
inline constexpr double ReadableContrast = 4.5;

// The desktop's highlight, darkened (or, under dark highlight text,
// lightened) until its text reads on it, in each colour group of palette;
// a group whose highlight cannot be made readable keeps palette's own.
void SetReadableHighlight(QPalette& palette, const QPalette& desktop);

// The panel and everything on it in light system colours, whatever the
// desktop's colour scheme: the resistor artwork is drawn on white, and the
// texts must stay dark on it. Only the highlight of a selected entry
// follows the desktop.
QPalette PanelPalette(const QPalette& desktop);

}  // namespace veskarn
