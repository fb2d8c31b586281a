// SPDX-License-Identifier: MIT
#include "pictures.h"

#include <array>
#include <optional>
#include <utility>

#include "model/colourcode/colortable.h"
#include "palette.h"
#include "raster.h"

namespace artwork {
namespace {

// The window stacks the pieces in one column: the top piece, six band strips
// of BandRows rows each and the bottom piece. The body's axis is the middle
// of column 96; between the pieces it is exactly NeckHalf units either side
// of it (columns 63..129), and the end caps bulge to CapHalf (57..135).
constexpr int PictureWidth = 182;
constexpr int TopHeight = 127;
constexpr int BottomHeight = 138;
constexpr int BandHeight = 138;
constexpr int BandRows = 21;
constexpr double Axis = 96.5;
constexpr double NeckHalf = 33.5;
constexpr double CapHalf = 39.5;

// The leads are bent wires: 9 units thick, ending at the left edge.
constexpr double LeadHalf = 4.5;
constexpr double BottomLeadHalf = 4.0;  // rows 113..120
constexpr double TopLeadRow = 20.5;     // rows 16..24
constexpr double BottomLeadRow = 117.0;
constexpr double BendRadius = 14.0;

constexpr Rgb ToRgb(veskarn::TRgb colour)
{
    return {static_cast<double>(colour.red), static_cast<double>(colour.green),
            static_cast<double>(colour.blue)};
}

constexpr Rgb BodyColour = ToRgb(veskarn::BandRgb(veskarn::clNone));
constexpr Rgb LeadColour{175, 178, 186};

// How a surface answers light. Its colour is exact where the surface faces
// the viewer (normal 0, 0, 1): that is where a band's colour is measured.
struct Finish {
    Vec3 light;        // towards the light, normalised
    double ambient;    // share of the light that does not depend on direction
    Vec3 gloss;        // normal that shows the brightest highlight, normalised
    double glossFrom;  // highlight begins where normal . gloss exceeds this
    double glossStrength;
    double rimFrom;  // edges turn pale where the normal's z falls below this
    double rimStrength;
};

// Light from the front right and a little above: the highlight runs down the
// body right of its middle, the edges catch a pale sheen.
const Finish BodyFinish{
    normalized({0.55, -0.12, 1.0}), 0.45, normalized({0.30, -0.05, 1.0}), 0.982, 0.55, 0.6, 0.85,
};

const Finish LeadFinish{
    normalized({0.40, -0.30, 1.0}), 0.50, normalized({0.30, -0.30, 1.0}), 0.95, 0.75, 0.35, 0.25,
};

const Finish IconFinish{
    normalized({-0.35, -0.60, 1.0}), 0.45, normalized({-0.15, -0.40, 1.0}), 0.965, 0.6, 0.45, 0.35,
};

Rgb shade(Rgb base, Vec3 n, const Finish& f)
{
    const double facing = f.ambient + (1.0 - f.ambient) * std::max(0.0, dot(n, f.light));
    const double front = f.ambient + (1.0 - f.ambient) * f.light.z;
    const double k = facing / front;
    Rgb c{base.r * k, base.g * k, base.b * k};
    const double rim = smoothstep((f.rimFrom - n.z) / f.rimFrom);
    c = mix(c, mix(base, White, 0.6), rim * f.rimStrength);
    const double glossLevel = clamp01((dot(n, f.gloss) - f.glossFrom) / (1.0 - f.glossFrom));
    return mix(c, White, glossLevel * glossLevel * f.glossStrength);
}

// The normal of a round body whose radius at height y is r, changing by
// slope per unit of y, at horizontal offset dx from its axis.
Vec3 roundNormal(double dx, double r, double slope)
{
    const double u = r > 0.0 ? std::clamp(dx / r, -1.0, 1.0) : 0.0;
    const double z = std::sqrt(1.0 - u * u);
    const double s = std::clamp(slope, -6.0, 6.0);
    if (s == 0.0)
        return {u, 0.0, z};
    return normalized({u, -s, z});
}

// The normal of a wire at offset (ox, oy) from its centre line, in units of
// its half thickness.
Vec3 wireNormal(double ox, double oy)
{
    return {ox, oy, std::sqrt(std::max(0.0, 1.0 - ox * ox - oy * oy))};
}

// A profile piece: the radius and its slope at a height.
struct Radius {
    double r;
    double slope;
};

// An end cap rounded as a quarter ellipse, full width at `full`, closed at
// `tip`.
Radius capEnd(double y, double full, double tip)
{
    const double t = (y - full) / (tip - full);
    if (t >= 1.0)
        return {0.0, 0.0};
    const double root = std::sqrt(1.0 - t * t);
    return {CapHalf * root, -CapHalf * t / (root * (tip - full))};
}

// The shoulder between cap and neck, an S curve from `from` (radius a) to
// `to` (radius b).
Radius shoulder(double y, double from, double to, double a, double b)
{
    const double t = clamp01((y - from) / (to - from));
    const double r = a + (b - a) * t * t * (3.0 - 2.0 * t);
    return {r, (b - a) * 6.0 * t * (1.0 - t) / (to - from)};
}

Radius topBody(double y)
{
    constexpr double Tip = 62.0, Full = 82.0, ShoulderFrom = 96.0, ShoulderTo = 114.0;
    if (y < Tip)
        return {0.0, 0.0};
    if (y < Full)
        return capEnd(y, Full, Tip);
    if (y < ShoulderFrom)
        return {CapHalf, 0.0};
    if (y < ShoulderTo)
        return shoulder(y, ShoulderFrom, ShoulderTo, CapHalf, NeckHalf);
    return {NeckHalf, 0.0};
}

Radius bottomBody(double y)
{
    constexpr double ShoulderFrom = 9.0, ShoulderTo = 27.0, Full = 53.0, Tip = 76.0;
    if (y < ShoulderFrom)
        return {NeckHalf, 0.0};
    if (y < ShoulderTo)
        return shoulder(y, ShoulderFrom, ShoulderTo, NeckHalf, CapHalf);
    if (y < Full)
        return {CapHalf, 0.0};
    if (y < Tip)
        return capEnd(y, Full, Tip);
    return {0.0, 0.0};
}

// A bent lead: a straight run at height `row` from the left edge, a quarter
// bend of BendRadius, and a straight run along the axis. `down` says whether
// the vertical run leaves the bend downwards (top piece) or upwards (bottom
// piece). Returns the offset from the centre line in half thicknesses, or
// nothing when the point is off the wire.
struct Lead {
    double row;
    double horizontalHalf;
    bool down;
    double verticalEnd;  // where the vertical run stops, hidden in the body

    std::optional<std::pair<double, double>> offset(double x, double y) const
    {
        const double bendX = Axis - BendRadius;
        const double bendY = down ? row + BendRadius : row - BendRadius;
        std::pair<double, double> o;
        if (x <= bendX) {
            o = {0.0, (y - row) / horizontalHalf};
        } else if (down ? y >= bendY : y <= bendY) {
            if (down ? y > verticalEnd : y < verticalEnd)
                return std::nullopt;
            o = {(x - Axis) / LeadHalf, 0.0};
        } else {
            const double dx = x - bendX;
            const double dy = y - bendY;
            const double dist = std::sqrt(dx * dx + dy * dy);
            // the thickness eases from the vertical run's to the horizontal's
            const double towardsHorizontal = std::abs(dy) / (dx + std::abs(dy));
            const double half = LeadHalf + (horizontalHalf - LeadHalf) * towardsHorizontal;
            const double along = (dist - BendRadius) / half;
            o = {dx / dist * along, dy / dist * along};
        }
        if (o.first * o.first + o.second * o.second > 1.0)
            return std::nullopt;
        return o;
    }
};

const Lead TopLead{TopLeadRow, LeadHalf, true, 100.0};
const Lead BottomLead{BottomLeadRow, BottomLeadHalf, false, 40.0};

// Lead, then body over it, on white.
template <class Profile> QImage piece(int height, int scale, const Lead& lead, Profile&& profile)
{
    const QImage argb = render(PictureWidth, height, scale, [&](const Pixel& p) {
        Rgb c = White;
        const double leadCover =
            p.coverage([&](double x, double y) { return lead.offset(x, y).has_value(); });
        if (leadCover > 0.0) {
            // the centre may fall off a thin sliver of wire: shade its nearest edge
            auto o = lead.offset(p.x(), p.y()).value_or(std::pair{0.0, 0.0});
            c = mix(c, shade(LeadColour, wireNormal(o.first, o.second), LeadFinish), leadCover);
        }
        const double bodyCover =
            p.coverage([&](double x, double y) { return std::abs(x - Axis) <= profile(y).r; });
        if (bodyCover > 0.0) {
            const Radius at = profile(p.y());
            c = mix(c, shade(BodyColour, roundNormal(p.x() - Axis, at.r, at.slope), BodyFinish),
                    bodyCover);
        }
        return toRgb(c);
    });
    return argb.convertToFormat(QImage::Format_RGB888);
}

struct BandPaint {
    Rgb colour;
    Rgb bright;  // for metals: the colour's other end
    bool metal;
    bool present;
};

// The model's paints: a metal from its dark end to its bright one.
constexpr std::array<BandPaint, BandPictureCount> BandPaints = [] {
    static_assert(BandPictureCount == veskarn::ColorCount);
    std::array<BandPaint, BandPictureCount> paints{};
    for (std::size_t code = 0; code < paints.size(); ++code) {
        const veskarn::TBandPaint& paint = veskarn::BandPaints[code];
        paints[code] = {ToRgb(paint.metal ? paint.dark : paint.flat), ToRgb(paint.bright),
                        paint.metal, code != static_cast<std::size_t>(veskarn::clNone)};
    }
    return paints;
}();

// The band is a ring round the body, seen a little from below: its edges
// arch upwards, from BandTop at the axis to BandTop + BandArch at the sides.
constexpr double BandTop = 1.0;
constexpr double BandArch = 5.0;
constexpr double BandThickness = 10.0;

double bandTopAt(double x)
{
    const double u = std::clamp((x - Axis) / NeckHalf, -1.0, 1.0);
    return BandTop + BandArch * u * u;
}

// Brushed metal: fine vertical streaks over a broad sheen, never leaving the
// range between its dark and bright ends.
Rgb metal(const BandPaint& paint, double x, Vec3 n)
{
    const double streaks = 0.65 * valueNoise(x * 1.7, 0x51U) + 0.35 * valueNoise(x * 0.45, 0xA7U);
    const double sheen = clamp01((dot(n, BodyFinish.gloss) - 0.55) / 0.45);
    return mix(paint.colour, paint.bright,
               clamp01(0.1 + 0.55 * streaks + 0.5 * sheen * sheen - 0.15 * (1.0 - n.z)));
}

QImage withTransparentOutside(const QImage& argb, int scale)
{
    QImage out = argb;
    const QRect opaque(63 * scale, 0, 67 * scale, BandRows * scale);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            if (!opaque.contains(x, y))
                out.setPixel(x, y, qRgba(0, 0, 0, 0));
    return out;
}

}  // namespace

QImage topPiece(int scale)
{
    return piece(TopHeight, scale, TopLead, topBody);
}

QImage bottomPiece(int scale)
{
    return piece(BottomHeight, scale, BottomLead, bottomBody);
}

QImage bandPicture(int code, int scale)
{
    const BandPaint& paint = BandPaints.at(static_cast<std::size_t>(code));
    const QImage argb = render(PictureWidth, BandHeight, scale, [&](const Pixel& p) {
        if (p.y() >= BandRows || std::abs(p.x() - Axis) > NeckHalf)
            return qRgba(0, 0, 0, 0);
        const Vec3 n = roundNormal(p.x() - Axis, NeckHalf, 0.0);
        Rgb c = shade(BodyColour, n, BodyFinish);
        if (paint.present) {
            const double cover = p.coverage([](double x, double y) {
                const double top = bandTopAt(x);
                return y >= top && y < top + BandThickness;
            });
            const Rgb band =
                paint.metal ? metal(paint, p.x(), n) : shade(paint.colour, n, BodyFinish);
            c = mix(c, band, cover);
        }
        return toRgb(c);
    });
    return withTransparentOutside(argb, scale);
}

QImage ohmSign(int scale)
{
    // A ring open at the bottom, whose ends run straight down into feet that
    // turn outwards; the straight parts sit on whole pixels to stay crisp.
    constexpr double Cx = 6.5, Cy = 6.0, Outer = 5.0, Inner = 3.7, Cut = 8.25;
    constexpr double LegInner = 2.5, LegOuter = 3.75, FootOuter = 5.5, FootTop = 10.75, Base = 12.0;
    const QImage argb = render(13, 13, scale, [](const Pixel& p) {
        const double cover = p.coverage([](double x, double y) {
            const double dx = x - Cx;
            const double dy = y - Cy;
            const double d2 = dx * dx + dy * dy;
            const bool ring = y < Cut && d2 <= Outer * Outer && d2 >= Inner * Inner;
            const bool legs =
                y >= Cut && y < Base && std::abs(dx) >= LegInner && std::abs(dx) <= LegOuter;
            const bool feet =
                y >= FootTop && y < Base && std::abs(dx) >= LegInner && std::abs(dx) <= FootOuter;
            return ring || legs || feet;
        });
        return toRgb(mix(White, {0, 0, 0}, cover));
    });
    return toIndexed(argb);
}

namespace {

// The icon is designed on a 32 x 32 grid and drawn at any size in pixels.
constexpr int IconUnits = 32;

QImage drawIcon(int pixels)
{
    // A horizontal resistor, 4.7 kilohms at 5 %.
    const double scale = static_cast<double>(pixels) / IconUnits;
    // The lead is the thinnest stroke: at sizes where its top edge would fall
    // inside a pixel, the whole picture moves down by less than a pixel so
    // that it stays crisp rather than a pale smear over two rows.
    constexpr double LeadTop = 15.0;
    const double Cy = 16.0 + (std::floor(LeadTop * scale + 0.5) - LeadTop * scale) / scale;
    constexpr double Cx = 16.0;
    struct IconBand {
        double from;
        double to;
        int code;
    };
    constexpr std::array<IconBand, 4> Bands{
        {{10.0, 12.0, 4}, {13.0, 15.0, 7}, {16.0, 18.0, 2}, {20.0, 22.0, 10}}};
    auto radius = [](double x) -> Radius {
        const double s = std::abs(x - Cx);
        const double sign = x < Cx ? -1.0 : 1.0;
        Radius r{};
        if (s < 6.5)
            r = {4.5, 0.0};
        else if (s < 8.5)
            r = shoulder(s, 6.5, 8.5, 4.5, 5.5);
        else if (s < 9.5)
            r = {5.5, 0.0};
        else if (s < 12.0) {
            const double t = (s - 9.5) / 2.5;
            const double root = std::sqrt(1.0 - t * t);
            r = {5.5 * root, root > 0.0 ? -5.5 * t / (root * 2.5) : -6.0};
        }
        return {r.r, r.slope * sign};
    };
    return renderPixels(QSize(pixels, pixels), scale, [&](const Pixel& p) {
        Rgb c = White;
        double alpha = 0.0;
        const double leadCover =
            p.coverage([&](double, double y) { return y >= Cy - 1.0 && y < Cy + 1.0; });
        if (leadCover > 0.0) {
            c = shade(LeadColour, wireNormal(0.0, std::clamp(p.y() - Cy, -1.0, 1.0)), IconFinish);
            alpha = leadCover;
        }
        const double bodyCover =
            p.coverage([&](double x, double y) { return std::abs(y - Cy) <= radius(x).r; });
        if (bodyCover > 0.0) {
            const Radius at = radius(p.x());
            const double v = at.r > 0.0 ? std::clamp((p.y() - Cy) / at.r, -1.0, 1.0) : 0.0;
            const Vec3 n =
                normalized({-std::clamp(at.slope, -6.0, 6.0), v, std::sqrt(1.0 - v * v)});
            Rgb body = shade(BodyColour, n, IconFinish);
            for (const auto& band : Bands) {
                const double cover =
                    p.coverage([&](double x, double) { return x >= band.from && x < band.to; });
                const BandPaint& paint = BandPaints.at(static_cast<std::size_t>(band.code));
                const Rgb colour =
                    paint.metal ? mix(paint.colour, paint.bright, 0.75) : paint.colour;
                body = mix(body, shade(colour, n, IconFinish), cover);
            }
            // blend over whatever is below, keeping the edge's own coverage as alpha
            const double below = alpha;
            alpha = below + (1.0 - below) * bodyCover;
            c = mix(c, body, bodyCover / alpha);
        }
        return toRgb(c, alpha);
    });
}

}  // namespace

QImage icon(int scale)
{
    return toIndexed(drawIcon(IconUnits * scale));
}

QImage themeIcon(int size)
{
    return drawIcon(size);
}

std::vector<Picture> allPictures()
{
    std::vector<Picture> pictures;
    for (int scale : {1, 2}) {
        const QString suffix = scale == 1 ? QStringLiteral(".png") : QStringLiteral("@2x.png");
        pictures.push_back({QStringLiteral("prefix") + suffix, topPiece(scale)});
        pictures.push_back({QStringLiteral("suffix") + suffix, bottomPiece(scale)});
        for (int code = 0; code < BandPictureCount; ++code)
            pictures.push_back(
                {QStringLiteral("band%1").arg(code, 2, 10, QLatin1Char('0')) + suffix,
                 bandPicture(code, scale)});
        pictures.push_back({QStringLiteral("ohm") + suffix, ohmSign(scale)});
        pictures.push_back({QStringLiteral("icon") + suffix, icon(scale)});
    }
    return pictures;
}

std::vector<Picture> themeIcons()
{
    std::vector<Picture> icons;
    icons.reserve(ThemeIconSizes.size());
    for (int size : ThemeIconSizes)
        icons.push_back({QStringLiteral("hicolor/%1x%1/apps/" VESKARN_APP_ID ".png").arg(size),
                         themeIcon(size)});
    return icons;
}

}  // namespace artwork
