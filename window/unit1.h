// SPDX-License-Identifier: MIT
#pragma once

#include <array>

#include <QMargins>
#include <QWidget>

#include "model/colourcode/colortable.h"
#include "model/readers/valueentry.h"
#include "window/pickers/bandcombobox.h"
#include "window/picture/imagelist.h"
#include "window/shell/framefitter.h"
#include "window/valueform.h"

class QFrame;
class QLabel;

namespace veskarn {

class TImage;
class TValueCommands;

// The calculator's one window: the resistor picture on the left, a picker per
// band beside its strip, and the reading under them.
class TfrmVeskarn final : public QWidget, public TValueForm {
    Q_OBJECT

public:
    static constexpr int ClientWidth = 309;
    static constexpr int ClientHeight = 391;
    static constexpr int MinOuterHeight = 418;
    static constexpr int MaxOuterHeight = 425;

    explicit TfrmVeskarn(QWidget* parent = nullptr);
    ~TfrmVeskarn() override;

    QWidget* ImagePanel = nullptr;
    TImage* imgPrefix = nullptr;
    TImage* imgBand1 = nullptr;
    TImage* imgBand2 = nullptr;
    TImage* imgBand3 = nullptr;
    TImage* imgBand4 = nullptr;
    TImage* imgBand5 = nullptr;
    TImage* imgSuffix = nullptr;
    TImageList ImageList;
    TImage* imgBand6 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    TBandComboBox* cbBand6 = nullptr;
    TBandComboBox* cbBand5 = nullptr;
    TBandComboBox* cbBand4 = nullptr;
    TBandComboBox* cbBand3 = nullptr;
    TBandComboBox* cbBand2 = nullptr;
    TBandComboBox* cbBand1 = nullptr;
    QLabel* lblResult = nullptr;
    TImage* imOhm = nullptr;
    QLabel* lblInfo = nullptr;
    QFrame* Bevel1 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* lblToleranceRange = nullptr;

    // What a screen reader reads for the resistor picture, which is drawn in
    // eight pieces: an element of its own over the picture's column, under
    // the panel, so it shows nothing.
    QWidget* imgResistor = nullptr;

    // Filling, then ready: false until FormCreate has filled and preset the
    // pickers, so that the presetting draws the strips without computing a
    // reading; never cleared. The program has one window, so keeping this per
    // window is the same as keeping it once; it lets tests open several.
    bool ListsReady = false;

    // What the frame fitter keeps the window within.
    static constexpr TFrameFitter::TLimits FrameLimits{ClientWidth, ClientHeight, MinOuterHeight,
                                                       MaxOuterHeight};

    void FormCreate();
    void cbBandChange(TBandComboBox* Sender);
    void ComboBoxDrawItem(TBandComboBox* Control, int Index, const QRect& Rect,
                          TBandComboBox::TOwnerDrawState State);
    // cbBand1 .. cbBand6, slot 1 first
    std::array<TBandComboBox*, SlotCount> PickersBySlot() const override;

    // imgBand1 .. imgBand6, slot 1 first
    std::array<TImage*, SlotCount> StripsBySlot() const;

    // Selects the entry's colours and runs the change handler for each
    // picker that changed, as picking them by hand does; false, and no
    // change at all, where a picker lacks a colour.
    bool SetValueEntry(const TValueEntry& entry) override;
    TValueEntry CurrentEntry() const override;
    QWidget* FormWidget() override { return this; }
    QLabel* ValueLabel() const override { return lblResult; }
    QString ValueSentence() const override { return m_standardSentence; }

    // The value commands: their actions, the context menu and the dialog.
    TValueCommands* Commands() const { return m_commands; }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void CreateControls();
    void UpdateStrip(TBandComboBox* picker);
    // The sentence on standard values at the value text, and the picture's
    // text alternative, for the bands as they are now.
    void DescribeValue();
    // Tells a screen reader of the new reading, after a change by the user.
    void AnnounceReading();

    TValueCommands* m_commands = nullptr;
    QString m_standardSentence;
    // the reading as a sentence, told to screen readers
    QString m_reading;
    // the reading last announced, so that choosing the same again is quiet
    QString m_announced;
};

// The window while it exists; set when it is created.
extern TfrmVeskarn* frmVeskarn;

}  // namespace veskarn
