// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include <QLocale>
#include <QString>

namespace veskarn {

// The regional decimal separator, as the window writes and reads numbers; a
// point where the locale has none.
inline std::string DecimalSeparator()
{
    const QString point = QLocale().decimalPoint();
    return point.isEmpty() ? std::string(".") : point.toStdString();
}

}  // namespace veskarn
