/*
 * Starts the driver as a child process with its standard input and output on two pipes, and turns
 * them into a call-and-answer session. send() writes a command plus a dump request, then collects
 * lines through readLine() until the dump arrives, which becomes the scene that has(), centreOf()
 * and tapNode() look at. Once the output ends or a write fails, alive_ turns false and later sends
 * return nothing. finish() closes the input, drains the output and reaps the child; the destructor
 * does so if the test has not.
 */
#include "DriverSession.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/nodes/SceneDump.h"
#include "support/ProgramCommand.h"

extern char** environ;

namespace {

// This process's environment with `changes` ("NAME=VALUE") put over it.
std::vector<std::string> environmentWith(const std::vector<std::string>& changes)
{
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        // The name keeps its '=', so a change to "HOMEDIR=x" does not knock out the entry
        // "HOME=/a".
        const std::string name = text.substr(0, text.find('=') + 1);
        bool replaced = false;
        for (const auto& change : changes) {
            replaced = replaced || change.rfind(name, 0) == 0;
        }
        if (!replaced) {
            entries.push_back(text);
        }
    }
    // Overridden entries were left out above, so a changed name does not appear twice, where a
    // lookup might find the old value first.
    entries.insert(entries.end(), changes.begin(), changes.end());
    return entries;
}

} // namespace

DriverSession::DriverSession(const std::vector<std::string>& arguments, const DriverLaunch& launch)
{
    // In each pair, [0] is the read end and [1] the write end; the driver gets in[0] and out[1],
    // the session keeps the other two.
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) {
        ADD_FAILURE() << "pipe: " << std::strerror(errno);
        alive_ = false;
        return;
    }
    std::vector<std::string> words = programWords(TUMBLECOVE_BINARY);
    if (!launch.window) {
        words.push_back("--headless");
    }
    words.insert(words.end(), {"--script", "-", "--assets", TUMBLECOVE_TEST_ASSETS});
    // On the window backend the trace is sent to standard output by this flag, because send()
    // reads it from there.
    if (launch.window) {
        words.insert(words.end(), {"--trace", "-"});
    }
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& word : words) {
        // These pointers lead into the strings of words, which must not change or go away before
        // posix_spawn has returned; the same goes for environment below.
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    std::vector<std::string> environment = environmentWith(launch.environment);
    std::vector<char*> envp;
    for (auto& entry : environment) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    // If the driver kept a copy of the write end of its own input, it would never see that input
    // end when finish() closes it.
    posix_spawn_file_actions_addclose(&actions, in[1]);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) {
        ADD_FAILURE() << "cannot start " << argv[0];
        alive_ = false;
    }
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    // While this process held the write end open, read() would not report the end of output after
    // the driver exits, and readLine() would hang.
    close(out[1]);
    toDriver_ = in[1];
    fromDriver_ = out[0];
    // Writing to a driver that has exited would otherwise kill the test program; now write() fails
    // and send() marks the session dead. The setting holds for the whole process.
    std::signal(SIGPIPE, SIG_IGN);
}

DriverSession::~DriverSession()
{
    // finish() resets pid_ to -1, so a test that has already called it does not wait a second time
    // here.
    if (pid_ > 0) {
        finish();
    }
}

// One read may bring several lines or half of one, so the surplus stays in buffer_ for the next
// call. At the end of output it returns whatever is left and clears alive_; an empty string while
// alive_ holds is a real blank line.
std::string DriverSession::readLine()
{
    while (true) {
        const auto newline = buffer_.find('\n');
        if (newline != std::string::npos) {
            std::string line = buffer_.substr(0, newline);
            buffer_.erase(0, newline + 1);
            return line;
        }
        char chunk[65536];
        const ssize_t got = read(fromDriver_, chunk, sizeof chunk);
        if (got <= 0) {
            alive_ = false;
            std::string rest;
            rest.swap(buffer_);
            return rest;
        }
        buffer_.append(chunk, static_cast<std::size_t>(got));
    }
}

std::vector<std::string> DriverSession::send(const std::string& command)
{
    std::vector<std::string> lines;
    if (!alive_) {
        return lines;
    }
    const std::string text = command + "\ndump\n";
    if (write(toDriver_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
        alive_ = false;
        return lines;
    }
    while (alive_) {
        std::string line = readLine();
        // Only an empty line together with the end of output means nothing came; a last line
        // without a newline is still recorded.
        if (line.empty() && !alive_) {
            break;
        }
        const auto dumpAt = line.find(" dump ");
        // The first space must be the one before "dump", as in "1.600 dump {...}". In a line such
        // as '1.600 log "a dump b"' the first space comes earlier, so it stays a trace line.
        if (dumpAt != std::string::npos && line.find(' ') == dumpAt) {
            // Skips the six characters of " dump "; with exceptions off, malformed JSON gives a
            // discarded value instead of throwing.
            scene_ = nlohmann::ordered_json::parse(line.substr(dumpAt + 6), nullptr, false);
            break;
        }
        trace_.push_back(line);
        lines.push_back(line);
    }
    return lines;
}

bool DriverSession::has(const std::string& name) const
{
    return engine::findByName(scene_, name) != nullptr;
}

engine::Vec2 DriverSession::centreOf(const std::string& name) const
{
    const auto* node = engine::findByName(scene_, name);
    if (node == nullptr) {
        ADD_FAILURE() << "no node named '" << name << "' in the scene";
        return {};
    }
    const auto& box = (*node)["box"];
    // The box holds x, y, width and height: 10, 20, 100, 40 has its centre at 60, 40.
    return {box[0].get<float>() + box[2].get<float>() / 2, box[1].get<float>() + box[3].get<float>() / 2};
}

std::vector<std::string> DriverSession::tapNode(const std::string& name)
{
    const engine::Vec2 p = centreOf(name);
    return send("tap " + std::to_string(p.x) + " " + std::to_string(p.y));
}

int DriverSession::finish()
{
    if (toDriver_ >= 0) {
        close(toDriver_);
        toDriver_ = -1;
    }
    // Drained before waiting: a driver blocked on a full pipe would never exit, and waitpid()
    // would hang.
    while (alive_) {
        const std::string line = readLine();
        if (!line.empty()) {
            trace_.push_back(line);
        }
    }
    if (fromDriver_ >= 0) {
        close(fromDriver_);
        fromDriver_ = -1;
    }
    int status = 0;
    if (pid_ > 0) {
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }
    // A driver ended by a signal gives -1. A repeated call has no child left to wait for and
    // returns 0, so only the first result tells how the run ended.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> withoutTimes(const std::vector<std::string>& lines)
{
    std::vector<std::string> stripped;
    for (const auto& line : lines) {
        const auto space = line.find(' ');
        // Cuts up to the first space, the end of the time; a line without a space is kept whole.
        stripped.push_back(space == std::string::npos ? line : line.substr(space + 1));
    }
    return stripped;
}

