// SPDX-License-Identifier: MIT
#include "labelsheet/labelpainter.h"

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>

#include "labelsheet/labellayout.h"
#include "model/colourcode/colortable.h"

namespace veskarn {

namespace {

// The PDF's own resolution: only a grid for positions, as text and shapes
// stay vectors.
constexpr int PdfDotsPerInch = 1200;
// Hundredths of a millimetre per inch; with 1200 dots per inch, one layout unit is 1200 / 2540,
// about 0.47 dots.
constexpr qreal UnitsPerInch = 2540.0;  // hundredths of a millimetre

const QColor Ink(0, 0, 0);
const QColor Faint(150, 150, 150);

QColor Paint(TColorCode code)
{
    // clNone gives the colour DrawBody fills each body with before its stripes.
    const TRgb rgb = BandRgb(code);
    return {rgb.red, rgb.green, rgb.blue};
}

QString Text(const std::string& text)
{
    // Converted as UTF-8 with the string's own length, not up to a terminating zero.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The largest font, up to the line's height, in which the text fits the
// line's width.
QFont FittedFont(const QString& text, const QRectF& line, bool bold)
{
    // Starts at 95% of the line's height and, if the text is too wide, scales the size once by the
    // width ratio: a 100-high, 300-wide line and text 400 wide at 95 px give 95 * 300 / 400 = 71
    // (truncated), never below 1.
    QFont font(LabelFontFamily());
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferOutline);
    font.setHintingPreference(QFont::PreferNoHinting);
    // the cap height of Liberation Sans is about 0.72 of its pixel size
    int size = std::max(1, static_cast<int>(line.height() * 0.95));
    font.setPixelSize(size);
    const qreal width = QFontMetricsF(font).horizontalAdvance(text);
    if (width > line.width()) {
        size = std::max(1, static_cast<int>(size * line.width() / width));
        font.setPixelSize(size);
    }
    return font;
}

void DrawBody(QPainter& painter, const QRectF& body, const std::vector<QRectF>& stripes,
              const std::vector<TColorCode>& codes)
{
    // LayOutLabel leaves a body empty when the content has no bands for it; nothing is drawn then.
    if (body.isEmpty())
        return;
    // Leads stick out 18% of the body's length from each end along its middle, drawn first so the
    // body covers their inner ends.
    const qreal lead = body.width() * 0.18;
    painter.setPen(QPen(Ink, body.height() * 0.08));
    painter.drawLine(QPointF(body.left() - lead, body.center().y()),
                     QPointF(body.left(), body.center().y()));
    painter.drawLine(QPointF(body.right(), body.center().y()),
                     QPointF(body.right() + lead, body.center().y()));
    QPainterPath outline;
    outline.addRoundedRect(body, body.height() / 3, body.height() / 3);
    // Filled with the body colour, then the stripes, then the outline stroked last so its darker
    // edge lies over the stripes' ends.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Paint(clNone));
    painter.drawPath(outline);
    // Stripes and colours are paired by index; any extra of either is left out.
    for (std::size_t i = 0; i < stripes.size() && i < codes.size(); ++i) {
        painter.setBrush(Paint(codes[i]));
        painter.drawRect(stripes[i]);
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Paint(clNone).darker(170), body.height() * 0.06));
    painter.drawPath(outline);
}

QString CodesText(const TSmdCodes& codes)
{
    QStringList parts;
    // Three-digit then four-digit code, then the EIA-96 code prefixed "EIA ", all after "SMD " and
    // two spaces apart; empty when the part has none.
    for (const auto& code : {codes.threeDigit, codes.fourDigit})
        if (code)
            parts << Text(*code);
    if (codes.eia96)
        parts << QStringLiteral("EIA ") + Text(*codes.eia96);
    return parts.isEmpty() ? QString() : QStringLiteral("SMD ") + parts.join(QStringLiteral("  "));
}

void DrawCopy(QPainter& painter, const QRectF& copy, const TLabelContent& content)
{
    const TLabelLayout layout = LayOutLabel(copy, content);
    const QString value = Text(content.value);
    const QString tolerance = QStringLiteral(" ") + Text(content.tolerance);
    // the value bold, its tolerance plain after it, fitted together
    const QFont bold = FittedFont(value + tolerance, layout.valueLine, true);
    QFont plain = bold;
    plain.setBold(false);
    painter.setPen(Ink);
    painter.setFont(bold);
    painter.drawText(layout.valueLine, Qt::AlignLeft | Qt::AlignVCenter, value);
    // The tolerance starts where the bold value ends, measured with the bold metrics it was drawn
    // in.
    const qreal valueWidth = QFontMetricsF(bold).horizontalAdvance(value);
    painter.setFont(plain);
    painter.drawText(layout.valueLine.adjusted(valueWidth, 0, 0, 0),
                     Qt::AlignLeft | Qt::AlignVCenter, tolerance);
    DrawBody(painter, layout.fourBody, layout.fourBands, content.fourBands);
    DrawBody(painter, layout.fiveBody, layout.fiveBands, content.fiveBands);
    const QString codes = CodesText(content.smd);
    if (!codes.isEmpty()) {
        painter.setPen(Ink);
        painter.setFont(FittedFont(codes, layout.codesLine, false));
        painter.drawText(layout.codesLine, Qt::AlignLeft | Qt::AlignVCenter, codes);
    }
}

}  // namespace

QString LabelFontFamily()
{
    return QStringLiteral("Liberation Sans");
}

int PrintPageCount(const TLabelPrint& print)
{
    return PageCount(print.sheet, static_cast<int>(print.labels.size()), print.start);
}

void PaintLabelPage(QPainter& painter, const TLabelPrint& print, int page)
{
    // Saved and restored so the caller's pen, brush, hints and transform come back unchanged.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Placements are made for every label and filtered by page; index i of placements matches
    // print.labels[i].
    const std::vector<TPlacement> placements =
        PlaceLabels(print.sheet, static_cast<int>(print.labels.size()), print.start);
    const qreal radius = LayoutUnits(print.sheet.cornerRadius);
    for (std::size_t i = 0; i < placements.size(); ++i) {
        if (placements[i].page != page)
            continue;
        const QRectF label = LayoutRect(placements[i].rect);
        if (print.outlines) {
            painter.setPen(QPen(Faint, 15));  // 0.15 mm
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(label, radius, radius);
        }
        const TLabelCopies copies = LabelCopies(placements[i].rect, print.folded);
        // The first copy is always drawn upright; a folded label's second copy follows.
        DrawCopy(painter, copies.copies.front(), print.labels[i]);
        if (copies.copies.size() > 1) {
            // turned about its own middle, to read from the bag's other side
            const QRectF lower = copies.copies.back();
            painter.save();
            // Translating to the centre, rotating and translating back turns the lower copy 180
            // degrees onto its own rectangle.
            painter.translate(lower.center());
            painter.rotate(180);
            painter.translate(-lower.center());
            DrawCopy(painter, lower, print.labels[i]);
            painter.restore();
            // A dashed 0.10 mm line across the label's full width marks the fold.
            painter.setPen(QPen(Ink, 10, Qt::DashLine));
            painter.drawLine(QPointF(label.left(), copies.foldY),
                             QPointF(label.right(), copies.foldY));
        }
    }
    painter.restore();
}

QString WriteLabelPdf(const QString& fileName, const TLabelPrint& print)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QStringLiteral("cannot write \"%1\": %2").arg(fileName, file.errorString());
    QPdfWriter writer(&file);
    writer.setCreator(QStringLiteral("Veskarn"));
    writer.setTitle(QStringLiteral("Resistor labels"));
    writer.setResolution(PdfDotsPerInch);
    // Layout units to points: units / 2540 * 72; a 21000-unit width gives about 595.3 points.
    const QSizeF points(LayoutUnits(print.sheet.pageWidth) * 72 / UnitsPerInch,
                        LayoutUnits(print.sheet.pageHeight) * 72 / UnitsPerInch);
    // ExactMatch keeps the given size instead of a near standard page, and zero margins put the
    // painter's origin at the page corner.
    writer.setPageLayout(
        QPageLayout(QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch),
                    QPageLayout::Portrait, QMarginsF()));
    QPainter painter;
    if (!painter.begin(&writer))
        return QStringLiteral("cannot write \"%1\"").arg(fileName);
    // From here on the painter takes layout units, as LayOutLabel and PaintLabelPage give them.
    painter.scale(PdfDotsPerInch / UnitsPerInch, PdfDotsPerInch / UnitsPerInch);
    const int pages = PrintPageCount(print);
    for (int page = 0; page < pages; ++page) {
        // The painter already stands on the first page; each later page needs newPage before it is
        // painted.
        if (page > 0)
            writer.newPage();
        PaintLabelPage(painter, print, page);
    }
    // The painter is ended and the file closed before the check, so errors from the final writes
    // are caught too.
    painter.end();
    file.close();
    if (file.error() != QFileDevice::NoError)
        return QStringLiteral("cannot write \"%1\": %2").arg(fileName, file.errorString());
    return {};
}

}  // namespace veskarn
