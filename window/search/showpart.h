// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace veskarn {

class TValueForm;

// Shows a part of an answer in the main window: its value, the tolerance it
// is bought with and no temperature band, for the parts of a search name
// none. Returns the sentence for the dialog's status: that the part is
// shown, or which part cannot be and why.
QString ShowPartInWindow(TValueForm& form, long long milliohms, int toleranceHundredths);

}  // namespace veskarn
