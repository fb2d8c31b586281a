// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

#include "labelsheet/labelpainter.h"

namespace veskarn {

// One page of the sheets as it will print, scaled to fit; a screen reader
// hears what the pages hold from its description.
class TLabelPreview : public QWidget {
    Q_OBJECT

public:
    explicit TLabelPreview(QWidget* parent = nullptr);

    // Shows the page (from 0) of print; nothing where print is null.
    void ShowPage(const TLabelPrint* print, int page);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const TLabelPrint* m_print = nullptr;
    int m_page = 0;
};

}  // namespace veskarn
