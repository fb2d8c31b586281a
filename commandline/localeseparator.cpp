// SPDX-License-Identifier: MIT
#include "commandline/localeseparator.h"

#include <QLocale>
#include <QString>

namespace veskarn {

// Takes the default QLocale's decimal point as UTF-8, falling back to "." when it is empty.
std::string LocaleSeparator()
{
    const QString point = QLocale().decimalPoint();
    return point.isEmpty() ? std::string(".") : point.toStdString();
}

}  // namespace veskarn
