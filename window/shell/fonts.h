// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>

namespace veskarn {

// The window's font: 11 px for the labels, the credits and the pickers.
QFont WindowFont();

// The value and range texts: the same face at 13 px.
QFont ReadingFont();

}  // namespace veskarn
