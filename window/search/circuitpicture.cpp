// SPDX-License-Identifier: MIT
#include "window/search/circuitpicture.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include <QAccessible>
#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "model/colourcode/colortable.h"
#include "window/shell/accessiblerole.h"

namespace veskarn {

namespace {

constexpr double WireWidth = 1.5;
constexpr double TerminalRadius = 2.5;
constexpr double JunctionRadius = 2.5;

QColor PaintColour(TColorCode code)
{
    const TRgb rgb = BandRgb(code);
    return {rgb.red, rgb.green, rgb.blue};
}

void DrawResistor(QPainter& painter, const TCircuitPart& part, const QColor& text)
{
    constexpr int BandWidth = 5;
    constexpr int BandPitch = 9;
    constexpr int FirstBand = 9;    // from the body's left end
    constexpr int LastBandEnd = 8;  // the tolerance band, from the body's right end
    const QRect& body = part.body;
    QPainterPath outline;
    outline.addRoundedRect(QRectF(body), body.height() / 3.0, body.height() / 3.0);
    const QColor bare = PaintColour(clNone);
    painter.setPen(QPen(bare.darker(170), 1.0));
    painter.setBrush(bare);
    painter.drawPath(outline);

    painter.save();
    painter.setClipPath(outline);
    painter.setPen(Qt::NoPen);
    int x = body.left() + FirstBand;
    for (const TColorCode code : part.bands) {
        painter.setBrush(PaintColour(code));
        painter.drawRect(QRectF(x, body.top(), BandWidth, body.height()));
        x += BandPitch;
    }
    if (part.tolerance && !part.bands.empty()) {
        painter.setBrush(PaintColour(*part.tolerance));
        painter.drawRect(QRectF(body.right() + 1 - LastBandEnd - BandWidth, body.top(), BandWidth,
                                body.height()));
    }
    painter.restore();
    // the outline again, over the bands' ends
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(bare.darker(170), 1.0));
    painter.drawPath(outline);

    painter.setPen(text);
    painter.drawText(part.label, Qt::AlignHCenter | Qt::AlignTop, part.text);
}

void DrawGround(QPainter& painter, QPointF at)
{
    constexpr std::array<double, 3> Halves{GroundSymbolHalfWidth, GroundSymbolHalfWidth * 0.6,
                                           GroundSymbolHalfWidth * 0.25};
    const double step = GroundSymbolHeight / static_cast<double>(Halves.size() - 1);
    for (std::size_t i = 0; i < Halves.size(); ++i) {
        const double y = at.y() + step * static_cast<double>(i);
        painter.drawLine(QPointF(at.x() - Halves[i], y), QPointF(at.x() + Halves[i], y));
    }
}

}  // namespace

TCircuitPicture::TCircuitPicture(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CircuitPicture"));
    ReadAs<TCircuitPicture, QAccessible::Graphic>();
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    Clear();
}

TCircuitPicture::~TCircuitPicture() = default;

void TCircuitPicture::SetNetwork(const TNetwork& network, std::string_view separator)
{
    Show([network, separator = std::string(separator)](const QFontMetrics& metrics) {
        return LayOutNetwork(network, separator, metrics);
    });
}

void TCircuitPicture::SetDivider(const TNetwork& r1, const TNetwork& r2, const TDividerNodes& nodes,
                                 std::string_view separator)
{
    Show([r1, r2, nodes, separator = std::string(separator)](const QFontMetrics& metrics) {
        return LayOutDivider(r1, r2, nodes, separator, metrics);
    });
}

void TCircuitPicture::Show(TLayOut layOut)
{
    m_layOut = std::move(layOut);
    m_current = 0;
    LayOut();
    Describe();
}

void TCircuitPicture::Clear()
{
    m_layOut = nullptr;
    m_current = 0;
    LayOut();
    setAccessibleName(QStringLiteral("No network"));
    setAccessibleDescription(QString());
}

int TCircuitPicture::PartCount() const
{
    return static_cast<int>(m_layout.parts.size());
}

long long TCircuitPicture::PartMilliohms(int part) const
{
    return part >= 0 && part < PartCount()
        ? m_layout.parts[static_cast<std::size_t>(part)].milliohms
        : 0;
}

QRect TCircuitPicture::PartRect(int part) const
{
    if (part < 0 || part >= PartCount())
        return {};
    return m_layout.parts[static_cast<std::size_t>(part)].box.translated(Offset());
}

QSize TCircuitPicture::sizeHint() const
{
    return m_layout.size;
}

QSize TCircuitPicture::minimumSizeHint() const
{
    return m_layout.size;
}

void TCircuitPicture::LayOut()
{
    const QFontMetrics metrics(font());
    if (m_layOut) {
        m_layout = m_layOut(metrics);
    } else {
        m_layout = {};
        m_layout.size = EmptyCircuitSize(metrics);
    }
    updateGeometry();
    update();
}

QPoint TCircuitPicture::Offset() const
{
    // centred where the layout gives more room than asked for
    return {std::max(0, (width() - m_layout.size.width()) / 2),
            std::max(0, (height() - m_layout.size.height()) / 2)};
}

void TCircuitPicture::SetCurrent(int part)
{
    if (PartCount() == 0)
        return;
    m_current = std::clamp(part, 0, PartCount() - 1);
    Describe();
    update();
}

void TCircuitPicture::Describe()
{
    if (!m_layOut)
        return;
    setAccessibleName(m_layout.name);
    const QString description = PartCount() == 0
        ? QString()
        : QStringLiteral("Part %1 of %2: %3. Enter shows its bands in the main window.")
              .arg(m_current + 1)
              .arg(PartCount())
              .arg(m_layout.parts[static_cast<std::size_t>(m_current)].name);
    setAccessibleDescription(description);
    if (hasFocus()) {
        QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

void TCircuitPicture::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor wire = palette().color(QPalette::WindowText);
    if (!m_layOut) {
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(rect(), Qt::AlignCenter,
                         QStringLiteral("Choose an answer to see it drawn"));
        return;
    }
    painter.translate(Offset());
    painter.setPen(QPen(wire, WireWidth));
    for (const QLineF& line : m_layout.wires)
        painter.drawLine(line);
    if (m_layout.ground)
        DrawGround(painter, *m_layout.ground);
    painter.setBrush(wire);
    for (const QPointF& junction : m_layout.junctions)
        painter.drawEllipse(junction, JunctionRadius, JunctionRadius);
    painter.setBrush(palette().color(QPalette::Window));
    for (const QPointF& terminal : m_layout.terminals)
        painter.drawEllipse(terminal, TerminalRadius, TerminalRadius);

    for (const TCircuitPart& part : m_layout.parts)
        DrawResistor(painter, part, wire);
    painter.setPen(wire);
    for (const TCircuitText& text : m_layout.texts)
        painter.drawText(text.rect, Qt::AlignLeft | Qt::AlignVCenter, text.text);

    if (hasFocus() && PartCount() > 0) {
        const QRect part = m_layout.parts[static_cast<std::size_t>(m_current)].box;
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2.0, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(part).adjusted(1, 1, -1, -1), 3, 3);
    }
}

void TCircuitPicture::mousePressEvent(QMouseEvent* event)
{
    for (int part = 0; part < PartCount(); ++part) {
        if (PartRect(part).contains(event->position().toPoint())) {
            SetCurrent(part);
            emit partChosen(part);
            event->accept();
            return;
        }
    }
    QWidget::mousePressEvent(event);
}

void TCircuitPicture::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        SetCurrent(m_current - 1);
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        SetCurrent(m_current + 1);
        break;
    case Qt::Key_Home:
        SetCurrent(0);
        break;
    case Qt::Key_End:
        SetCurrent(PartCount() - 1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (PartCount() > 0)
            emit partChosen(m_current);
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void TCircuitPicture::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        LayOut();
    QWidget::changeEvent(event);
}

void TCircuitPicture::focusInEvent(QFocusEvent* event)
{
    update();
    QWidget::focusInEvent(event);
}

void TCircuitPicture::focusOutEvent(QFocusEvent* event)
{
    update();
    QWidget::focusOutEvent(event);
}

}  // namespace veskarn
