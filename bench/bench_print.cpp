// SPDX-License-Identifier: MIT
// The rate of `veskarn --print` over a list piped through it: 100,000 lines
// of values written as people write them, human and JSON output, with the
// peak resident memory of the program for 100,000 and for 10,000 lines
// (flat memory: the two should match).
//   bench_print [lines] [<veskarn program>]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// Pipes a list of value lines through the program's print mode in a child process, once for the
// full list and once for a tenth of it, for each output format, and prints rate and peak memory.
// Run spawns the child with its input and output on pipes, feeds the input from a thread while
// draining the output, then reaps the child with wait4 for its resource use. The environment is
// passed on, so the locale set in main reaches the child.
extern char** environ;

namespace {

// status stays -1 unless the child exited normally.
struct Result {
    double seconds = 0;
    double peakMebibytes = 0;
    std::size_t outputBytes = 0;
    int status = -1;
};

std::string Lines(int count)
{
    // Lines cycle through these sixteen entries, so with 20 lines the last four repeat the first
    // four.
    static const char* const values[] = {"4k7",      "4.7K", "470R", "R47",  "2.2meg", "10K ±1%",
                                         "1.5M ±2%", "0",    "220",  "330K", "68.1K",  "999G",
                                         "4.7 kΩ",   "1R",   "12K",  "0R1"};
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += values[static_cast<std::size_t>(i) % std::size(values)];
        text += '\n';
    }
    return text;
}

bool Run(const char* program, bool json, const std::string& input, Result& result)
{
    int in[2];
    int out[2];
    if (pipe(in) != 0 || pipe(out) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    // The child must not hold the write end of its own input, or it would never see end of input.
    posix_spawn_file_actions_addclose(&actions, in[1]);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char*> argv{const_cast<char*>(program), const_cast<char*>("--print")};
    if (json)
        argv.push_back(const_cast<char*>("--json"));
    argv.push_back(nullptr);

    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent drops the child's ends, so reading out[0] ends once the child closes its output.
    close(in[0]);
    close(out[1]);
    if (spawned != 0)
        return false;
    // Writing all input before reading could stall both processes once the pipe buffers fill, so a
    // thread writes while this one reads.
    std::thread writer([&] {
        std::size_t written = 0;
        while (written < input.size()) {
            const ssize_t n = write(in[1], input.data() + written, input.size() - written);
            if (n <= 0)
                break;
            written += static_cast<std::size_t>(n);
        }
        close(in[1]);
    });
    char buffer[1 << 16];
    ssize_t n = 0;
    while ((n = read(out[0], buffer, sizeof buffer)) > 0)
        result.outputBytes += static_cast<std::size_t>(n);
    close(out[0]);
    writer.join();
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child)
        return false;
    // The time covers spawning, feeding, draining and reaping.
    result.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    result.peakMebibytes = static_cast<double>(usage.ru_maxrss) / 1024.0;  // KiB
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    const int lines = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100000;
    const char* const program = argc > 2 ? argv[2] : VESKARN_PROGRAM;
    // The child inherits this locale; the values include ± and Ω in UTF-8.
    setenv("LC_ALL", "C.UTF-8", 1);
    const std::string many = Lines(lines);
    // A tenth of the lines, at least one: 100,000 lines give 10,000.
    const std::string few = Lines(std::max(1, lines / 10));
    std::printf("veskarn --print, %d lines piped through it\n", lines);
    std::printf("%-8s %12s %14s %12s %16s\n", "output", "seconds", "values/s", "peak RSS",
                "RSS, 1/10 lines");
    for (const bool json : {false, true}) {
        Result all;
        Result tenth;
        // Any failed spawn or nonzero exit status stops the whole run.
        if (!Run(program, json, many, all) || !Run(program, json, few, tenth) || all.status != 0
            || tenth.status != 0) {
            std::fprintf(stderr, "a run failed\n");
            return 1;
        }
        std::printf("%-8s %12.3f %14.0f %8.1f MiB %12.1f MiB\n", json ? "json" : "human",
                    all.seconds, lines / all.seconds, all.peakMebibytes, tenth.peakMebibytes);
    }
    std::printf("(target: well above 20,000 values/s)\n");
    return 0;
}
