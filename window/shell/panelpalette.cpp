// SPDX-License-Identifier: MIT
#include "window/shell/panelpalette.h"

#include <algorithm>

namespace veskarn {

namespace {

// x^2.4 for x in (0, 1], as x² · (x²)^(1/5), the fifth root by Newton's
// method from above. std::pow would give the same to the last bit or so, but
// it is the only function of libm the window calls while it starts, and its
// code and tables cost about 190 KiB of resident memory for 96 calls.
double PowerTwoPointFour(double x)
{
    const double square = x * x;
    double root = 1.0;  // ≥ the fifth root of any square ≤ 1, so it falls monotonically
    for (;;) {
        const double fourth = root * root * root * root;
        const double next = (4.0 * root + square / fourth) / 5.0;
        if (next >= root)
            return square * root;
        root = next;
    }
}

}  // namespace

double Luminance(const QColor& colour)
{
    const auto channel = [](double c) {
        return c <= 0.04045 ? c / 12.92 : PowerTwoPointFour((c + 0.055) / 1.055);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF())
        + 0.0722 * channel(colour.blueF());
}

double Contrast(const QColor& a, const QColor& b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

void SetReadableHighlight(QPalette& palette, const QPalette& desktop)
{
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QColor ink = desktop.color(group, QPalette::HighlightedText);
        QColor highlight = desktop.color(group, QPalette::Highlight);
        const bool lightInk = Luminance(ink) > Luminance(highlight);
        constexpr int Steps = 24;
        for (int step = 0; step < Steps && Contrast(ink, highlight) < ReadableContrast; ++step)
            highlight = QColor((lightInk ? highlight.darker(110) : highlight.lighter(110)).rgb());
        if (Contrast(ink, highlight) >= ReadableContrast) {
            palette.setColor(group, QPalette::Highlight, highlight);
            palette.setColor(group, QPalette::HighlightedText, ink);
        }
    }
}

QPalette PanelPalette(const QPalette& desktop)
{
    // The pickers keep the light list too, since the outlines of their
    // swatches are chosen for it: a black swatch has none.
    const QColor face(240, 240, 240);
    const QColor light(Qt::white);
    const QColor dark(160, 160, 160);
    // windowText, button, light, dark, mid, text, brightText, base, window
    QPalette palette(Qt::black, face, light, dark, dark, Qt::black, Qt::white, Qt::white,
                     Qt::white);
    palette.setColor(QPalette::Midlight, QColor(227, 227, 227));
    palette.setColor(QPalette::Shadow, QColor(105, 105, 105));
    palette.setColor(QPalette::AlternateBase, QColor(245, 245, 245));
    palette.setColor(QPalette::ToolTipBase, QColor(255, 255, 220));
    palette.setColor(QPalette::ToolTipText, Qt::black);
    palette.setColor(QPalette::PlaceholderText, QColor(109, 109, 109));
    // white on this blue reads at 5.7:1, where the desktop's cannot be made to
    palette.setColor(QPalette::Highlight, QColor(0, 103, 192));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    SetReadableHighlight(palette, desktop);
    palette.setColor(QPalette::Link, QColor(0, 0, 238));
    palette.setColor(QPalette::LinkVisited, QColor(85, 26, 139));
    // greyed texts on white or on the face colour, still readable
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, QColor(109, 109, 109));
    return palette;
}

}  // namespace veskarn
