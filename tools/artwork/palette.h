// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

namespace artwork {

// An 8-bit indexed copy of an ARGB32 image. Pictures of at most 256 colours
// keep them exactly; others get a median-cut palette. Both are repeatable,
// unlike Qt's own conversion, whose palette is not part of its contract.
QImage toIndexed(const QImage& argb);

}  // namespace artwork
