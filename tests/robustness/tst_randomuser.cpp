// SPDX-License-Identifier: MIT
// A seeded random user: tens of thousands of key presses, wheel turns, clicks
// in the dropped-down lists and focus changes on one window, with the texts,
// the strips and the ohm sign checked against the selections after each.
#include <array>
#include <random>
#include <string>

#include <QAbstractItemView>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QWheelEvent>

#include "model/colourcode/colortable.h"
#include "model/colourcode/reading.h"
#include "tests/shared/picturelayout.h"
#include "tests/shared/sweep.h"
#include "window/pickers/bandcombobox.h"
#include "window/picture/image.h"
#include "window/unit1.h"

using namespace veskarn;
using veskarn::tests::BandSection;
using veskarn::tests::StripInWindow;
using veskarn::tests::StripSize;

namespace {

// Grabbing the whole window costs far more than reading the bitmaps, so
// the strips on screen are compared only now and then.
constexpr int GrabEvery = 97;

// The offscreen platform cannot raise a window or grab the keyboard, and
// says so each time a list drops down.
bool IsOffscreenLimitation(const QString& message)
{
    // True only for these two exact warnings; any other text, even one that differs by a word,
    // goes on to the handler that was installed before.
    return message == QLatin1String("This plugin does not support raise()")
        || message == QLatin1String("This plugin does not support grabbing the keyboard");
}

// The handler that was in place before this test's own, as qInstallMessageHandler returned it in
// initTestCase; cleanupTestCase puts it back, and DropOffscreenLimitations passes every message it
// keeps on to it.
QtMessageHandler g_testHandler = nullptr;

// Drops a message only when it is a warning and its text is one of the two offscreen limitations;
// debug, info, critical and fatal messages with the same text still pass through.
void DropOffscreenLimitations(QtMsgType type, const QMessageLogContext& context,
                              const QString& message)
{
    // Both conditions must hold, so a warning about anything else still reaches the test's own
    // handler and can still be seen in the log.
    if (type == QtWarningMsg && IsOffscreenLimitation(message))
        return;
    g_testHandler(type, context, message);
}

// Seeded wrapper around the standard engine: with one seed and one standard library the walk
// repeats draw for draw, so the seed printed in a failure message replays the same actions.
class Rng {
public:
    explicit Rng(quint32 seed)
        : m_engine(seed)
    { }
    // a number in 0..n-1
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_engine); }
    // Below(100) gives 0 to 99, so for example Percent(75) is true for the 75 values 0 to 74.
    bool Percent(int p) { return Below(100) < p; }
    // One draw picks any of the N entries with equal chance, and a reference into the array is
    // returned.
    template <typename T, std::size_t N> const T& Pick(const std::array<T, N>& items)
    {
        return items[static_cast<std::size_t>(Below(static_cast<int>(N)))];
    }

private:
    std::mt19937 m_engine;
};

// What a strip must show for a code: the band picture over white.
QImage ExpectedStrip(TColorCode code)
{
    // The code is written as two digits with a leading zero: code 7 gives ":/assets/band07.png",
    // and code 12 gives band12.png.
    const QImage picture(QStringLiteral(":/assets/band%1.png").arg(code, 2, 10, QLatin1Char('0')));
    // A picture that cannot be loaded gives a null image, which initTestCase reports as a missing
    // band picture.
    if (picture.isNull())
        return {};
    // The strip is filled white first so that the picture's transparent pixels become a fixed
    // colour, and it is drawn at the origin; anything beyond StripSize is clipped.
    QImage strip(StripSize, QImage::Format_RGB32);
    strip.fill(Qt::white);
    QPainter painter(&strip);
    painter.drawImage(0, 0, picture);
    return strip;
}

// The model's name is a string_view, so it is converted from UTF-8 by its size rather than read up
// to a terminating zero.
QString Name(TColorCode code)
{
    const std::string_view name = ColorName(code);
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

// Tallies of each kind of action and of the pickers' Change signals; randomUser resets them at the
// start of every row and prints them at the end.
struct Counts {
    int keys = 0;
    int wheels = 0;
    int tabs = 0;
    int lists = 0;
    // Counted by the lambdas that randomUser connects; once it is above zero, Disagreement expects
    // the ohm sign beside the value label rather than at its stored place.
    int changes = 0;
};

}  // namespace

class TestRandomUser : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    // Runs after every row, so the next row and other tests start from the locale saved in
    // initTestCase.
    void cleanup();
    void randomUser_data();
    void randomUser();

private:
    // Each returns what it did, for the message of a failed check.
    QString PressKey(Rng& rng);
    QString TurnWheel(Rng& rng);
    QString MoveFocus(Rng& rng);
    QString UseList(Rng& rng);

    // An empty string when the window agrees with its selections, else what differs.
    QString Disagreement(const std::string& separator, bool changed, bool grab) const;

    // slot is a 0-based index and operator[] does not check it; callers draw it with
    // Below(SlotCount).
    TBandComboBox* Picker(int slot) const { return m_pickers[static_cast<std::size_t>(slot)]; }

    QLocale m_locale;
    // One list per slot, indexed by the picker's position; Disagreement reads a position's colour
    // code from it.
    TBandLists m_lists;
    // The expected strip for each colour code, built once in initTestCase and indexed by the code.
    std::array<QImage, ColorCount> m_strips;
    // Points at the window of the row under way, which lives on randomUser's stack; the helpers
    // dereference it without checking.
    TfrmVeskarn* m_window = nullptr;
    std::array<TBandComboBox*, SlotCount> m_pickers{};
    Counts m_counts;
};

void TestRandomUser::initTestCase()
{
    // the strips are compared on screen: pin the style and its colours
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(QApplication::style()->standardPalette());
    // The previous handler is stored before any message can be filtered, so that
    // DropOffscreenLimitations has somewhere to forward what it keeps.
    g_testHandler = qInstallMessageHandler(DropOffscreenLimitations);
    m_locale = QLocale();  // restored after each row, which pins a locale of its own
    m_lists = BuildBandLists();
    // QVERIFY2 returns at the first missing picture, so the remaining strips are never built.
    for (TColorCode code = 0; code < ColorCount; ++code) {
        m_strips[static_cast<std::size_t>(code)] = ExpectedStrip(code);
        QVERIFY2(!m_strips[static_cast<std::size_t>(code)].isNull(), "a band picture is missing");
    }
}

void TestRandomUser::cleanupTestCase()
{
    // Restores the handler that was in place before the test's own.
    qInstallMessageHandler(g_testHandler);
}

void TestRandomUser::cleanup()
{
    QLocale::setDefault(m_locale);
}

void TestRandomUser::randomUser_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("actions");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("separator");

    // Three rows of 8000: at least 20,000 actions in all, under three separators.
    QTest::newRow("seed 20260601, C locale")
        << quint32{20260601} << 8000 << QLocale::c() << QStringLiteral(".");
    QTest::newRow("seed 4711, Turkish comma")
        << quint32{4711} << 8000 << QLocale(QLocale::Turkish, QLocale::Turkey)
        << QStringLiteral(",");
    // U+066B takes two bytes in UTF-8, so the std::string that Disagreement gets for this row has
    // a separator longer than one char.
    QTest::newRow("seed 90210, Persian two-byte separator")
        << quint32{90210} << 8000 << QLocale(QLocale::Persian, QLocale::Iran)
        << QString(QChar(0x066B));
}

void TestRandomUser::randomUser()
{
    QFETCH(quint32, seed);
    QFETCH(int, actions);
    QFETCH(QLocale, locale);
    QFETCH(QString, separator);
    // Under the sanitizers (tests/shared/sweep.h) a quarter of the walk: some
    // hundreds of each kind of action still, every one of them watched.
    if (!veskarn::tests::SweepInFull())
        actions /= 4;
    qInfo("seed %u, %d actions", seed, actions);

    // the row's decimal separator: the window takes it from the default locale
    QLocale::setDefault(locale);
    TfrmVeskarn window;
    m_window = &window;
    m_pickers = window.PickersBySlot();
    m_counts = {};
    // Every picker's Change adds to one shared count; the total decides where Disagreement expects
    // the ohm sign and whether the run counts as having reached the pickers.
    for (TBandComboBox* picker : m_pickers)
        connect(picker, &TBandComboBox::Change, this, [this] { ++m_counts.changes; });
    window.show();
    window.activateWindow();
    // Without an active window there is no focus widget, and PressKey, MoveFocus and UseList would
    // have nowhere to send keys.
    QVERIFY(QTest::qWaitForWindowActive(&window));

    const std::string sep = separator.toStdString();
    // Before any action there can be no change, so the ohm sign must be at its stored place, and
    // the screen is grabbed once here.
    QString failure = Disagreement(sep, false, true);
    QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("at start-up: ") + failure));

    Rng rng(seed);
    for (int action = 1; action <= actions; ++action) {
        QString done;
        // 0 to 44 presses a key (45 in 100), 45 to 79 turns the wheel (35), 80 to 89 moves the
        // focus (10), and 90 to 99 uses a list (10).
        const int kind = rng.Below(100);
        if (kind < 45)
            done = PressKey(rng);
        else if (kind < 80)
            done = TurnWheel(rng);
        else if (kind < 90)
            done = MoveFocus(rng);
        else
            done = UseList(rng);
        // The screen is grabbed on every 97th action only, for example actions 97 and 194; the
        // bitmaps are compared after every action.
        failure = Disagreement(sep, m_counts.changes > 0, action % GrabEvery == 0);
        QVERIFY2(failure.isEmpty(),
                 qPrintable(QStringLiteral("seed %1, action %2 (%3): %4")
                                .arg(seed)
                                .arg(action)
                                .arg(done, failure)));
    }
    qInfo("keys %d, wheel %d, focus %d, lists %d; %d changes", m_counts.keys, m_counts.wheels,
          m_counts.tabs, m_counts.lists, m_counts.changes);
    // a run whose actions never reach the pickers would prove nothing
    QVERIFY(m_counts.changes > actions / 4);
    // Cleared only when the walk ends normally; a failed QVERIFY returns before this line.
    m_window = nullptr;
}

QString TestRandomUser::PressKey(Rng& rng)
{
    struct Key {
        Qt::Key key;
        const char* name;
    };
    static constexpr std::array<Key, 6> navigation{{{Qt::Key_Up, "Up"},
                                                    {Qt::Key_Down, "Down"},
                                                    {Qt::Key_PageUp, "PageUp"},
                                                    {Qt::Key_PageDown, "PageDown"},
                                                    {Qt::Key_Home, "Home"},
                                                    {Qt::Key_End, "End"}}};
    // the captions begin with "[", a digit or a letter; most keys match none
    static constexpr std::array<char, 16> typed{'[', '0', '1', '2', '4', '7', '9', 'n',
                                                'b', 'g', 'r', 's', 'x', 'N', 'w', '%'};
    // The press is counted even when no widget has the focus and nothing is pressed.
    ++m_counts.keys;
    QWidget* const focus = m_window->focusWidget();
    if (focus == nullptr)
        return QStringLiteral("no widget has the focus");
    if (rng.Percent(75)) {
        const Key& key = rng.Pick(navigation);
        QTest::keyClick(focus, key.key);
        return QStringLiteral("key %1 on %2").arg(QLatin1String(key.name), focus->objectName());
    }
    const char key = rng.Pick(typed);
    // The char overload of keyClick sends the printable character as typed text.
    QTest::keyClick(focus, key);
    return QStringLiteral("key '%1' on %2").arg(QLatin1Char(key)).arg(focus->objectName());
}

QString TestRandomUser::TurnWheel(Rng& rng)
{
    struct Turn {
        QPoint angle;
        const char* what;
    };
    static constexpr std::array<Turn, 6> turns{{{{0, 120}, "one notch up"},
                                                {{0, -120}, "one notch down"},
                                                {{0, 360}, "three notches up at once"},
                                                {{0, -30}, "a quarter notch down"},
                                                {{120, 0}, "sideways"},
                                                {{0, 0}, "no turn"}}};
    ++m_counts.wheels;
    // The picker is drawn at random whatever has the focus, so the wheel also reaches pickers the
    // keyboard is not on.
    TBandComboBox* const picker = Picker(rng.Below(SlotCount));
    const Turn& turn = rng.Pick(turns);
    // Below gives 0 to width-1 and 0 to height-1, so the point always lies inside the picker.
    const QPointF at(rng.Below(picker->width()), rng.Below(picker->height()));
    // Only angleDelta is given, in eighths of a degree, where 120 is one notch; the pixel delta
    // stays empty. sendEvent delivers the event at once, so it is handled before the check.
    QWheelEvent wheel(at, picker->mapToGlobal(at), QPoint(), turn.angle, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(picker, &wheel);
    return QStringLiteral("wheel %1 on %2").arg(QLatin1String(turn.what), picker->objectName());
}

QString TestRandomUser::MoveFocus(Rng& rng)
{
    ++m_counts.tabs;
    QWidget* const focus = m_window->focusWidget();
    if (focus == nullptr)
        return QStringLiteral("no widget has the focus");
    // Backwards 40 times in 100, forwards otherwise.
    const bool back = rng.Percent(40);
    QTest::keyClick(focus, Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
    return QStringLiteral("%1 from %2").arg(back ? "shift+tab" : "tab", focus->objectName());
}

QString TestRandomUser::UseList(Rng& rng)
{
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* name;
    };
    static constexpr std::array<Key, 3> openers{{{Qt::Key_F4, Qt::NoModifier, "F4"},
                                                 {Qt::Key_Down, Qt::AltModifier, "Alt+Down"},
                                                 {Qt::Key_Space, Qt::NoModifier, "Space"}}};
    ++m_counts.lists;
    QString done;
    TBandComboBox* picker = nullptr;
    // Half the time a random point in a random picker is clicked; otherwise the focused picker is
    // opened by one of the three keys.
    if (rng.Percent(50)) {
        picker = Picker(rng.Below(SlotCount));
        QTest::mouseClick(picker, Qt::LeftButton, {},
                          QPoint(rng.Below(picker->width()), rng.Below(picker->height())));
        done = QStringLiteral("a click opens the list of %1, then ").arg(picker->objectName());
    } else {
        // Null when the focus widget is not a picker, and then nothing is opened.
        picker = qobject_cast<TBandComboBox*>(m_window->focusWidget());
        if (picker == nullptr)
            return QStringLiteral("no picker has the focus");
        const Key& key = rng.Pick(openers);
        QTest::keyClick(picker, key.key, key.modifiers);
        done = QStringLiteral("%1 opens the list of %2, then ")
                   .arg(QLatin1String(key.name), picker->objectName());
    }
    QAbstractItemView* const view = picker->view();
    // When the list does not drop down, the action ends here and Disagreement then checks the
    // state as it stands.
    if (!view->isVisible())
        return done + QStringLiteral("nothing: the list stayed closed");

    // 0 to 5 clicks an entry (6 in 10), 6 and 7 use arrow keys and Return (2 in 10), and 8 and 9
    // press Escape (2 in 10).
    const int way = rng.Below(10);
    if (way < 6) {
        const int row = rng.Below(picker->count());
        // The centre of the row's rectangle in viewport coordinates, so it is the point that
        // receives the click.
        const QPoint centre = view->visualRect(view->model()->index(row, 0)).center();
        // A list opened by a click picks nothing until the pointer has moved
        // a few pixels away from that click; a hand reaching for an entry
        // crosses the list first.
        QTest::mouseMove(view->viewport(), view->viewport()->rect().bottomRight());
        QTest::mouseMove(view->viewport(), view->viewport()->rect().topLeft());
        QTest::mouseMove(view->viewport(), centre);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre);
        done += QStringLiteral("a click on entry %1").arg(row);
    } else if (way < 8) {
        // From 0 to 4 steps; with zero steps Return alone accepts the entry the list opened on.
        const int steps = rng.Below(5);
        for (int i = 0; i < steps; ++i)
            QTest::keyClick(view, rng.Percent(50) ? Qt::Key_Down : Qt::Key_Up);
        QTest::keyClick(view, Qt::Key_Return);
        done += QStringLiteral("%1 arrow keys and Return").arg(steps);
    } else {
        QTest::keyClick(view, Qt::Key_Escape);
        done += QStringLiteral("Escape");
    }
    // This only adds to the message; a list left open fails in Disagreement, which sees the popup
    // as still active.
    if (view->isVisible())
        return done + QStringLiteral(", and the list stayed open");
    return done;
}

QString TestRandomUser::Disagreement(const std::string& separator, bool changed, bool grab) const
{
    TfrmVeskarn& window = *m_window;
    // With a list still dropped down the labels may not be final yet, so nothing else is compared.
    if (QApplication::activePopupWidget() != nullptr)
        return QStringLiteral("a list is still dropped down");

    std::array<TColorCode, SlotCount> codes{};
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const int position = m_pickers[i]->currentIndex();
        const auto& list = m_lists[i];
        // Position -1, meaning no selection, or a position past the slot's list fails here, before
        // it could index the list.
        if (position < 0 || position >= static_cast<int>(list.size()))
            return QStringLiteral("%1 selects position %2")
                .arg(m_pickers[i]->objectName())
                .arg(position);
        codes[i] = list[static_cast<std::size_t>(position)].code;
    }

    // The first four codes come from m_lists; the fifth argument is cbBand5's position as it
    // stands, not a code looked up in a list.
    const TReading reading = ComputeReading(codes[0], codes[1], codes[2], codes[3],
                                            window.cbBand5->currentIndex(), separator);
    const QString value = QString::fromStdString(reading.value);
    const QString range = QString::fromStdString(reading.range);
    if (window.lblResult->text() != value || window.lblToleranceRange->text() != range) {
        return QStringLiteral("shows \"%1\" and \"%2\", the selections read \"%3\" and \"%4\"")
            .arg(window.lblResult->text(), window.lblToleranceRange->text(), value, range);
    }
    // The value label must be exactly its size hint, because the ohm sign is placed from the
    // label's right edge.
    if (window.lblResult->size() != window.lblResult->sizeHint())
        return QStringLiteral("the value label is not sized to its text");

    // the ohm sign keeps its stored place until the first change
    const int ohmLeft = changed ? window.lblResult->x() + window.lblResult->width() + 1 : 251;
    if (window.imOhm->pos() != QPoint(ohmLeft, 281)) {
        return QStringLiteral("the ohm sign is at (%1, %2), not (%3, 281)")
            .arg(window.imOhm->x())
            .arg(window.imOhm->y())
            .arg(ohmLeft);
    }

    const std::array<TImage*, SlotCount> strips = window.StripsBySlot();
    const QImage shown =
        grab ? window.grab().toImage().convertToFormat(QImage::Format_RGB32) : QImage();
    for (std::size_t i = 0; i < strips.size(); ++i) {
        const QImage& expected = m_strips[static_cast<std::size_t>(codes[i])];
        // The bitmap is cut to StripSize and converted so that a larger bitmap or a different
        // pixel format does not count as a difference.
        const QImage bitmap = strips[i]
                                  ->Bitmap()
                                  .copy(QRect(QPoint(), StripSize))
                                  .convertToFormat(QImage::Format_RGB32);
        if (bitmap != expected) {
            return QStringLiteral("%1 does not hold the picture of %2")
                .arg(strips[i]->objectName(), Name(codes[i]));
        }
        if (grab) {
            // StripInWindow is 1-based, hence i + 1; for slot 1 the band section moves to (16 +
            // 63, 127), giving 67 by 21 pixels at (79, 127). Only that section is compared, since
            // only it is opaque.
            const QRect onScreen =
                BandSection.translated(StripInWindow(static_cast<int>(i) + 1).topLeft());
            if (shown.copy(onScreen) != expected.copy(BandSection)) {
                return QStringLiteral("%1 does not show the picture of %2")
                    .arg(strips[i]->objectName(), Name(codes[i]));
            }
        }
    }
    // An empty string means the window agrees with its selections.
    return {};
}

QTEST_MAIN(TestRandomUser)
#include "tst_randomuser.moc"
