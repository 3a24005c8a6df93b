// The game's language: how it is chosen (the run's code, the card's stored choice, the
// system's languages, English), what a language that cannot be used does (English, one log
// line), the words it draws (the gate, the rate-us answers, the settings card, the written
// word on the puzzle screen), and the settings card's list, played as a parent would.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "GameplayFixture.h"
#include "engine/core/Director.h"
#include "engine/core/Resources.h"
#include "game/app/GameLanguage.h"
#include "game/app/Languages.h"
#include "game/common/ParentalGate.h"
#include "game/parents/FocusAreasScene.h"
#include "game/screens/ScreenScenes.h"

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Tests the language code by code and then through the whole game. The LanguagesTest part checks
// the mapping functions alone. The LanguageTest part starts a runtime for each run, gives the app
// the code asked for, the stored number and the system's languages before launch(), and then reads
// the outcome from the trace, the resources and the texts on screen. Each new runtime begins with
// an empty trace, which is why whole traces and line counts can be compared from position 0.
TEST(LanguagesTest, ASystemsLanguageNamesMapOntoTheGamesCodes)
{
    // Country, encoding and variant are dropped, after either an underscore or a hyphen, and
    // capitals are accepted. The last cases guard against matching by the first letters:
    // "esperanto" begins with es but is no Spanish, and "e" is too short.
    const std::pair<const char*, const char*> cases[] = {
        {"es_ES.UTF-8", "es"}, {"pt_BR", "pt"}, {"de_DE@euro", "de"}, {"fr-CA", "fr"}, {"NL", "nl"},
        {"ru_RU.KOI8-R", "ru"}, {"en_GB.UTF-8", "en"}, {"ja_JP.UTF-8", ""}, {"C.UTF-8", ""}, {"POSIX", ""},
        {"", ""}, {"e", ""}, {"esperanto", ""},
    };
    for (const auto& [locale, code] : cases) {
        EXPECT_EQ(languages::fromLocale(locale), code) << locale;
    }
    // The order of the list decides. Two entries the game does not know are passed over, and tr-TR
    // wins because it stands before de.
    EXPECT_EQ(languages::firstKnown({"ja_JP", "C", "tr-TR", "de"}), "tr");
    // Every code must survive being stored as a number and read back, or a saved choice would turn
    // into another language.
    for (const char* code : languages::kCodes) {
        EXPECT_EQ(languages::fromStored(languages::toStored(code)), code);
    }
    EXPECT_EQ(languages::toStored("es"), 2);
    // 0 stands for no stored choice; numbers that belong to no language are read the same way, as
    // an empty code.
    for (const int stored : {0, -1, 11, 25971}) {
        EXPECT_EQ(languages::fromStored(stored), "") << stored;
    }
}

class LanguageTest : public GameplayFixture {
protected:
    // Replaces the fixture's own start with nothing, because the language depends on values that
    // must be in place before the game launches. A test therefore calls launch() or startEngine()
    // itself before it touches the runtime, the store or the app.
    void SetUp() override {}
    // Starts a fresh runtime and game, so a test may call it again for another language. The
    // overrides and the system's languages go in before app->launch(), which is when the choice is
    // made.
    void launch(const std::string& asked, std::vector<std::string> system = {}, const std::string& storeFile = "")
    {
        startEngine({1280, 720}, 1, storeFile);
        app = std::make_unique<GameApp>(makeScreenScene);
        app->setRunOverrides({false, false, asked});
        app->setSystemLanguages(std::move(system));
        app->launch(runtime->director());
    }
    std::vector<std::string> languageLines() const { return traceSince(0, "log \"Language"); }
    // Needs a launched game. It goes through the main menu to the parents' screen, where the
    // settings button opens the card.
    void openCard()
    {
        reachMainMenu();
        store().setInteger("rateCounter", 0); // no rate-us prompt over the screen
        runtime->director().replaceScene(FocusAreasScene::createScene(runtime->director()));
        frame();
        tapNode("settingsItem");
    }
    std::string text(const std::string& name) const { return node(name)["text"]; }
};

TEST_F(LanguageTest, TheRunsCodeComesFirstThenTheStoredChoiceThenTheSystemThenEnglish)
{
    struct Case {
        const char* asked;
        int stored;
        std::vector<std::string> system;
        const char* chosen;
    };
    // Each row takes away the source that won in the row before it. Stored 2 is Spanish and beats
    // a German system; with 0 stored the system counts, and Japanese is skipped in favour of
    // German.
    const Case cases[] = {
        {"fr", 2, {"de_DE.UTF-8"}, "fr"},
        {"", 2, {"de_DE.UTF-8"}, "es"},
        {"", 0, {"ja_JP.UTF-8", "de_DE.UTF-8"}, "de"},
        {"", 0, {"C.UTF-8"}, "en"},
        {"", 0, {}, "en"},
    };
    for (const Case& c : cases) {
        startEngine();
        // Written between startEngine() and launch(), which is why the steps are spelled out here
        // and the launch() helper is not used.
        store().setInteger(ParentSettings::kLanguageKey, c.stored);
        app = std::make_unique<GameApp>(makeScreenScene);
        app->setRunOverrides({false, false, c.asked});
        app->setSystemLanguages(c.system);
        app->launch(runtime->director());
        EXPECT_EQ(app->language().code(), c.chosen) << c.asked << " " << c.stored;
        // English is the plain case and logs nothing; any other language logs one line.
        const std::vector<std::string> expected = std::string(c.chosen) == "en"
                                                      ? std::vector<std::string>{}
                                                      : std::vector<std::string>{"log \"Language: " + std::string(c.chosen) + "\""};
        EXPECT_EQ(languageLines(), expected) << c.asked << " " << c.stored;
        EXPECT_EQ(runtime->director().resources().languageFolder(), languages::folderOf(c.chosen));
        // The search path is the same for every language. The language's own folder is kept apart
        // from it, in languageFolder().
        EXPECT_THAT(traceSince(0, "assets search-paths"), ElementsAre("assets search-paths \"2x\""));
    }
}

// An unknown code, or a system that speaks none of the game's languages, is English and one
// line in the log saying why; everything else is as an English run has it.
TEST_F(LanguageTest, WhatCannotBeUsedIsEnglishWithOneLogLine)
{
    launch("");
    reachMainMenu();
    // The full trace of an English run serves as the yardstick for the runs below.
    const std::vector<std::string> english = traceLines();
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"xx", {}},
        {"", {"ja_JP.UTF-8", "zh-CN"}},
    };
    for (const auto& [asked, system] : cases) {
        launch(asked, system);
        reachMainMenu();
        std::vector<std::string> lines = traceLines();
        const auto logged = languageLines();
        // Stops the test when the count is wrong, because logged[0] is read next.
        ASSERT_EQ(logged.size(), 1u) << asked;
        EXPECT_THAT(logged[0], ::testing::HasSubstr("English"));
        // With the one explaining line taken out, the rest must equal the English run line for
        // line.
        std::erase(lines, logged[0]);
        EXPECT_EQ(lines, english) << asked;
        EXPECT_EQ(app->language().code(), "en");
    }
}

// A language whose table is missing or has a malformed line is not used: English, and one log
// line naming the file, the first bad line and how many more there are (the table reader's
// tests hold its every message; --check-assets lists every bad line).
TEST_F(LanguageTest, ALanguageWithoutAWholeTableIsEnglishWithOneLogLineNamingTheFirstBadLine)
{
    namespace fs = std::filesystem;
    // The process number keeps test runs at the same time from sharing a folder.
    const fs::path root = fs::temp_directory_path() / ("tumblecove-words-" + std::to_string(::getpid()));
    fs::create_directories(root / "lang/es");
    fs::create_directories(root / "lang/fr");
    std::ofstream(root / "lang/es/words.tsv", std::ios::binary) << "language.name\tEspañol\nrate.rate\nrate.later\t\n";
    const std::pair<const char*, const char*> cases[] = {
        {"es", "log \"Language: cannot use 'es' (lang/es/words.tsv:2: no tab between the key and its text in 'rate.rate'; "
               "1 more problem); English\""},
        {"fr", "log \"Language: cannot use 'fr' (lang/fr/words.tsv: missing); English\""},
    };
    for (const auto& [code, line] : cases) {
        startEngine();
        // Reads from the temporary folder with a language object of its own, so no app is
        // launched; the engine is started for its trace.
        engine::Resources resources(root.string());
        GameLanguage language;
        // use() returns the code really in use, not the one asked for, and the text below comes
        // from the English words.
        EXPECT_EQ(language.use(code, resources), "en") << code;
        EXPECT_EQ(resources.languageFolder(), "") << code;
        EXPECT_EQ(language.text("rate.rate"), "RATE US") << code;
        EXPECT_THAT(languageLines(), ElementsAre(line));
    }
    fs::remove_all(root);
}

TEST_F(LanguageTest, TheGateTheRateAnswersAndTheCardAreWrittenInTheLanguage)
{
    launch("es");
    reachMainMenu();
    tapNode("infoButton");
    std::vector<std::string> words;
    for (int digit = 1; digit <= 9; ++digit) {
        // Collected after the launch in Spanish, so these are the words the gate itself draws
        // from.
        words.emplace_back(digitWord(digit));
    }
    EXPECT_THAT(words, ElementsAre("uno", "dos", "tres", "cuatro", "cinco", "seis", "siete", "ocho", "nueve"));
    const std::string prompt = text("promptLabel");
    EXPECT_EQ(prompt.find_first_of("0123456789"), std::string::npos) << prompt;
    // The prompt lists its digits as words with commas between them, so the part before the first
    // comma must be one of the nine. Without a comma the whole prompt would be compared.
    EXPECT_THAT(words, Contains(prompt.substr(0, prompt.find(',')))) << prompt;

    store().setInteger("rateCounter", 2); // the third visit: the prompt opens
    runtime->director().replaceScene(FocusAreasScene::createScene(runtime->director()));
    frame();
    advance(1);
    EXPECT_EQ(text("rateButtonLabel"), "VALORAR");
    EXPECT_EQ(text("laterButtonLabel"), "MÁS TARDE");
    EXPECT_EQ(text("neverButtonLabel"), "NUNCA");
    // Starts again from the main menu and resets the counter, so the prompt just checked does not
    // lie over the card.
    openCard();
    EXPECT_EQ(text("settingsTitle"), "Ajustes");
    EXPECT_EQ(text("musicRowTitle"), "Música");
    EXPECT_EQ(text("musicRowState"), "Sí");
    EXPECT_EQ(text("languageRowName"), "Español");
}

// The card's language row opens the list of languages, each by its own name; a choice is
// stored, the card shows again in it, and the game starts in it next time.
TEST_F(LanguageTest, TheCardsListChangesTheLanguageAndTheChoiceIsKept)
{
    launch("");
    openCard();
    EXPECT_EQ(text("languageRowName"), "English");
    tapNode("languageRow");
    EXPECT_FALSE(node("musicRow")["shown"].get<bool>()) << "the list takes the rows' place";
    EXPECT_EQ(text("settingsTitle"), "Language");
    EXPECT_EQ(text("languageChoices.de.name"), "Deutsch");
    EXPECT_EQ(text("languageChoices.ru.name"), "Русский");
    EXPECT_EQ(node("languageChoices.en")["image"], "0_moreSection/settings/language_chosen.png");
    // The back key closes one layer at a time: the list goes first and the card stays open, as its
    // backdrop shows.
    pressBack();
    EXPECT_TRUE(node("musicRow")["shown"].get<bool>()) << "back on the list shows the rows again";
    EXPECT_TRUE(hasNode("settingsBackdrop"));

    tapNode("languageRow");
    const auto before = mark();
    tapNode("languageChoices.de");
    // 4 is the stored number of German, and the flush must follow in the same tap so that the
    // choice is not lost when the game is closed.
    EXPECT_THAT(traceSince(before), Contains("store set \"settings.language\" 4"));
    EXPECT_THAT(traceSince(before), Contains("store flush"));
    EXPECT_EQ(text("settingsTitle"), "Einstellungen");
    EXPECT_EQ(text("languageRowName"), "Deutsch");
    EXPECT_TRUE(node("musicRow")["shown"].get<bool>());
    tapNode("settingsClose");
    // The picture now comes from the German folder although the scene was opened in English, so
    // changing the language also refreshes what lies behind the card.
    EXPECT_EQ(node("background")["file"], "lang/de/2x/0_moreSection/bgs/bg_focusArea_1.png") << "the screen behind shows it too";
    EXPECT_EQ(text("settingsLabel"), "Einstellungen") << "the open button speaks it too";
    // Entry 2 of a box is its width. The label has to stay under three quarters of the button's
    // width.
    EXPECT_LT(node("settingsLabel")["box"][2].get<float>(), node("settingsItem")["box"][2].get<float>() * 0.75f)
        << "a longer word is made smaller to fit the button";

    // A new run on the same store.
    auto kept = store().peekInteger(ParentSettings::kLanguageKey);
    startEngine();
    store().setInteger(ParentSettings::kLanguageKey, kept);
    app = std::make_unique<GameApp>(makeScreenScene);
    app->setSystemLanguages({"fr_FR.UTF-8"});
    app->launch(runtime->director());
    EXPECT_EQ(app->language().code(), "de") << "the card's choice comes before the system's";
}

TEST_F(LanguageTest, ShowTheWordWritesThePiecesWordAsItIsSpokenAndOffShowsNothing)
{
    // Each pass launches anew, with the setting changed before the puzzle is entered.
    for (const bool on : {false, true}) {
        launch("fr");
        reachMainMenu();
        app->settings().setShowWord(on, store());
        enterPuzzle(1);
        const int piece = offeredPiece();
        ASSERT_NE(piece, 0);
        const engine::Vec2 at = centreOf(pieceName(piece));
        // The piece is first touched and let go without moving, then dragged to its outline. Its
        // centre is looked up again for the drag in case the touch has changed it.
        down(at);
        up(at);
        drag(centreOf(pieceName(piece)), posOf(outlineName(piece)));
        if (!on) {
            EXPECT_FALSE(hasNode("pieceWord"));
            continue;
        }
        // Category 1 with the default order plays level 1, so piece 4 would have the key
        // piece.1.1.4.
        const std::string key = "piece.1.1." + std::to_string(piece);
        EXPECT_EQ(text("pieceWord"), app->language().word(key));
        // Needed beside the comparison above, which two empty strings would also pass.
        EXPECT_FALSE(text("pieceWord").empty());
        EXPECT_TRUE(node("pieceWord")["shown"].get<bool>());
        advance(3);
        // The node is still in the scene after three seconds, faded out rather than removed.
        EXPECT_EQ(node("pieceWord")["opacity"], 0) << "the word goes once it has been heard";
    }
}

} // namespace
