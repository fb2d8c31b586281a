// SPDX-License-Identifier: MIT
// The window under dark colour schemes: every text must stay readable, at a
// contrast of at least 4.5:1 against what is behind it, and the panel keep
// its white ground with dark texts, since the artwork is drawn on white. The
// contrast is measured on the painted window: each text's ink is what
// changes when the text is hidden, against what shows in its place then.
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

#include "window/pickers/bandcombobox.h"
#include "window/shell/panelpalette.h"
#include "window/unit1.h"

using veskarn::TBandComboBox;
using veskarn::TfrmVeskarn;

namespace {

double Luminance(QRgb colour)
{
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(colour)) + 0.7152 * channel(qGreen(colour))
        + 0.0722 * channel(qBlue(colour));
}

double Contrast(QRgb a, QRgb b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// qt6ct's "darker" scheme, its active colours in the order of
// QPalette::ColorRole, as qt6ct reads them
QPalette Qt6ctDarker()
{
    const std::array<const char*, 21> colours{
        "#ffffff", "#424245", "#979797", "#5e5c5b", "#302f2e", "#4a4947", "#ffffff",
        "#ffffff", "#ffffff", "#3d3d3d", "#222020", "#e7e4e0", "#12608a", "#f9f9f9",
        "#0986d3", "#a70b06", "#5c5b5a", "#ffffff", "#3f3f36", "#ffffff", "#80ffffff"};
    QPalette palette;
    for (std::size_t role = 0; role < colours.size(); ++role)
        palette.setColor(static_cast<QPalette::ColorRole>(role), QColor(colours[role]));
    return palette;
}

// GTK's Adwaita:dark as Qt's GTK theme hands it on: light grey texts
QPalette AdwaitaDark()
{
    QPalette palette(QColor(0xf0, 0xf0, 0xf0), QColor(0x35, 0x35, 0x35), QColor(0x50, 0x50, 0x50),
                     QColor(0x20, 0x20, 0x20), QColor(0x30, 0x30, 0x30), QColor(0xf0, 0xf0, 0xf0),
                     Qt::white, QColor(0x2d, 0x2d, 0x2d), QColor(0x35, 0x35, 0x35));
    palette.setColor(QPalette::Highlight, QColor(0x15, 0x53, 0x9e));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    return palette;
}

// The highest contrast between a pixel the widget paints and the pixel that
// shows in its place without it: the core of its letters.
double InkContrast(TfrmVeskarn& window, QWidget* text)
{
    const QImage with = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    text->hide();
    const QImage without = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    text->show();
    const QRect area(text->mapTo(&window, QPoint(0, 0)), text->size());
    double best = 1.0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            best = std::max(best, Contrast(with.pixel(x, y), without.pixel(x, y)));
    }
    return best;
}

// Records the caption's pen and background of every entry a picker draws.
struct DrawnEntries {
    struct Entry {
        QRgb ink;
        QRgb background;
        bool selected;
    };
    std::vector<Entry> entries;

    void Watch(TBandComboBox* picker)
    {
        picker->OnDrawItem =
            [this, draw = picker->OnDrawItem](TBandComboBox* control, int index, const QRect& rect,
                                              TBandComboBox::TOwnerDrawState state) {
                const QPainter& canvas = *control->Canvas();
                entries.push_back({canvas.pen().color().rgb(), canvas.brush().color().rgb(),
                                   state.testFlag(TBandComboBox::odSelected)});
                draw(control, index, rect, state);
            };
    }
};

}  // namespace

class TestDarkPalette : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void texts_data();
    void texts();
    void pickers_data();
    void pickers();
    void panelPaletteForDesktop_data();
    void panelPaletteForDesktop();
    void cleanup();

private:
    // opened with the dark scheme in place, or before it was switched to
    std::unique_ptr<TfrmVeskarn> Open(const QByteArray& scheme, bool switched);
};

void TestDarkPalette::initTestCase()
{
    // the style qt6ct is set to in its dark scheme
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

void TestDarkPalette::cleanup()
{
    QApplication::setPalette(QPalette());
}

std::unique_ptr<TfrmVeskarn> TestDarkPalette::Open(const QByteArray& scheme, bool switched)
{
    const QPalette dark = scheme == "qt6ct darker" ? Qt6ctDarker() : AdwaitaDark();
    if (!switched)
        QApplication::setPalette(dark);
    auto window = std::make_unique<TfrmVeskarn>();
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        return nullptr;
    if (switched)
        QApplication::setPalette(dark);
    QCoreApplication::processEvents();
    return window;
}

void TestDarkPalette::texts_data()
{
    QTest::addColumn<QByteArray>("scheme");
    QTest::addColumn<bool>("switched");
    for (const char* scheme : {"qt6ct darker", "Adwaita dark"}) {
        QTest::addRow("%s at start", scheme) << QByteArray(scheme) << false;
        QTest::addRow("%s switched to", scheme) << QByteArray(scheme) << true;
    }
}

void TestDarkPalette::texts()
{
    QFETCH(QByteArray, scheme);
    QFETCH(bool, switched);
    const std::unique_ptr<TfrmVeskarn> window = Open(scheme, switched);
    QVERIFY(window);

    // the panel's ground: white, where nothing is drawn on it
    const QImage shown = window->grab().toImage();
    QCOMPARE(shown.pixelColor(300, 380), QColor(Qt::white));

    const std::array<QLabel*, 11> texts{window->Label1, window->Label2,
                                        window->Label3, window->Label4,
                                        window->Label5, window->Label6,
                                        window->Label8, window->lblResult,
                                        window->Label7, window->lblToleranceRange,
                                        window->lblInfo};
    for (QLabel* text : texts) {
        const double contrast = InkContrast(*window, text);
        qInfo("%s \"%s\": %.1f:1", qPrintable(text->objectName()),
              qPrintable(text->text().replace(QLatin1Char('\n'), QLatin1String(" / "))), contrast);
        QVERIFY2(contrast >= 4.5, qPrintable(text->objectName()));
        // dark on the white panel, as designed
        QVERIFY2(Luminance(text->palette().color(text->foregroundRole()).rgb()) < 0.05,
                 qPrintable(text->objectName()));
    }
}

void TestDarkPalette::pickers_data()
{
    texts_data();
}

void TestDarkPalette::pickers()
{
    QFETCH(QByteArray, scheme);
    QFETCH(bool, switched);
    const std::unique_ptr<TfrmVeskarn> window = Open(scheme, switched);
    QVERIFY(window);

    DrawnEntries drawn;
    TBandComboBox* const picker = window->cbBand1;
    drawn.Watch(picker);
    picker->setFocus();
    picker->repaint();  // the closed box
    picker->showPopup();
    QVERIFY(QTest::qWaitForWindowExposed(picker->view()->window()));
    picker->view()->viewport()->repaint();  // the list, with the current entry selected
    picker->hidePopup();

    QVERIFY(std::any_of(drawn.entries.begin(), drawn.entries.end(),
                        [](const DrawnEntries::Entry& entry) { return entry.selected; }));
    QVERIFY(std::any_of(drawn.entries.begin(), drawn.entries.end(),
                        [](const DrawnEntries::Entry& entry) { return !entry.selected; }));
    double lowest = 21.0;
    for (const DrawnEntries::Entry& entry : drawn.entries) {
        lowest = std::min(lowest, Contrast(entry.ink, entry.background));
        // the swatches' outlines are chosen for a light list
        if (!entry.selected)
            QVERIFY2(Luminance(entry.background) > 0.8,
                     qPrintable(QColor(entry.background).name()));
    }
    qInfo("captions of %zu entries drawn: lowest contrast %.1f:1", drawn.entries.size(), lowest);
    QVERIFY(lowest >= 4.5);
}

void TestDarkPalette::panelPaletteForDesktop_data()
{
    QTest::addColumn<QPalette>("desktop");
    QTest::addColumn<bool>("keepsHue");  // the desktop's highlight can be made readable
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    QTest::newRow("Fusion, light") << fusion->standardPalette() << true;
    QTest::newRow("qt6ct darker") << Qt6ctDarker() << true;
    QTest::newRow("Adwaita dark") << AdwaitaDark() << true;
    QPalette pale;
    pale.setColor(QPalette::Highlight, QColor(0x9c, 0xd0, 0xff));  // too pale for white text
    pale.setColor(QPalette::HighlightedText, Qt::white);
    QTest::newRow("pale highlight, white text") << pale << true;
    QPalette contrast(Qt::white, Qt::black);
    contrast.setColor(QPalette::Highlight, Qt::yellow);
    contrast.setColor(QPalette::HighlightedText, Qt::black);
    QTest::newRow("high contrast: black on yellow") << contrast << true;
    QPalette grey;
    grey.setColor(QPalette::Highlight, QColor(128, 128, 128));
    grey.setColor(QPalette::HighlightedText, QColor(120, 120, 120));  // no contrast to gain
    QTest::newRow("grey on grey: the panel's own") << grey << false;
}

void TestDarkPalette::panelPaletteForDesktop()
{
    QFETCH(QPalette, desktop);
    QFETCH(bool, keepsHue);
    const QPalette panel = veskarn::PanelPalette(desktop);
    // the artwork's white ground and dark texts, whatever the desktop
    for (const QPalette::ColorRole ground : {QPalette::Window, QPalette::Base})
        QCOMPARE(panel.color(ground), QColor(Qt::white));
    for (const QPalette::ColorRole ink : {QPalette::WindowText, QPalette::Text})
        QCOMPARE(panel.color(ink), QColor(Qt::black));
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QRgb highlight = panel.color(group, QPalette::Highlight).rgb();
        const QRgb ink = panel.color(group, QPalette::HighlightedText).rgb();
        QVERIFY2(Contrast(ink, highlight) >= 4.5, qPrintable(QColor(highlight).name()));
        const QColor desktopHighlight = desktop.color(group, QPalette::Highlight);
        if (keepsHue && desktopHighlight.hsvSaturation() > 0)
            QVERIFY(qAbs(QColor(highlight).hsvHue() - desktopHighlight.hsvHue()) <= 3);
        if (!keepsHue)
            QCOMPARE(QColor(highlight), QColor(0, 103, 192));
    }
}

QTEST_MAIN(TestDarkPalette)
#include "tst_darkpalette.moc"
