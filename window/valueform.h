// SPDX-License-Identifier: MIT
#pragma once

#include <array>

#include <QString>

#include "model/colourcode/colortable.h"
#include "model/readers/valueentry.h"

class QLabel;
class QWidget;

namespace veskarn {

class TBandComboBox;

// What the value commands need of the window they serve, and no more: they
// read and set the bands as a whole, close the pickers' lists and speak at
// the value text. The window implements it; tests can use a stub.
class TValueForm {
public:
    virtual ~TValueForm() = default;

    // The window: the commands' actions, menu and dialog belong to it.
    virtual QWidget* FormWidget() = 0;
    // The bands as picked now, every field set: the tolerance position and
    // the temperature code included.
    virtual TValueEntry CurrentEntry() const = 0;
    // Selects the entry's colours as picking them by hand does; false, and
    // no change at all, where a picker lacks a colour.
    virtual bool SetValueEntry(const TValueEntry& entry) = 0;
    // cbBand1 .. cbBand6, slot 1 first
    virtual std::array<TBandComboBox*, SlotCount> PickersBySlot() const = 0;
    // Where the reading is shown, and where notices about it appear.
    virtual QLabel* ValueLabel() const = 0;
    // What the value text's description says when no notice is showing.
    virtual QString ValueSentence() const = 0;

protected:
    TValueForm() = default;
    TValueForm(const TValueForm&) = default;
    TValueForm& operator=(const TValueForm&) = default;
};

}  // namespace veskarn
