// SPDX-License-Identifier: MIT
#pragma once

// Every picture is computed pixel by pixel from plain arithmetic (no QPainter,
// no transcendental functions beyond sqrt) so that the tool writes the very
// same pixels on any machine and Qt version; the committed pictures are
// compared against its output.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include <QImage>

namespace artwork {

struct Rgb {
    double r;
    double g;
    double b;
};

struct Vec3 {
    double x;
    double y;
    double z;
};

inline double dot(Vec3 a, Vec3 b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

inline Vec3 normalized(Vec3 v)
{
    const double len = std::sqrt(dot(v, v));
    return {v.x / len, v.y / len, v.z / len};
}

inline double clamp01(double t)
{
    return std::clamp(t, 0.0, 1.0);
}

inline double smoothstep(double t)
{
    t = clamp01(t);
    return t * t * (3.0 - 2.0 * t);
}

// Exact at both ends, so that a fully covered pixel takes its layer's colour
// bit for bit and joins its neighbour picture without a seam.
inline Rgb mix(Rgb a, Rgb b, double t)
{
    if (t <= 0.0)
        return a;
    if (t >= 1.0)
        return b;
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

inline int channel(double v)
{
    return static_cast<int>(std::floor(std::clamp(v, 0.0, 255.0) + 0.5));
}

inline QRgb toRgb(Rgb c, double alpha = 1.0)
{
    return qRgba(channel(c.r), channel(c.g), channel(c.b), channel(alpha * 255.0));
}

inline constexpr Rgb White{255, 255, 255};

// Shapes are described in units of the 1x picture; a pixel of a picture drawn
// at scale s covers 1/s of a unit, and its coverage is counted on a grid of
// Grid x Grid samples. Sample positions are binary fractions, so an edge on a
// whole unit falls cleanly between pixels at every whole scale. Fractional
// scales (the icon at the theme's sizes) blur such edges a little.
class Pixel {
public:
    static constexpr int Grid = 8;

    Pixel(int px, int py, double scale)
        : m_px(px)
        , m_py(py)
        , m_scale(scale)
    { }

    double x() const { return (m_px + 0.5) / m_scale; }
    double y() const { return (m_py + 0.5) / m_scale; }

    template <class Inside> double coverage(Inside&& inside) const
    {
        int hits = 0;
        for (int j = 0; j < Grid; ++j) {
            const double sy = (m_py + (j + 0.5) / Grid) / m_scale;
            for (int i = 0; i < Grid; ++i) {
                const double sx = (m_px + (i + 0.5) / Grid) / m_scale;
                if (inside(sx, sy))
                    ++hits;
            }
        }
        return static_cast<double>(hits) / (Grid * Grid);
    }

private:
    int m_px;
    int m_py;
    double m_scale;
};

// Fills an ARGB32 image of the given size in pixels, drawn at the given
// scale; `shade` maps a Pixel to its QRgb.
template <class Shade> QImage renderPixels(QSize size, double scale, Shade&& shade)
{
    QImage image(size, QImage::Format_ARGB32);
    for (int py = 0; py < image.height(); ++py) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(py));
        for (int px = 0; px < image.width(); ++px)
            line[px] = shade(Pixel(px, py, scale));
    }
    return image;
}

// Fills an ARGB32 image of width x height units at the given scale.
template <class Shade> QImage render(int width, int height, int scale, Shade&& shade)
{
    return renderPixels(QSize(width * scale, height * scale), scale, std::forward<Shade>(shade));
}

// Repeatable noise in [0, 1] along one axis: a hashed value at every whole
// unit, blended smoothly in between.
inline double hashUnit(std::int64_t k, std::uint32_t seed)
{
    auto h = static_cast<std::uint32_t>(k) * 0x9E3779B1U ^ seed;
    h ^= h >> 16;
    h *= 0x7FEB352DU;
    h ^= h >> 15;
    h *= 0x846CA68BU;
    h ^= h >> 16;
    return static_cast<double>(h >> 8) / static_cast<double>(1U << 24);
}

inline double valueNoise(double t, std::uint32_t seed)
{
    const double cell = std::floor(t);
    const auto k = static_cast<std::int64_t>(cell);
    const double f = smoothstep(t - cell);
    return hashUnit(k, seed) + (hashUnit(k + 1, seed) - hashUnit(k, seed)) * f;
}

}  // namespace artwork
