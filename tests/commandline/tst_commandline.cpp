// SPDX-License-Identifier: MIT
// The installed command as scripts run it: each row starts the real program
// afresh, with no display and a platform that does not exist, so that any
// form that wrongly opened Qt's platform would fail.
#include <random>
#include <string>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTest>

#include "model/colortable.h"
#include "model/reading.h"
#include "model/valueentry.h"
#include "tests/model/knownreadings.h"

namespace {

using Arguments = QStringList;

struct TRun {
    bool finished = false;
    int code = -1;
    QByteArray out;
    QByteArray err;
};

QProcessEnvironment NoDisplay()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("no-such-platform"));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    return environment;
}

TRun Run(const QString& program, const Arguments& arguments, const QByteArray& input = {},
         const QProcessEnvironment& environment = NoDisplay())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    TRun run;
    if (!process.waitForStarted())
        return run;
    process.write(input);
    process.closeWriteChannel();
    run.finished = process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit;
    run.code = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

TRun Veskarn(const Arguments& arguments, const QByteArray& input = {},
             const QProcessEnvironment& environment = NoDisplay())
{
    return Run(QStringLiteral(VESKARN_PROGRAM), arguments, input, environment);
}

QList<QJsonObject> JsonLines(const QByteArray& out)
{
    QList<QJsonObject> objects;
    for (const QByteArray& line : out.split('\n')) {
        if (!line.isEmpty())
            objects << QJsonDocument::fromJson(line).object();
    }
    return objects;
}

QString Name(veskarn::TColorCode code)
{
    if (code == veskarn::clNone)
        return {};
    const std::string_view name = veskarn::ColorName(code);
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

constexpr std::string_view Reading4k7 = "4k7: Yellow, Purple, Red, Gold\n"
                                        "4.7K Ω ±5% (4.465K - 4.935K)\n"
                                        "Standard E24 value (the series for ±5%); also in E6, "
                                        "E12 and E192.\n";

}  // namespace

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void forms_data();
    void forms();
    void streamsStandardInput();
    void inputOrOutputFails_data();
    void inputOrOutputFails();
    void jsonParsedByPython_data();
    void jsonParsedByPython();
    void localeSeparator_data();
    void localeSeparator();
    void windowOpensAtValue_data();
    void windowOpensAtValue();
    void knownReadings();
    void copiedReadingsReadBack();
};

void TestCommandLine::forms_data()
{
    QTest::addColumn<Arguments>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("out");  // the whole output, or its start where it ends in "..."
    QTest::addColumn<QByteArray>("err");  // a part of the error output

    const QByteArray reading(Reading4k7.data(), static_cast<qsizetype>(Reading4k7.size()));
    const QByteArray none;
    QTest::newRow("--print one value")
        << Arguments{"--print", "4k7"} << none << 0 << reading << none;
    QTest::newRow("--print the text Copy Reading copies")
        << Arguments{"--print", "4.7K Ω ±5% (4.465K - 4.935K)"} << none << 0
        << QByteArray("4.7K Ω ±5% (4.465K - 4.935K): Yellow, Purple, Red, Gold\n"
                      "4.7K Ω ±5% (4.465K - 4.935K)\n...")
        << none;
    QTest::newRow("--print with a temperature band")
        << Arguments{"--print", "4.7K Ω ±1% (4.653K - 4.747K), 100 ppm/C°"} << none << 0
        << QByteArray("4.7K Ω ±1% (4.653K - 4.747K), 100 ppm/C°: Yellow, Purple, Red, Brown, "
                      "Brown\n4.7K Ω ±1% (4.653K - 4.747K), 100 ppm/C°\n...")
        << none;
    QTest::newRow("a refused text among others: the others printed, the reason names it")
        << Arguments{"--print", "4k7", "4k7x", "4k7"} << none << 2 << reading + reading
        << QByteArray("veskarn: \"4k7x\": ");
    QTest::newRow("bands that cannot hold the value")
        << Arguments{"--print", "1m"} << none << 2 << none << QByteArray("veskarn: \"1m\": ");
    QTest::newRow("-- ends the options")
        << Arguments{"--print", "--", "4k7"} << none << 0 << reading << none;
    QTest::newRow("a text over 200 characters")
        << Arguments{"--print", QString(201, QLatin1Char('1'))} << none << 2 << none
        << QByteArray("too long");

    QTest::newRow("standard input, a line a text, CR LF too")
        << Arguments{"--print"} << QByteArray("4k7\r\n4k7") << 0 << reading + reading << none;
    QTest::newRow("standard input, empty") << Arguments{"--print"} << none << 0 << none << none;
    QTest::newRow("standard input, an empty line is refused")
        << Arguments{"--print"} << QByteArray("4k7\n\n4k7\n") << 2 << reading + reading
        << QByteArray("veskarn: \"\": ");
    QTest::newRow("standard input, a long line refused and the next read")
        << Arguments{"--print"} << QByteArray(5000, '1') + "\n4k7\n"
        << 2 << reading << QByteArray("too long");
    QTest::newRow("standard input, 16 MiB on one line")
        << Arguments{"--print"} << QByteArray(16 << 20, 'k') << 2 << none << QByteArray("too long");
    QTest::newRow("standard input, a zero byte") << Arguments{"--print"}
                                                 << QByteArray("4k\0"
                                                               "7\n",
                                                               5)
                                                 << 2 << none << QByteArray("veskarn: \"4k");

    QTest::newRow("--help") << Arguments{"--help"} << none << 0 << QByteArray("Usage: veskarn ...")
                            << none;
    QTest::newRow("-h, with --print")
        << Arguments{"--print", "-h"} << none << 0 << QByteArray("Usage: veskarn ...") << none;
    QTest::newRow("--version") << Arguments{"--version"} << none << 0 << QByteArray("Veskarn 1.1\n")
                               << none;

    QTest::newRow("an unknown option")
        << Arguments{"--bogus"} << none << 2 << none << QByteArray("unknown option \"--bogus\"");
    QTest::newRow("--json without --print")
        << Arguments{"--json", "4k7"} << none << 2 << none << QByteArray("--json");
    QTest::newRow("a value to an option that takes none")
        << Arguments{"--print=4k7"} << none << 2 << none << QByteArray("takes no value");
    QTest::newRow("Qt's option with --print")
        << Arguments{"--print", "-platform", "offscreen", "4k7"} << none << 2 << none
        << QByteArray("-platform");
    QTest::newRow("Qt's option without its value")
        << Arguments{"-style"} << none << 2 << none << QByteArray("needs a value");
    QTest::newRow("two values for the window")
        << Arguments{"4k7", "10K"} << none << 2 << none << QByteArray("one value");
    QTest::newRow("a refused value: no window, no display needed")
        << Arguments{"4k7x"} << none << 2 << none << QByteArray("veskarn: \"4k7x\": ");
    QTest::newRow("a value after Qt's options, refused")
        << Arguments{"-platform", "offscreen", "-style", "Fusion", "xx"} << none << 2 << none
        << QByteArray("veskarn: \"xx\": ");
    QTest::newRow("control characters are not echoed")
        << Arguments{"--print", "\x1b[2J"} << none << 2 << none
        << QByteArray("veskarn: \"\xEF\xBF\xBD[2J\": ");
}

void TestCommandLine::forms()
{
    QFETCH(Arguments, arguments);
    QFETCH(QByteArray, input);
    QFETCH(int, code);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);

    const TRun run = Veskarn(arguments, input);
    QVERIFY2(run.finished, run.err.constData());
    QVERIFY2(run.code == code, run.err.constData());
    if (out.endsWith("..."))
        QVERIFY2(run.out.startsWith(out.chopped(3)), run.out.constData());
    else
        QCOMPARE(run.out, out);
    if (err.isEmpty())
        QCOMPARE(run.err, QByteArray());
    else
        QVERIFY2(run.err.contains(err), run.err.constData());
}

// A reading comes out as soon as its line is in, before standard input ends.
void TestCommandLine::streamsStandardInput()
{
    QProcess process;
    process.setProcessEnvironment(NoDisplay());
    process.start(QStringLiteral(VESKARN_PROGRAM), {QStringLiteral("--print")});
    QVERIFY(process.waitForStarted());
    for (int i = 0; i < 3; ++i) {
        process.write("4k7\n");
        QByteArray out;
        while (out.size() < static_cast<qsizetype>(Reading4k7.size())
               && process.waitForReadyRead(30000))
            out += process.readAllStandardOutput();
        QCOMPARE(out, QByteArray(Reading4k7.data(), static_cast<qsizetype>(Reading4k7.size())));
    }
    process.closeWriteChannel();
    QVERIFY(process.waitForFinished());
    QCOMPARE(process.exitCode(), 0);
}

void TestCommandLine::inputOrOutputFails_data()
{
    QTest::addColumn<Arguments>("arguments");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QByteArray>("err");

    const QString none;
    // reading a folder fails with EISDIR; writing to /dev/full with ENOSPC
    QTest::newRow("standard input cannot be read")
        << Arguments{"--print"} << QStringLiteral("/") << none
        << QByteArray("could not read standard input");
    QTest::newRow("a reading cannot be written")
        << Arguments{"--print", "4k7"} << none << QStringLiteral("/dev/full")
        << QByteArray("could not write the output");
    QTest::newRow("the help cannot be written")
        << Arguments{"--help"} << none << QStringLiteral("/dev/full")
        << QByteArray("could not write the output");
}

// A failure is never reported as success.
void TestCommandLine::inputOrOutputFails()
{
    QFETCH(Arguments, arguments);
    QFETCH(QString, input);
    QFETCH(QString, output);
    QFETCH(QByteArray, err);
    if (!output.isNull() && !QFile::exists(output))
        QSKIP("no /dev/full here");

    QProcess process;
    process.setProcessEnvironment(NoDisplay());
    if (!input.isNull())
        process.setStandardInputFile(input);
    if (!output.isNull())
        process.setStandardOutputFile(output);
    process.start(QStringLiteral(VESKARN_PROGRAM), arguments);
    QVERIFY(process.waitForFinished());
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 1);
    QVERIFY(process.readAllStandardError().contains(err));
}

void TestCommandLine::jsonParsedByPython_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("code");

    QTest::newRow("values") << QByteArray("4k7\n0\n999G ±20%\nR47\n") << 0;
    QTest::newRow("refused texts") << QByteArray("xx\n\n1m\n") << 2;
    QByteArray everyByte;
    for (int byte = 1; byte < 256; ++byte) {
        if (byte != '\n')
            everyByte += static_cast<char>(byte);
    }
    QTest::newRow("every byte, quotes, backslashes, invalid UTF-8")
        << everyByte + "\n\"\\\n\xC0\xAF\xED\xA0\x80\xF4\x90\x80\x80\xE2\x82\n"
        << 2;
}

// Each line one object that Python's json module reads, with all its keys.
void TestCommandLine::jsonParsedByPython()
{
    QFETCH(QByteArray, input);
    QFETCH(int, code);
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        QSKIP("python3 is not installed");

    const TRun run = Veskarn({QStringLiteral("--print"), QStringLiteral("--json")}, input);
    QVERIFY(run.finished);
    QCOMPARE(run.code, code);
    const QString check = QStringLiteral(R"(
import json, sys
reading = ["input", "bands", "value", "reading", "range", "standard", "series", "in_series",
           "other_readings"]
count = 0
for line in sys.stdin.buffer.read().decode("utf-8").splitlines():
    item = json.loads(line)
    if "error" in item:
        assert list(item) == ["input", "error"], list(item)
    else:
        assert list(item) == reading, list(item)
        assert len(item["bands"]) == 6
        assert isinstance(item["in_series"], bool) and item["other_readings"] == []
    count += 1
print(count)
)");
    const TRun parsed = Run(python, {QStringLiteral("-c"), check}, run.out);
    QVERIFY2(parsed.finished && parsed.code == 0, parsed.err.constData());
    QCOMPARE(parsed.out.trimmed().toInt(), static_cast<int>(input.count('\n')));
}

void TestCommandLine::localeSeparator_data()
{
    QTest::addColumn<QString>("lcAll");
    QTest::addColumn<QString>("lcNumeric");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("separator");

    const QString none;
    // U+066B ARABIC DECIMAL SEPARATOR, two bytes in UTF-8
    const QString persian(QChar(0x066B));
    QTest::newRow("C") << QStringLiteral("C") << none << none << QStringLiteral(".");
    QTest::newRow("de_DE") << QStringLiteral("de_DE.UTF-8") << none << none << QStringLiteral(",");
    QTest::newRow("fa_IR: a two-byte separator")
        << QStringLiteral("fa_IR.UTF-8") << none << none << persian;
    QTest::newRow("LC_NUMERIC over LANG") << none << QStringLiteral("de_DE.UTF-8")
                                          << QStringLiteral("en_US.UTF-8") << QStringLiteral(",");
    QTest::newRow("LANG names no locale")
        << none << none << QStringLiteral("xx_YY.UTF-8") << QStringLiteral(".");
}

// The separator is the window's, read and written: the window's copied
// reading reads back.
void TestCommandLine::localeSeparator()
{
    QFETCH(QString, lcAll);
    QFETCH(QString, lcNumeric);
    QFETCH(QString, lang);
    QFETCH(QString, separator);

    QProcessEnvironment environment = NoDisplay();
    for (const char* const name : {"LC_ALL", "LC_NUMERIC", "LANG"})
        environment.remove(QLatin1String(name));
    const auto set = [&environment](const char* name, const QString& value) {
        if (!value.isNull())
            environment.insert(QLatin1String(name), value);
    };
    set("LC_ALL", lcAll);
    set("LC_NUMERIC", lcNumeric);
    set("LANG", lang);

    // "%17" would be read as the placeholder %17, not %1 and a digit
    const auto withSeparator = [&separator](const char* text) {
        return QString::fromUtf8(text).replace(QLatin1Char('_'), separator);
    };
    const QString reading = withSeparator("4_7K Ω ±5% (4_465K - 4_935K)");
    const TRun run = Veskarn(
        {QStringLiteral("--print"), QStringLiteral("--json"), withSeparator("4_7k"), reading}, {},
        environment);
    QVERIFY2(run.finished && run.code == 0, run.err.constData());
    const QList<QJsonObject> objects = JsonLines(run.out);
    QCOMPARE(objects.size(), 2);
    for (const QJsonObject& object : objects) {
        QCOMPARE(object[QStringLiteral("value")].toString(), withSeparator("4_7K"));
        QCOMPARE(object[QStringLiteral("reading")].toString(), reading);
    }
}

void TestCommandLine::windowOpensAtValue_data()
{
    QTest::addColumn<Arguments>("arguments");
    QTest::addColumn<QByteArray>("out");

    const QByteArray atDefaults(
        "bands: Black Black None Black Gold None\nvalue: 0\nrange: 0 - 0\n");
    QTest::newRow("no value: the defaults") << Arguments{"-platform", "offscreen"} << atDefaults;
    QTest::newRow("a value")
        << Arguments{"-platform", "offscreen", "4k7"}
        << QByteArray(
               "bands: Yellow Purple None Red Gold None\nvalue: 4.7K\nrange: 4.465K - 4.935K\n");
    QTest::newRow("Qt's options with values, either side, double dash")
        << Arguments{"-style", "Fusion", "1.5M ±2%", "--platform", "offscreen", "-reverse"}
        << QByteArray(
               "bands: Brown Green None Green Red None\nvalue: 1.5M\nrange: 1.47M - 1.53M\n");
    QTest::newRow("a copied reading with a temperature band")
        << Arguments{"-platform", "offscreen", "--", "4.7K Ω ±1% (4.653K - 4.747K), 100 ppm/C°"}
        << QByteArray("bands: Yellow Purple None Red Brown Brown\nvalue: 4.7K\n"
                      "range: 4.653K - 4.747K\n");
}

// The window's own start-up, command line first, reports the pickers it
// shows once painted.
void TestCommandLine::windowOpensAtValue()
{
    QFETCH(Arguments, arguments);
    QFETCH(QByteArray, out);
    const TRun run = Run(QStringLiteral(VESKARN_WINDOW_AT_VALUE), arguments);
    QVERIFY2(run.finished && run.code == 0, run.err.constData());
    QCOMPARE(run.out, out);
}

// What --print reads from the window's copied reading matches what the
// window showed for the hand-worked readings.
void TestCommandLine::knownReadings()
{
    Arguments arguments{QStringLiteral("--print"), QStringLiteral("--json")};
    for (const veskarn::tests::TKnownReading& known : veskarn::tests::KnownReadings) {
        const std::string copied = veskarn::CopyReadingText(
            {known.value, known.range}, known.tolerancePosition, veskarn::clNone);
        arguments << Text(copied);
    }
    const TRun run = Veskarn(arguments);
    QVERIFY2(run.finished && run.code == 0, run.err.constData());
    const QList<QJsonObject> objects = JsonLines(run.out);
    QCOMPARE(objects.size(), static_cast<qsizetype>(veskarn::tests::KnownReadings.size()));
    for (std::size_t i = 0; i < veskarn::tests::KnownReadings.size(); ++i) {
        const veskarn::tests::TKnownReading& known = veskarn::tests::KnownReadings[i];
        const QJsonObject& object = objects[static_cast<qsizetype>(i)];
        const QByteArray row = known.name;
        QVERIFY2(object[QStringLiteral("value")].toString() == QLatin1String(known.value), row);
        QVERIFY2(object[QStringLiteral("range")].toString() == QLatin1String(known.range), row);
        QVERIFY2(object[QStringLiteral("reading")] == object[QStringLiteral("input")], row);
    }
}

// A thousand random selections: the line Copy Reading makes of each, fed
// through --print, gives the bands back. Where the selection is not the one
// a paste chooses for its value (a leading Black, or a third band that the
// value does not need), the bands printed must still give its reading.
void TestCommandLine::copiedReadingsReadBack()
{
    struct TSelection {
        veskarn::TValueBands bands;
        int tolerance;
        veskarn::TColorCode temperature;
        veskarn::TReading reading;
    };
    std::mt19937 engine(20);
    const auto pick = [&engine](std::initializer_list<int> choices) {
        std::uniform_int_distribution<std::size_t> index(0, choices.size() - 1);
        return *(choices.begin() + index(engine));
    };
    QList<TSelection> selections;
    QByteArray input;
    for (int i = 0; i < 1000; ++i) {
        TSelection selection;
        selection.bands = {
            pick({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}), pick({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}),
            pick({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12}), pick({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11})};
        selection.tolerance = pick({0, 1, 2, 3, 4, 5, 6, 7, 8});
        selection.temperature = pick({1, 2, 3, 4, 12});
        const veskarn::TValueBands& b = selection.bands;
        selection.reading = veskarn::ComputeReading(b.c1, b.c2, b.c3, b.c4, selection.tolerance);
        input +=
            veskarn::CopyReadingText(selection.reading, selection.tolerance, selection.temperature);
        input += '\n';
        selections << selection;
    }
    const TRun run = Veskarn({QStringLiteral("--print"), QStringLiteral("--json")}, input);
    QVERIFY2(run.finished && run.code == 0, run.err.constData());
    const QList<QJsonObject> objects = JsonLines(run.out);
    QCOMPARE(objects.size(), selections.size());

    const auto code = [](const QJsonValue& band) {
        for (veskarn::TColorCode c = 0; c < veskarn::clNone; ++c) {
            if (band.toString() == Name(c))
                return c;
        }
        return veskarn::clNone;
    };
    constexpr std::array<int, veskarn::ColorCount> tolerancePositions{-1, 0, 1,  -1, -1, 2, 3,
                                                                      4,  5, -1, 6,  7,  8};
    int same = 0;
    for (qsizetype i = 0; i < selections.size(); ++i) {
        const TSelection& selection = selections[i];
        const QJsonArray bands = objects[i][QStringLiteral("bands")].toArray();
        const QByteArray row = objects[i][QStringLiteral("input")].toString().toUtf8();
        QVERIFY2(bands.size() == 6, row);
        const veskarn::TValueBands printed{code(bands[0]), code(bands[1]), code(bands[2]),
                                           code(bands[3])};
        const int tolerance = tolerancePositions[static_cast<std::size_t>(code(bands[4]))];
        QVERIFY2(tolerance == selection.tolerance, row);
        QVERIFY2(code(bands[5]) == selection.temperature, row);
        const bool chosenByPaste =
            selection.bands.c1 != veskarn::clBlack && selection.bands.c3 == veskarn::clNone;
        if (chosenByPaste)
            QVERIFY2(printed == selection.bands, row);
        same += static_cast<int>(printed == selection.bands);
        QVERIFY2(veskarn::ComputeReading(printed.c1, printed.c2, printed.c3, printed.c4, tolerance)
                     == selection.reading,
                 row);
    }
    qInfo("%d of %lld selections printed with the very same bands", same,
          static_cast<long long>(selections.size()));
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
