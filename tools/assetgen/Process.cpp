/*
 * Starts programs directly, with no shell in between, and shares batches of steps out among
 * threads. Each thread takes the next batch that nobody has taken and works through its steps in
 * order, while `runCommand` blocks it until a started program has ended. Failures travel as text:
 * an empty string means success, and other results are gathered under one lock.
 */
#include "Process.h"

#include <atomic>
#include <mutex>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace {

std::string describe(const Command& command)
{
    std::string text;
    for (const std::string& part : command) {
        text += (text.empty() ? "" : " ") + part;
    }
    return text;
}

} // namespace

std::string runCommand(const Command& command)
{
    std::vector<char*> argv;
    for (const std::string& part : command) {
        argv.push_back(const_cast<char*>(part.c_str()));
    }
    // `posix_spawnp` finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        return "cannot start: " + describe(command);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return "failed: " + describe(command);
    }
    return {};
}

std::vector<std::string> runBatches(const std::vector<Batch>& batches, int jobs)
{
    std::atomic<std::size_t> next{0};
    std::mutex guard;
    std::vector<std::string> failures;
    auto worker = [&] {
        for (std::size_t i = next++; i < batches.size(); i = next++) {
            for (const Step& step : batches[i]) {
                const std::string failure = step.inside ? step.inside() : runCommand(step.command);
                if (!failure.empty()) {
                    const std::lock_guard<std::mutex> lock(guard);
                    failures.push_back(failure);
                    // Leaves this batch only; the thread then takes another, so one failure does
                    // not stop the rest.
                    break;
                }
            }
        }
    };
    std::vector<std::thread> workers;
    for (int j = 0; j < std::max(1, jobs); ++j) {
        workers.emplace_back(worker);
    }
    for (std::thread& thread : workers) {
        thread.join();
    }
    return failures;
}
