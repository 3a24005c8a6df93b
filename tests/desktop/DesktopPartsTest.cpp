// The desktop program's own parts: the log file (kept from the last run, capped, one per
// running copy, on standard error when the disk fills), the lock
// on a store file, where the data is looked for, the languages the locale asks for.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "ScratchDisk.h"
#include "desktop/AssetLocation.h"
#include "desktop/FileLogger.h"
#include "desktop/StoreLock.h"
#include "desktop/SystemLanguages.h"

namespace fs = std::filesystem;

// The cap of 24 bytes is worked through below: "0123456789" and "abcdefghij" take 11 bytes each
// with their newline, 22 in all, and "over the cap" would bring that to 35, so the notice is
// written in its place. The last line, "x", would fit exactly (22 + 2 = 24) and must still be
// missing: once the cap is met, the file takes no more lines, however short.
TEST(FileLoggerTest, KeepsThePreviousRunAndStopsAtItsCapWithALineSayingSo)
{
    const fs::path log = freshScratch(TUMBLECOVE_TEST_SCRATCH) / "state" / "tumblecove.log";
    {
        // The scratch folder is new and holds no "state" folder, so the logger has to make the
        // parent folder itself before it can write.
        FileLogger first(log.string(), false);
        ASSERT_TRUE(first.writesFile());
        first.debug("first run");
        first.platform('D', "main", "tumblecoveMain");
    }
    EXPECT_EQ(readWholeFile(log.string()), "first run\nD/main: tumblecoveMain\n");
    {
        // Opening the same path again moves the finished log to ".1" and starts an empty one, so
        // the cap counts only this run's bytes.
        FileLogger second(log.string(), false, /*capBytes=*/24);
        second.debug("0123456789");
        second.debug("abcdefghij");
        second.debug("over the cap");
        second.debug("x");
    }
    EXPECT_EQ(readWholeFile(log.string() + ".1"), "first run\nD/main: tumblecoveMain\n");
    EXPECT_EQ(readWholeFile(log.string()), "0123456789\nabcdefghij\n(log capped at 24 bytes; later lines are not kept)\n");
}

TEST(FileLoggerTest, WritesToStandardErrorWhenAskedOrWhenTheFileCannotBeMade)
{
    const fs::path scratch = freshScratch(TUMBLECOVE_TEST_SCRATCH);
    // A regular file stands where the second logger needs a folder, so "file/log" cannot be
    // created whatever rights the test runs with.
    std::ofstream(scratch / "file") << "a file where a folder should be";
    testing::internal::CaptureStderr();
    {
        // With the flag true the line goes to both places: standard error here, and the file
        // checked at the end. The second logger passes false and still ends up on standard error,
        // because it has no file.
        FileLogger mirrored((scratch / "log").string(), true);
        mirrored.debug("mirrored line");
        FileLogger stranded((scratch / "file" / "log").string(), false);
        EXPECT_FALSE(stranded.writesFile());
        stranded.debug("kept line");
    }
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("mirrored line\n"), std::string::npos);
    EXPECT_NE(errors.find("cannot write the log file"), std::string::npos);
    EXPECT_NE(errors.find("kept line\n"), std::string::npos);
    EXPECT_EQ(readWholeFile((scratch / "log").string()), "mirrored line\n");
}

TEST(FileLoggerTest, ASecondCopyWritesAFileOfItsOwnAndLeavesTheFirstOnesLiveLog)
{
    const fs::path log = freshScratch(TUMBLECOVE_TEST_SCRATCH) / "tumblecove.log";
    testing::internal::CaptureStderr();
    {
        FileLogger first(log.string(), false);
        first.debug("first copy");
        FileLogger second(log.string(), false);
        // The number goes before the extension, so the second copy's file still ends in ".log".
        EXPECT_EQ(second.path(), (log.parent_path() / "tumblecove-2.log").string());
        second.debug("second copy");
        // Written after the second logger has opened: if that one had renamed or emptied the first
        // one's file, this line would not follow "first copy" in it.
        first.debug("first copy, later");
    }
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("another copy of the game is writing " + log.string() + "; this one logs to "), std::string::npos) << errors;
    EXPECT_EQ(readWholeFile(log.string()), "first copy\nfirst copy, later\n");
    EXPECT_EQ(readWholeFile((log.parent_path() / "tumblecove-2.log").string()), "second copy\n");
    // No ".1" yet: the second copy must not rotate a log that is still being written. The rotation
    // comes only with the next logger, after both have closed.
    EXPECT_FALSE(fs::exists(log.string() + ".1"));
    FileLogger next(log.string(), false);
    EXPECT_EQ(next.path(), log.string()) << "once the copies have ended, the file is free again";
    EXPECT_EQ(readWholeFile(log.string() + ".1"), "first copy\nfirst copy, later\n");
}

TEST(FileLoggerTest, AWriteThatFailsIsSaidOnceOnStandardErrorWhereTheLinesThenGo)
{
    const fs::path scratch = freshScratch(TUMBLECOVE_TEST_SCRATCH);
    ScratchDisk disk(scratch / "disk", 64 * 1024);
    if (!disk.mounted()) {
        GTEST_SKIP() << "no disk of the test's own to fill: " << disk.why();
    }
    testing::internal::CaptureStderr();
    {
        FileLogger logger((disk.folder() / "tumblecove.log").string(), false);
        // The order matters: one line while there is room, then the disk is filled, then a line of
        // 8192 bytes, since a short one might still fit in space the file already has. The logger
        // must notice the failure by itself and report through writesFile() that it has given up
        // the file.
        logger.debug("a line written before the disk filled");
        ASSERT_TRUE(disk.fill());
        logger.debug(std::string(8192, 'x'));
        logger.debug("after");
        EXPECT_FALSE(logger.writesFile());
    }
    const std::string errors = testing::internal::GetCapturedStderr();
    // The failure output is cut to 300 characters because the captured text also holds the
    // 8192-character line.
    EXPECT_NE(errors.find("tumblecove: cannot write the log file " + (disk.folder() / "tumblecove.log").string() + " (the disk is full); logging to standard error\n"),
              std::string::npos)
        << errors.substr(0, 300);
    // The newline in front means "after" has to stand as a line of its own, not at the tail of
    // another one.
    EXPECT_NE(errors.find("\nafter\n"), std::string::npos);
    // The line that reached the file is not written again (matched whole: the message above
    // names the scratch folder, whose path may hold any word).
    EXPECT_EQ(errors.find("a line written before the disk filled"), std::string::npos);
}

TEST(StoreLockTest, OneHolderAtATimeAndTheLockGoesWithItsHolder)
{
    // The "data" folder does not exist yet, so acquire has to create it to place the lock file.
    const std::string store = (freshScratch(TUMBLECOVE_TEST_SCRATCH) / "data" / "store.json").string();
    std::string error;
    // Held by pointer so that reset() can end the holder in the middle of the test.
    auto first = std::make_unique<StoreLock>();
    ASSERT_EQ(first->acquire(store, error), StoreLock::Outcome::Locked) << error;
    EXPECT_EQ(first->path(), store + ".lock");
    // Both holders live in one process, and the second must still be refused. Plain fcntl record
    // locks belong to the process and would let it in, so a change of locking method has to keep
    // this case.
    StoreLock second;
    EXPECT_EQ(second.acquire(store, error), StoreLock::Outcome::HeldElsewhere);
    first.reset();
    // A third object takes the lock while the refused one is still alive, so a failed attempt must
    // leave nothing behind that blocks others.
    StoreLock third;
    EXPECT_EQ(third.acquire(store, error), StoreLock::Outcome::Locked) << error;
}

TEST(AssetLocationTest, TakesOnlyAFolderHoldingGameData)
{
    const fs::path scratch = freshScratch(TUMBLECOVE_TEST_SCRATCH);
    // Three cases: a real pack, a folder that exists but is empty, and a path that does not exist.
    // The last must give false like the empty one.
    EXPECT_TRUE(holdsGameData(TUMBLECOVE_TEST_ASSETS));
    EXPECT_FALSE(holdsGameData(scratch.string()));
    EXPECT_FALSE(holdsGameData((scratch / "missing").string()));

    // A folder given by the caller is the only place tried. The message names it alone, so a wrong
    // folder is reported and not replaced by the default one.
    const AssetLocation given = locateAssets(scratch.string());
    EXPECT_FALSE(given.folder);
    EXPECT_EQ(assetsNotFoundMessage(given), "game data not found (looked in " + scratch.string() + "); use --assets DIR");
    // This test program is not beside a share/tumblecove of its own.
    const AssetLocation byDefault = locateAssets("");
    EXPECT_FALSE(byDefault.folder);
    ASSERT_EQ(byDefault.lookedIn.size(), 1u);
    EXPECT_EQ(fs::path(byDefault.lookedIn[0]).filename(), "tumblecove");
}

// The locale variables as the C library reads them: LC_ALL over LC_MESSAGES over LANG, and
// LANGUAGE's list first unless that locale is "C" or "POSIX".
TEST(SystemLanguagesTest, TheLocaleVariablesGiveTheLanguagesInTheirOrder)
{
    struct Case {
        std::map<std::string, std::string> variables;
        std::vector<std::string> languages;
    };
    // Rows worth tracing: with LANG "C.UTF-8" the list "fr:de" is ignored, so the "C" rule holds
    // with a charset suffix too. "ja::tr" gives ja and tr, its empty entry skipped, and the locale
    // itself comes last. An empty LC_ALL counts as unset, so LANG decides.
    const Case cases[] = {
        {{}, {}},
        {{{"LANG", "C.UTF-8"}}, {"C.UTF-8"}},
        {{{"LANG", "C.UTF-8"}, {"LANGUAGE", "fr:de"}}, {"C.UTF-8"}},
        {{{"LANG", "es_ES.UTF-8"}}, {"es_ES.UTF-8"}},
        {{{"LANG", "es_ES.UTF-8"}, {"LC_MESSAGES", "pt_BR.UTF-8"}}, {"pt_BR.UTF-8"}},
        {{{"LANG", "es_ES.UTF-8"}, {"LC_MESSAGES", "pt_BR"}, {"LC_ALL", "nl_NL"}}, {"nl_NL"}},
        {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "ja::tr"}}, {"ja", "tr", "en_US.UTF-8"}},
        {{{"LANG", "de_DE"}, {"LC_ALL", ""}}, {"de_DE"}},
    };
    for (const Case& c : cases) {
        // Stands in for getenv: null for a variable that is not set, but "" for one set to
        // nothing, which is what the last row needs.
        const auto read = [&c](const char* name) -> const char* {
            const auto it = c.variables.find(name);
            return it != c.variables.end() ? it->second.c_str() : nullptr;
        };
        // The label is the value of the first variable in the map's order, which is LANG in the
        // rows that set one. Rows with the same LANG are told apart by the lists printed.
        EXPECT_EQ(systemLanguages(read), c.languages) << (c.variables.empty() ? "none" : c.variables.begin()->second);
    }
}
