// SPDX-License-Identifier: MIT
// Time from process start to the first painted frame, and peak resident
// memory, of Veskarn beside a bare Qt window, on the offscreen platform.
// Runs both programs alternately and prints the medians and their ratios.
//   bench_startup [runs] [<veskarn first-frame program> <bare first-frame program>]
// Targets: time ratio at most 1.15, memory ratio at most 1.08.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

struct Run {
    double millisecondsToFrame = 0;
    double peakMebibytes = 0;
};

bool RunOnce(const char* program, Run& run)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);

    char* const argv[] = {const_cast<char*>(program), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        return false;
    }
    char byte = 0;
    const bool painted = read(pipeEnds[0], &byte, 1) == 1;
    const auto frame = std::chrono::steady_clock::now();
    char rest[64];
    while (read(pipeEnds[0], rest, sizeof rest) > 0) {
    }
    close(pipeEnds[0]);

    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0
        || !painted)
        return false;
    run.millisecondsToFrame = std::chrono::duration<double, std::milli>(frame - start).count();
    run.peakMebibytes = static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
    return true;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 31;
    const char* const appProgram = argc > 3 ? argv[2] : VESKARN_FIRST_FRAME;
    const char* const bareProgram = argc > 3 ? argv[3] : BARE_FIRST_FRAME;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Qt wants a private runtime folder and warns on every start without one.
    std::string runtime = "/tmp/veskarn-bench-XXXXXX";
    if (std::getenv("XDG_RUNTIME_DIR") == nullptr && mkdtemp(runtime.data()) != nullptr)
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);

    std::vector<double> appTime, appMemory, bareTime, bareMemory;
    // One warm-up each, so that both start from a warm file cache.
    for (int i = -1; i < runs; ++i) {
        Run app, bare;
        if (!RunOnce(appProgram, app) || !RunOnce(bareProgram, bare)) {
            std::fprintf(stderr, "a run failed\n");
            return 1;
        }
        if (i < 0)
            continue;
        appTime.push_back(app.millisecondsToFrame);
        appMemory.push_back(app.peakMebibytes);
        bareTime.push_back(bare.millisecondsToFrame);
        bareMemory.push_back(bare.peakMebibytes);
    }

    const double t1 = Median(appTime), t0 = Median(bareTime);
    const double m1 = Median(appMemory), m0 = Median(bareMemory);
    std::printf("startup over %d runs each (medians, offscreen platform)\n", runs);
    std::printf("%-12s %14s %16s\n", "", "first frame", "peak RSS");
    std::printf("%-12s %11.1f ms %12.1f MiB\n", "Veskarn", t1, m1);
    std::printf("%-12s %11.1f ms %12.1f MiB\n", "bare Qt", t0, m0);
    std::printf("%-12s %14.3f %16.3f   (targets: <= 1.15 and <= 1.08)\n", "ratio", t1 / t0,
                m1 / m0);
    return 0;
}
