// SPDX-License-Identifier: MIT
// What the value tests share: choosing colours the way a user does, and
// comparing two windows as a user (or a screen reader) sees them.
#pragma once

#include <array>

#include <QAccessible>
#include <QLabel>
#include <QTest>

#include "tests/shared/colourcodes.h"
#include "tests/shared/pickbyhand.h"
#include "window/pickers/bandcombobox.h"
#include "window/picture/image.h"
#include "window/unit1.h"

namespace veskarn::tests {

// Picks the colours by hand, slot 1 first; a code of Keep leaves the slot alone.
inline void PickCodesByHand(const TfrmVeskarn& window, const std::array<int, SlotCount>& codes)
{
    const auto pickers = window.PickersBySlot();
    for (std::size_t i = 0; i < pickers.size(); ++i) {
        if (codes[i] != Keep && !PickByHand(pickers[i], pickers[i]->IndexOfCode(codes[i]))) {
            QTest::qFail(
                qPrintable(
                    QStringLiteral("%1 cannot be picked in slot %2").arg(codes[i]).arg(i + 1)),
                __FILE__, __LINE__);
            return;
        }
    }
}

inline std::array<int, SlotCount> SelectedCodes(const TfrmVeskarn& window)
{
    std::array<int, SlotCount> codes{};
    const auto pickers = window.PickersBySlot();
    for (std::size_t i = 0; i < pickers.size(); ++i)
        codes[i] = pickers[i]->Code(pickers[i]->currentIndex());
    return codes;
}

inline QString AccessibleText(QObject* object, QAccessible::Text text)
{
    QAccessibleInterface* const read = QAccessible::queryAccessibleInterface(object);
    return read != nullptr ? read->text(text) : QString();
}

// Everything the two windows show and say is the same: selections, texts,
// the ohm sign's place, the strips' pictures and what screen readers read.
inline bool SameAsSeen(const TfrmVeskarn& a, const TfrmVeskarn& b)
{
    bool same = SelectedCodes(a) == SelectedCodes(b);
    same = same && a.lblResult->text() == b.lblResult->text()
        && a.lblToleranceRange->text() == b.lblToleranceRange->text()
        && a.imOhm->geometry() == b.imOhm->geometry()
        && a.lblResult->toolTip() == b.lblResult->toolTip()
        && a.lblResult->accessibleDescription() == b.lblResult->accessibleDescription()
        && a.imgResistor->accessibleName() == b.imgResistor->accessibleName()
        && a.imgResistor->accessibleDescription() == b.imgResistor->accessibleDescription();
    const auto stripsA = a.StripsBySlot();
    const auto stripsB = b.StripsBySlot();
    for (std::size_t i = 0; i < stripsA.size(); ++i)
        same = same && stripsA[i]->Bitmap() == stripsB[i]->Bitmap();
    const auto pickersA = a.PickersBySlot();
    const auto pickersB = b.PickersBySlot();
    for (std::size_t i = 0; i < pickersA.size(); ++i) {
        same = same
            && AccessibleText(pickersA[i], QAccessible::Value)
                == AccessibleText(pickersB[i], QAccessible::Value);
    }
    return same;
}

}  // namespace veskarn::tests
