// The program's store as a disk and a user may leave it: the process killed (SIGKILL) at each
// step of a save, a full disk, a store behind a link or a hard link (one copy per file, not
// per spelling of its path), a device or a named pipe given as the store or the script. The
// faults come from a small tmpfs of the test's own where it may mount one, else from the
// preloaded fault shim (tests/faults/FileFaultShim.cpp).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "ProgramRun.h"
#include "ScratchDisk.h"
#include "engine/stores/StoreFileFormat.h"

namespace fs = std::filesystem;

namespace {

const std::string kProgram = TUMBLECOVE_BINARY;

// Title, play, the first category, then back out of its puzzle: the back key advances the
// aborted counter and saves the store.
const std::string kLeaveAPuzzle = "advance 1.6\ntap 540 189\nadvance 1.6\ntap 433 350\nadvance 1.5\nkey 6\nadvance 0.1\n";
const engine::StoreValues kOld{{"rateUs", 2}};
const engine::StoreValues kNew{{"kidozCounter-Aborted", 1}, {"kidozCounter-Completed", 0}, {"rateUs", 2}};

void write(const fs::path& file, const std::string& text)
{
    std::ofstream(file, std::ios::binary) << text;
}

// The environment that preloads the fault shim, watching `store`.
std::vector<std::string> faultEnvironment(const fs::path& store, const std::string& fault, const fs::path& log)
{
    // A sanitizer build wants its runtime first among the preloaded libraries; the shim
    // brings none of its own.
    const char* asan = std::getenv("ASAN_OPTIONS");
    return {"LD_PRELOAD=" TUMBLECOVE_FAULT_SHIM, "TUMBLECOVE_FAULT_FILE=" + store.string(), "TUMBLECOVE_FAULT=" + fault,
            "TUMBLECOVE_FAULT_LOG=" + log.string(), std::string("ASAN_OPTIONS=") + (asan != nullptr ? asan : "") + ":verify_asan_link_order=0"};
}

ProgramResult leaveAPuzzle(const fs::path& store, const std::vector<std::string>& environment, const std::string& scratch)
{
    return runProgram(kProgram, {"--headless", "--seed", "1", "--store", store.string()}, environment, scratch, kLeaveAPuzzle);
}

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (lines.empty() || lines.back() != line) { // one line for a run of writes
            lines.push_back(line);
        }
    }
    return lines;
}

bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

} // namespace

TEST(StoreOnDiskTest, ASaveSyncsTheNewFileBeforeItsRenameAndTheFolderAfterIt)
{
    const fs::path scratch = freshScratch(TUMBLECOVE_TEST_SCRATCH);
    const fs::path store = scratch / "store.json", calls = scratch / "calls";
    write(store, engine::formatStoreFile(kOld));
    const ProgramResult run = leaveAPuzzle(store, faultEnvironment(store, "none", calls), scratch.string());
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string file = store.string(), next = file + ".new";
    EXPECT_EQ(linesOf(readWholeFile(calls.string())), (std::vector<std::string>{"open " + next, "write " + next, "fsync " + next, "close " + next,
                                                                                  "rename " + next + " " + file, "fsync " + scratch.string() + "/"}));
    EXPECT_EQ(engine::parseStoreFile(readWholeFile(file)), kNew);
}

TEST(StoreOnDiskTest, KilledAtAnyStepOfASaveTheStoreIsTheOldFileOrTheNewOneAndTheNextRunReadsIt)
{
    const struct {
        const char* fault;
        bool saved;
    } steps[] = {{"kill-before-open", false},         {"kill-mid-write", false},          {"kill-before-fsync", false},
                 {"kill-before-rename", false},       {"kill-before-folder-sync", true},  {"kill-after-folder-sync", true}};
    for (const auto& step : steps) {
        const fs::path scratch = freshScratch(TUMBLECOVE_TEST_SCRATCH);
        const fs::path store = scratch / "store.json";
        write(store, engine::formatStoreFile(kOld));
        const ProgramResult killed = leaveAPuzzle(store, faultEnvironment(store, step.fault, scratch / "calls"), scratch.string());
        EXPECT_EQ(killed.status, -1) << step.fault << ": not killed; " << killed.err;
        EXPECT_EQ(engine::parseStoreFile(readWholeFile(store.string())), step.saved ? kNew : kOld) << step.fault;

        // The next run reads it as it is (no damage), and whatever the killed run left beside
        // it does not stop its own save.
        const ProgramResult next = runProgram(kProgram, {"--headless", "--seed", "1", "--store", store.string()}, {}, scratch.string(),
                                              kLeaveAPuzzle + "store rateUs\nstore kidozCounter-Aborted\n");
        EXPECT_EQ(next.status, 0) << step.fault << next.err;
        EXPECT_FALSE(contains(next.out, "damaged")) << step.fault;
        EXPECT_TRUE(contains(next.out, "store value \"rateUs\" 2")) << step.fault;
        EXPECT_EQ(engine::parseStoreFile(readWholeFile(store.string())), kNew) << step.fault;
        EXPECT_FALSE(fs::exists(store.string() + ".new")) << step.fault;
    }
}

TEST(StoreOnDiskTest, AFullDiskIsSaidWithItsReasonAndTheOldStoreIsKept)
{
    const fs::path scratch = freshScratch(TUMBLECOVE_TEST_SCRATCH);
    ScratchDisk disk(scratch / "disk", 64 * 1024);
    const fs::path store = (disk.mounted() ? disk.folder() : scratch) / "store.json";
    write(store, engine::formatStoreFile(kOld));
    std::vector<std::string> environment;
    if (disk.mounted()) {
        ASSERT_TRUE(disk.fill());
    } else {
        environment = faultEnvironment(store, "enospc", scratch / "calls");
    }
    const ProgramResult run = leaveAPuzzle(store, environment, scratch.string());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(contains(run.out, "log \"store file " + store.string() + " cannot be written (the disk is full); its values are kept in memory\""))
        << run.out.substr(0, 2000);
    EXPECT_EQ(engine::parseStoreFile(readWholeFile(store.string())), kOld);
    EXPECT_FALSE(fs::exists(store.string() + ".new"));
}

TEST(StoreOnDiskTest, OneCopyRunsPerStoreFileHoweverItsPathIsSpelled)
{
    const fs::path scratch = freshScratch(TUMBLECOVE_TEST_SCRATCH);
    fs::create_directories(scratch / "real");
    const fs::path store = scratch / "real" / "store.json";
    write(store, engine::formatStoreFile(kOld));
    fs::create_symlink(store, scratch / "link.json");
    fs::create_directory_symlink(scratch / "real", scratch / "folder-link");
    fs::create_hard_link(store, scratch / "hard.json");
    RunningProgram first(kProgram, {"--headless", "--store", store.string()}, {}, scratch.string());
    ASSERT_TRUE(first.waitForError("tumblecove: seed ", 20)) << first.errorSoFar();
    for (const fs::path& other : {scratch / "link.json", scratch / "folder-link" / "store.json", scratch / "real" / ".." / "real" / "store.json",
                                  scratch / "hard.json"}) {
        const ProgramResult second = runProgram(kProgram, {"--headless", "--store", other.string()}, {}, scratch.string(), "advance 1\n");
        EXPECT_EQ(second.status, 1) << other << ": " << second.err;
        EXPECT_TRUE(contains(second.err, "Tumble Cove is already running on " + other.string())) << second.err;
    }
    first.send(kLeaveAPuzzle);
    EXPECT_EQ(first.finish().status, 0);
    EXPECT_FALSE(fs::exists(scratch / "link.json.lock"));

    // Once it has ended, a copy through the link saves to the real file and leaves the link.
    write(store, R"({"rateUs": 3})");
    const ProgramResult linked = leaveAPuzzle(scratch / "link.json", {}, scratch.string());
    EXPECT_EQ(linked.status, 0) << linked.err;
    EXPECT_TRUE(fs::is_symlink(scratch / "link.json"));
    EXPECT_EQ(engine::parseStoreFile(readWholeFile(store.string())), (engine::StoreValues{{"kidozCounter-Aborted", 1}, {"kidozCounter-Completed", 0}, {"rateUs", 3}}));
}

TEST(StoreOnDiskTest, ADeviceOrANamedPipeAsTheStoreRunsInMemoryAndAsTheScriptIsRefused)
{
    const fs::path scratch = freshScratch(TUMBLECOVE_TEST_SCRATCH);
    const fs::path fifo = scratch / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const struct {
        std::string path;
        const char* kind;
    } cases[] = {{"/dev/zero", "a device"}, {fifo.string(), "a named pipe (FIFO)"}};
    for (const auto& c : cases) {
        fs::remove(c.path + ".lock");
        const ProgramResult store = runProgram("/usr/bin/timeout", timeoutArguments("20", kProgram, {"--headless", "--seed", "1", "--store", c.path}), {}, scratch.string(),
                                               kLeaveAPuzzle + "store kidozCounter-Aborted\n");
        EXPECT_EQ(store.status, 0) << c.path << ": " << store.err;
        EXPECT_TRUE(contains(store.out, "store file " + c.path + " cannot be read (it is " + c.kind + "); this run keeps its values in memory only"))
            << store.out.substr(0, 1000);
        EXPECT_TRUE(contains(store.out, "store value \"kidozCounter-Aborted\" 1")) << c.path;
        EXPECT_FALSE(fs::exists(c.path + ".lock")) << c.path;
        EXPECT_FALSE(fs::exists(c.path + ".new")) << c.path;

        const ProgramResult script = runProgram("/usr/bin/timeout", timeoutArguments("20", kProgram, {"--headless", "--seed", "1", "--script", c.path}), {}, scratch.string());
        EXPECT_EQ(script.status, 2) << c.path;
        EXPECT_EQ(script.err, "tumblecove: cannot read script " + c.path + ": it is " + c.kind +
                                  ", not a file (use --script - to read a script from standard input)\n");
    }
}
