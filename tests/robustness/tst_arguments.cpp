// SPDX-License-Identifier: MIT
// The program takes no command line: whatever it is given, other than Qt's
// own options, it must start, show its window and end normally. The
// arguments go to the program as raw bytes through posix_spawn, as a shell
// would pass them; QProcess would re-encode them as UTF-8.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Each spawned program gets this process's environment, including the LC_ALL that initTestCase
// sets.
extern char** environ;

namespace {

using Arguments = QList<QByteArray>;

// Qt's own options, which are documented to take effect (a platform, a
// style, a style sheet, a window geometry, ...): not ours to ignore.
// Qt also accepts them with a double dash and with "=value".
bool IsQtOption(QByteArray argument)
{
    // The array size must equal the number of names: a larger size leaves empty entries, and an
    // empty entry would make "-", "--" and "-=" count as Qt options.
    static const std::array<QByteArray, 28> names{"platform",
                                                  "platformpluginpath",
                                                  "platformtheme",
                                                  "plugin",
                                                  "qwindowgeometry",
                                                  "geometry",
                                                  "qwindowtitle",
                                                  "title",
                                                  "qwindowicon",
                                                  "icon",
                                                  "reverse",
                                                  "session",
                                                  "testability",
                                                  "style",
                                                  "stylesheet",
                                                  "widgetcount",
                                                  "display",
                                                  "name",
                                                  "dialogs",
                                                  "fontengine",
                                                  "nograb",
                                                  "dograb",
                                                  "sync",
                                                  "visual",
                                                  "ncols",
                                                  "cmap",
                                                  "im",
                                                  "qmljsdebugger"};
    // Only one dash is stripped, so that "--style" then passes the single-dash check below like
    // "-style".
    if (argument.startsWith("--"))
        argument.remove(0, 1);
    // Bare words such as "platform" or "style" are not options.
    if (!argument.startsWith('-'))
        return false;
    argument.remove(0, 1);
    const qsizetype equals = argument.indexOf('=');
    // "--style=fusion" is reduced to "style" and matches; "-stylesheet-not" and "--platforms"
    // become "stylesheet-not" and "platforms" and match nothing.
    if (equals >= 0)
        argument.truncate(equals);
    return std::find(names.begin(), names.end(), argument) != names.end();
}

// Draws reproducible arguments: the same seed gives the same rows on every run, so a failing row
// can be repeated.
class ArgumentMaker {
public:
    explicit ArgumentMaker(quint32 seed)
        : m_engine(seed)
    { }

    // length bytes of 1..255 (a command line cannot carry a zero byte),
    // drawn again in the unlikely case that they spell one of Qt's options
    QByteArray Random(int length)
    {
        std::uniform_int_distribution<int> byte(1, 255);
        QByteArray argument;
        // A length of 0 gives an empty argument, which is never a Qt option, so the loop ends at
        // once.
        do {
            argument.resize(length);
            for (char& c : argument)
                c = static_cast<char>(byte(m_engine));
        } while (IsQtOption(argument));
        return argument;
    }

    // Returns 0..n-1, so n must be at least 1: Below(40) gives 0..39.
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_engine); }

private:
    std::mt19937 m_engine;
};

// ended stays false when the spawn fails or the deadline passes; then code stays -1 and errors
// holds the reason.
struct Outcome {
    bool ended = false;
    bool signalled = false;
    int code = -1;  // the exit code, or the signal
    QByteArray output;
    QByteArray errors;
};

Outcome Run(const QByteArray& program, const Arguments& arguments, const QString& folder)
{
    Outcome outcome;
    const QByteArray outPath = QFile::encodeName(folder + QStringLiteral("/out"));
    const QByteArray errPath = QFile::encodeName(folder + QStringLiteral("/err"));

    // The pointers point into program and the caller's arguments, which outlive the spawn; an
    // empty QByteArray still yields a pointer to a zero byte, so it is passed as an empty
    // argument. The const_cast only satisfies posix_spawn's parameter type.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.constData()));
    for (const QByteArray& argument : arguments)
        argv.push_back(const_cast<char*>(argument.constData()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Output goes to files rather than pipes: nothing reads while the child runs, so a full pipe
    // could stall it. O_TRUNC clears what the previous row left in the shared folder.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.constData(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.constData(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int spawned =
        posix_spawn(&pid, program.constData(), &actions, nullptr, argv.data(), environ);
    // The actions are only needed while spawning, so they are destroyed whether or not the spawn
    // succeeded.
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        // posix_spawn returns the error number itself instead of setting errno.
        outcome.errors = "posix_spawn failed: " + QByteArray(std::strerror(spawned));
        return outcome;
    }

    // long enough for the sanitizer build on a slow machine
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    int status = 0;
    // With WNOHANG, waitpid returns 0 while the child still runs; it is polled every 10 ms until
    // it ends or the deadline passes.
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            // The blocking wait reaps the killed child so it does not stay a zombie.
            waitpid(pid, &status, 0);
            outcome.errors = "did not end within two minutes";
            return outcome;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    outcome.ended = true;
    outcome.signalled = WIFSIGNALED(status);
    // For a signalled child code holds the signal number, not an exit status.
    outcome.code = outcome.signalled ? WTERMSIG(status) : WEXITSTATUS(status);

    // The files are read only after the child has ended; a file that cannot be opened leaves its
    // field empty.
    QFile out(QFile::decodeName(outPath));
    if (out.open(QIODevice::ReadOnly))
        outcome.output = out.readAll();
    QFile err(QFile::decodeName(errPath));
    if (err.open(QIODevice::ReadOnly))
        outcome.errors = err.readAll();
    return outcome;
}

}  // namespace

class TestArguments : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void ignored_data();
    void ignored();
    void cleanupTestCase();

private:
    // One folder, removed with the test object, holds the out and err files of every run.
    QTemporaryDir m_folder;
    // m_runs and m_arguments are only summed for the report in cleanupTestCase.
    int m_runs = 0;
    qsizetype m_arguments = 0;
};

// A failed check here stops the whole test, since no run could write its files.
void TestArguments::initTestCase()
{
    QVERIFY(m_folder.isValid());
    // the probe prints the reading, whose separator follows the locale
    qputenv("LC_ALL", "C.UTF-8");
}

void TestArguments::ignored_data()
{
    QTest::addColumn<Arguments>("arguments");

    // seeded lists of random bytes: up to 40 arguments of up to 300 bytes
    for (quint32 seed = 1; seed <= 32; ++seed) {
        ArgumentMaker maker(seed);
        Arguments arguments;
        const int count = 1 + maker.Below(40);
        for (int i = 0; i < count; ++i)
            arguments << maker.Random(maker.Below(301));
        QTest::addRow("random bytes, seed %u: %d arguments", seed, count) << arguments;
    }

    // One fixed seed for all the remaining random rows, so they too are the same on every run.
    ArgumentMaker maker(20260601);
    // the kernel's limit for one argument is 128 KiB with its zero byte
    QTest::newRow("one argument of 131071 bytes") << Arguments{maker.Random(131071)};
    Arguments many;
    // 4096 arguments of 1 to 16 bytes each.
    for (int i = 0; i < 4096; ++i)
        many << maker.Random(1 + maker.Below(16));
    QTest::newRow("4096 short arguments") << many;
    QTest::newRow("empty arguments") << Arguments(10, QByteArray());
    // No shell is involved, so "${HOME}" and "$(reboot)" arrive as literal text. "\xff\xfe" and
    // the lone "\xc3" are not valid UTF-8. "--=" reduces to an empty name, which matches no Qt
    // option.
    QTest::newRow("options of other programs")
        << Arguments{"--help",      "-h",        "-?",
                     "--version",   "-v",        "--verbose",
                     "-",           "--",        "-1",
                     "--=",         "-=",        "--nonsense=1",
                     "-x",          "/dev/zero", "nosuchfile.txt",
                     "%s%n%x%p",    "${HOME}",   "$(reboot)",
                     "\x1b[31mred", "\xff\xfe",  "\xc3"};
    QTest::newRow("near misses of Qt's options")
        << Arguments{"platform", "style", "offscreen", "-stylesheet-not", "--platforms"};
}

void TestArguments::ignored()
{
    QFETCH(Arguments, arguments);
    // Counted before the run, so failing rows are counted too.
    ++m_runs;
    m_arguments += arguments.size();

    const Outcome outcome = Run(QByteArrayLiteral(VESKARN_PROBE), arguments, m_folder.path());
    QVERIFY2(outcome.ended, outcome.errors.constData());
    QVERIFY2(!outcome.signalled,
             qPrintable(QStringLiteral("ended by signal %1: %2")
                            .arg(outcome.code)
                            .arg(QString::fromLocal8Bit(outcome.errors))));
    QVERIFY2(outcome.code == 0, outcome.errors.constData());
    // The decimal points here rely on the C.UTF-8 locale set in initTestCase.
    QCOMPARE(outcome.output,
             QByteArrayLiteral("shown\nvalue: 4.7K\nrange: 4.465K - 4.935K\nohm gap: 1\n"));
}

void TestArguments::cleanupTestCase()
{
    // The cast matches %lld whatever the width of qsizetype.
    qInfo("%d runs, %lld arguments tried", m_runs, static_cast<long long>(m_arguments));
}

// This process needs no GUI; the window runs in each spawned program.
QTEST_GUILESS_MAIN(TestArguments)
#include "tst_arguments.moc"
