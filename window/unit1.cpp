// SPDX-License-Identifier: MIT
#include "window/unit1.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include <QAccessible>
#include <QContextMenuEvent>
#include <QFrame>
#include <QLabel>

#include "frontshared/decimalseparator.h"
#include "model/colourcode/colortable.h"
#include "model/colourcode/otherreadings.h"
#include "model/colourcode/reading.h"
#include "model/readers/valueentry.h"
#include "model/series/eseries.h"
#include "veskarn_version.h"
#include "window/pickers/banditemdelegate.h"
#include "window/picture/image.h"
#include "window/shell/accessiblerole.h"
#include "window/shell/announcer.h"
#include "window/shell/fonts.h"
#include "window/shell/panelpalette.h"
#include "window/valuecommands.h"

namespace veskarn {

TfrmVeskarn* frmVeskarn = nullptr;

namespace {

constexpr int PictureLeft = 16;
constexpr int PictureWidth = 182;
constexpr int StripHeight = 21;
constexpr int LabelLeft = 4;
constexpr int PickerLeft = 164;
constexpr int PickerWidth = 141;
constexpr int PickerHeight = 22;

TImage* MakeImage(QWidget* parent, const char* name, QRect geometry)
{
    auto* image = new TImage(parent);
    image->setObjectName(QLatin1String(name));
    image->setGeometry(geometry);
    return image;
}

QLabel* MakeLabel(QWidget* parent, const char* name, QPoint position, const QString& caption)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QLatin1String(name));
    label->move(position);
    label->adjustSize();
    return label;
}

TBandComboBox* MakePicker(QWidget* parent, const char* name, int tag, int top)
{
    auto* picker = new TBandComboBox(parent);
    picker->setObjectName(QLatin1String(name));
    picker->SetTag(tag);
    picker->setGeometry(PickerLeft, top, PickerWidth, PickerHeight);
    return picker;
}

void SetCaption(QLabel* label, const QString& caption)
{
    label->setText(caption);
    label->adjustSize();
}

// The resistor picture's element: drawn by the pieces above it, read as a
// picture by screen readers.
class TPictureElement : public QWidget {
public:
    using QWidget::QWidget;
};

// What each picker is for, told after the reading to a screen reader: the
// captions beside them are short.
constexpr std::array<const char*, SlotCount> PickerRoles{
    "First digit.", "Second digit.", "Third digit, optional.",
    "Multiplier.",  "Tolerance.",    "Temperature coefficient, optional.",
};

}  // namespace

TfrmVeskarn::TfrmVeskarn(QWidget* parent)
    : QWidget(parent,
              Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    frmVeskarn = this;
    setObjectName(QStringLiteral("frmVeskarn"));
    setWindowTitle(QStringLiteral("Veskarn v" VESKARN_VERSION));
    setFont(WindowFont());
    setFixedSize(ClientWidth, ClientHeight);
    // the picture reads as a picture, and the window as a window named by
    // its title
    ReadAs<TPictureElement, QAccessible::Graphic>();
    ReadAs<TfrmVeskarn, QAccessible::Window>();
    CreateControls();
    new TFrameFitter(*this, *ImagePanel, FrameLimits);
    m_commands = new TValueCommands(*this);
    FormCreate();
}

TfrmVeskarn::~TfrmVeskarn()
{
    if (frmVeskarn == this)
        frmVeskarn = nullptr;
}

void TfrmVeskarn::CreateControls()
{
    // first, so that the panel covers it; it only names the picture
    imgResistor = new TPictureElement(this);
    imgResistor->setObjectName(QStringLiteral("imgResistor"));
    imgResistor->setGeometry(PictureLeft, 0, PictureWidth, ClientHeight);
    imgResistor->setAttribute(Qt::WA_TransparentForMouseEvents);

    ImagePanel = new QWidget(this);
    ImagePanel->setObjectName(QStringLiteral("ImagePanel"));
    ImagePanel->setGeometry(0, 0, ClientWidth, ClientHeight);
    ImagePanel->setPalette(PanelPalette(ImagePanel->palette()));
    ImagePanel->setAutoFillBackground(true);

    // Created in this order: where they overlap, a later one paints over an earlier one.
    QWidget* const panel = ImagePanel;
    imgPrefix = MakeImage(panel, "imgPrefix", {PictureLeft, 0, PictureWidth, 127});
    imgBand1 = MakeImage(panel, "imgBand1", {PictureLeft, 127, PictureWidth, StripHeight});
    imgBand2 = MakeImage(panel, "imgBand2", {PictureLeft, 148, PictureWidth, StripHeight});
    imgBand3 = MakeImage(panel, "imgBand3", {PictureLeft, 169, PictureWidth, StripHeight});
    imgBand4 = MakeImage(panel, "imgBand4", {PictureLeft, 190, PictureWidth, StripHeight});
    imgBand5 = MakeImage(panel, "imgBand5", {PictureLeft, 211, PictureWidth, StripHeight});
    imgSuffix = MakeImage(panel, "imgSuffix", {PictureLeft, 253, PictureWidth, 138});
    imgBand6 = MakeImage(panel, "imgBand6", {PictureLeft, 232, PictureWidth, StripHeight});
    // the pictures as sharp as the screen can show them
    const qreal density = devicePixelRatioF();
    ImageList.SetDevicePixelRatio(density);
    imgPrefix->SetPicture(LoadPicture(QStringLiteral(":/assets/prefix.png"), density));
    imgSuffix->SetPicture(LoadPicture(QStringLiteral(":/assets/suffix.png"), density));

    Label1 = MakeLabel(panel, "Label1", {LabelLeft, 136}, QStringLiteral("band1"));
    Label2 = MakeLabel(panel, "Label2", {LabelLeft, 157}, QStringLiteral("band2"));
    Label3 = MakeLabel(panel, "Label3", {LabelLeft, 176}, QStringLiteral("band3 (opt)"));
    Label4 = MakeLabel(panel, "Label4", {LabelLeft, 197}, QStringLiteral("multiplier"));
    Label5 = MakeLabel(panel, "Label5", {LabelLeft, 217}, QStringLiteral("tolerance"));
    Label6 = MakeLabel(panel, "Label6", {LabelLeft, 237}, QStringLiteral("temp coeff (opt)"));

    lblResult = new QLabel(panel);
    lblResult->setObjectName(QStringLiteral("lblResult"));
    lblResult->setFont(ReadingFont());
    lblResult->move(242, 280);
    SetCaption(lblResult, QStringLiteral("0"));

    imOhm = MakeImage(panel, "imOhm", {251, 281, 13, 13});
    imOhm->SetAutoSize(true);
    imOhm->SetPicture(LoadPicture(QStringLiteral(":/assets/ohm.png"), density));
    imOhm->setAccessibleName(QStringLiteral("ohms"));

    lblInfo = new QLabel(panel);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setGeometry(160, 12, 137, 39);
    lblInfo->setAlignment(Qt::AlignRight | Qt::AlignTop);
    lblInfo->setText(QStringLiteral("The Veskarn authors\nDecember 2026\nSee README for contact"));

    Label8 = MakeLabel(panel, "Label8", {164, 282}, QStringLiteral("Resistor Value:"));
    Label8->setBuddy(lblResult);

    Bevel1 = new QFrame(panel);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setGeometry(156, 5, 149, 54);
    // one dark and one light line, each a pixel wide: a lowered frame
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Bevel1->setLineWidth(1);
    Bevel1->setMidLineWidth(0);
    Bevel1->setAttribute(Qt::WA_TransparentForMouseEvents);

    Label7 = MakeLabel(panel, "Label7", {164, 306}, QStringLiteral("Tolerance Range:"));

    lblToleranceRange = new QLabel(panel);
    lblToleranceRange->setObjectName(QStringLiteral("lblToleranceRange"));
    lblToleranceRange->setFont(ReadingFont());
    lblToleranceRange->move(170, 324);
    SetCaption(lblToleranceRange, QStringLiteral("0 - 0"));
    Label7->setBuddy(lblToleranceRange);
    // the reading can be reached with Tab, after the pickers, and read there
    lblResult->setFocusPolicy(Qt::TabFocus);
    lblToleranceRange->setFocusPolicy(Qt::TabFocus);

    cbBand6 = MakePicker(panel, "cbBand6", 6, 233);
    cbBand5 = MakePicker(panel, "cbBand5", 5, 212);
    cbBand4 = MakePicker(panel, "cbBand4", 4, 191);
    cbBand3 = MakePicker(panel, "cbBand3", 3, 170);
    cbBand2 = MakePicker(panel, "cbBand2", 2, 149);
    cbBand1 = MakePicker(panel, "cbBand1", 1, 128);

    const std::array<QLabel*, SlotCount> labels{Label1, Label2, Label3, Label4, Label5, Label6};
    const std::array<TBandComboBox*, SlotCount> pickers = PickersBySlot();
    for (std::size_t i = 0; i < pickers.size(); ++i) {
        TBandComboBox* const picker = pickers[i];
        picker->setAccessibleName(labels[i]->text());
        labels[i]->setBuddy(picker);
        picker->OnDrawItem = [this](TBandComboBox* Control, int Index, const QRect& Rect,
                                    TBandComboBox::TOwnerDrawState State) {
            ComboBoxDrawItem(Control, Index, Rect, State);
        };
        connect(picker, &TBandComboBox::Change, this, [this, picker] { cbBandChange(picker); });
        if (i > 0)
            setTabOrder(pickers[i - 1], picker);
    }
    setTabOrder(cbBand6, lblResult);
    setTabOrder(lblResult, lblToleranceRange);
    // The pickers are windows of their own: above the pictures and labels,
    // and among themselves in creation order, so that cbBand1 covers the
    // one row it shares with cbBand2.
    for (auto picker = pickers.rbegin(); picker != pickers.rend(); ++picker)
        (*picker)->raise();
    // the first picker in tab order has the focus when the window opens
    cbBand1->setFocus();
}

std::array<TBandComboBox*, SlotCount> TfrmVeskarn::PickersBySlot() const
{
    return {cbBand1, cbBand2, cbBand3, cbBand4, cbBand5, cbBand6};
}

void TfrmVeskarn::FormCreate()
{
    const TBandLists lists = BuildBandLists();
    const std::array<TBandComboBox*, SlotCount> pickers = PickersBySlot();
    for (std::size_t i = 0; i < pickers.size(); ++i) {
        for (const TBandEntry& entry : lists[i])
            pickers[i]->AddItem(QString::fromStdString(entry.caption), entry.code);
    }
    for (std::size_t i = 0; i < pickers.size(); ++i) {
        pickers[i]->setCurrentIndex(DefaultPositions[i]);
        cbBandChange(pickers[i]);
    }
    ListsReady = true;
    DescribeValue();
}

void TfrmVeskarn::cbBandChange(TBandComboBox* Sender)
{
    UpdateStrip(Sender);
    if (!ListsReady)
        return;

    const TValueBands bands = CurrentEntry().bands;
    const TReading reading = ComputeReading(bands.c1, bands.c2, bands.c3, bands.c4,
                                            cbBand5->currentIndex(), DecimalSeparator());
    SetCaption(lblResult, QString::fromStdString(reading.value));
    SetCaption(lblToleranceRange, QString::fromStdString(reading.range));
    // the ohm sign follows the value, whose width changes with every reading
    imOhm->move(lblResult->x() + lblResult->width() + 1, imOhm->y());
    DescribeValue();
    AnnounceReading();
}

void TfrmVeskarn::AnnounceReading()
{
    // Only while a picker has the focus, so that the reading is heard once,
    // after the user's change.
    QWidget* const focus = focusWidget();
    for (TBandComboBox* const picker : PickersBySlot()) {
        if (focus == nullptr || (focus != picker && !picker->isAncestorOf(focus)))
            continue;
        if (m_reading == m_announced)
            return;
        m_announced = m_reading;
        TAnnouncer::Of(*this).Announce(m_reading);
        return;
    }
}

TValueEntry TfrmVeskarn::CurrentEntry() const
{
    const std::array<TBandComboBox*, SlotCount> pickers = PickersBySlot();
    std::array<TColorCode, SlotCount> codes{};
    for (std::size_t i = 0; i < pickers.size(); ++i)
        codes[i] = pickers[i]->Code(pickers[i]->currentIndex());
    return {{codes[0], codes[1], codes[2], codes[3]}, cbBand5->currentIndex(), codes[5]};
}

void TfrmVeskarn::DescribeValue()
{
    const std::string separator = DecimalSeparator();
    const TValueEntry entry = CurrentEntry();
    std::string sentence =
        StandardValueSentence(entry.bands, entry.tolerancePosition.value_or(-1), separator);
    // and a reading of the same part that would be standard, where there is one
    if (const std::string other = OtherReadingSentence(SelectionOf(entry), separator);
        !other.empty())
        sentence += ' ' + other;
    m_standardSentence = QString::fromStdString(sentence);
    lblResult->setToolTip(m_standardSentence);
    lblResult->setAccessibleDescription(m_standardSentence);
    // the unit is a picture beside the text: a screen reader hears it here
    lblResult->setAccessibleName(lblResult->text() + QStringLiteral(" \u03A9"));

    // Each picker tells the whole reading, so that a screen reader in any of
    // them hears it, and hears it again when the user's change rewrites it.
    QString reading = QStringLiteral("Reads ") + lblResult->accessibleName();
    const std::string_view tolerance = ToleranceText(entry.tolerancePosition.value_or(-1));
    if (!tolerance.empty())
        reading += QLatin1Char(' ')
            + QString::fromUtf8(tolerance.data(), static_cast<qsizetype>(tolerance.size()));
    reading += QStringLiteral(", ")
        + lblToleranceRange->text().replace(QStringLiteral(" - "), QStringLiteral(" to "))
        + QLatin1Char('.');
    m_reading = reading;
    reading += QLatin1Char(' ');

    const std::array<QLabel*, SlotCount> labels{Label1, Label2, Label3, Label4, Label5, Label6};
    const std::array<TBandComboBox*, SlotCount> pickers = PickersBySlot();
    QStringList colours;
    QStringList bands;
    for (std::size_t i = 0; i < pickers.size(); ++i) {
        pickers[i]->setAccessibleDescription(reading + QLatin1String(PickerRoles[i]));
        const TColorCode code = pickers[i]->Code(pickers[i]->currentIndex());
        if (code == clNone)
            continue;
        const QString colour = ColourText(code).toLower();
        colours << colour;
        bands << labels[i]->text() + QLatin1Char(' ') + colour;
    }
    imgResistor->setAccessibleName(QStringLiteral("Resistor with bands ")
                                   + colours.join(QStringLiteral(", ")));
    imgResistor->setAccessibleDescription(QStringLiteral("The resistor as picked, from the top: ")
                                          + bands.join(QStringLiteral(", ")) + QLatin1Char('.'));
}

bool TfrmVeskarn::SetValueEntry(const TValueEntry& entry)
{
    const std::array<TBandComboBox*, SlotCount> pickers = PickersBySlot();
    std::array<int, SlotCount> targets{};
    targets.fill(-1);
    const TValueBands& bands = entry.bands;
    const std::array<TColorCode, 4> codes{bands.c1, bands.c2, bands.c3, bands.c4};
    for (std::size_t i = 0; i < codes.size(); ++i)
        targets[i] = pickers[i]->IndexOfCode(codes[i]);
    if (entry.tolerancePosition) {
        const int position = *entry.tolerancePosition;
        targets[4] = position >= 0 && position < cbBand5->count() ? position : -1;
    } else {
        targets[4] = cbBand5->currentIndex();
    }
    // A value that leaves the third digit band leaves the five- and six-band
    // layout: a temperature band beside two digits is no part's marking.
    const bool leavesThirdBand =
        bands.c3 == clNone && cbBand3->Code(cbBand3->currentIndex()) != clNone;
    const TColorCode temperature = entry.temperatureCode.value_or(
        leavesThirdBand ? clNone : cbBand6->Code(cbBand6->currentIndex()));
    targets[5] = cbBand6->IndexOfCode(temperature);
    // all or nothing: a colour that a picker lacks changes no picker
    if (std::find(targets.begin(), targets.end(), -1) != targets.end())
        return false;

    std::vector<TBandComboBox*> changed;
    for (std::size_t i = 0; i < pickers.size(); ++i) {
        if (pickers[i]->currentIndex() != targets[i]) {
            pickers[i]->setCurrentIndex(targets[i]);
            changed.push_back(pickers[i]);
        }
    }
    // every strip, then the reading once for the whole entry: screen readers
    // hear one change, not one for each band
    for (std::size_t i = 0; i + 1 < changed.size(); ++i)
        UpdateStrip(changed[i]);
    if (!changed.empty())
        cbBandChange(changed.back());
    return true;
}

std::array<TImage*, SlotCount> TfrmVeskarn::StripsBySlot() const
{
    return {imgBand1, imgBand2, imgBand3, imgBand4, imgBand5, imgBand6};
}

void TfrmVeskarn::UpdateStrip(TBandComboBox* picker)
{
    const int slot = picker->Tag();
    if (slot < 1 || slot > SlotCount)
        return;
    TImage* const strip = StripsBySlot()[static_cast<std::size_t>(slot - 1)];
    strip->SetPlacedPicture(ImageList.Placed(picker->Code(picker->currentIndex())),
                            TImageList::Size());
}

void TfrmVeskarn::ComboBoxDrawItem(TBandComboBox* Control, int Index, const QRect& Rect,
                                   TBandComboBox::TOwnerDrawState State)
{
    DrawBandEntry(*Control->Canvas(), Rect, Control->Code(Index),
                  State.testFlag(TBandComboBox::odSelected), Control->itemText(Index));
}

void TfrmVeskarn::contextMenuEvent(QContextMenuEvent* event)
{
    if (event->reason() == QContextMenuEvent::Mouse)
        m_commands->ShowContextMenu(event->globalPos());
    else
        m_commands->ShowKeyboardMenu();
    event->accept();
}

}  // namespace veskarn
