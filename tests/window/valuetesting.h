// SPDX-License-Identifier: MIT
// What the value tests share: choosing colours the way a user does, and
// comparing two windows as a user (or a screen reader) sees them.
#pragma once

#include <array>

#include <QAccessible>
#include <QLabel>
#include <QTest>

#include "window/bandcombobox.h"
#include "window/image.h"
#include "window/unit1.h"

namespace veskarn::testing {

inline std::array<TBandComboBox*, SlotCount> Pickers(const TfrmVeskarn& window)
{
    return {window.cbBand1, window.cbBand2, window.cbBand3,
            window.cbBand4, window.cbBand5, window.cbBand6};
}

// Moves the picker to the entry with the arrow keys, one user change per key.
inline void PickByHand(TBandComboBox* picker, int index)
{
    if (index < 0 || index >= picker->count()) {
        QTest::qFail("no such entry to pick", __FILE__, __LINE__);
        return;
    }
    picker->setFocus();
    while (picker->currentIndex() != index)
        QTest::keyClick(picker, picker->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
}

// Picks the colours by hand, slot 1 first; a code of -1 leaves the slot alone.
inline void PickCodesByHand(const TfrmVeskarn& window, const std::array<int, SlotCount>& codes)
{
    const auto pickers = Pickers(window);
    for (std::size_t i = 0; i < pickers.size(); ++i) {
        if (codes[i] >= 0)
            PickByHand(pickers[i], pickers[i]->IndexOfCode(codes[i]));
    }
}

inline std::array<int, SlotCount> SelectedCodes(const TfrmVeskarn& window)
{
    std::array<int, SlotCount> codes{};
    const auto pickers = Pickers(window);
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
    const std::array<TImage*, SlotCount> stripsA{a.imgBand1, a.imgBand2, a.imgBand3,
                                                 a.imgBand4, a.imgBand5, a.imgBand6};
    const std::array<TImage*, SlotCount> stripsB{b.imgBand1, b.imgBand2, b.imgBand3,
                                                 b.imgBand4, b.imgBand5, b.imgBand6};
    for (std::size_t i = 0; i < stripsA.size(); ++i)
        same = same && stripsA[i]->Bitmap() == stripsB[i]->Bitmap();
    const auto pickersA = Pickers(a);
    const auto pickersB = Pickers(b);
    for (std::size_t i = 0; i < pickersA.size(); ++i) {
        same = same
            && AccessibleText(pickersA[i], QAccessible::Value)
                == AccessibleText(pickersB[i], QAccessible::Value);
    }
    return same;
}

}  // namespace veskarn::testing
