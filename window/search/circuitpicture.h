// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string_view>

#include <QRect>
#include <QString>
#include <QWidget>

#include "model/combine/network.h"
#include "window/search/circuitlayout.h"

namespace veskarn {

// A network of resistors drawn as a small circuit, as TCircuitLayout lays it
// out: parts in series in a row, parallel branches stacked between two
// rails, or a divider's two legs on one path. Each resistor carries its
// colour bands and its value under it. The picture is drawn afresh at the
// screen's pixel density, so it stays sharp at any scaling.
//
// A part is chosen with a click, or from the keyboard: the arrow keys move
// between the parts and Enter or Space chooses the one outlined.
class TCircuitPicture : public QWidget {
    Q_OBJECT

public:
    explicit TCircuitPicture(QWidget* parent = nullptr);
    ~TCircuitPicture() override;

    // Draws the network as its tree lays it out, each part with its own
    // tolerance band; a part the bands cannot show is a plain body with its
    // value. separator is the locale's, for the parts' values.
    void SetNetwork(const TNetwork& network, std::string_view separator);
    // Draws a divider: R1's parts, then R2's, are the parts chosen by index.
    void SetDivider(const TNetwork& r1, const TNetwork& r2, const TDividerNodes& nodes,
                    std::string_view separator);
    void Clear();

    const TCircuitLayout& Layout() const { return m_layout; }

    int PartCount() const;
    // Where a part is drawn, in the widget's coordinates.
    QRect PartRect(int part) const;
    // The part the keyboard is at.
    int CurrentPart() const { return m_current; }
    long long PartMilliohms(int part) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // A part chosen, by its index in the network's list of parts.
    void partChosen(int part);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    using TLayOut = std::function<TCircuitLayout(const QFontMetrics&)>;

    void Show(TLayOut layOut);
    void LayOut();
    void SetCurrent(int part);
    void Describe();
    QPoint Offset() const;

    // Lays the drawing out again for the widget's font; empty for no drawing.
    TLayOut m_layOut;
    TCircuitLayout m_layout;
    int m_current = 0;
};

}  // namespace veskarn
