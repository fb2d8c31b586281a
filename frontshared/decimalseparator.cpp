// SPDX-License-Identifier: MIT
#include "frontshared/decimalseparator.h"

#include <QLocale>
#include <QString>

namespace veskarn {

std::string DecimalSeparator()
{
    const QString point = QLocale().decimalPoint();
    // An empty decimal point falls back to ".", so callers never get an empty separator.
    return point.isEmpty() ? std::string(".") : point.toStdString();
}

}  // namespace veskarn
