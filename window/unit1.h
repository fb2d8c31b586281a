// SPDX-License-Identifier: MIT
#pragma once

#include <array>

#include <QColor>
#include <QMargins>
#include <QRect>
#include <QWidget>

#include "model/colortable.h"
#include "model/valueentry.h"
#include "window/bandcombobox.h"
#include "window/imagelist.h"

class QFrame;
class QKeyEvent;
class QLabel;
class QMenu;
class QTimer;

namespace veskarn {

class TImage;
class TValueDialog;
struct TValuePreview;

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

    // What a screen reader reads for the resistor picture, which is drawn in
    // eight pieces: an element of its own over the picture's column, under
    // the panel, so it shows nothing.
    QWidget* imgResistor = nullptr;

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

    // The commands of the context menu and their keys.
    void CopyReading();
    // Returns false, changing nothing and saying why at the value text,
    // where the clipboard holds no value.
    bool PasteValue();
    void EnterValue();
    // direction > 0: the next higher standard value, < 0: the next lower.
    bool StepStandardValue(int direction);
    void ShowContextMenu(const QPoint& globalPos);

    // Selects the entry's colours and runs the change handler for each
    // picker that changed, as picking them by hand does; false, and no
    // change at all, where a picker lacks a colour.
    bool SetValueEntry(const TValueEntry& entry);
    // What the text would set, for the value dialog.
    TValuePreview PreviewValue(const QString& text) const;

    // Made when first used; null until then.
    QMenu* ContextMenu() const { return m_menu; }
    TValueDialog* ValueDialog() const { return m_valueDialog; }

    // How long the reason for a refused paste stays at the value text.
    static constexpr int NoticeTime = 5000;

protected:
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void CreateControls();
    void UpdateStrip(TBandComboBox* picker);
    static bool HasTitleBar(const QMargins& frame);
    void FitToFrame();
    void CentreOnScreen();

    bool KeyDown(QKeyEvent* key);
    // Where a menu opened from the keyboard goes: under the focused control.
    QPoint KeyboardMenuPoint() const;
    // The text read with the window's decimal separator and third band.
    TValueParse ParseText(const QString& text) const;
    TValueBands CurrentBands() const;
    bool ThirdBandInUse() const;
    // The sentence on standard values at the value text, and the picture's
    // text alternative, for the bands as they are now.
    void DescribeValue();
    void ShowNotice(const QString& reason);

    bool m_centred = false;
    // the frame the window was last centred in
    QMargins m_centredInFrame;
    QMenu* m_menu = nullptr;
    TValueDialog* m_valueDialog = nullptr;
    QString m_standardSentence;
    // ends a notice: gives the value text its description back
    QTimer* m_noticeTimer = nullptr;
};

// The window while it exists; set when it is created.
extern TfrmVeskarn* frmVeskarn;

}  // namespace veskarn
