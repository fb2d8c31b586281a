// SPDX-License-Identifier: MIT
#include "window/search/showpart.h"

#include <optional>

#include "frontshared/decimalseparator.h"
#include "model/colourcode/bandkinds.h"
#include "model/combine/presenter.h"
#include "model/readers/valueentry.h"
#include "window/valueform.h"

namespace veskarn {

QString ShowPartInWindow(TValueForm& form, long long milliohms, int toleranceHundredths)
{
    // Read once, so both names in the messages use the same separator.
    const std::string separator = DecimalSeparator();
    const QString name = QString::fromStdString(PartName(milliohms, separator));
    // Whether the window now shows a third digit band is passed on to BandsForValue.
    const bool thirdBand = form.CurrentEntry().bands.c3 != clNone;
    const std::optional<TValueBands> bands = BandsForValue(milliohms, -3, thirdBand);
    // No bands for the value: the status names the part and the finest step, written as PartName
    // gives 10 milliohms.
    if (!bands) {
        return QStringLiteral("The window cannot show %1 \u03A9: no set of bands holds it, as it "
                              "needs more than three digits or a step finer than %2 \u03A9.")
            .arg(name, QString::fromStdString(PartName(10, separator)));
    }
    // the window's own temperature band belongs to the part it showed before
    if (!form.SetValueEntry({*bands, TolerancePositionOf(toleranceHundredths), clNone})) {
        // When SetValueEntry refuses the entry, the status says so instead of claiming the part is
        // shown.
        return QStringLiteral("The bands cannot show %1 \u03A9.").arg(name);
    }
    return QStringLiteral("%1 \u03A9 is shown in the window.").arg(name);
}

}  // namespace veskarn
