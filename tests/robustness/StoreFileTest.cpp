// The store file as a child's device may leave it: a folder, a device or a named pipe in its
// place, a link to it, numbers beyond an int, damage again and again (even where it cannot be
// moved aside), a write that fails. None of it stops the game or loses a value.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <csignal>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ScratchDisk.h"

#include "engine/backends/headless/HeadlessRuntime.h"
#include "engine/stores/StoreFileFormat.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Checks what the store does to its file and what it keeps in memory when the path holds something
// awkward. Each test prepares that path inside a folder of its own, opens a Run over it, and then
// sets, gets and flushes values through the runtime's store. The outcome is judged from three
// sides: the values the run still returns, the bytes left on disk, and the number of store lines
// in the trace. The file must be in place before the Run is built, and several tests end the Run
// in an inner scope before they look at the disk.
class StoreFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes running side by side apart, and the test name
        // separates tests within one process.
        dir = fs::temp_directory_path() / ("tumblecove-store-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A killed run leaves its folder behind, and process ids come round again, so old contents
        // go first.
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "store.json").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // a Run opens it.
    static void write(const std::string& file, const std::string& content) { std::ofstream(file, std::ios::binary) << content; }
    static std::string read(const std::string& file)
    {
        // A file that cannot be opened reads as an empty string, so a comparison with expected
        // text fails instead of throwing.
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // A run over the store file, its trace kept to count the store's log lines.
    struct Run {
        // Declared before the runtime, which holds a pointer to it: members are destroyed in
        // reverse order, so the stream outlives the runtime.
        std::ostringstream trace;
        std::unique_ptr<HeadlessRuntime> runtime;
        explicit Run(const std::string& storeFile)
        {
            HeadlessOptions options;
            options.storeFile = storeFile;
            options.trace = &trace;
            runtime = std::make_unique<HeadlessRuntime>(options);
        }
        KeyValueStore& store() { return runtime->store(); }
        // Counts trace lines, not occurrences, and depends on the exact wording of the log line.
        int storeLogLines() const
        {
            std::istringstream lines(trace.str());
            int count = 0;
            for (std::string line; std::getline(lines, line);) {
                count += line.find(" log \"store file ") != std::string::npos ? 1 : 0;
            }
            return count;
        }
    };

    fs::path dir;
    std::string path;
};

} // namespace

TEST_F(StoreFileTest, AFolderWhereTheFileShouldBeIsLoggedOnceAndTheRunKeepsItsValuesInMemory)
{
    fs::create_directories(path);
    Run run(path);
    EXPECT_EQ(run.store().getInteger("rateUs"), 0);
    run.store().setInteger("rateUs", 2);
    run.store().flush();
    // A second change and flush, so that a message repeated at every save would push the count
    // above one.
    run.store().setInteger("rateCounter", 1);
    run.store().flush();
    EXPECT_EQ(run.store().getInteger("rateUs"), 2);
    EXPECT_EQ(run.store().getInteger("rateCounter"), 1);
    EXPECT_EQ(run.storeLogLines(), 1) << run.trace.str();
    EXPECT_NE(run.trace.str().find("store.json cannot be read (it is a folder)"), std::string::npos) << run.trace.str();
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_FALSE(fs::exists(path + ".damaged"));
}

TEST_F(StoreFileTest, NumbersBeyondAnIntAreDamageAndTheEdgesAreKept)
{
    // The large values are picked for what a careless cast would make of them:
    // 18446744073709551615 cut to 32 bits is -1, 9223372036854775808 is 0, and 2147483648, one
    // past the largest int, wraps to the smallest. The rest are not written as integers, even 1e3,
    // whose value is whole.
    const char* damaged[] = {"18446744073709551615", "18446744073709551614", "9223372036854775808", "9223372036854775807",
                             "2147483648", "-2147483649", "-9223372036854775808", "1.5", "1e3", "-0.0", "true", "null"};
    for (const char* number : damaged) {
        const std::string text = std::string("{\"rateUs\": ") + number + ", \"rateCounter\": 1}";
        write(path, text);
        Run run(path);
        EXPECT_EQ(run.store().getInteger("rateUs"), 0) << number;
        // The file held a good 1 here: one bad number condemns the whole file, not just its own
        // key.
        EXPECT_EQ(run.store().getInteger("rateCounter"), 0) << number;
        EXPECT_EQ(run.storeLogLines(), 1) << number;
        EXPECT_EQ(read(path + ".damaged"), text) << number;
        // Frees the name for the next number, whose copy would otherwise go to a numbered slot.
        fs::remove(path + ".damaged");
    }
    write(path, R"({"high": 2147483647, "low": -2147483648, "zero": -0})");
    Run run(path);
    EXPECT_EQ(run.store().getInteger("high"), 2147483647);
    EXPECT_EQ(run.store().getInteger("low"), -2147483648);
    EXPECT_EQ(run.storeLogLines(), 0);
}

TEST_F(StoreFileTest, EarlierDamagedFilesAreKeptUpToTheCapAndTheLastSlotTakesTheNewest)
{
    // Two runs more than there are slots, so the last slot is overwritten twice. With 4 slots,
    // runs 0 to 5 would leave 0, 1 and 2 in the first three, while the last takes 3, then 4, then
    // 5.
    const int damagedRuns = FileKeyValueStore::kDamagedCopies + 2;
    for (int i = 0; i < damagedRuns; ++i) {
        write(path, "{\"damage\": " + std::to_string(i));
        Run run(path);
        EXPECT_EQ(run.storeLogLines(), 1);
    }
    EXPECT_EQ(read(path + ".damaged"), "{\"damage\": 0");
    for (int slot = 1; slot < FileKeyValueStore::kDamagedCopies - 1; ++slot) {
        EXPECT_EQ(read(path + ".damaged." + std::to_string(slot)), "{\"damage\": " + std::to_string(slot));
    }
    const std::string last = path + ".damaged." + std::to_string(FileKeyValueStore::kDamagedCopies - 1);
    EXPECT_EQ(read(last), "{\"damage\": " + std::to_string(damagedRuns - 1));
    EXPECT_FALSE(fs::exists(path + ".damaged." + std::to_string(FileKeyValueStore::kDamagedCopies)));
}

TEST_F(StoreFileTest, AFlushThatCannotWriteIsLoggedOnceAndTheNextOneThatCanWritesEveryValue)
{
    write(path, R"({"rateUs": 1})");
    Run run(path);
    fs::create_directories(path + ".new"); // the new file cannot be made
    run.store().setInteger("rateCounter", 2);
    run.store().flush();
    run.store().setInteger("level", 3);
    run.store().flush();
    EXPECT_EQ(run.storeLogLines(), 1) << run.trace.str();
    // A failed save leaves the old file whole.
    EXPECT_EQ(read(path), R"({"rateUs": 1})");
    fs::remove(path + ".new");
    // Nothing is set before this flush, so it writes only if the failed ones left the changes
    // marked as unsaved.
    run.store().flush();
    EXPECT_EQ(parseStoreFile(read(path)), (StoreValues{{"level", 3}, {"rateCounter", 2}, {"rateUs", 1}}));
}

TEST_F(StoreFileTest, AFileWithoutReadPermissionIsNeverWrittenOver)
{
    // Root ignores permission bits, so the file would be readable and the case would not arise.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root reads every file";
    }
    write(path, R"({"rateUs": 1})");
    fs::permissions(path, fs::perms::none);
    {
        Run run(path);
        run.store().setInteger("rateUs", 3);
        run.store().flush();
        EXPECT_EQ(run.store().getInteger("rateUs"), 3);
        EXPECT_EQ(run.storeLogLines(), 1);
    }
    // Gives the test itself the right to read the file back.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(read(path), R"({"rateUs": 1})");
}

TEST_F(StoreFileTest, AStoreBehindALinkIsSavedAtItsTargetAndTheLinkStays)
{
    const fs::path elsewhere = dir / "elsewhere";
    fs::create_directories(elsewhere);
    const struct {
        // A relative link is resolved from the folder that holds it, not from the working
        // directory. The dangling one names a missing file in an existing folder, so the first
        // save has to create it.
        const char* name;
        fs::path target;   // what the link holds
        fs::path real;     // the file it names
        bool targetExists;
    } cases[] = {{"absolute", elsewhere / "a.json", elsewhere / "a.json", true},
                 {"relative", "elsewhere/b.json", elsewhere / "b.json", true},
                 {"dangling", elsewhere / "c.json", elsewhere / "c.json", false}};
    for (const auto& c : cases) {
        const std::string link = (dir / (std::string(c.name) + ".json")).string();
        if (c.targetExists) {
            write(c.real.string(), R"({"rateUs": 2})");
        }
        fs::create_symlink(c.target, link);
        {
            Run run(link);
            EXPECT_EQ(run.store().getInteger("rateUs"), c.targetExists ? 2 : 0) << c.name;
            run.store().setInteger("rateCounter", 1);
            run.store().flush();
            // The second save shows that the link is still followed after the first.
            run.store().setInteger("rateCounter", 2);
            run.store().flush();
            EXPECT_EQ(run.storeLogLines(), 0) << c.name << run.trace.str();
        }
        EXPECT_TRUE(fs::is_symlink(link)) << c.name << ": the save replaced the link";
        const StoreValues expected = c.targetExists ? StoreValues{{"rateCounter", 2}, {"rateUs", 2}} : StoreValues{{"rateCounter", 2}};
        EXPECT_EQ(parseStoreFile(read(c.real.string())), expected) << c.name;
        EXPECT_FALSE(fs::exists(c.real.string() + ".new")) << c.name;
    }
}

TEST_F(StoreFileTest, ADeviceOrANamedPipeIsNeverReadNorWrittenAndTheRunKeepsItsValuesInMemory)
{
    const std::string fifo = (dir / "pipe.json").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const struct {
        std::string path;
        const char* why;
    } cases[] = {{"/dev/zero", "(it is a device)"}, {"/dev/null", "(it is a device)"}, {fifo, "(it is a named pipe (FIFO))"}};
    for (const auto& c : cases) {
        // In a child process with a deadline: a store that reads /dev/zero, or waits on the
        // pipe for a writer, never comes back.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // A failed expectation in the child would not reach the parent's results, so the
            // checks are folded into the exit code. Leaving through _exit also skips the test
            // framework's own shutdown in the copy.
            Run run(c.path);
            run.store().setInteger("rateUs", 3);
            run.store().flush();
            const bool kept = run.store().getInteger("rateUs") == 3;
            const bool said = run.storeLogLines() == 1 && run.trace.str().find(std::string("cannot be read ") + c.why) != std::string::npos;
            ::_exit(kept && said ? 0 : 1);
        }
        int status = -1;
        // Up to 100 polls 50 ms apart make the 5 s deadline; waitpid returns 0 for as long as the
        // child runs.
        for (int waited = 0; waited < 100 && ::waitpid(child, &status, WNOHANG) == 0; ++waited) {
            ::usleep(50 * 1000);
        }
        // If the loop already collected the child, this call returns -1 and leaves the status
        // alone; 0 means it is still running.
        if (::waitpid(child, &status, WNOHANG) == 0) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            ADD_FAILURE() << c.path << ": the store did not come back within 5 s";
            continue;
        }
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.path << ": not said, or the value not kept";
        EXPECT_FALSE(fs::exists(c.path + ".new")) << c.path;
    }
}

TEST_F(StoreFileTest, AFileTooLargeToBeAStoreIsDamageAndIsKeptAside)
{
    // Padded with spaces, the text is still valid JSON, so only its size, 13 bytes over the limit,
    // can make it damage.
    const std::string large = "{\"rateUs\": 1" + std::string(FileKeyValueStore::kLargestFile, ' ') + "}";
    write(path, large);
    Run run(path);
    EXPECT_EQ(run.store().getInteger("rateUs"), 0);
    EXPECT_NE(run.trace.str().find("is damaged (it is too large to be a store); kept it as " + path + ".damaged"), std::string::npos)
        << run.trace.str().substr(0, 400);
    EXPECT_EQ(fs::file_size(path + ".damaged"), large.size());
}

TEST_F(StoreFileTest, ADamagedFileThatCannotBeMovedAsideIsSaidSoAndNeverWrittenOver)
{
    // A folder that cannot be written: a read-only disk where this process may make one, a
    // folder without write permission where permissions hold.
    write(path, "{\"damage\"");
    ScratchDisk disk(dir / "disk", 64 * 1024);
    std::string store = path;
    if (disk.mounted()) {
        store = (disk.folder() / "store.json").string();
        write(store, "{\"damage\"");
        // The damaged file has to be written first, since nothing can be added once the disk is
        // read-only.
        ASSERT_TRUE(disk.makeReadOnly());
    } else if (::geteuid() != 0) {
        // Without write permission on the folder, its files can still be opened but none can be
        // created or renamed.
        fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    } else {
        GTEST_SKIP() << "root, and no disk of our own: " << disk.why();
    }
    {
        Run run(store);
        run.store().setInteger("rateUs", 2);
        run.store().flush();
        EXPECT_EQ(run.store().getInteger("rateUs"), 2);
        EXPECT_EQ(run.storeLogLines(), 1) << run.trace.str();
        EXPECT_NE(run.trace.str().find("store file " + store + " is damaged and cannot be kept aside as " + store + ".damaged ("),
                  std::string::npos)
            << run.trace.str();
        EXPECT_NE(run.trace.str().find("it is left as it is and this run keeps its values in memory only"), std::string::npos);
        EXPECT_EQ(run.trace.str().find("kept it as"), std::string::npos);
    }
    // Restores the folder's permissions so that TearDown can delete what is in it.
    fs::permissions(dir, fs::perms::owner_all);
    EXPECT_EQ(read(store), "{\"damage\"");
    EXPECT_FALSE(fs::exists(store + ".damaged"));
}
