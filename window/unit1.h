// SPDX-License-Identifier: MIT
#pragma once

#include <array>

#include <QColor>
#include <QMargins>
#include <QRect>
#include <QWidget>

#include "model/colortable.h"
#include "window/bandcombobox.h"
#include "window/imagelist.h"

class QFrame;
class QLabel;

namespace veskarn {

class TImage;

// The outline of an entry's swatch: black round a swatch with any component
// brighter than 192, white round a darker one on the highlight, and else the
// swatch's own colour, so that a dark swatch on white shows no outline.
QColor SwatchBorderColor(const QColor& colour, bool selected);

// The calculator's one window: the resistor picture on the left, a picker per
// band beside its strip, and the reading under them.
class TfrmVeskarn : public QWidget {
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

    // Filling, then ready: false until FormCreate has filled and preset the
    // pickers, so that the presetting draws the strips without computing a
    // reading; never cleared. The program has one window, so keeping this per
    // window is the same as keeping it once; it lets tests open several.
    bool ListsReady = false;

    // The client height that keeps the framed window within the outer
    // height limits; the designed height where there is no title bar.
    static int ClientHeightFor(const QMargins& frame);

    void FormCreate();
    void cbBandChange(TBandComboBox* Sender);
    void ComboBoxDrawItem(TBandComboBox* Control, int Index, const QRect& Rect,
                          TBandComboBox::TOwnerDrawState State);
    // cbBand1 .. cbBand6, slot 1 first
    std::array<TBandComboBox*, SlotCount> PickersBySlot() const;

protected:
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void CreateControls();
    void UpdateStrip(TBandComboBox* picker);
    static bool HasTitleBar(const QMargins& frame);
    void FitToFrame();
    void CentreOnScreen();

    bool m_centred = false;
    bool m_centredInFrame = false;
};

// The window while it exists; set when it is created.
extern TfrmVeskarn* frmVeskarn;

}  // namespace veskarn
