// SPDX-License-Identifier: MIT
#pragma once

#include <QTest>

#include "window/pickers/bandcombobox.h"

namespace veskarn::tests {

// Moves the picker to the entry the way a user does with the arrow keys in
// the closed box: one key, and so one user change, per step. False, and no key
// pressed, where the picker has no such entry; false too where the keys stop
// moving it, rather than pressing them for ever.
[[nodiscard]] inline bool PickByHand(TBandComboBox* picker, int index)
{
    if (index < 0 || index >= picker->count())
        return false;
    picker->setFocus();
    for (int presses = 0; picker->currentIndex() != index; ++presses) {
        if (presses > picker->count())
            return false;
        QTest::keyClick(picker, picker->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
    }
    return true;
}

}  // namespace veskarn::tests
