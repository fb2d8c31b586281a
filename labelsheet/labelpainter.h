// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include <QString>

#include "model/labels/labelcontent.h"
#include "model/labels/sheet.h"

class QPainter;

namespace veskarn {

// What goes on the sheets: the labels in print order, from label number
// start, and how they are printed.
struct TLabelPrint {
    TSheet sheet;
    std::vector<TLabelContent> labels;
    int start = 1;
    bool folded = false;    // a second copy upside down on the lower half, with a fold line
    bool outlines = false;  // each label's edge drawn, for plain paper
};

int PrintPageCount(const TLabelPrint& print);

// Paints one page (from 0) with the painter in hundredths of a millimetre
// from the page's top left corner; the caller scales it to its device.
void PaintLabelPage(QPainter& painter, const TLabelPrint& print, int page);

// The font every label is written in; the PDF carries it.
QString LabelFontFamily();

// Writes every page as a PDF of the sheet's own size, nothing scaled, or
// says in a sentence why it could not.
QString WriteLabelPdf(const QString& fileName, const TLabelPrint& print);

}  // namespace veskarn
