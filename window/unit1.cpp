// SPDX-License-Identifier: MIT
#include "window/unit1.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <QAbstractNativeEventFilter>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMoveEvent>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QToolTip>
#include <QWindow>

#include "model/colortable.h"
#include "model/eseries.h"
#include "model/reading.h"
#include "model/valueentry.h"
#include "veskarn_version.h"
#include "window/fonts.h"
#include "window/image.h"
#include "window/valuedialog.h"

#if __has_include(<xcb/xcb.h>)
#include <xcb/xcb.h>
#define VESKARN_HAS_XCB 1
#endif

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

// The brighter swatches need a dark outline to stand out from the list;
// 192 keeps Silver among the dark ones.
constexpr int BrightComponent = 192;

// The swatch square's inset from the entry's edges and the caption's gap
// after it.
constexpr int SwatchInset = 2;
constexpr int CaptionGap = 6;

QColor SwatchColour(TColorCode code)
{
    const TRgb rgb = ColorTable[static_cast<std::size_t>(code)].colour;
    return {rgb.red, rgb.green, rgb.blue};
}

// The regional decimal separator, a point where the locale has none.
std::string DecimalSeparator()
{
    const QString point = QLocale().decimalPoint();
    return point.isEmpty() ? std::string(".") : point.toStdString();
}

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

#ifdef VESKARN_HAS_XCB
// Many X window managers (metacity, openbox, xfwm4) put their frame round the
// window without moving it, so Qt sends no move event when the frame's size
// becomes known. They announce it all the same: the window is reparented
// into the frame, and _NET_FRAME_EXTENTS is set on it. Either of these, and
// any later change of the frame, fits the window once Qt has taken the event
// in. Other properties of the window pass through here too; the events of
// one batch make one fit, and fitting again is cheap when nothing changed.
class TFrameWatcher : public QObject, public QAbstractNativeEventFilter {
public:
    explicit TFrameWatcher(TfrmVeskarn& window, void (TfrmVeskarn::*fit)())
        : QObject(&window)
        , m_id(static_cast<xcb_window_t>(window.winId()))
    {
        // after Qt has handled the events, which mark its frame margins stale
        m_fitSoon.setSingleShot(true);
        m_fitSoon.setInterval(0);
        connect(&m_fitSoon, &QTimer::timeout, &window,
                [target = &window, fit] { (target->*fit)(); });
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~TFrameWatcher() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    TFrameWatcher(const TFrameWatcher&) = delete;
    TFrameWatcher& operator=(const TFrameWatcher&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* /*result*/) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* const event = static_cast<const xcb_generic_event_t*>(message);
        xcb_window_t window = XCB_WINDOW_NONE;
        switch (event->response_type & ~0x80) {
        case XCB_REPARENT_NOTIFY:
            window = reinterpret_cast<const xcb_reparent_notify_event_t*>(event)->window;
            break;
        case XCB_PROPERTY_NOTIFY:
            window = reinterpret_cast<const xcb_property_notify_event_t*>(event)->window;
            break;
        default:
            return false;
        }
        if (window == m_id && !m_fitSoon.isActive())
            m_fitSoon.start();
        return false;
    }

private:
    xcb_window_t m_id;
    QTimer m_fitSoon;
};
#endif

// Relative luminance and contrast ratio as the web's accessibility
// guidelines define them: 4.5:1 is what body text needs.
double Luminance(const QColor& colour)
{
    const auto channel = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF())
        + 0.0722 * channel(colour.blueF());
}

double Contrast(const QColor& a, const QColor& b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

constexpr double ReadableContrast = 4.5;

// The desktop's highlight for a selected entry, darkened (or, under dark
// highlight text, lightened) until its text reads on it.
void SetReadableHighlight(QPalette& palette, const QPalette& desktop)
{
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QColor ink = desktop.color(group, QPalette::HighlightedText);
        QColor highlight = desktop.color(group, QPalette::Highlight);
        const bool lightInk = Luminance(ink) > Luminance(highlight);
        constexpr int Steps = 24;
        for (int step = 0; step < Steps && Contrast(ink, highlight) < ReadableContrast; ++step)
            highlight = QColor((lightInk ? highlight.darker(110) : highlight.lighter(110)).rgb());
        if (Contrast(ink, highlight) >= ReadableContrast) {
            palette.setColor(group, QPalette::Highlight, highlight);
            palette.setColor(group, QPalette::HighlightedText, ink);
        }
    }
}

// The panel and everything on it in light system colours, whatever the
// desktop's colour scheme: the resistor artwork is drawn on white, and the
// texts must stay dark on it. The pickers keep the light list too, since the
// outlines of their swatches are chosen for it: a black swatch has none.
// Only the highlight of a selected entry follows the desktop.
QPalette PanelPalette(const QPalette& desktop)
{
    const QColor face(240, 240, 240);
    const QColor light(Qt::white);
    const QColor dark(160, 160, 160);
    // windowText, button, light, dark, mid, text, brightText, base, window
    QPalette palette(Qt::black, face, light, dark, dark, Qt::black, Qt::white, Qt::white,
                     Qt::white);
    palette.setColor(QPalette::Midlight, QColor(227, 227, 227));
    palette.setColor(QPalette::Shadow, QColor(105, 105, 105));
    palette.setColor(QPalette::AlternateBase, QColor(245, 245, 245));
    palette.setColor(QPalette::ToolTipBase, QColor(255, 255, 220));
    palette.setColor(QPalette::ToolTipText, Qt::black);
    palette.setColor(QPalette::PlaceholderText, QColor(109, 109, 109));
    // white on this blue reads at 5.7:1, where the desktop's cannot be made to
    palette.setColor(QPalette::Highlight, QColor(0, 103, 192));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    SetReadableHighlight(palette, desktop);
    palette.setColor(QPalette::Link, QColor(0, 0, 238));
    palette.setColor(QPalette::LinkVisited, QColor(85, 26, 139));
    // greyed texts on white or on the face colour, still readable
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, QColor(109, 109, 109));
    return palette;
}

// The frame's margins as the platform knows them now. QWidget keeps its own
// copy, brought up to date only when the window moves or is resized.
QMargins FrameMargins(const QWidget& window)
{
    const QWindow* const handle = window.windowHandle();
    return handle != nullptr ? handle->frameMargins() : QMargins();
}

// Longer than any value, tolerance and reading together; longer clipboard
// text is refused before it is read.
constexpr qsizetype MaxPasteLength = 200;

// The resistor picture's element: drawn by the pieces above it, read as a
// picture by screen readers.
class TPictureElement : public QWidget {
public:
    using QWidget::QWidget;
};

QAccessibleInterface* PictureAccessible(const QString& /*className*/, QObject* object)
{
    if (auto* const element = dynamic_cast<TPictureElement*>(object))
        return new QAccessibleWidget(element, QAccessible::Graphic);
    return nullptr;
}

enum class TCommand { None, Copy, Paste, Enter, Next, Previous, Menu };

TCommand CommandForKey(const QKeyEvent& key)
{
    const Qt::KeyboardModifiers held = key.modifiers() & ~Qt::KeypadModifier;
    if (key.matches(QKeySequence::Copy))
        return TCommand::Copy;
    if (key.matches(QKeySequence::Paste))
        return TCommand::Paste;
    if (key.key() == Qt::Key_F2 && held == Qt::NoModifier)
        return TCommand::Enter;
    if (key.key() == Qt::Key_Up && held == Qt::ControlModifier)
        return TCommand::Next;
    if (key.key() == Qt::Key_Down && held == Qt::ControlModifier)
        return TCommand::Previous;
    if ((key.key() == Qt::Key_Menu && held == Qt::NoModifier)
        || (key.key() == Qt::Key_F10 && held == Qt::ShiftModifier))
        return TCommand::Menu;
    return TCommand::None;
}

}  // namespace

QColor SwatchBorderColor(const QColor& colour, bool selected)
{
    if (colour.red() > BrightComponent || colour.green() > BrightComponent
        || colour.blue() > BrightComponent)
        return Qt::black;
    return selected ? QColor(Qt::white) : colour;
}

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
    static const bool pictureReadable = [] {
        QAccessible::installFactory(PictureAccessible);
        return true;
    }();
    Q_UNUSED(pictureReadable);
    CreateControls();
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
        picker->OnKeyDown = [this](TBandComboBox* /*Sender*/, QKeyEvent* Key) {
            return KeyDown(Key);
        };
        if (i > 0)
            setTabOrder(pickers[i - 1], picker);
    }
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

    const TValueBands bands = CurrentBands();
    const TReading reading = ComputeReading(bands.c1, bands.c2, bands.c3, bands.c4,
                                            cbBand5->currentIndex(), DecimalSeparator());
    SetCaption(lblResult, QString::fromStdString(reading.value));
    SetCaption(lblToleranceRange, QString::fromStdString(reading.range));
    // the ohm sign follows the value, whose width changes with every reading
    imOhm->move(lblResult->x() + lblResult->width() + 1, imOhm->y());
    DescribeValue();
}

TValueBands TfrmVeskarn::CurrentBands() const
{
    return {cbBand1->Code(cbBand1->currentIndex()), cbBand2->Code(cbBand2->currentIndex()),
            cbBand3->Code(cbBand3->currentIndex()), cbBand4->Code(cbBand4->currentIndex())};
}

bool TfrmVeskarn::ThirdBandInUse() const
{
    return cbBand3->Code(cbBand3->currentIndex()) != clNone;
}

void TfrmVeskarn::DescribeValue()
{
    m_standardSentence = QString::fromStdString(
        StandardValueSentence(CurrentBands(), cbBand5->currentIndex(), DecimalSeparator()));
    lblResult->setToolTip(m_standardSentence);
    lblResult->setAccessibleDescription(m_standardSentence);

    const std::array<QLabel*, SlotCount> labels{Label1, Label2, Label3, Label4, Label5, Label6};
    const std::array<TBandComboBox*, SlotCount> pickers = PickersBySlot();
    QStringList colours;
    QStringList bands;
    for (std::size_t i = 0; i < pickers.size(); ++i) {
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
    targets[5] = entry.temperatureCode ? cbBand6->IndexOfCode(*entry.temperatureCode)
                                       : cbBand6->currentIndex();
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
    for (TBandComboBox* const picker : changed)
        cbBandChange(picker);
    return true;
}

TValueParse TfrmVeskarn::ParseText(const QString& text) const
{
    return ParseValue(text.toStdString(), DecimalSeparator(), ThirdBandInUse());
}

TValuePreview TfrmVeskarn::PreviewValue(const QString& text) const
{
    TValuePreview preview;
    const TValueParse parse = ParseText(text);
    if (!parse.entry) {
        preview.result = QString::fromStdString(parse.error);
        return preview;
    }
    const TValueEntry& entry = *parse.entry;
    QStringList colours;
    for (const TColorCode code : {entry.bands.c1, entry.bands.c2, entry.bands.c3, entry.bands.c4}) {
        if (code != clNone)
            colours << ColourText(code);
    }
    if (entry.tolerancePosition) {
        const TColorCode code = cbBand5->Code(*entry.tolerancePosition);
        if (code != clNone)
            colours << ColourText(code);
    }
    if (entry.temperatureCode && *entry.temperatureCode != clNone)
        colours << ColourText(*entry.temperatureCode);
    preview.valid = true;
    preview.result = colours.join(QStringLiteral(", "));
    preview.standard = QString::fromStdString(StandardValueSentence(
        entry.bands, entry.tolerancePosition.value_or(cbBand5->currentIndex()),
        DecimalSeparator()));
    return preview;
}

void TfrmVeskarn::CopyReading()
{
    // the window's own texts, as the user reads them
    const TReading reading{lblResult->text().toStdString(),
                           lblToleranceRange->text().toStdString()};
    const std::string line =
        CopyReadingText(reading, cbBand5->currentIndex(), cbBand6->Code(cbBand6->currentIndex()));
    QGuiApplication::clipboard()->setText(QString::fromStdString(line));
}

bool TfrmVeskarn::PasteValue()
{
    QString text = QGuiApplication::clipboard()->text();
    // a line copied from a list or a chat often brings its line break along
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    if (text.size() > MaxPasteLength) {
        ShowNotice(QStringLiteral("The clipboard holds no value: its text is too long."));
        return false;
    }
    const TValueParse parse = ParseText(text);
    if (!parse.entry) {
        ShowNotice(QString::fromStdString(parse.error));
        return false;
    }
    if (!SetValueEntry(*parse.entry)) {
        ShowNotice(QStringLiteral("The bands cannot show this value."));
        return false;
    }
    return true;
}

void TfrmVeskarn::ShowNotice(const QString& reason)
{
    QToolTip::showText(lblResult->mapToGlobal(QPoint(0, lblResult->height())), reason, lblResult,
                       QRect(), NoticeTime);
    // Read out as an alert by screen readers; the value text's description
    // carries the reason until the notice goes.
    lblResult->setAccessibleDescription(reason);
    QAccessibleEvent alert(lblResult, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
    if (m_noticeTimer == nullptr) {
        m_noticeTimer = new QTimer(this);
        m_noticeTimer->setSingleShot(true);
        connect(m_noticeTimer, &QTimer::timeout, this,
                [this] { lblResult->setAccessibleDescription(m_standardSentence); });
    }
    // a later notice starts the time afresh
    m_noticeTimer->start(NoticeTime);
}

void TfrmVeskarn::EnterValue()
{
    if (m_valueDialog == nullptr) {
        m_valueDialog =
            new TValueDialog(this, [this](const QString& text) { return PreviewValue(text); });
        m_valueDialog->setWindowModality(Qt::WindowModal);
        connect(m_valueDialog, &QDialog::accepted, this, [this] {
            const TValueParse parse = ParseText(m_valueDialog->Text());
            if (parse.entry)
                SetValueEntry(*parse.entry);
        });
    }
    m_valueDialog->SetText(lblResult->text());
    m_valueDialog->open();
}

bool TfrmVeskarn::StepStandardValue(int direction)
{
    const std::optional<TValueBands> bands =
        StepSeries(CurrentBands(), cbBand5->currentIndex(), direction);
    return bands && SetValueEntry({*bands, std::nullopt, std::nullopt});
}

void TfrmVeskarn::ShowContextMenu(const QPoint& globalPos)
{
    if (m_menu == nullptr) {
        m_menu = new QMenu(this);
        m_menu->setObjectName(QStringLiteral("ContextMenu"));
        const auto add = [this](const QString& text, const QKeySequence& keys, auto command) {
            QAction* const action = m_menu->addAction(text, this, command);
            // shown beside the entry; the keys themselves come through KeyDown
            action->setShortcut(keys);
            action->setShortcutContext(Qt::WidgetShortcut);
            return action;
        };
        add(QStringLiteral("&Copy Reading"), QKeySequence(Qt::CTRL | Qt::Key_C),
            [this] { CopyReading(); });
        add(QStringLiteral("&Paste Value"), QKeySequence(Qt::CTRL | Qt::Key_V),
            [this] { PasteValue(); });
        add(QStringLiteral("&Enter Value\u2026"), QKeySequence(Qt::Key_F2),
            [this] { EnterValue(); });
        m_menu->addSeparator();
        add(QStringLiteral("&Next Standard Value"), QKeySequence(Qt::CTRL | Qt::Key_Up),
            [this] { StepStandardValue(1); });
        add(QStringLiteral("P&revious Standard Value"), QKeySequence(Qt::CTRL | Qt::Key_Down),
            [this] { StepStandardValue(-1); });
    }
    if (m_menu->isVisible())
        return;
    m_menu->popup(globalPos);
}

bool TfrmVeskarn::KeyDown(QKeyEvent* key)
{
    const TCommand command = CommandForKey(*key);
    if (command == TCommand::None)
        return false;
    // a command's change shows in the closed pickers
    for (TBandComboBox* const picker : PickersBySlot()) {
        if (picker->ListOpen())
            picker->hidePopup();
    }
    switch (command) {
    case TCommand::Copy:
        CopyReading();
        break;
    case TCommand::Paste:
        PasteValue();
        break;
    case TCommand::Enter:
        EnterValue();
        break;
    case TCommand::Next:
        StepStandardValue(1);
        break;
    case TCommand::Previous:
        StepStandardValue(-1);
        break;
    case TCommand::Menu:
        ShowContextMenu(KeyboardMenuPoint());
        break;
    case TCommand::None:
        break;
    }
    return true;
}

QPoint TfrmVeskarn::KeyboardMenuPoint() const
{
    // from the keyboard: under the picker that has the focus
    const QWidget* const anchor = focusWidget() != nullptr ? focusWidget() : lblResult;
    return anchor->mapToGlobal(QPoint(0, anchor->height()));
}

void TfrmVeskarn::keyPressEvent(QKeyEvent* event)
{
    if (KeyDown(event))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

void TfrmVeskarn::contextMenuEvent(QContextMenuEvent* event)
{
    ShowContextMenu(event->reason() == QContextMenuEvent::Mouse ? event->globalPos()
                                                                : KeyboardMenuPoint());
    event->accept();
}

void TfrmVeskarn::UpdateStrip(TBandComboBox* picker)
{
    // the picker and its strip are tied by the strip's name alone
    auto* const strip =
        findChild<TImage*>(QStringLiteral("imgBand") + QString::number(picker->Tag()));
    if (strip == nullptr)
        return;
    strip->SetBitmapSize(TImageList::Size());
    ImageList.Draw(strip->Bitmap(), 0, 0, picker->Code(picker->currentIndex()));
    strip->repaint();
}

void TfrmVeskarn::ComboBoxDrawItem(TBandComboBox* Control, int Index, const QRect& Rect,
                                   TBandComboBox::TOwnerDrawState State)
{
    QPainter& canvas = *Control->Canvas();
    const QColor fontColour = canvas.pen().color();
    const QColor swatch = SwatchColour(Control->Code(Index));

    // Rectangles here have exclusive right and bottom edges, as QRect's
    // width and height do; QRect::right() and bottom() are the last pixels.
    const int swatchTop = Rect.top() + SwatchInset;
    const int swatchSide = Rect.top() + Rect.height() - SwatchInset - swatchTop;
    QRect square(Rect.left() + SwatchInset, swatchTop, swatchSide, swatchSide);

    canvas.fillRect(Rect, canvas.brush());
    const QBrush background = canvas.brush();
    canvas.setPen(SwatchBorderColor(swatch, State.testFlag(TBandComboBox::odSelected)));
    // The square in the pen's colour, its inside covered below: a ring one
    // pixel wide that, unlike a stroked outline, meets the fill at every
    // screen density.
    canvas.fillRect(square, canvas.pen().color());
    {
        // the next entry must find the brush as the picker prepared it
        struct BrushRestorer {
            QPainter& canvas;
            const QBrush& brush;
            ~BrushRestorer() { canvas.setBrush(brush); }
        } restorer{canvas, background};
        canvas.setBrush(swatch);
        square.adjust(1, 1, -1, -1);
        canvas.fillRect(square, canvas.brush());
    }

    canvas.setPen(fontColour);
    const QRect captionRect(QPoint(square.left() + square.height() + CaptionGap, Rect.top()),
                            Rect.bottomRight());
    // without Qt::TextShowMnemonic an ampersand is drawn as itself
    canvas.drawText(captionRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                    Control->itemText(Index));
}

void TfrmVeskarn::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_centred) {
        m_centred = true;
#ifdef VESKARN_HAS_XCB
        if (QGuiApplication::platformName() == QLatin1String("xcb"))
            new TFrameWatcher(*this, &TfrmVeskarn::FitToFrame);
#endif
        CentreOnScreen();
    }
    FitToFrame();
}

void TfrmVeskarn::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    // a window manager reports its title bar and borders only after it has
    // framed the window, which moves the client area
    FitToFrame();
}

bool TfrmVeskarn::HasTitleBar(const QMargins& frame)
{
    // The offscreen platform reports an even border round windows it never
    // shows; a window manager's frame carries a title bar. While the window
    // manager is still building its frame, Qt can read negative margins from
    // it, which are no frame yet.
    return frame.left() >= 0 && frame.right() >= 0 && frame.bottom() >= 0
        && frame.top() > frame.bottom();
}

int TfrmVeskarn::ClientHeightFor(const QMargins& frame)
{
    if (!HasTitleBar(frame))
        return ClientHeight;
    const int decoration = frame.top() + frame.bottom();
    return std::clamp(ClientHeight, MinOuterHeight - decoration, MaxOuterHeight - decoration);
}

void TfrmVeskarn::FitToFrame()
{
    // The outer height must stay within 418..425 pixels. Where a window
    // manager frames the window, the client gives way to its title bar and
    // borders: 391 fits frames of 27 to 34 pixels. Without a frame (a bare X
    // server, the offscreen platform) there is nothing to fit, and the
    // client keeps its designed 391.
    const QMargins frame = FrameMargins(*this);
    if (!HasTitleBar(frame))
        return;
    const int clientHeight = ClientHeightFor(frame);
    if (height() != clientHeight) {
        setFixedSize(ClientWidth, clientHeight);
        ImagePanel->resize(ClientWidth, clientHeight);
    }
    if (frame != m_centredInFrame) {
        // Centred before the frame was known, or for another frame: centre
        // the framed window once more. A move by the user leaves the frame
        // as it is, so the window stays where it was put.
        m_centredInFrame = frame;
        CentreOnScreen();
    }
}

void TfrmVeskarn::CentreOnScreen()
{
    const QScreen* const screen = this->screen();
    if (screen == nullptr)
        return;
    const QMargins frame = FrameMargins(*this);
    const QSize outer = size().grownBy(frame);
    const QRect area = screen->geometry();
    const QPoint corner(area.x() + (area.width() - outer.width()) / 2,
                        area.y() + (area.height() - outer.height()) / 2);
    QWindow* const handle = windowHandle();
    if (handle != nullptr)
        handle->setFramePosition(corner);
    else
        move(corner);
}

}  // namespace veskarn
