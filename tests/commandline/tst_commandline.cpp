// SPDX-License-Identifier: MIT
// The installed command as scripts run it: each row starts the real program
// afresh, with no display and a platform that does not exist, so that any
// form that wrongly opened Qt's platform would fail.
#include <chrono>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#if defined(__unix__)
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "commandline/arguments.h"
#include "frontshared/qtoptions.h"
#include "model/colourcode/colortable.h"
#include "model/colourcode/reading.h"
#include "model/readers/valueentry.h"
#include "tests/model/colourcode/knownreadings.h"
#include "tests/shared/sweep.h"

namespace {

using Arguments = QStringList;

// finished is true only when the program started, ended within the time allowed and was not
// killed; code stays -1 when it never started.
struct TRun {
    bool finished = false;
    int code = -1;
    QByteArray out;
    QByteArray err;
};

// No display and a platform name that does not exist, so any form that reached Qt's platform would
// fail to start; LC_ALL fixes the decimal point and UTF-8 output.
QProcessEnvironment NoDisplay()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("no-such-platform"));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    return environment;
}

// Feeds the input and closes the program's standard input, then waits up to two minutes.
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
    // Without this close a form that reads standard input would wait for more and the run would
    // time out.
    process.closeWriteChannel();
    // A crash counts as not finished, whatever its exit code.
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

// One JSON object a nonempty line; a line that is not an object gives an empty object, which then
// fails the key checks.
QList<QJsonObject> JsonLines(const QByteArray& out)
{
    QList<QJsonObject> objects;
    for (const QByteArray& line : out.split('\n')) {
        if (!line.isEmpty())
            objects << QJsonDocument::fromJson(line).object();
    }
    return objects;
}

// clNone gives a null string, which matches no band name in the output.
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

// The whole output of --print 4k7 in the C.UTF-8 locale; streamsStandardInput also uses its length
// to know when one reading has fully arrived.
constexpr std::string_view Reading4k7 = "4k7: Yellow, Purple, Red, Gold\n"
                                        "4.7K Ω ±5% (4.465K - 4.935K)\n"
                                        "Standard E24 value (the series for ±5%); also in E6, "
                                        "E12 and E192.\n";

#if defined(Q_OS_UNIX)
using RawArguments = QList<QByteArray>;

// Arguments of random bytes, 1 to 255 (a command line cannot carry a zero
// byte), drawn again in the unlikely case that they spell one of Qt's own
// options, which Qt acts on.
class ArgumentMaker {
public:
    // A fixed seed makes each row's arguments the same on every run.
    explicit ArgumentMaker(quint32 seed)
        : m_engine(seed)
    { }

    // Redraws the whole argument until FindQtOption no longer matches it; bytes 1 to 255 only.
    QByteArray Random(int length)
    {
        std::uniform_int_distribution<int> byte(1, 255);
        QByteArray argument;
        do {
            argument.resize(length);
            for (char& c : argument)
                c = static_cast<char>(byte(m_engine));
        } while (veskarn::FindQtOption(argument.toStdString()) != nullptr);
        return argument;
    }

    // 0 to n − 1; n must be at least 1.
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_engine); }

private:
    std::mt19937 m_engine;
};

// Runs the program with the arguments as raw bytes, through posix_spawn as
// a shell passes them (QProcess would re-encode them as UTF-8), on the
// offscreen platform, so that a form that opens the window shows it.
TRun RunRaw(const QByteArray& program, const RawArguments& arguments, const QString& folder)
{
    TRun run;
    // Output goes to files, not pipes, so nothing needs reading while the loop below polls, and a
    // large output cannot stall the program.
    const QByteArray outPath = QFile::encodeName(folder + QStringLiteral("/out"));
    const QByteArray errPath = QFile::encodeName(folder + QStringLiteral("/err"));

    std::vector<char*> argv;
    // posix_spawn takes arrays of char*, but it does not change the strings; the QByteArrays
    // outlive the call.
    argv.push_back(const_cast<char*>(program.constData()));
    for (const QByteArray& argument : arguments)
        argv.push_back(const_cast<char*>(argument.constData()));
    // Both arrays end with a null pointer, as posix_spawn requires.
    argv.push_back(nullptr);

    QProcessEnvironment offscreen = NoDisplay();
    offscreen.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The encoded variables are kept in this list so that envp's pointers stay valid until the
    // spawn.
    QList<QByteArray> variables;
    for (const QString& variable : offscreen.toStringList())
        variables << variable.toLocal8Bit();
    std::vector<char*> envp;
    for (QByteArray& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard input is /dev/null, so a form that reads it sees an empty input at once.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.constData(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.constData(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    // posix_spawn returns an error number rather than setting errno.
    const int spawned =
        posix_spawn(&pid, program.constData(), &actions, nullptr, argv.data(), envp.data());
    // The actions are freed whichever way the spawn went.
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        run.err = "posix_spawn failed: " + QByteArray(std::strerror(spawned));
        return run;
    }

    // long enough for the sanitizer build on a slow machine
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    int status = 0;
    // Polls every 10 milliseconds; waitpid returns the child's pid once it has ended.
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            // SIGKILL, then a blocking wait, so the killed child is reaped before returning.
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            run.err = "did not end within two minutes";
            return run;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // A run ended by a signal keeps finished false and code -1.
    if (WIFSIGNALED(status)) {
        run.err = "ended by signal " + QByteArray::number(WTERMSIG(status));
        return run;
    }
    run.finished = true;
    run.code = WEXITSTATUS(status);
    // Standard output and error are read only after the child has ended, from the files it wrote.
    QFile out(QFile::decodeName(outPath));
    if (out.open(QIODevice::ReadOnly))
        run.out = out.readAll();
    QFile err(QFile::decodeName(errPath));
    if (err.open(QIODevice::ReadOnly))
        run.err = err.readAll();
    return run;
}
#endif

}  // namespace

// Starts the program as a separate process for every row and checks its exit code, standard output
// and standard error; the Python rows are skipped where python3 cannot be found.
class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void forms_data();
    void forms();
    void helpListsEveryOption();
    void combine_data();
    void combine();
    void answersThatHelp_data();
    void answersThatHelp();
    void combineJsonParsedByPython_data();
    void combineJsonParsedByPython();
    void dividerJsonParsedByPython_data();
    void dividerJsonParsedByPython();
    void otherReadingsReadBack();
    void smdCodesInJson();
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
    void anyArgumentsEndCleanly_data();
    void anyArgumentsEndCleanly();
};

// Exit code 0 means success, 2 refused arguments or texts.
void TestCommandLine::forms_data()
{
    QTest::addColumn<Arguments>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("out");  // the whole output, or its start where it ends in "..."
    QTest::addColumn<QByteArray>("err");  // a part of the error output

    const QByteArray reading(Reading4k7.data(), static_cast<qsizetype>(Reading4k7.size()));
    const QByteArray none;
    // The full three-line reading, compared whole.
    QTest::newRow("--print one value")
        << Arguments{"--print", "4k7"} << none << 0 << reading << none;
    // The first line of the text Copy Reading writes reads back as the same value.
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
    // A refused text does not stop the others: both 4k7 readings are printed, and the exit code is
    // still 2.
    QTest::newRow("a refused text among others: the others printed, the reason names it")
        << Arguments{"--print", "4k7", "4k7x", "4k7"} << none << 2 << reading + reading
        << QByteArray("veskarn: \"4k7x\": ");
    // The error begins "veskarn: " and quotes the text; the reason after it is not checked.
    QTest::newRow("bands that cannot hold the value")
        << Arguments{"--print", "1m"} << none << 2 << none << QByteArray("veskarn: \"1m\": ");
    // The -- itself is no text: the output is the one reading of 4k7.
    QTest::newRow("-- ends the options")
        << Arguments{"--print", "--", "4k7"} << none << 0 << reading << none;
    // 201 characters, one more than 200.
    QTest::newRow("a text over 200 characters")
        << Arguments{"--print", QString(201, QLatin1Char('1'))} << none << 2 << none
        << QByteArray("too long");

    // Under --smd, "472" is 47 × 10², so 4.7K with two digit bands.
    QTest::newRow("--smd, three digits")
        << Arguments{"--print", "--smd", "472"} << none << 0
        << QByteArray("472: Yellow, Purple, Red, Gold\n4.7K Ω ±5% (4.465K - 4.935K)\n...") << none;
    // Without --smd the plain number 472 needs a third digit band and a Black multiplier.
    QTest::newRow("the same text without --smd is 472 ohms")
        << Arguments{"--print", "472"} << none << 0
        << QByteArray("472: Yellow, Purple, Red, Black, Gold\n472 Ω ±5% (448.4 - 495.6)\n...")
        << none;
    QTest::newRow("--smd, four digits: a 1% part")
        << Arguments{"--print", "--smd", "4702"} << none << 0
        << QByteArray("4702: Yellow, Purple, Black, Red, Brown\n47K Ω ±1% (46.53K - 47.47K)\n...")
        << none;
    QTest::newRow("--smd, EIA-96, from standard input")
        << Arguments{"--smd", "--print"} << QByteArray("01C\n") << 0
        << QByteArray("01C: Brown, Black, Black, Red, Brown\n10K Ω ±1% (9.9K - 10.1K)\n...")
        << none;
    // Under --smd, 96Z and the plain value 4k7 are both refused and only 472 is printed, so the
    // output starts with it and the exit code is 2.
    QTest::newRow("--smd refuses a code finer than the bands, and a plain value")
        << Arguments{"--print", "--smd", "96Z", "4k7", "472"} << none << 2
        << QByteArray("472: Yellow, Purple, Red, Gold\n...") << QByteArray("veskarn: \"96Z\": ");

    // The CR before LF is dropped, and a last line without a newline is still read.
    QTest::newRow("standard input, a line a text, CR LF too")
        << Arguments{"--print"} << QByteArray("4k7\r\n4k7") << 0 << reading + reading << none;
    // An empty input prints nothing and succeeds.
    QTest::newRow("standard input, empty") << Arguments{"--print"} << none << 0 << none << none;
    QTest::newRow("standard input, blank lines passed over")
        << Arguments{"--print"} << QByteArray("4k7\n\n \t\r\n4k7\n\n") << 0 << reading + reading
        << none;
    QTest::newRow("an empty text as an argument is refused")
        << Arguments{"--print", ""} << none << 2 << none << QByteArray("veskarn: \"\": ");
    QTest::newRow("--smd 47R: also how some parts write 47 ohms")
        << Arguments{"--print", "--smd", "47R"} << none << 0
        << QByteArray(
               "47R: Orange, Black, Brown, Silver, Brown\n3.01 \u03A9 \u00B11% (2.98 - 3.04)\n"
               "Standard E96 value (the series for \u00B11%); also in E48 and E192. 47R is "
               "also how some parts write 47 \u03A9.\n")
        << none;
    QTest::newRow("standard input, a long line refused and the next read")
        << Arguments{"--print"} << QByteArray(5000, '1') + "\n4k7\n"
        << 2 << reading << QByteArray("too long");
    // 16 << 20 is 16,777,216 bytes with no newline: refused as too long, with nothing printed.
    QTest::newRow("standard input, 16 MiB on one line")
        << Arguments{"--print"} << QByteArray(16 << 20, 'k') << 2 << none << QByteArray("too long");
    // The explicit length 5 keeps the zero byte, where a plain C string would end.
    QTest::newRow("standard input, a zero byte") << Arguments{"--print"}
                                                 << QByteArray("4k\0"
                                                               "7\n",
                                                               5)
                                                 << 2 << none << QByteArray("veskarn: \"4k");

    // The "..." makes this a prefix: the output must start with "Usage: veskarn ".
    QTest::newRow("--help") << Arguments{"--help"} << none << 0 << QByteArray("Usage: veskarn ...")
                            << none;
    // -h comes before --print: help is printed and the exit code is 0.
    QTest::newRow("-h, with --print")
        << Arguments{"--print", "-h"} << none << 0 << QByteArray("Usage: veskarn ...") << none;
    QTest::newRow("--version") << Arguments{"--version"} << none << 0 << QByteArray("Veskarn 1.1\n")
                               << none;

    QTest::newRow("an unknown option")
        << Arguments{"--bogus"} << none << 2 << none << QByteArray("unknown option \"--bogus\"");
    // --json belongs to --print and is refused without it.
    QTest::newRow("--json without --print")
        << Arguments{"--json", "4k7"} << none << 2 << none << QByteArray("--json");
    // A refused --smd code ends the program before any window.
    QTest::newRow("--smd, refused: no window")
        << Arguments{"--smd", "96Z"} << none << 2 << none << QByteArray("veskarn: \"96Z\": ");
    QTest::newRow("a value to an option that takes none")
        << Arguments{"--print=4k7"} << none << 2 << none << QByteArray("takes no value");
    // Qt's own options are for the window; with --print they are refused by name.
    QTest::newRow("Qt's option with --print")
        << Arguments{"--print", "-platform", "offscreen", "4k7"} << none << 2 << none
        << QByteArray("-platform");
    QTest::newRow("Qt's option without its value")
        << Arguments{"-style"} << none << 2 << none << QByteArray("needs a value");
    QTest::newRow("two values for the window")
        << Arguments{"4k7", "10K"} << none << 2 << none << QByteArray("one value");
    // The platform NoDisplay names does not exist, so this row passes only if the value is refused
    // before Qt's platform opens.
    QTest::newRow("a refused value: no window, no display needed")
        << Arguments{"4k7x"} << none << 2 << none << QByteArray("veskarn: \"4k7x\": ");
    QTest::newRow("a value after Qt's options, refused")
        << Arguments{"-platform", "offscreen", "-style", "Fusion", "xx"} << none << 2 << none
        << QByteArray("veskarn: \"xx\": ");
    // The escape byte is echoed as U+FFFD, EF BF BD in UTF-8, so no escape sequence reaches the
    // terminal.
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
    // chopped(3) drops the "..." to leave the prefix.
    if (out.endsWith("..."))
        QVERIFY2(run.out.startsWith(out.chopped(3)), run.out.constData());
    else
        QCOMPARE(run.out, out);
    // An empty err column means standard error must be empty, not merely unchecked.
    if (err.isEmpty())
        QCOMPARE(run.err, QByteArray());
    else
        QVERIFY2(run.err.contains(err), run.err.constData());
}

// The help is laid out from the table of options, group by group: an option
// whose group has no heading would go missing from it.
void TestCommandLine::helpListsEveryOption()
{
    const TRun run = Veskarn(Arguments{"--help"});
    QVERIFY2(run.finished && run.code == 0, run.err.constData());
    for (const veskarn::TOption& option : veskarn::OwnOptions()) {
        // Options with no summary are not listed in the help and are passed over.
        if (option.summary.empty())
            continue;
        // The help entry is the option name, then a space and its value name where it takes one.
        QByteArray entry(option.name.data(), static_cast<qsizetype>(option.name.size()));
        if (!option.valueName.empty())
            entry += ' '
                + QByteArray(option.valueName.data(),
                             static_cast<qsizetype>(option.valueName.size()));
        // The entry must follow two spaces or ", " and be followed by two spaces, so a name found
        // only inside another option's line does not count.
        QVERIFY2(run.out.contains("  " + entry + "  ") || run.out.contains(", " + entry + "  "),
                 entry.constData());
    }
}

void TestCommandLine::combine_data()
{
    QTest::addColumn<Arguments>("arguments");  // "@stock" stands for a stock file
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("answers");             // lines of answers, -1 for any number
    QTest::addColumn<QByteArrayList>("present");  // parts of the output
    QTest::addColumn<QByteArrayList>("absent");
    QTest::addColumn<QByteArray>("err");  // a part of the error output

    const QByteArray none;
    const QByteArray stock("10, 22, 47\r\n100 220 470;1k # a comment\n");
    // Four counts of up to five answers each make the 20 lines, under the --all that combine()
    // adds.
    QTest::newRow("5.3K from E24, the default, up to four parts")
        << Arguments{"--combine", "5.3K"} << none << 0 << 20
        << QByteArrayList{"5.3K, from E24 parts:\n"
                          "  1 part: 5.1K = 5.1K Ω -3.77% (4.845K - 5.355K)\n",
                          "  2 parts: 3.3K + 2K = 5.3K Ω exact (5.035K - 5.565K)\n",
                          "  2 parts: 6.8K ∥ 24K = 5.299K Ω -0.0245% (5.034K - 5.564K)\n",
                          "  4 parts: "}
        << QByteArrayList{} << none;
    // Two targets × two counts × five answers; nothing of three parts under --max 2.
    QTest::newRow("--max 2, two targets")
        << Arguments{"--combine", "--max", "2", "5.3K", "1M"} << none << 0 << 20
        << QByteArrayList{"  2 parts: 6.8K ∥ 24K", "1M, from E24 parts:\n  1 part: 1M = 1M Ω exact"}
        << QByteArrayList{"3 parts"} << none;
    // The series name is read in any case, and --max also takes its value after "=".
    QTest::newRow("--series, any case, and --max=1")
        << Arguments{"--combine", "--series=e96", "--max=1", "5.3K"} << none << 0 << 5
        << QByteArrayList{"5.3K, from E96 parts:\n  1 part: 5.36K = 5.36K Ω +1.13%"}
        << QByteArrayList{} << none;
    // 220 + 100 is exactly 320; the ±5% range is 304 to 336.
    QTest::newRow("a stock file")
        << Arguments{"--combine", "--stock", "@stock", "--max", "2", "320"} << none << 0 << 10
        << QByteArrayList{"320, from stock parts:\n",
                          "  2 parts: 220 + 100 = 320 Ω exact (304 - 336)\n"}
        << QByteArrayList{} << none;
    // The list mixes commas, blanks, a semicolon, CR LF and a "#" comment, and is read without
    // complaint.
    QTest::newRow("a stock list from standard input")
        << Arguments{"--combine", "--stock", "-", "--max", "1", "47"} << stock << 0 << 5
        << QByteArrayList{"  1 part: 47 = 47 Ω exact (44.65 - 49.35)\n"} << QByteArrayList{}
        << none;
    // No answer is printed when a stock entry is refused; the error counts entries from 1 and
    // quotes the entry.
    QTest::newRow("a stock entry the search cannot use is refused by name")
        << Arguments{"--combine", "--stock", "-", "--max", "2", "200M"} << QByteArray("1k 200M\n")
        << 2 << 0 << QByteArrayList{} << QByteArrayList{"1K"}
        << QByteArray("Entry 2 (\u201C200M\u201D): it is outside 0.1 \u03A9 to 100M \u03A9");
    // The part equal to the target is left out, so the nearest pair is 22 + 22 = 44, and 44 / 47 −
    // 1 = −6.38%.
    QTest::newRow("--exclude-target leaves out the part of the target's value")
        << Arguments{"--combine", "--stock", "-", "--max", "2", "--exclude-target", "47"} << stock
        << 0 << 10 << QByteArrayList{"  2 parts: 22 + 22 = 44 Ω -6.38%"}
        << QByteArrayList{"47 = 47"} << none;
    // Only parts from 1K to 100K: for 47 the nearest is 1K, (1000 − 47) / 47 = +2028%, printed to
    // three figures as +2030%.
    QTest::newRow("--range: only parts inside it")
        << Arguments{"--combine", "--range", "1k-100k", "--max", "1", "47"} << none << 0 << 5
        << QByteArrayList{"  1 part: 1K = 1K Ω +2030%"} << QByteArrayList{"part: 47"} << none;
    // 47K against 1M: 47 / 1000 − 1 = −95.3%.
    QTest::newRow("--range with blanks and units")
        << Arguments{"--combine", "--range", "4.7 kΩ - 47 kΩ", "--max", "1", "1M"} << none << 0 << 5
        << QByteArrayList{"  1 part: 47K = 47K Ω -95.3%"} << QByteArrayList{} << none;
    // 0, 0.005 and x give no answers; 5.3K is still answered with its five lines, and the exit
    // code is 2.
    QTest::newRow("targets 0 and 0.005 refused, the others printed")
        << Arguments{"--combine", "--max", "1", "0", "5.3K", "0.005", "x"} << none << 2 << 5
        << QByteArrayList{"5.3K, from E24 parts:\n"} << QByteArrayList{}
        << QByteArray("veskarn: \"0\": Give a target above 0 Ω");
    // targets no band code shows, with answers and errors worked exactly
    QTest::newRow("any target: more digits than the bands hold")
        << Arguments{"--combine", "--max", "3", "12.345K", "1234", "3.3333K"} << none << 0 << 45
        << QByteArrayList{"12.345K, from E24 parts:\n  1 part: 12K = 12K Ω -2.79%",
                          "  3 parts: 12K + 270 + 75 = 12.35K Ω exact (11.73K - 12.96K)\n",
                          "1234, from E24 parts:\n",
                          "  3 parts: 1.1K + 110 + 24 = 1.234K Ω exact (1.172K - 1.296K)\n",
                          "  2 parts: 3.3K + 33 = 3.333K Ω -0.00900% (3.166K - 3.5K)\n"}
        << QByteArrayList{"needs"} << none;
    // 0.68 ∥ 0.82 = 0.5576 / 1.5 = 0.37173, which is (0.37173 − 0.372) / 0.372 = −0.0717% from the
    // target.
    QTest::newRow("any target: below an ohm, from parts below an ohm")
        << Arguments{"--combine", "--max", "2", "--range", "0.1-10", "0.372"} << none << 0 << 10
        << QByteArrayList{"0.372, from E24 parts:\n  1 part: 0.36 = 0.36 Ω -3.23% (0.342 - "
                          "0.378)\n",
                          "  2 parts: 0.68 ∥ 0.82 = 0.3717 Ω -0.0717% (0.3531 - 0.3903)\n"}
        << QByteArrayList{} << none;
    // 10 Ω for 0.01: (10 − 0.01) / 0.01 = +99900%; 1M for 10G is −99.99%, printed as −100%.
    QTest::newRow("any target: the ends of the target range")
        << Arguments{"--combine", "--max", "1", "0.01", "10G"} << none << 0 << 10
        << QByteArrayList{"0.01, from E24 parts:\n  1 part: 10 = 10 Ω +99900%",
                          "10G, from E24 parts:\n  1 part: 1M = 1M Ω -100%"}
        << QByteArrayList{} << none;

    // A refused row expects exit code 2 and no answer line at all.
    const auto refused = [](const char* name, const Arguments& arguments, const QByteArray& input,
                            const char* err) {
        QTest::newRow(name) << arguments << input << 2 << 0 << QByteArrayList{} << QByteArrayList{}
                            << QByteArray(err);
    };
    refused("target below 0.01 ohm", Arguments{"--combine", "0.005"}, none,
            "\"0.005\": 0.005 is below 0.01 Ω, the smallest target the search takes.");
    refused("target above 10G", Arguments{"--combine", "10.5G"}, none,
            "\"10.5G\": 10.5G is above 10G Ω, the largest target the search takes.");
    refused("target of 10 digits", Arguments{"--combine", "1.234567891K"}, none,
            "1.234567891K has 10 significant digits; a resistance is read to 9 at most.");
    refused("an unknown series", Arguments{"--combine", "--series", "E7", "1k"}, none,
            "--series takes E3");
    refused("the stock as a series", Arguments{"--combine", "--series", "stock", "1k"}, none,
            "--series takes E3");
    refused("--series and --stock", Arguments{"--combine", "--series", "E12", "--stock", "-", "1k"},
            stock, "--series does not go with --stock");
    // 0 and 5 are refused; the rows here use 1 to 3, and the default is four.
    refused("--max 5", Arguments{"--combine", "--max", "5", "1k"}, none, "--max takes");
    refused("--max 0", Arguments{"--combine", "--max=0", "1k"}, none, "--max takes");
    refused("--range without a dash", Arguments{"--combine", "--range", "10", "1k"}, none,
            "--range takes");
    refused("--range with an end that is no value",
            Arguments{"--combine", "--range", "10-1x", "1k"}, none, "--range takes");
    refused("--range upside down", Arguments{"--combine", "--range", "1M-10", "1k"}, none,
            "ends below its start");
    refused("--range below 0.1 ohm", Arguments{"--combine", "--range", "0.01-10", "1k"}, none,
            "between 0.1 Ω and 100M Ω.");
    // "1m" is a milliohm here, below the 0.1 Ω the range must start at.
    refused("--range of milliohms, below the parts",
            Arguments{"--combine", "--range", "1m-1", "1k"}, none, "between 0.1 Ω and 100M Ω.");
    refused("--range starting finer than a milliohm",
            Arguments{"--combine", "--range", "1.2345-10", "1k"}, none,
            "the start of --range is out of range: 1.2345 is finer than 0.001 Ω");
    refused("--range ending beyond what is read",
            Arguments{"--combine", "--range", "1-2000G", "1k"}, none,
            "the end of --range is out of range: 2000G is 1000G Ω or more");
    // No E24 value lies between 4.8 and 4.9.
    refused("--range holding no part", Arguments{"--combine", "--range", "4.8-4.9", "1k"}, none,
            "No E24 value");
    refused("no target", Arguments{"--combine", "--max", "2"}, none, "needs at least one TARGET");
    refused("--combine and --print", Arguments{"--combine", "--print", "1k"}, none,
            "--print does not go with --combine");
    refused("--smd and --combine", Arguments{"--combine", "--smd", "472"}, none,
            "--smd does not go with --combine");
    refused("--series without --combine", Arguments{"--print", "--series", "E12", "1k"}, none,
            "--series goes with --combine");
    refused("--exclude-target for the window", Arguments{"--exclude-target", "1k"}, none,
            "--exclude-target goes with --combine");
    refused("--max with --divider", Arguments{"--divider", "--max", "2", "0.5"}, none,
            "--max goes with --combine");
    refused("--vin with --combine", Arguments{"--combine", "--vin", "5", "1k"}, none,
            "--vin goes with --divider");
    refused("--divider and --print", Arguments{"--divider", "--print", "1k"}, none,
            "--print does not go with --divider");
    refused("--smd and --divider", Arguments{"--smd", "--divider", "0.5"}, none,
            "--smd does not go with --divider");
    refused("Qt's option with --combine", Arguments{"--combine", "-style", "Fusion", "1k"}, none,
            "-style is for the window");
    refused("a stock file that is not there",
            Arguments{"--combine", "--stock", "/no/such/stock", "1k"}, none,
            "cannot open the stock list \"/no/such/stock\"");
    refused("a stock list that is a folder", Arguments{"--combine", "--stock", "/", "1k"}, none,
            "cannot open the stock list \"/\"");
    refused("a stock list holding no value", Arguments{"--combine", "--stock", "-", "1k"},
            "10, 22x", "veskarn: \"-\": ");
    // 1001 entries of "1k ", refused as a whole list.
    refused("a stock list of 1001 values", Arguments{"--combine", "--stock", "-", "1k"},
            QByteArray("1k ").repeated(1001), "veskarn: \"-\": ");
    // 64 KiB and one byte, all blanks, refused by its length.
    refused("a stock list over 64 KiB, all blanks", Arguments{"--combine", "--stock", "-", "1k"},
            QByteArray(64 * 1024 + 1, ' '), "longer than 64 KiB");
}

// The solver's answers for people: each target named with its parts, then
// its answers a line each, fewest parts first.
void TestCommandLine::combine()
{
    QFETCH(Arguments, arguments);
    QFETCH(QByteArray, input);
    QFETCH(int, code);
    QFETCH(int, answers);
    QFETCH(QByteArrayList, present);
    QFETCH(QByteArrayList, absent);
    QFETCH(QByteArray, err);

    // Every row gets a fresh stock file of seven values, used only where its arguments name
    // "@stock".
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString stockPath = folder.filePath(QStringLiteral("stock.txt"));
    QFile stockFile(stockPath);
    QVERIFY(stockFile.open(QIODevice::WriteOnly));
    stockFile.write("10\n22\n47\n100\n220\n470\n1k\n");
    stockFile.close();
    // The --all inserted next goes at index 1, right after the --combine each combine row puts
    // first; rows without --combine, refused for another option, run without it.
    arguments.replaceInStrings(QStringLiteral("@stock"), stockPath);
    // the rows count the full listing; answersThatHelp checks the default
    if (arguments.contains(QStringLiteral("--combine")))
        arguments.insert(1, QStringLiteral("--all"));

    const TRun run = Veskarn(arguments, input);
    QVERIFY2(run.finished, run.err.constData());
    QVERIFY2(run.code == code, run.err.constData());
    // Each answer line begins with two spaces, so counting "\n  " counts them; -1 leaves the count
    // unchecked.
    if (answers >= 0)
        QCOMPARE(run.out.count("\n  "), answers);
    for (const QByteArray& part : present)
        QVERIFY2(run.out.contains(part), run.out.constData());
    for (const QByteArray& part : absent)
        QVERIFY2(!run.out.contains(part), run.out.constData());
    if (err.isEmpty())
        QCOMPARE(run.err, QByteArray());
    else
        QVERIFY2(run.err.contains(err), run.err.constData());
}

void TestCommandLine::answersThatHelp_data()
{
    QTest::addColumn<Arguments>("arguments");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<bool>("whole");  // out is the whole output, else a part of it

    // For 5.3K, 5.1K at −3.77% and 5.6K at +5.66% are the parts either side; no three or four
    // parts come nearer than the exact 3.3K + 2K.
    QTest::newRow("each count only nearer than fewer parts; one part either side")
        << Arguments{"--combine", "5.3K"}
        << QByteArray("5.3K, from E24 parts:\n"
                      "  1 part: 5.1K = 5.1K Ω -3.77% (4.845K - 5.355K)\n"
                      "  1 part: 5.6K = 5.6K Ω +5.66% (5.32K - 5.88K)\n"
                      "  2 parts: 3.3K + 2K = 5.3K Ω exact (5.035K - 5.565K)\n"
                      "  2 parts: 4.3K + 1K = 5.3K Ω exact (5.035K - 5.565K)\n"
                      "  2 parts: 5.1K + 200 = 5.3K Ω exact (5.035K - 5.565K)\n"
                      "  2 parts: 6.8K ∥ 24K = 5.299K Ω -0.0245% (5.034K - 5.564K)\n"
                      "  2 parts: 8.2K ∥ 15K = 5.302K Ω +0.0325% (5.037K - 5.567K)\n"
                      "  3 parts: none nearer than 2 parts\n"
                      "  4 parts: none nearer than 2 parts\n")
        << true;
    QTest::newRow("an exact part, and nothing more")
        << Arguments{"--combine", "4.7K"}
        << QByteArray("4.7K, from E24 parts:\n"
                      "  1 part: 4.7K = 4.7K Ω exact (4.465K - 4.935K)\n"
                      "  2 parts: none nearer than 1 part\n"
                      "  3 parts: none nearer than 1 part\n"
                      "  4 parts: none nearer than 1 part\n")
        << true;
    // 10 Ω: (10 − 0.372) / 0.372 = +2588%, printed as +2590%.
    QTest::newRow("below every part: only the nearest above")
        << Arguments{"--combine", "--max", "1", "0.372"}
        << QByteArray("0.372, from E24 parts:\n  1 part: 10 = 10 Ω +2590% (9.5 - 10.5)\n") << true;
    QTest::newRow("--all: every count's best five")
        << Arguments{"--combine", "--all", "--max", "1", "5.3K"}
        << QByteArray("5.3K, from E24 parts:\n"
                      "  1 part: 5.1K = 5.1K Ω -3.77% (4.845K - 5.355K)\n"
                      "  1 part: 5.6K = 5.6K Ω +5.66% (5.32K - 5.88K)\n"
                      "  1 part: 4.7K = 4.7K Ω -11.3% (4.465K - 4.935K)\n"
                      "  1 part: 6.2K = 6.2K Ω +17.0% (5.89K - 6.51K)\n"
                      "  1 part: 4.3K = 4.3K Ω -18.9% (4.085K - 4.515K)\n")
        << true;
    // 4.7K is exact with one part, so counts 2 to 4 appear only in none_nearer.
    QTest::newRow("JSON: the counts that brought nothing")
        << Arguments{"--combine", "--json", "4.7K"}
        << QByteArray(
               "\"target_ohms\":\"4700\",\"answers\":[{\"count\":1,\"parts\":[\"4700\"],"
               "\"formula\":\"4.7K\",\"value_ohms\":\"4700\",\"value_fraction\":\"4700/1\","
               "\"error_percent\":0,\"range\":\"4.465K - 4.935K\"}],\"none_nearer\":[2,3,4]}\n")
        << false;
    QTest::newRow("JSON with --all: every count listed")
        << Arguments{"--combine", "--json", "--all", "4.7K"} << QByteArray("{\"count\":4,")
        << false;
}

// By default a count of parts lists only what comes nearer than fewer parts,
// and the nearest part below and above; --all keeps the full listing.
void TestCommandLine::answersThatHelp()
{
    QFETCH(Arguments, arguments);
    QFETCH(QByteArray, out);
    QFETCH(bool, whole);
    const TRun run = Veskarn(arguments);
    QVERIFY2(run.finished && run.code == 0, run.err.constData());
    if (whole)
        QCOMPARE(run.out, out);
    else
        QVERIFY2(run.out.contains(out), run.out.constData());
    // With --all every count is listed, so none_nearer is empty.
    if (arguments.contains(QStringLiteral("--all")) && arguments.contains(QStringLiteral("--json")))
        QVERIFY2(run.out.endsWith("\"none_nearer\":[]}\n"), run.out.constData());
}

void TestCommandLine::combineJsonParsedByPython_data()
{
    QTest::addColumn<Arguments>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("objects");

    // Five targets give five objects.
    QTest::newRow("E24, targets with and without exact answers")
        << Arguments{"5.3K", "4.7K", "1", "12.3M", "0.47"} << QByteArray()
        << QStringLiteral("C.UTF-8") << 0 << 5;
    QTest::newRow("targets the bands cannot show")
        << Arguments{"--max", "3", "12.345K", "1234", "3.3333K", "0.372", "1.23456789"}
        << QByteArray() << QStringLiteral("C.UTF-8") << 0 << 5;
    // The targets are read with the locale's comma, "5,3K" as 5.3K, while the JSON must keep
    // points.
    QTest::newRow("a comma locale: the JSON keeps points")
        << Arguments{"--series", "E96", "5,3K", "0,47"} << QByteArray()
        << QStringLiteral("de_DE.UTF-8") << 0 << 2;
    // Three targets give three objects; refused ones are objects with only input and error, and
    // the exit code is 2.
    QTest::newRow("a stock list, a refused target")
        << Arguments{"--stock", "-", "--exclude-target", "47", "0", "999G"}
        << QByteArray("10 22 47 100 220 470 1k 2k2 4k7 10k") << QStringLiteral("C.UTF-8") << 2 << 3;
}

// One object a target, with every key, each answer's numbers agreeing with
// its parts: the exact fraction in lowest terms is what the formula makes.
void TestCommandLine::combineJsonParsedByPython()
{
    QFETCH(Arguments, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QString, locale);
    QFETCH(int, code);
    QFETCH(int, objects);
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        QSKIP("python3 is not installed");

    QProcessEnvironment environment = NoDisplay();
    environment.insert(QStringLiteral("LC_ALL"), locale);
    // --combine --json goes before each row's own arguments.
    const TRun run =
        Veskarn(Arguments{QStringLiteral("--combine"), QStringLiteral("--json")} + arguments, input,
                environment);
    QVERIFY(run.finished);
    QVERIFY2(run.code == code, run.err.constData());
    // The script checks each object's keys in order, answers sorted by count, parts numbering the
    // count, a fraction in lowest terms equal to the network its formula builds, value_ohms to
    // nine significant digits, an error of 0 exactly for an exact value and otherwise within 0.6%
    // of the error worked from the fractions, and no comma in any text; it prints the number of
    // objects.
    const QString check = QStringLiteral(R"py(
import json, math, re, sys
from fractions import Fraction
answer_keys = ["count", "parts", "formula", "value_ohms", "value_fraction", "error_percent",
               "range"]

class V:
    def __init__(self, f): self.f = f
    def __add__(self, o): return V(self.f + o.f)
    def __mul__(self, o): return V(self.f * o.f / (self.f + o.f))

def network(formula, parts):
    # the formula itself, each part put in its place in ohms; * for the
    # parallel sign, which binds tighter than +
    values = iter(parts)
    text = re.sub(r"[0-9.]+[KMG]?", lambda m: "V(Fraction('%s'))" % next(values), formula)
    return eval(text.replace("∥", "*"), {"V": V, "Fraction": Fraction}).f

count = 0
for line in sys.stdin.buffer.read().decode("utf-8").splitlines():
    item = json.loads(line)
    count += 1
    if "error" in item:
        assert list(item) == ["input", "error"], list(item)
        continue
    assert list(item) == ["input", "target_ohms", "answers", "none_nearer"], list(item)
    target = Fraction(item["target_ohms"])
    assert item["answers"], item
    counts = [a["count"] for a in item["answers"]]
    assert counts == sorted(counts), counts
    for a in item["answers"]:
        assert list(a) == answer_keys, list(a)
        assert len(a["parts"]) == a["count"], a
        p, q = (int(x) for x in a["value_fraction"].split("/"))
        assert math.gcd(p, q) == 1, a
        value = Fraction(p, q)
        assert network(a["formula"], a["parts"]) == value, a
        assert float(a["value_ohms"]) == float(f"{float(value):.9g}"), a
        assert (a["error_percent"] == 0) == (value == target), a
        error = float((value - target) / target * 100)
        assert isinstance(a["error_percent"], (int, float)), a
        assert abs(a["error_percent"] - error) <= abs(error) * 0.006, a
        assert "," not in a["value_ohms"] + a["formula"] + a["range"], a
print(count)
)py");
    // The program's output is Python's standard input.
    const TRun parsed = Run(python, {QStringLiteral("-c"), check}, run.out);
    QVERIFY2(parsed.finished && parsed.code == 0, parsed.err.constData());
    QCOMPARE(parsed.out.trimmed().toInt(), objects);
}

void TestCommandLine::dividerJsonParsedByPython_data()
{
    QTest::addColumn<Arguments>("arguments");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("objects");

    // Three rails give three objects; the one refused makes the exit code 2.
    QTest::newRow("a regulator's rails, one refused")
        << Arguments{"--vref", "0.8", "3.3", "5", "0.5"} << QStringLiteral("C.UTF-8") << 2 << 3;
    QTest::newRow("bare ratios, every shape")
        << Arguments{"--all", "8/33", "0.1234"} << QStringLiteral("C.UTF-8") << 0 << 2;
    QTest::newRow("a comma locale, one part a leg")
        << Arguments{"--vin", "5", "--legs", "1", "--series", "E96", "3,3"}
        << QStringLiteral("de_DE.UTF-8") << 0 << 1;
}

// One object a target, every key in place; each answer's legs make its
// ratio exactly, and the voltages agree with it.
void TestCommandLine::dividerJsonParsedByPython()
{
    QFETCH(Arguments, arguments);
    QFETCH(QString, locale);
    QFETCH(int, code);
    QFETCH(int, objects);
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        QSKIP("python3 is not installed");

    QProcessEnvironment environment = NoDisplay();
    environment.insert(QStringLiteral("LC_ALL"), locale);
    const TRun run =
        Veskarn(Arguments{QStringLiteral("--divider"), QStringLiteral("--json")} + arguments, {},
                environment);
    QVERIFY(run.finished);
    QVERIFY2(run.code == code, run.err.constData());
    // Each leg's value is its one part, its pair in parallel or the sum of its parts, and must
    // equal its fraction; the ratio r2 / (r1 + r2) must equal ratio_fraction, so legs of 10K and
    // 10K give 1/2; where vout is given there is one power for each part.
    const QString check = QStringLiteral(R"py(
import json, sys
from fractions import Fraction
keys = ["shape", "r1", "r2", "ratio_fraction", "error_percent", "vout", "vout_low", "vout_high",
        "current_amperes", "power_watts"]
leg_keys = ["count", "parts", "formula", "value_ohms", "value_fraction"]

def leg(item):
    assert list(item) == leg_keys, item
    assert len(item["parts"]) == item["count"], item
    parts = [Fraction(p) for p in item["parts"]]
    value = parts[0] if len(parts) == 1 else (
        parts[0] * parts[1] / (parts[0] + parts[1]) if "∥" in item["formula"] else sum(parts))
    assert Fraction(item["value_fraction"]) == value, item
    return value

count = 0
for line in sys.stdin.buffer.read().decode("utf-8").splitlines():
    item = json.loads(line)
    count += 1
    if "error" in item:
        assert list(item) == ["input", "error"], list(item)
        continue
    assert list(item) == ["input", "ratio_target", "ratio_target_fraction", "answers",
                          "none_nearer"], list(item)
    assert item["answers"], item
    for a in item["answers"]:
        assert list(a) == keys, list(a)
        r1, r2 = leg(a["r1"]), leg(a["r2"])
        ratio = r2 / (r1 + r2)
        assert Fraction(a["ratio_fraction"]) == ratio, a
        if a["vout"] is None:
            assert a["power_watts"] is None and a["current_amperes"] is None, a
            continue
        assert a["vout_low"] <= a["vout"] <= a["vout_high"], a
        assert len(a["power_watts"]) == a["r1"]["count"] + a["r2"]["count"], a
        # across the divider: the rail for a regulator, else Vin
        across = a["current_amperes"] * float(r1 + r2)
        assert min(abs(across - a["vout"]), abs(across - a["vout"] / float(ratio))) < 1e-6, a
print(count)
)py");
    const TRun parsed = Run(python, {QStringLiteral("-c"), check}, run.out);
    QVERIFY2(parsed.finished && parsed.code == 0, parsed.err.constData());
    QCOMPARE(parsed.out.trimmed().toInt(), objects);
}

// Each other reading is a reading that reads back to itself.
void TestCommandLine::otherReadingsReadBack()
{
    // Three forms of input: a typed value, a value with a tolerance, and a copied reading with a
    // temperature band.
    const TRun run = Veskarn({QStringLiteral("--print"), QStringLiteral("--json"),
                              QStringLiteral("4k7"), QStringLiteral("120 ±1%"),
                              QStringLiteral("4.7K Ω ±1% (4.653K - 4.747K), 100 ppm/C°")});
    QVERIFY2(run.finished && run.code == 0, run.err.constData());
    // The "--" makes every collected reading a text, even one that would begin with a dash.
    Arguments readings{QStringLiteral("--print"), QStringLiteral("--json"), QStringLiteral("--")};
    QList<QJsonArray> bands;
    for (const QJsonObject& object : JsonLines(run.out)) {
        const QJsonArray others = object[QStringLiteral("other_readings")].toArray();
        QVERIFY2(!others.isEmpty(), object[QStringLiteral("input")].toString().toUtf8());
        for (const auto& other : others) {
            // The other readings of all three inputs go into one second run, their bands kept in
            // the same order.
            readings << other[QStringLiteral("reading")].toString();
            bands << other[QStringLiteral("bands")].toArray();
        }
    }
    // 470 Ω ±5% is one of the other readings expected.
    QVERIFY(readings.contains(QStringLiteral("470 Ω ±5% (446.5 - 493.5)")));
    const TRun again = Veskarn(readings);
    QVERIFY2(again.finished && again.code == 0, again.err.constData());
    const QList<QJsonObject> objects = JsonLines(again.out);
    // One object for each other reading, in the same order as the bands collected.
    QCOMPARE(objects.size(), bands.size());
    for (qsizetype i = 0; i < objects.size(); ++i) {
        // The printed reading is the very text that was given; only bands 4 and 5 are compared
        // after it.
        QCOMPARE(objects[i][QStringLiteral("reading")], objects[i][QStringLiteral("input")]);
        // the tolerance and temperature bands as the other reading has them
        const QJsonArray printed = objects[i][QStringLiteral("bands")].toArray();
        QCOMPARE(printed[4], bands[i][4]);
        QCOMPARE(printed[5], bands[i][5]);
    }
}

// Each reading names the SMD codes of its value, null where a code has none.
void TestCommandLine::smdCodesInJson()
{
    const TRun run =
        Veskarn({QStringLiteral("--print"), QStringLiteral("--json"), QStringLiteral("4k7"),
                 QStringLiteral("10k 1%"), QStringLiteral("12.1 1%"), QStringLiteral("0")});
    QVERIFY2(run.finished && run.code == 0, run.err.constData());
    const QList<QJsonObject> objects = JsonLines(run.out);
    // Each string lists the 3-digit, 4-digit and EIA-96 codes in that order, "null" for a JSON
    // null: 4k7 has 472 and 4701 and no EIA-96 code.
    const QStringList expected{QStringLiteral("472 4701 null"), QStringLiteral("103 1002 01C"),
                               QStringLiteral("null 12R1 09X"), QStringLiteral("000 0000 null")};
    QCOMPARE(objects.size(), expected.size());
    for (qsizetype i = 0; i < objects.size(); ++i) {
        const QJsonObject codes = objects[i][QStringLiteral("smd_codes")].toObject();
        QStringList shown;
        for (const char* key : {"3_digit", "4_digit", "eia96"}) {
            const QJsonValue code = codes[QLatin1String(key)];
            shown << (code.isNull() ? QStringLiteral("null") : code.toString());
        }
        QCOMPARE(shown.join(QLatin1Char(' ')), expected[i]);
    }
}

// A reading comes out as soon as its line is in, before standard input ends.
void TestCommandLine::streamsStandardInput()
{
    QProcess process;
    process.setProcessEnvironment(NoDisplay());
    process.start(QStringLiteral(VESKARN_PROGRAM), {QStringLiteral("--print")});
    QVERIFY(process.waitForStarted());
    // Each line's full reading must arrive before the next line is sent; a program that waited for
    // the end of input would let waitForReadyRead time out after 30 seconds and fail the
    // comparison.
    for (int i = 0; i < 3; ++i) {
        process.write("4k7\n");
        QByteArray out;
        while (out.size() < static_cast<qsizetype>(Reading4k7.size())
               && process.waitForReadyRead(30000))
            out += process.readAllStandardOutput();
        QCOMPARE(out, QByteArray(Reading4k7.data(), static_cast<qsizetype>(Reading4k7.size())));
    }
    // Closing standard input lets the program end, with code 0.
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
    // A null output string means the row does not redirect output at all.
    if (!output.isNull() && !QFile::exists(output))
        QSKIP("no /dev/full here");

    QProcess process;
    process.setProcessEnvironment(NoDisplay());
    // The folder "/" as standard input makes the read fail.
    if (!input.isNull())
        process.setStandardInputFile(input);
    if (!output.isNull())
        process.setStandardOutputFile(output);
    process.start(QStringLiteral(VESKARN_PROGRAM), arguments);
    QVERIFY(process.waitForFinished());
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    // Exit code 1 for a failed read or write, apart from the 2 of refused input.
    QCOMPARE(process.exitCode(), 1);
    QVERIFY(process.readAllStandardError().contains(err));
}

void TestCommandLine::jsonParsedByPython_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("code");

    // Four lines, all accepted, so exit code 0.
    QTest::newRow("values") << QByteArray("4k7\n0\n999G ±20%\nR47\n") << 0;
    QTest::newRow("refused texts") << QByteArray("xx\n1m\n") << 2;
    // Bytes 1 to 255 except the newline, on a single line.
    QByteArray everyByte;
    for (int byte = 1; byte < 256; ++byte) {
        if (byte != '\n')
            everyByte += static_cast<char>(byte);
    }
    // Three lines in all, so three objects are expected.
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
    // The script checks each line's keys in order, six bands for each reading and each other
    // reading, and that every other reading has bands of its own and a nonempty "how"; it prints
    // the object count and the number of other readings.
    const QString check = QStringLiteral(R"(
import json, sys
reading = ["input", "bands", "value", "reading", "range", "standard", "series", "in_series",
           "other_readings", "smd_codes"]
count = 0
others = 0
for line in sys.stdin.buffer.read().decode("utf-8").splitlines():
    item = json.loads(line)
    if "error" in item:
        assert list(item) == ["input", "error"], list(item)
    else:
        assert list(item) == reading, list(item)
        assert len(item["bands"]) == 6
        assert isinstance(item["in_series"], bool)
        assert list(item["smd_codes"]) == ["3_digit", "4_digit", "eia96"], item["smd_codes"]
        for other in item["other_readings"]:
            assert list(other) == ["bands", "how", "reading", "in_series"], list(other)
            assert len(other["bands"]) == 6 and isinstance(other["in_series"], bool)
            assert other["bands"] != item["bands"] and other["how"]
        others += len(item["other_readings"])
    count += 1
print(count, others)
)");
    const TRun parsed = Run(python, {QStringLiteral("-c"), check}, run.out);
    QVERIFY2(parsed.finished && parsed.code == 0, parsed.err.constData());
    const QByteArrayList counts = parsed.out.trimmed().split(' ');
    // One object for each input line, refused or not.
    QCOMPARE(counts.value(0).toInt(), static_cast<int>(input.count('\n')));
    // every value here but 0 and 999G has another reading
    if (code == 0)
        QVERIFY(counts.value(1).toInt() > 0);
}

void TestCommandLine::localeSeparator_data()
{
    QTest::addColumn<QString>("lcAll");
    QTest::addColumn<QString>("lcNumeric");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("separator");

    // A null column leaves that variable unset.
    const QString none;
    // U+066B ARABIC DECIMAL SEPARATOR, two bytes in UTF-8
    const QString persian(QChar(0x066B));
    QTest::newRow("C") << QStringLiteral("C") << none << none << QStringLiteral(".");
    QTest::newRow("de_DE") << QStringLiteral("de_DE.UTF-8") << none << none << QStringLiteral(",");
    QTest::newRow("fr_FR") << QStringLiteral("fr_FR.UTF-8") << none << none << QStringLiteral(",");
    QTest::newRow("fa_IR: a two-byte separator")
        << QStringLiteral("fa_IR.UTF-8") << none << none << persian;
    // LC_NUMERIC decides over LANG.
    QTest::newRow("LC_NUMERIC over LANG") << none << QStringLiteral("de_DE.UTF-8")
                                          << QStringLiteral("en_US.UTF-8") << QStringLiteral(",");
    // A locale that does not exist falls back to the point.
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
    // All three are removed first, so the host's own settings cannot decide the separator.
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
        // '_' stands for the separator: under de_DE "4_7K" becomes "4,7K".
        return QString::fromUtf8(text).replace(QLatin1Char('_'), separator);
    };
    const QString reading = withSeparator("4_7K Ω ±5% (4_465K - 4_935K)");
    // the tolerance follows the same rule as the value
    const QString fine = withSeparator("4_7K Ω ±0_1% (4_695K - 4_705K)");
    // Three inputs: a typed value, a copied reading, and one with a 0.1% tolerance.
    const TRun run = Veskarn(
        {QStringLiteral("--print"), QStringLiteral("--json"), withSeparator("4_7k"), reading, fine},
        {}, environment);
    QVERIFY2(run.finished && run.code == 0, run.err.constData());
    const QList<QJsonObject> objects = JsonLines(run.out);
    QCOMPARE(objects.size(), 3);
    for (const QJsonObject& object : objects) {
        QCOMPARE(object[QStringLiteral("value")].toString(), withSeparator("4_7K"));
        // The typed value gives the same reading as the copied one; only the last input has the
        // finer tolerance.
        QCOMPARE(object[QStringLiteral("reading")].toString(),
                 object == objects.back() ? fine : reading);
    }
}

void TestCommandLine::windowOpensAtValue_data()
{
    QTest::addColumn<Arguments>("arguments");
    QTest::addColumn<QByteArray>("out");

    // The pickers the window shows when no value is given.
    const QByteArray atDefaults(
        "bands: Black Black None Black Gold None\nvalue: 0\nrange: 0 - 0\n");
    // Each row names the offscreen platform on the command line, as the environment's platform
    // does not exist.
    QTest::newRow("no value: the defaults") << Arguments{"-platform", "offscreen"} << atDefaults;
    QTest::newRow("a value")
        << Arguments{"-platform", "offscreen", "4k7"}
        << QByteArray(
               "bands: Yellow Purple None Red Gold None\nvalue: 4.7K\nrange: 4.465K - 4.935K\n");
    // Qt's options before and after the value, one of them written with two dashes.
    QTest::newRow("Qt's options with values, either side, double dash")
        << Arguments{"-style", "Fusion", "1.5M ±2%", "--platform", "offscreen", "-reverse"}
        << QByteArray(
               "bands: Brown Green None Green Red None\nvalue: 1.5M\nrange: 1.47M - 1.53M\n");
    QTest::newRow("--smd: an EIA-96 code")
        << Arguments{"-platform", "offscreen", "--smd", "01C"}
        << QByteArray("bands: Brown Black Black Red Brown None\nvalue: 10K\nrange: 9.9K - 10.1K\n");
    // After "--" the copied reading is taken as the value.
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
    // The window's start-up program is run rather than the command; its standard output is the
    // report of the pickers.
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
        // Each hand-worked reading as the line Copy Reading makes, with no temperature band.
        const std::string copied = veskarn::CopyReadingText(
            {known.value, known.range}, known.tolerancePosition, veskarn::clNone);
        arguments << Text(copied);
    }
    const TRun run = Veskarn(arguments);
    QVERIFY2(run.finished && run.code == 0, run.err.constData());
    const QList<QJsonObject> objects = JsonLines(run.out);
    // One object for each known reading, in the same order.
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
    // A fixed seed, so the same thousand selections on every run.
    std::mt19937 engine(20);
    // One of the listed values, each equally likely.
    const auto pick = [&engine](std::initializer_list<int> choices) {
        std::uniform_int_distribution<std::size_t> index(0, choices.size() - 1);
        return *(choices.begin() + index(engine));
    };
    QList<TSelection> selections;
    QByteArray input;
    for (int i = 0; i < 1000; ++i) {
        TSelection selection;
        // The third band's list adds 12, the fourth's adds 10 and 11.
        selection.bands = {
            pick({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}), pick({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}),
            pick({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12}), pick({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11})};
        selection.tolerance = pick({0, 1, 2, 3, 4, 5, 6, 7, 8});
        selection.temperature = pick({1, 2, 3, 4, 12});
        const veskarn::TValueBands& b = selection.bands;
        // The reading the window would show for the selection, from which Copy Reading makes the
        // line.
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

    // Maps a band name back to its colour code by trying every code below clNone; a name that
    // matches none, an empty one included, gives clNone.
    const auto code = [](const QJsonValue& band) {
        for (veskarn::TColorCode c = 0; c < veskarn::clNone; ++c) {
            if (band.toString() == Name(c))
                return c;
        }
        return veskarn::clNone;
    };
    // From a tolerance band's colour code to the tolerance position it stands for, -1 for colours
    // no tolerance band uses: code 2 gives position 1, code 10 gives 6.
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
        // For these selections the printed bands must be the very same.
        const bool chosenByPaste =
            selection.bands.c1 != veskarn::clBlack && selection.bands.c3 == veskarn::clNone;
        if (chosenByPaste)
            QVERIFY2(printed == selection.bands, row);
        same += static_cast<int>(printed == selection.bands);
        // Whatever bands are printed, they must give the same reading.
        QVERIFY2(veskarn::ComputeReading(printed.c1, printed.c2, printed.c3, printed.c4, tolerance)
                     == selection.reading,
                 row);
    }
    // The share printed unchanged is reported, not checked.
    qInfo("%d of %lld selections printed with the very same bands", same,
          static_cast<long long>(selections.size()));
}

// Whatever bytes it is given, the program ends by itself, normally: it opens
// the window (and the stand-in quits once it is painted), prints what was
// asked, or refuses the arguments with a reason on standard error and
// nothing on standard output.
void TestCommandLine::anyArgumentsEndCleanly_data()
{
#if defined(Q_OS_UNIX)
    QTest::addColumn<RawArguments>("arguments");

    // Seeded lists of random bytes: up to 40 arguments of up to 300 bytes.
    // Nearly all end at the same few refusals (too many values, a value
    // refused, an unknown option), which the fixed rows below reach as well:
    // under the sanitizers, where each run costs about half a second, a
    // sample of them (tests/shared/sweep.h).
    veskarn::tests::TSweep sweep(4);
    // Seeds 1 to 32, each row kept only where the sweep takes it.
    for (quint32 seed = 1; seed <= 32; ++seed) {
        if (!sweep.Takes())
            continue;
        ArgumentMaker maker(seed);
        RawArguments arguments;
        // 1 to 40 arguments, each of 0 to 300 bytes.
        const int count = 1 + maker.Below(40);
        for (int i = 0; i < count; ++i)
            arguments << maker.Random(maker.Below(301));
        QTest::addRow("random bytes, seed %u: %d arguments", seed, count) << arguments;
    }
    qInfo("random bytes: %s", sweep.Summary().constData());

    // A fixed seed for the rows below.
    ArgumentMaker maker(20260601);
    // the kernel's limit for one argument is 128 KiB with its zero byte
    QTest::newRow("one argument of 131071 bytes") << RawArguments{maker.Random(131071)};
    RawArguments many;
    // 4096 arguments of 1 to 16 bytes each.
    for (int i = 0; i < 4096; ++i)
        many << maker.Random(1 + maker.Below(16));
    QTest::newRow("4096 short arguments") << many;
    // Ten empty arguments.
    QTest::newRow("empty arguments") << RawArguments(10, QByteArray());
    // Shell expansions, format strings, an escape sequence and bytes that are not UTF-8, passed as
    // plain bytes with no shell to act on them.
    QTest::newRow("options of other programs") << RawArguments{"-?",
                                                               "-v",
                                                               "--verbose",
                                                               "--",
                                                               "-1",
                                                               "--=",
                                                               "-=",
                                                               "--nonsense=1",
                                                               "-x",
                                                               "/dev/zero",
                                                               "nosuchfile.txt",
                                                               "%s%n%x%p",
                                                               "${HOME}",
                                                               "$(reboot)",
                                                               "\x1b[31mred",
                                                               "\xff\xfe",
                                                               "\xc3"};
    // Qt's option names without their dash, with extra letters, or with two dashes.
    QTest::newRow("near misses of Qt's options")
        << RawArguments{"platform", "style", "offscreen", "-stylesheet-not", "--platforms"};
#else
    QSKIP("raw argument bytes go in through posix_spawn");
#endif
}

void TestCommandLine::anyArgumentsEndCleanly()
{
#if defined(Q_OS_UNIX)
    QFETCH(RawArguments, arguments);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // The window's start-up program takes the raw arguments, on the offscreen platform RunRaw
    // sets.
    const TRun run = RunRaw(QByteArrayLiteral(VESKARN_WINDOW_AT_VALUE), arguments, folder.path());
    QVERIFY2(run.finished, run.err.constData());
    // Success must have written something to standard output.
    if (run.code == 0) {
        QVERIFY2(!run.out.isEmpty(), run.err.constData());
    } else {
        // Any other ending must be a refusal: code 2, nothing on standard output, and a reason
        // ending with a newline.
        QVERIFY2(run.code == 2, run.err.constData());
        QVERIFY(run.out.isEmpty());
        QVERIFY(!run.err.isEmpty());
        QVERIFY(run.err.endsWith('\n'));
    }
#endif
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
