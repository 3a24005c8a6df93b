/*
 * Plays the game with random driver lines and checks its invariants after each one. A choice
 * source supplies the draws; playOneCommand turns them into taps, drags, keys and time steps, and
 * runLine passes each to the script driver and then calls check. That reads the new trace, dumps
 * the scene tree and refreshes the node list from which the next targets are picked. Pointers into
 * the dump are therefore good only until the next line runs. The first failure is kept and stops
 * play; a game that ends is replaced by a new one while the counts go on.
 */
#include "RandomPlayer.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/nodes/SceneDump.h"
#include "engine/stores/KeyValueStores.h"
#include "game/app/Languages.h"
#include "game/app/ParentSettings.h"
#include "game/screens/ScreenScenes.h"
#include "tests/support/GameReading.h"

namespace {

constexpr int kBackKey = 6;
// Every counter and flag the game stores lies in 0..3.
constexpr int kLargestStoredValue = 3;
// The keys the game stores, and values a store may hold in them: the ends of an int and the
// ends of 0..3, each with its neighbours.
const char* const kStoredKeys[] = {"kidozCounter-Completed", "kidozCounter-Aborted", "rateUs", "0_moreSection/rateUs", "rateCounter"};
constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kValuesAtLimits[] = {kIntMin, kIntMin + 1, -2, -1, 0, 1, 2, 3, 4, 5, kIntMax - 1, kIntMax};
const std::set<std::string> kParentsArea = {"FocusAreasScene", "MoreAppsScene"};

// Stream formatting keeps six significant digits, so 1234.5678 is written as 1234.57.
std::string number(float value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

// Searches depth first, the node itself before its children, and returns the first match or null.
// The result points into the tree passed in and must not outlive it.
const nlohmann::ordered_json* childNamed(const nlohmann::ordered_json& node, const std::string& name)
{
    if (node.value("name", "") == name) {
        return &node;
    }
    if (node.contains("children")) {
        for (const auto& child : node["children"]) {
            if (const auto* found = childNamed(child, name)) {
                return found;
            }
        }
    }
    return nullptr;
}

// The shown gate panels.
void collectShownGates(const nlohmann::ordered_json& node, std::vector<const nlohmann::ordered_json*>& gates)
{
    if (node.value("name", "") == "lockMenu" && node.value("shown", false)) {
        gates.push_back(&node);
        // The search stops at a shown gate, so anything nested inside it is not listed as a second
        // one.
        return;
    }
    if (node.contains("children")) {
        for (const auto& child : node["children"]) {
            collectShownGates(child, gates);
        }
    }
}

// Lists shown nodes whose width and height are above zero. Children are visited even when their
// parent does not qualify, so a container of no size does not hide them.
void collectShown(const nlohmann::ordered_json& node, std::vector<const nlohmann::ordered_json*>& shown)
{
    if (node.value("shown", false) && node.contains("box") && node["box"][2].get<double>() > 0 && node["box"][3].get<double>() > 0) {
        shown.push_back(&node);
    }
    if (node.contains("children")) {
        for (const auto& child : node["children"]) {
            collectShown(child, shown);
        }
    }
}

bool allFinite(const nlohmann::ordered_json& numbers)
{
    return numbers.is_array() &&
           std::all_of(numbers.begin(), numbers.end(), [](const auto& n) { return n.is_number() && std::isfinite(n.template get<double>()); });
}

} // namespace

// The lambda shares its generator, so copies of the choice source go on with one sequence instead
// of each repeating it.
RandomPlayer::RandomPlayer(std::uint32_t seed, Options options)
    : RandomPlayer(ChoiceSource([generator = std::make_shared<std::mt19937>(seed)] { return (*generator)(); }), options)
{
}

RandomPlayer::RandomPlayer(ChoiceSource choices, Options options) : random_(std::move(choices)), options_(options)
{
    start();
}

RandomPlayer::~RandomPlayer()
{
    // The driver goes first because it was given the runtime and hooks holding a bare pointer to
    // the app. The app goes before the runtime whose director it was launched on.
    driver_.reset();
    app_.reset();
    runtime_.reset();
}

// Replaces the whole game and clears what was known about the old one. Lines run, gates passed,
// restarts, screens seen and any failure are left alone, so they cover all games of this player.
void RandomPlayer::start()
{
    driver_.reset();
    app_.reset();
    runtime_.reset();
    engine::HeadlessOptions options;
    // The game's own seed is drawn from the player's choices, so replaying those choices also
    // replays the seeds of later games.
    options.seed = random_();
    options.assets = TUMBLECOVE_TEST_ASSETS;
    options.trace = &trace_;
    runtime_ = std::make_unique<engine::HeadlessRuntime>(options);
    seededValues_.clear();
    // The values must be in the store before the app is made and launched, so that launching
    // already meets them.
    if (options_.storeAtLimits) {
        seedStoreAtLimits();
    }
    app_ = std::make_unique<GameApp>(makeScreenScene);
    app_->initContextAttributes(runtime_->director());
    app_->launch(runtime_->director());
    GameApp* app = app_.get();
    driver_ = std::make_unique<engine::ScriptDriver>(
        *runtime_, engine::ScriptDriver::AppHooks{[app] { app->enteredBackground(); }, [app] { app->willEnterForeground(); }});
    inBackground_ = false;
    correctAnswerShown_ = false;
    inParentsArea_ = false;
    // Checks the launch itself and fills the dump and node list that the first random target
    // needs.
    check("(launch)");
    runLine("advance 1.6");
}

void RandomPlayer::seedStoreAtLimits()
{
    constexpr auto kChoices = static_cast<int>(std::size(kValuesAtLimits));
    for (const char* key : kStoredKeys) {
        // Both ends are included: with 12 values the draw is 0..12, and 12 leaves the key out, a
        // chance of 1 in 13.
        const int choice = std::uniform_int_distribution<int>(0, kChoices)(random_);
        if (choice < kChoices) { // the last choice leaves the key absent
            runtime_->store().setInteger(key, kValuesAtLimits[choice]);
            seededValues_[key] = kValuesAtLimits[choice];
        }
    }
}

// The limit is compared with the total since construction, not with the lines of this call. One
// command may run several lines, so the total can end above the limit. The stop function, if
// given, is asked before each command.
void RandomPlayer::play(long lines, const std::function<bool()>& stop)
{
    while (linesRun_ < lines && failure_.empty() && !(stop && stop())) {
        if (runtime_->director().hasEnded()) {
            ++restarts_;
            start();
        }
        playOneCommand();
    }
}

// Does nothing once a failure is recorded, so a command made of several lines needs no checks of
// its own. The line is counted before it is checked: a failed check names the number of the line
// itself, a refusal that of the last line accepted.
void RandomPlayer::runLine(const std::string& line)
{
    if (!failure_.empty()) {
        return;
    }
    std::string error;
    bool quit = false;
    if (!driver_->runLine(line, error, quit)) {
        fail(line, "the driver refused it: " + error);
        return;
    }
    ++linesRun_;
    check(line);
}

void RandomPlayer::playOneCommand()
{
    std::vector<const nlohmann::ordered_json*> gates;
    collectShownGates(dump_, gates);
    // One roll of 0..99 chooses by ranges. With a gate on show 0..34 solves it and 35..39 taps;
    // without one, all of 0..39 taps.
    const int roll = std::uniform_int_distribution<int>(0, 99)(random_);
    if (inBackground_) {
        runLine(roll < 60 ? "foreground" : roll < 80 ? "tap " + randomTarget() : "advance 0.5");
        // Uses the same limit as the line above: rolls under 60 sent "foreground", the others
        // leave the app in the background.
        inBackground_ = roll >= 60;
    } else if (!gates.empty() && roll < 35) {
        solveShownGate(*gates.front());
    } else if (roll < 40) {
        tapSomewhere();
    } else if (roll < 55) {
        if (!dragOfferedPiece()) {
            dragSomewhere();
        }
    } else if (roll < 65) {
        dragSomewhere();
    } else if (roll < 72) {
        severalFingers();
    } else if (roll < 76) {
        // Back on the title screen ends the game; a player does that now and then.
        const bool onTitle = engine::sceneClassName(runtime_->director().runningScene()) == "MainMenuScene";
        // This branch covers rolls 72..75. On the title screen only 72 presses back, so the game
        // ends that way on about 1 command in 100 there.
        runLine(onTitle && roll != 72 ? "tap " + randomTarget() : "key " + std::to_string(kBackKey));
    } else if (roll < 79) {
        runLine("background");
        inBackground_ = true;
    } else {
        // A rate of 2 gives half a second on average; the rare long draws are cut to 5 seconds.
        const double seconds = std::exponential_distribution<double>(2.0)(random_);
        runLine("advance " + number(static_cast<float>(std::min(seconds, 5.0))));
    }
}

std::string RandomPlayer::randomPoint()
{
    // x and y are drawn in separate statements so that x always takes the first draw.
    const float x = std::uniform_real_distribution<float>(-40, 1120)(random_);
    const float y = std::uniform_real_distribution<float>(-40, 680)(random_);
    return number(x) + " " + number(y);
}

// The box holds x, y, width and height. For 100, 50, 200, 80 and draws of 0.5 and 0.25 the point
// is 200 70. The clamp bounds points on far-off nodes, which may then miss their node.
std::string RandomPlayer::pointIn(const nlohmann::ordered_json& node)
{
    const auto& box = node["box"];
    const float x = box[0].get<float>() + std::uniform_real_distribution<float>(0, 1)(random_) * box[2].get<float>();
    const float y = box[1].get<float>() + std::uniform_real_distribution<float>(0, 1)(random_) * box[3].get<float>();
    return number(std::clamp(x, -2000.f, 3000.f)) + " " + number(std::clamp(y, -2000.f, 3000.f));
}

// A point on a node of the current dump most of the time, anywhere otherwise.
std::string RandomPlayer::randomTarget()
{
    if (shownNodes_.empty() || std::uniform_int_distribution<int>(0, 3)(random_) == 0) {
        return randomPoint();
    }
    // The list is known not to be empty here; with no nodes, size() - 1 would wrap round to a huge
    // index.
    const auto index = std::uniform_int_distribution<std::size_t>(0, shownNodes_.size() - 1)(random_);
    return pointIn(*shownNodes_[index]);
}

void RandomPlayer::tapSomewhere()
{
    runLine("tap " + randomTarget());
}

void RandomPlayer::dragSomewhere()
{
    const int steps = std::uniform_int_distribution<int>(1, 12)(random_);
    runLine("drag " + randomTarget() + " " + randomTarget() + " " + std::to_string(steps));
}

// Two to five fingers (a whole hand) going down, moving and lifting (or being cancelled)
// interleaved.
void RandomPlayer::severalFingers()
{
    const int fingers = std::uniform_int_distribution<int>(2, 5)(random_);
    std::vector<int> down;
    for (int id = 0; id < fingers; ++id) {
        runLine("down " + std::to_string(id) + " " + randomTarget());
        down.push_back(id);
        if (std::uniform_int_distribution<int>(0, 1)(random_) == 0) {
            // The list is not shuffled yet, so this moves finger 0 while the others are still
            // going down.
            runLine("move " + std::to_string(down.front()) + " " + randomTarget());
        }
    }
    // Fingers lift in another order than they went down; each then has a 1 in 6 chance of being
    // cancelled instead.
    std::shuffle(down.begin(), down.end(), random_);
    for (int id : down) {
        runLine("move " + std::to_string(id) + " " + randomTarget());
        const bool cancelled = std::uniform_int_distribution<int>(0, 5)(random_) == 0;
        runLine((cancelled ? "cancel " : "up ") + std::to_string(id) + " " + randomTarget());
    }
}

// Reads the prompt and taps its three digits in order, as a grown-up would; only on a gate
// that has no digit entered yet, so that the three taps are its three.
void RandomPlayer::solveShownGate(const nlohmann::ordered_json& gate)
{
    const auto* prompt = childNamed(gate, "promptLabel");
    const std::vector<int> digits = prompt != nullptr ? player::digitsSpelled(prompt->value("text", "")) : std::vector<int>{};
    for (int slot = 1; slot <= 3; ++slot) {
        const auto* input = childNamed(gate, "inputLabels." + std::to_string(slot));
        if (input == nullptr || !input->value("text", "").empty()) {
            tapSomewhere();
            return;
        }
    }
    // Every point is worked out before the first tap, because that tap replaces the dump into
    // which the gate and its buttons point.
    std::vector<std::string> points;
    for (int digit : digits) {
        const auto* button = childNamed(gate, "digitButtons." + std::to_string(digit));
        if (button == nullptr) {
            tapSomewhere();
            return;
        }
        points.push_back(pointIn(*button));
    }
    for (const std::string& point : points) {
        runLine("tap " + point);
    }
    runLine("advance 0.3");
}

// In a puzzle: the offered piece dragged onto one of the outlines (often its own).
bool RandomPlayer::dragOfferedPiece()
{
    // This is a node named "box", not the "box" field that holds a node's rectangle.
    const auto* box = childNamed(dump_, "box");
    if (box == nullptr || !box->value("shown", false)) {
        return false;
    }
    const int outline = std::uniform_int_distribution<int>(1, 6)(random_);
    const auto* target = childNamed(dump_, "outlines." + std::to_string(outline));
    if (target == nullptr) {
        // False means that no line was run, and the caller makes a random drag instead.
        return false;
    }
    // One draw after another: the operands of + are not sequenced, and compilers order them
    // differently, which would make a seed play another game on another compiler.
    const std::string from = pointIn(*box);
    const std::string to = pointIn(*target);
    const int steps = std::uniform_int_distribution<int>(2, 8)(random_);
    runLine("drag " + from + " " + to + " " + std::to_string(steps));
    return true;
}

// Keeps the first failure only, since one check can report several and later ones may just follow
// from it.
void RandomPlayer::fail(const std::string& line, const std::string& what)
{
    if (failure_.empty()) {
        failure_ = "after line " + std::to_string(linesRun_) + " '" + line + "': " + what;
    }
}

void RandomPlayer::check(const std::string& line)
{
    // Comes before the new dump is looked at, so the trace is judged by the gate as it stood
    // before this line. It also comes before the early return, so the last lines of an ended game
    // are read.
    checkTrace(line);
    const engine::Scene* scene = runtime_->director().runningScene();
    // Having no scene is allowed only once the director has ended. The old dump then stays in
    // place, and so do the pointers into it.
    if (scene == nullptr) {
        if (!runtime_->director().hasEnded()) {
            fail(line, "no scene is running");
        }
        return;
    }
    screensSeen_.insert(engine::sceneClassName(scene));
    dump_ = engine::dumpTree(*scene);
    const std::string kind = dump_.value("kind", "");
    if (kind != "Scene" && kind != "Transition") {
        fail(line, "the dump's root is a " + kind);
    }
    checkDump(dump_, line);
    // The old entries point into the dump just replaced, so the list is rebuilt before another
    // target can be drawn.
    shownNodes_.clear();
    collectShown(dump_, shownNodes_);
    noteShownGate();
    checkOnePieceOffered(line);
    checkCounters(line);
}

// Fields a node lacks are given finite defaults and pass. An invalid node is reported and its
// children are not visited.
void RandomPlayer::checkDump(const nlohmann::ordered_json& node, const std::string& line)
{
    if (!node.is_object() || !node.contains("kind") || !allFinite(node.value("box", nlohmann::ordered_json::array({0, 0, 0, 0}))) ||
        !allFinite(node.value("pos", nlohmann::ordered_json::array({0, 0}))) ||
        !allFinite(node.value("scale", nlohmann::ordered_json::array({1, 1})))) {
        fail(line, "a dump node is not valid: " + node.dump().substr(0, 300));
        return;
    }
    const double opacity = node.value("opacity", 255.0);
    // Written as a negated range so that NaN, which fails every comparison, is reported too.
    if (!(opacity >= 0 && opacity <= 255)) {
        fail(line, "opacity out of range: " + node.dump().substr(0, 300));
    }
    if (node.contains("children")) {
        for (const auto& child : node["children"]) {
            checkDump(child, line);
        }
    }
}

// Remembers whether the gate on show spells its own prompt in its answer slots.
void RandomPlayer::noteShownGate()
{
    std::vector<const nlohmann::ordered_json*> gates;
    collectShownGates(dump_, gates);
    // With no gate on show the loop does not run and the flag keeps its value, so a correct answer
    // is still known after its gate has closed.
    for (const auto* gate : gates) {
        const auto* prompt = childNamed(*gate, "promptLabel");
        const std::vector<int> digits = prompt != nullptr ? player::digitsSpelled(prompt->value("text", "")) : std::vector<int>{};
        bool spelled = digits.size() == 3;
        for (int slot = 1; spelled && slot <= 3; ++slot) {
            const auto* input = childNamed(*gate, "inputLabels." + std::to_string(slot));
            // Slots count from 1 and digits from 0: for the digits 4, 0, 7 the slots must read
            // "4", "0" and "7" in turn.
            spelled = input != nullptr && input->value("text", "") == std::to_string(digits[static_cast<std::size_t>(slot - 1)]);
        }
        correctAnswerShown_ = spelled;
    }
}

void RandomPlayer::checkOnePieceOffered(const std::string& line)
{
    if (engine::sceneClassName(runtime_->director().runningScene()) != "GameplayScene") {
        return;
    }
    const auto* box = engine::findShownByName(dump_, "box");
    if (box == nullptr) {
        return;
    }
    int offered = 0;
    for (int n = 1; n <= 6; ++n) {
        const auto* piece = engine::findShownByName(dump_, "pieces." + std::to_string(n));
        // A piece counts as offered when it is shown at exactly the box's position; pieces
        // elsewhere or hidden do not count.
        offered += piece != nullptr && (*piece)["pos"] == (*box)["pos"] ? 1 : 0;
    }
    if (offered > 1) {
        fail(line, std::to_string(offered) + " pieces are offered at once");
    }
}

// Links and the parents' area open only after a gate showed its own answer.
void RandomPlayer::checkTrace(const std::string& line)
{
    std::istringstream lines(trace_.str());
    // Emptied at once, so each trace line is judged only one time.
    trace_.str("");
    for (std::string entry; std::getline(lines, entry);) {
        // Drops the first word, the time. Without a space, find gives npos, and npos + 1 is 0, so
        // the line stays whole.
        const std::string text = entry.substr(entry.find(' ') + 1);
        if (text.starts_with("scene replace ") || text.starts_with("scene run ")) {
            // "scene " is six characters long, so the search from 6 finds the space after the
            // verb: "scene replace MainMenuScene" leaves "MainMenuScene".
            const std::string rest = text.substr(text.find(' ', 6) + 1);
            const std::string screen = rest.substr(0, rest.find(' '));
            const bool toParents = kParentsArea.count(screen) != 0;
            // Only coming in from outside needs a gate; going between the two parents' screens
            // does not.
            if (toParents && !inParentsArea_) {
                if (!correctAnswerShown_) {
                    fail(line, "the parents' area opened without a passed gate: " + text);
                }
                // The answer is used up here, so one solved gate cannot account for a second
                // opening.
                correctAnswerShown_ = false;
                ++gatesPassed_;
            }
            inParentsArea_ = toParents;
        } else if (text.starts_with("url open ")) {
            if (!inParentsArea_) {
                if (!correctAnswerShown_) {
                    fail(line, "a link opened without a passed gate: " + text);
                }
                correctAnswerShown_ = false;
                ++gatesPassed_;
            }
        }
    }
}

void RandomPlayer::checkCounters(const std::string& line)
{
    // The check needs the memory store's list of values; with another kind of store it is skipped.
    const auto* store = dynamic_cast<const engine::MemoryKeyValueStore*>(&runtime_->store());
    if (store == nullptr) {
        return;
    }
    for (const auto& [key, value] : store->values()) {
        const auto seeded = seededValues_.find(key);
        // A seeded value may lie out of range as long as it is unchanged. A key seeded with -2 may
        // stay at -2, but finding -1 there is a failure.
        const bool keptAsSeeded = seeded != seededValues_.end() && seeded->second == value;
        // The language is kept as its place in the list of languages.
        const int largest = key == ParentSettings::kLanguageKey ? static_cast<int>(languages::kCodes.size()) : kLargestStoredValue;
        if ((value < 0 || value > largest) && !keptAsSeeded) {
            fail(line, "stored " + key + " is " + std::to_string(value));
        }
    }
}
