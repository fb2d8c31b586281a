// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include <QRect>
#include <QString>
#include <QWidget>

#include "model/combine/network.h"

namespace veskarn {

// A network of resistors drawn as a small circuit: parts in series in a row,
// parallel branches stacked between two rails. Each resistor carries its
// colour bands and its value under it. The picture is drawn afresh at the
// screen's pixel density, so it stays sharp at any scaling.
//
// A part is chosen with a click, or from the keyboard: the arrow keys move
// between the parts and Enter or Space chooses the one outlined.
class TCircuitPicture : public QWidget {
    Q_OBJECT

public:
    // The network as drawn: defined and used inside the picture's own file.
    struct TNode;

    explicit TCircuitPicture(QWidget* parent = nullptr);
    ~TCircuitPicture() override;

    // Draws the network as its tree lays it out, each part with its own
    // tolerance band; a part the bands cannot show is a plain body with its
    // value. separator is the locale's, for the parts' values.
    void SetNetwork(const TNetwork& network, std::string_view separator);
    void Clear();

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
    void LayOut();
    void SetCurrent(int part);
    void Describe();
    QPoint Offset() const;

    std::unique_ptr<TNode> m_root;
    std::vector<TNetworkPart> m_parts;
    int m_current = 0;
    QSize m_size;
};

}  // namespace veskarn
