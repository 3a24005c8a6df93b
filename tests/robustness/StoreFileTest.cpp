// The store file as a child's device may leave it: a folder in its place, numbers beyond an
// int, damage again and again, a write that fails. None of it stops the game or loses a value.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "engine/backends/headless/HeadlessRuntime.h"
#include "engine/services/StoreFileFormat.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class StoreFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("tumblecove-store-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "store.json").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    static void write(const std::string& file, const std::string& content) { std::ofstream(file, std::ios::binary) << content; }
    static std::string read(const std::string& file)
    {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // A run over the store file, its trace kept to count the store's log lines.
    struct Run {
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
    const char* damaged[] = {"18446744073709551615", "18446744073709551614", "9223372036854775808", "9223372036854775807",
                             "2147483648", "-2147483649", "-9223372036854775808", "1.5", "1e3", "-0.0", "true", "null"};
    for (const char* number : damaged) {
        const std::string text = std::string("{\"rateUs\": ") + number + ", \"rateCounter\": 1}";
        write(path, text);
        Run run(path);
        EXPECT_EQ(run.store().getInteger("rateUs"), 0) << number;
        EXPECT_EQ(run.store().getInteger("rateCounter"), 0) << number;
        EXPECT_EQ(run.storeLogLines(), 1) << number;
        EXPECT_EQ(read(path + ".damaged"), text) << number;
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
    EXPECT_EQ(read(path), R"({"rateUs": 1})");
    fs::remove(path + ".new");
    run.store().flush();
    EXPECT_EQ(parseStoreFile(read(path)), (StoreValues{{"level", 3}, {"rateCounter", 2}, {"rateUs", 1}}));
}

TEST_F(StoreFileTest, AFileWithoutReadPermissionIsNeverWrittenOver)
{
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
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(read(path), R"({"rateUs": 1})");
}
