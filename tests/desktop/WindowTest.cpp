// The game's window on a real X server (Xvfb, with openbox as the window manager), driven
// with xdotool as a user would: it opens titled "Tumble Cove" with the game's icon; resized,
// the picture fills the new size and a click still lands on the button under it; the mouse
// wheel scrolls the category strip; F11 goes full screen and back; a frame larger than the
// screen opens scaled down to fit; a save that fails on a full disk is said in the log and on
// standard error.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "ProgramRun.h"
#include "ScratchDisk.h"

namespace fs = std::filesystem;

namespace {

const std::string kProgram = TUMBLECOVE_BINARY;
constexpr int kScreenWidth = 1920, kScreenHeight = 1080;

bool eventually(const std::function<bool()>& condition, double seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return condition();
}

void pause(double seconds)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool isBlack() const { return r + g + b < 40; }
};

// A box [x, y, w, h] in design points, from the scene dump.
struct DesignBox {
    float x = 0, y = 0, w = 0, h = 0;
};

// What the headless driver says about the screens the window test visits (same seed and
// frame, so the same layout): the view's design resolution and policy, and node boxes.
struct Layout {
    float designWidth = 0, designHeight = 0;
    bool exactFit = true;
    std::vector<nlohmann::ordered_json> dumps;

    static bool find(const nlohmann::ordered_json& node, const std::string& name, DesignBox& box)
    {
        if (node.value("name", "") == name && node.contains("box")) {
            const auto& b = node["box"];
            box = {b[0].get<float>(), b[1].get<float>(), b[2].get<float>(), b[3].get<float>()};
            return true;
        }
        for (const auto& child : node.value("children", nlohmann::ordered_json::array())) {
            if (find(child, name, box)) {
                return true;
            }
        }
        return false;
    }

    DesignBox box(std::size_t dump, const std::string& name) const
    {
        DesignBox found;
        EXPECT_TRUE(dump < dumps.size() && find(dumps[dump], name, found)) << "no " << name << " in dump " << dump;
        return found;
    }

    // The window pixel of a design point for a window of the given size, the way the game's
    // view maps it (the design resolution and policy kept, fitted to the window).
    std::pair<int, int> pixelOf(float x, float y, int windowWidth, int windowHeight) const
    {
        float sx = windowWidth / designWidth, sy = windowHeight / designHeight;
        if (!exactFit) {
            sx = sy = std::max(sx, sy);
        }
        const float originX = (designWidth - windowWidth / sx) / 2, originY = (designHeight - windowHeight / sy) / 2;
        return {static_cast<int>((x - originX) * sx), static_cast<int>(windowHeight - (y - originY) * sy)};
    }
};

Layout headlessLayout(const std::string& script, const std::string& scratch)
{
    const ProgramResult run = runProgram(kProgram, {"--headless", "--seed", "5", "--frame", "1280x720"}, {}, scratch, script);
    Layout layout;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        const auto dump = line.find(" dump {");
        if (dump != std::string::npos) {
            layout.dumps.push_back(nlohmann::ordered_json::parse(line.substr(dump + 6)));
        }
        std::istringstream words(line);
        std::string time, channel, verb, policy;
        words >> time >> channel >> verb;
        if (channel == "view" && verb == "design") {
            words >> layout.designWidth >> layout.designHeight >> policy;
            layout.exactFit = policy == "exact-fit";
        }
    }
    return layout;
}

// The title's play button, and the strip a tap on it leads to, as the headless driver lays
// them out (the strip empty when the driver could not show the title).
struct PlayAndStrip {
    DesignBox play;
    Layout strip;
};

PlayAndStrip playAndStrip(const std::string& scratch)
{
    const Layout title = headlessLayout("advance 2\ndump\n", scratch);
    if (title.designWidth <= 0 || title.dumps.empty()) {
        return {};
    }
    const DesignBox play = title.box(0, "playButton");
    std::ostringstream toStrip;
    toStrip << "advance 2\ntap " << play.x + play.w / 2 << ' ' << play.y + play.h / 2 << "\nadvance 2\ndump\n";
    return {play, headlessLayout(toStrip.str(), scratch)};
}

// A virtual X screen with a window manager, for the length of a test.
class VirtualDesktop {
public:
    explicit VirtualDesktop(const std::string& scratch)
    {
        // Xvfb picks a free display number itself and writes it out once it is ready.
        const std::string screen = std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24";
        server_ = std::make_unique<RunningProgram>("/usr/bin/Xvfb", std::vector<std::string>{"-displayfd", "1", "-screen", "0", screen, "-nolisten", "tcp"},
                                                   std::vector<std::string>{}, scratch);
        eventually([this] { return server_->outputSoFar().find('\n') != std::string::npos; }, 20);
        const std::string number = server_->outputSoFar();
        if (number.empty()) {
            return;
        }
        // Appended rather than `":" + …`: GCC 12 at -O3 warns falsely (-Wrestrict) on a
        // string inserted at the front.
        name_ = ":";
        name_.append(number, 0, number.find('\n'));
        eventually([this] { return (display_ = XOpenDisplay(name_.c_str())) != nullptr; }, 10);
        if (display_ == nullptr) {
            return;
        }
        manager_ = std::make_unique<RunningProgram>("/usr/bin/openbox", std::vector<std::string>{}, environment(), scratch);
        const Atom check = XInternAtom(display_, "_NET_SUPPORTING_WM_CHECK", False);
        eventually([&] { return hasProperty(DefaultRootWindow(display_), check); }, 10);
    }

    ~VirtualDesktop()
    {
        if (display_ != nullptr) {
            XCloseDisplay(display_);
        }
        for (auto* program : {manager_.get(), server_.get()}) {
            if (program != nullptr) {
                program->signal(SIGTERM);
                program->finish();
            }
        }
    }

    bool ready() const { return display_ != nullptr; }
    /// What went wrong, for a failed test.
    std::string diagnosis() const
    {
        return "display " + name_ + "; Xvfb said: " + server_->errorSoFar() + (manager_ ? "; openbox said: " + manager_->errorSoFar() : "");
    }
    Display* display() const { return display_; }
    /// The environment changes that put a program on this screen.
    std::vector<std::string> environment() const { return {"DISPLAY=" + name_}; }

    bool hasProperty(Window window, Atom property) const
    {
        Atom type = None;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        const bool found = XGetWindowProperty(display_, window, property, 0, 1, False, AnyPropertyType, &type, &format, &items, &after, &data) == Success &&
                           type != None;
        if (data != nullptr) {
            XFree(data);
        }
        return found;
    }

    std::pair<int, int> size(Window window) const
    {
        XWindowAttributes attributes;
        XGetWindowAttributes(display_, window, &attributes);
        return {attributes.width, attributes.height};
    }

    // The window's top-left corner on the screen.
    std::pair<int, int> position(Window window) const
    {
        int x = 0, y = 0;
        Window child = 0;
        XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
        return {x, y};
    }

    Rgb pixel(Window window, int x, int y) const
    {
        XImage* image = XGetImage(display_, window, x, y, 1, 1, AllPlanes, ZPixmap);
        if (image == nullptr) {
            return {};
        }
        const unsigned long value = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        return {static_cast<int>((value >> 16) & 0xFF), static_cast<int>((value >> 8) & 0xFF), static_cast<int>(value & 0xFF)};
    }

    // A row of pixels across a box, as one string of values (to tell whether it changed).
    std::vector<unsigned long> row(Window window, int x, int y, int width) const
    {
        std::vector<unsigned long> values;
        XImage* image = XGetImage(display_, window, x, y, static_cast<unsigned>(width), 1, AllPlanes, ZPixmap);
        if (image != nullptr) {
            for (int i = 0; i < width; ++i) {
                values.push_back(XGetPixel(image, i, 0));
            }
            XDestroyImage(image);
        }
        return values;
    }

private:
    std::string name_;
    Display* display_ = nullptr;
    std::unique_ptr<RunningProgram> server_;
    std::unique_ptr<RunningProgram> manager_;
};

// xdotool on the virtual screen; its standard output.
std::string xdotool(const VirtualDesktop& desktop, const std::vector<std::string>& arguments, const std::string& scratch)
{
    std::vector<std::string> words{"20", "/usr/bin/xdotool"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    return runProgram("/usr/bin/timeout", words, desktop.environment(), scratch).out;
}

Window findGameWindow(const VirtualDesktop& desktop, const std::string& scratch)
{
    const std::string found = xdotool(desktop, {"search", "--sync", "--onlyvisible", "--name", "^Tumble Cove$"}, scratch);
    return found.empty() ? 0 : static_cast<Window>(std::stoul(found));
}

std::vector<std::string> gameEnvironment(const VirtualDesktop& desktop, const fs::path& scratch)
{
    auto environment = desktop.environment();
    // SDL's software renderer, shown without GL: the same pixels on every machine, and no GL
    // driver whose compiled code holds memory LeakSanitizer cannot place.
    environment.insert(environment.end(), {"SDL_AUDIODRIVER=dummy", "SDL_RENDER_DRIVER=software", "SDL_FRAMEBUFFER_ACCELERATION=0",
                                           "XDG_DATA_HOME=" + (scratch / "data").string(),
                                           "XDG_STATE_HOME=" + (scratch / "state").string()});
    return environment;
}

} // namespace

TEST(WindowTest, ResizedTheFrameFillsTheWindowAndClicksWheelAndFullScreenWork)
{
    const fs::path scratch = freshScratch(TUMBLECOVE_TEST_SCRATCH);
    const std::string here = scratch.string();
    // Where the title's play button and the strip lie, from the headless driver.
    const PlayAndStrip route = playAndStrip(here);
    ASSERT_GT(route.strip.designWidth, 0);
    const DesignBox play = route.play;
    const Layout& layout = route.strip;
    const DesignBox strip = layout.box(0, "scrollView");

    VirtualDesktop desktop(here);
    ASSERT_TRUE(desktop.ready()) << "no virtual X server (Xvfb): " << desktop.diagnosis();
    const fs::path trace = scratch / "trace.txt";
    RunningProgram game(kProgram, {"--seed", "5", "--trace", trace.string()}, gameEnvironment(desktop, scratch), here);
    const Window window = findGameWindow(desktop, here);
    ASSERT_NE(window, 0u) << "the game said: " << game.errorSoFar() << "; " << desktop.diagnosis();
    EXPECT_TRUE(desktop.hasProperty(window, XInternAtom(desktop.display(), "_NET_WM_ICON", False))) << "the window has no icon";
    ASSERT_TRUE(eventually([&] { return readWholeFile(trace.string()).find("scene replace MainMenuScene") != std::string::npos; }, 20));
    pause(1.0); // the fade into the title screen

    xdotool(desktop, {"windowsize", std::to_string(window), "1600", "900"}, here);
    ASSERT_TRUE(eventually([&] { return desktop.size(window) == std::make_pair(1600, 900); }, 10)) << "the window cannot be resized";
    // The picture is fitted to the new size: no black band where the old frame ended.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{1590, 890}, {1590, 10}, {10, 890}, {1400, 800}}) {
        EXPECT_TRUE(eventually([&, x = x, y = y] { return !desktop.pixel(window, x, y).isBlack(); }, 5))
            << "black at " << x << "," << y << ": the frame is not scaled";
    }

    // A click on the play button, where the resized picture shows it, plays.
    const auto [playX, playY] = layout.pixelOf(play.x + play.w / 2, play.y + play.h / 2, 1600, 900);
    // (Clicked again while the title may still be fading in on a slow machine: input is off
    // during a transition.)
    bool played = false;
    for (int attempt = 0; attempt < 5 && !played; ++attempt) {
        xdotool(desktop, {"mousemove", "--window", std::to_string(window), std::to_string(playX), std::to_string(playY), "click", "1"}, here);
        played = eventually([&] { return readWholeFile(trace.string()).find("scene replace SelectionScene") != std::string::npos; }, 1.5);
    }
    ASSERT_TRUE(played) << "the click at " << playX << "," << playY << " missed the play button";
    pause(1.5); // the slide into the strip

    // The wheel over the strip scrolls it.
    const auto [stripX, stripY] = layout.pixelOf(strip.x + strip.w / 2, strip.y + strip.h / 2, 1600, 900);
    const auto [stripLeft, stripRowY] = layout.pixelOf(strip.x, strip.y + strip.h / 2, 1600, 900);
    const int stripWidth = layout.pixelOf(strip.x + strip.w, 0, 1600, 900).first - stripLeft;
    const auto before = desktop.row(window, stripLeft, stripRowY, stripWidth);
    xdotool(desktop, {"mousemove", "--window", std::to_string(window), std::to_string(stripX), std::to_string(stripY), "click", "--repeat", "3",
                      "--delay", "30", "5"},
            here);
    // Copies: clang 14 cannot capture structured bindings.
    EXPECT_TRUE(eventually([&, left = stripLeft, rowY = stripRowY] { return desktop.row(window, left, rowY, stripWidth) != before; }, 5)) << "the wheel did not move the strip";
    pause(0.3);
    EXPECT_EQ(readWholeFile(trace.string()).find("scene replace GameplayScene"), std::string::npos) << "the wheel must not tap a category";

    // F11: full screen and back.
    xdotool(desktop, {"windowactivate", "--sync", std::to_string(window)}, here);
    xdotool(desktop, {"key", "--window", std::to_string(window), "F11"}, here);
    EXPECT_TRUE(eventually([&] { return desktop.size(window) == std::make_pair(kScreenWidth, kScreenHeight); }, 10)) << "F11 did not go full screen";
    EXPECT_TRUE(eventually([&] { return !desktop.pixel(window, kScreenWidth - 10, kScreenHeight - 10).isBlack(); }, 5))
        << "full screen, the frame is not scaled";
    xdotool(desktop, {"key", "--window", std::to_string(window), "F11"}, here);
    EXPECT_TRUE(eventually([&] { return desktop.size(window).first < kScreenWidth; }, 10)) << "F11 again did not leave full screen";

    game.signal(SIGTERM);
    const ProgramResult ended = game.finish();
    EXPECT_EQ(ended.status, 0) << ended.err;
}

TEST(WindowTest, AFrameLargerThanTheScreenOpensScaledDownToFit)
{
    const fs::path scratch = freshScratch(TUMBLECOVE_TEST_SCRATCH);
    VirtualDesktop desktop(scratch.string());
    ASSERT_TRUE(desktop.ready()) << "no virtual X server (Xvfb): " << desktop.diagnosis();
    const fs::path trace = scratch / "trace.txt";
    RunningProgram game(kProgram, {"--seed", "5", "--frame", "2048x1536", "--trace", trace.string()}, gameEnvironment(desktop, scratch),
                        scratch.string());
    const Window window = findGameWindow(desktop, scratch.string());
    ASSERT_NE(window, 0u) << "the game said: " << game.errorSoFar() << "; " << desktop.diagnosis();
    const auto [width, height] = desktop.size(window);
    EXPECT_LE(height, kScreenHeight);
    EXPECT_NEAR(static_cast<double>(width) / height, 2048.0 / 1536.0, 0.01) << width << "x" << height;
    const auto [x, y] = desktop.position(window);
    EXPECT_GT(y, 0) << "the title bar is above the screen";
    EXPECT_GE(x, 0);
    // Copies: clang 14 cannot capture structured bindings.
    EXPECT_TRUE(eventually([&, w = width, h = height] { return !desktop.pixel(window, w - 5, h - 5).isBlack(); }, 10)) << "the preview is not scaled to the window";
    // The preview keeps the design resolution that frame picks.
    const ProgramResult headless = runProgram(kProgram, {"--headless", "--seed", "5", "--frame", "2048x1536"}, {}, scratch.string(), "advance 0.1\n");
    const auto designLine = [](const std::string& text) {
        const auto at = text.find(" view design ");
        return at == std::string::npos ? std::string() : text.substr(at, text.find('\n', at) - at);
    };
    EXPECT_FALSE(designLine(headless.out).empty());
    EXPECT_EQ(designLine(readWholeFile(trace.string())), designLine(headless.out));
    game.signal(SIGTERM);
    const ProgramResult ended = game.finish();
    EXPECT_EQ(ended.status, 0) << ended.err;
}

TEST(WindowTest, ASaveThatFailsOnAFullDiskIsSaidInTheLogAndOnStandardError)
{
    const fs::path scratch = freshScratch(TUMBLECOVE_TEST_SCRATCH);
    const std::string here = scratch.string();
    const PlayAndStrip route = playAndStrip(here);
    ASSERT_GT(route.strip.designWidth, 0);
    const DesignBox play = route.play;
    const DesignBox category = route.strip.box(0, "categoryButtons.1");

    // The store on a full disk of its own (else a shim that fills it), the log on the scratch.
    ScratchDisk disk(scratch / "disk", 64 * 1024);
    const fs::path store = (disk.mounted() ? disk.folder() : scratch) / "store.json";
    std::ofstream(store) << "{\"rateUs\": 2}";
    VirtualDesktop desktop(here);
    ASSERT_TRUE(desktop.ready()) << "no virtual X server (Xvfb): " << desktop.diagnosis();
    auto environment = gameEnvironment(desktop, scratch);
    if (disk.mounted()) {
        ASSERT_TRUE(disk.fill());
    } else {
        environment.insert(environment.end(), {"LD_PRELOAD=" TUMBLECOVE_FAULT_SHIM, "TUMBLECOVE_FAULT_FILE=" + store.string(), "TUMBLECOVE_FAULT=enospc"});
    }
    const fs::path trace = scratch / "trace.txt";
    RunningProgram game(kProgram, {"--seed", "5", "--store", store.string(), "--trace", trace.string()}, environment, here);
    const Window window = findGameWindow(desktop, here);
    ASSERT_NE(window, 0u) << "the game said: " << game.errorSoFar() << "; " << desktop.diagnosis();
    const auto traced = [&](const std::string& text) { return readWholeFile(trace.string()).find(text) != std::string::npos; };
    ASSERT_TRUE(eventually([&] { return traced("scene replace MainMenuScene"); }, 20));
    // (Not a structured binding: clang 14 cannot capture one.)
    const std::pair<int, int> size = desktop.size(window);
    // Clicked again while a screen may still be fading in on a slow machine.
    const auto clickUntil = [&](const DesignBox& box, const std::string& scene) {
        const auto [x, y] = route.strip.pixelOf(box.x + box.w / 2, box.y + box.h / 2, size.first, size.second);
        for (int attempt = 0; attempt < 8 && !traced(scene); ++attempt) {
            xdotool(desktop, {"mousemove", "--window", std::to_string(window), std::to_string(x), std::to_string(y), "click", "1"}, here);
            eventually([&] { return traced(scene); }, 1.0);
        }
        return traced(scene);
    };
    ASSERT_TRUE(clickUntil(play, "scene replace SelectionScene"));
    pause(1.5); // the slide and the strip's opening scroll
    ASSERT_TRUE(clickUntil(category, "scene replace GameplayScene"));
    pause(1.5); // the fade into the puzzle
    // Back out of the puzzle: the aborted counter advances and the store is saved.
    xdotool(desktop, {"windowactivate", "--sync", std::to_string(window)}, here);
    for (int attempt = 0; attempt < 5 && !traced("store flush"); ++attempt) {
        xdotool(desktop, {"key", "--window", std::to_string(window), "Escape"}, here);
        eventually([&] { return traced("store flush"); }, 1.0);
    }
    const std::string said = "store file " + store.string() + " cannot be written (the disk is full); its values are kept in memory";
    EXPECT_TRUE(eventually([&] { return game.errorSoFar().find("tumblecove: " + said) != std::string::npos; }, 10)) << game.errorSoFar();
    game.signal(SIGTERM);
    const ProgramResult ended = game.finish();
    EXPECT_EQ(ended.status, 0) << ended.err;
    const std::string log = readWholeFile((scratch / "state" / "tumblecove" / "tumblecove.log").string());
    EXPECT_NE(log.find(said), std::string::npos) << log;
    EXPECT_EQ(readWholeFile(store.string()), "{\"rateUs\": 2}");
}
