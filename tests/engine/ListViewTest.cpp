#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/backends/headless/HeadlessRuntime.h"
#include "engine/core/Scene.h"
#include "engine/nodes/SceneDump.h"
#include "engine/render/DrawList.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Menu.h"

namespace {

using engine::TouchPhase;
using engine::Vec2;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr float kRowWidth = 400;
constexpr float kRowHeight = 100;
constexpr int kRows = 10;

// A 400 × 250 window at (100, 100) onto ten rows of 400 × 100 (range 750). Each row has a
// menu with one 80 × 60 item centred at (300, 50) in the row. At offset 0 row 0 spans
// y 250..350, row 1 150..250, row 2 50..150 (half below the window), row 3 −50..50.
// A layer under the list claims whatever reaches it.
class ListViewTest : public ::testing::Test, public engine::ListViewDataSource, public engine::ListViewDelegate {
protected:
    void SetUp() override
    {
        engine::HeadlessOptions options;
        options.frame = {1280, 720};
        options.assets = TUMBLECOVE_TEST_ASSETS;
        runtime = std::make_unique<engine::HeadlessRuntime>(options);
        runtime->director().createView("list-view-test")->setDesignResolution(1280, 720, engine::ResolutionPolicy::ExactFit);

        scene = engine::Scene::create(runtime->director());
        auto* under = engine::Layer::create(runtime->director());
        scene->addChild(under, 0);
        engine::TouchListener listener;
        listener.onBegan = [this](const engine::Touch&) {
            ++underBegan;
            return true;
        };
        runtime->director().eventDispatcher().addTouchListener(std::move(listener), under);

        list = engine::ListView::create(runtime->director(), this, {400, 250});
        list->setName("list");
        list->setPosition(100, 100);
        list->setDelegate(this);
        scene->addChild(list, 1);
        list->reloadData();

        runtime->director().runWithScene(scene);
        runtime->step();
    }

    // ---- the data source and the delegate ----
    int numberOfRows(engine::ListView&) override { return kRows; }
    engine::Size rowSize(engine::ListView&, int) override { return {kRowWidth, kRowHeight}; }
    engine::Node* rowAt(engine::ListView&, int index) override
    {
        ++rowsBuilt;
        auto* row = engine::Node::create(runtime->director());
        row->setName("row." + std::to_string(index));
        auto* menu = engine::Menu::create(runtime->director());
        menu->setPosition(0, 0);
        row->addChild(menu, 1);
        auto* item = engine::MenuItem::create(runtime->director(), "test/row-button.png", "test/row-button-down.png",
                                              [this, index](engine::MenuItem*) { onItem(index); });
        item->setName("button." + std::to_string(index));
        item->setContentSize({80, 60});
        item->setPosition(300, 50);
        menu->addItem(item);
        return row;
    }
    void rowTouched(engine::ListView&, engine::Node*, int index) override { touchedRows.push_back(index); }

    virtual void onItem(int index) { activated.push_back(index); }

    // ---- input, in design points; each event is followed by one frame ----
    void touch(TouchPhase phase, Vec2 p)
    {
        runtime->touch(phase, 0, p);
        runtime->step();
    }
    void tap(Vec2 p)
    {
        touch(TouchPhase::Began, p);
        touch(TouchPhase::Ended, p);
    }
    void drag(Vec2 from, Vec2 to, int steps = 10)
    {
        touch(TouchPhase::Began, from);
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            touch(TouchPhase::Moved, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        }
        touch(TouchPhase::Ended, to);
    }

    /// The world centre of row `index`'s button.
    Vec2 buttonCentre(int index) const
    {
        const engine::Rect box = item(index)->worldBoundingBox();
        return {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
    }
    engine::MenuItem* item(int index) const
    {
        auto* menu = list->rowAt(index)->children()[0];
        return dynamic_cast<engine::MenuItem*>(menu->children()[0]);
    }
    nlohmann::ordered_json listEntry() const
    {
        const auto tree = engine::dumpTree(*scene);
        return *engine::findByName(tree, "list");
    }

    std::unique_ptr<engine::HeadlessRuntime> runtime;
    engine::Scene* scene = nullptr;
    engine::ListView* list = nullptr;
    int rowsBuilt = 0;
    int underBegan = 0;
    std::vector<int> activated;
    std::vector<int> touchedRows;
};

TEST_F(ListViewTest, ReloadBuildsEveryRowFromTheTopDown)
{
    ASSERT_EQ(list->rowCount(), kRows);
    EXPECT_EQ(rowsBuilt, kRows);
    for (int index = 0; index < kRows; ++index) {
        const engine::Rect box = list->rowAt(index)->worldBoundingBox();
        EXPECT_FLOAT_EQ(box.origin.x, 100) << index;
        EXPECT_FLOAT_EQ(box.origin.y + box.size.height, 350 - index * kRowHeight) << index;
        EXPECT_FLOAT_EQ(box.size.height, kRowHeight) << index;
        EXPECT_EQ(list->indexOf(list->rowAt(index)), index);
    }
    const auto entry = listEntry();
    EXPECT_EQ(entry["kind"], "ListView");
    EXPECT_EQ(entry["offset"], 0);
    EXPECT_EQ(entry["range"], 750);
    EXPECT_EQ(entry["rows"], kRows);
    EXPECT_EQ(entry["viewSize"], nlohmann::ordered_json::array({400, 250}));

    list->reloadData();
    runtime->step();
    EXPECT_EQ(rowsBuilt, 2 * kRows);
    EXPECT_EQ(list->container()->children().size(), static_cast<std::size_t>(kRows)) << "old rows stay behind";
}

TEST_F(ListViewTest, TapOnARowButtonActivatesItOnceAndATapBesideItTellsTheDelegate)
{
    const Vec2 centre = buttonCentre(1);
    touch(TouchPhase::Began, centre);
    EXPECT_TRUE(item(1)->isSelected());
    touch(TouchPhase::Moved, {centre.x + 5, centre.y}); // within the threshold: still a press
    EXPECT_TRUE(item(1)->isSelected());
    touch(TouchPhase::Ended, {centre.x + 5, centre.y});
    EXPECT_THAT(activated, ElementsAre(1)) << "once: the row's own menu never sees the touch";
    EXPECT_FALSE(item(1)->isSelected());
    EXPECT_THAT(touchedRows, IsEmpty());

    tap({150, 200}); // row 1, away from its button
    EXPECT_THAT(activated, ElementsAre(1));
    EXPECT_THAT(touchedRows, ElementsAre(1));
    EXPECT_EQ(underBegan, 0) << "the list keeps the touches in its window";
}

TEST_F(ListViewTest, APressReleasedOffItsButtonDoesNothing)
{
    const Vec2 centre = buttonCentre(0);
    touch(TouchPhase::Began, centre);
    touch(TouchPhase::Moved, {centre.x + 6, centre.y - 5});
    touch(TouchPhase::Moved, {centre.x + 45, centre.y}); // past the threshold: a scroll now
    EXPECT_FALSE(item(0)->isSelected());
    touch(TouchPhase::Ended, centre);
    EXPECT_THAT(activated, IsEmpty());
    EXPECT_THAT(touchedRows, IsEmpty());
}

TEST_F(ListViewTest, DragScrollsWithTheFingerClampedAndNeverPressesAButton)
{
    drag(buttonCentre(0), {buttonCentre(0).x, buttonCentre(0).y + 120});
    EXPECT_THAT(activated, IsEmpty());
    EXPECT_FLOAT_EQ(list->scrollOffset(), 120);
    EXPECT_EQ(listEntry()["offset"], 120);
    EXPECT_FLOAT_EQ(list->rowAt(0)->worldBoundingBox().origin.y, 250 + 120);

    drag({200, 120}, {200, 340}); // the finger leaves the window on the way: the drag goes on
    EXPECT_FLOAT_EQ(list->scrollOffset(), 340);
    drag({200, 110}, {200, 345});
    drag({200, 110}, {200, 345});
    EXPECT_FLOAT_EQ(list->scrollOffset(), 750) << "clamped at the bottom end";
    EXPECT_FLOAT_EQ(list->rowAt(9)->worldBoundingBox().origin.y, 100);
    drag({200, 345}, {200, 110}, 20);
    drag({200, 345}, {200, 110}, 20);
    drag({200, 345}, {200, 110}, 20);
    drag({200, 345}, {200, 110}, 20);
    EXPECT_FLOAT_EQ(list->scrollOffset(), 0) << "clamped at the top";
    EXPECT_THAT(activated, IsEmpty());
    EXPECT_THAT(touchedRows, IsEmpty());
    EXPECT_FALSE(list->isDragging());

    list->setScrollOffset(625); // row 7's button now sits inside the window
    tap(buttonCentre(7));
    EXPECT_THAT(activated, ElementsAre(7));
}

TEST_F(ListViewTest, RowsOutsideTheWindowTakeNoTaps)
{
    // Row 2's button spans y 70..130: the window ends at 100.
    tap({buttonCentre(2).x, 80});
    EXPECT_THAT(activated, IsEmpty());
    EXPECT_EQ(underBegan, 0) << "absorbed, not passed to what lies under";
    tap({buttonCentre(2).x, 120});
    EXPECT_THAT(activated, ElementsAre(2));

    tap(buttonCentre(3)); // wholly below the window
    EXPECT_THAT(activated, ElementsAre(2));
    tap({150, 20}); // below the window, on no button: not the list's
    EXPECT_EQ(underBegan, 1);
    EXPECT_THAT(touchedRows, IsEmpty());
}

TEST_F(ListViewTest, WithTouchOffTheListNeitherScrollsNorPassesTaps)
{
    list->setTouchEnabled(false);
    EXPECT_EQ(listEntry()["touchEnabled"], false);
    drag({200, 300}, {200, 200});
    EXPECT_FLOAT_EQ(list->scrollOffset(), 0);
    tap(buttonCentre(1));
    EXPECT_THAT(activated, IsEmpty());
    EXPECT_EQ(underBegan, 1) << "only the touch off the buttons goes through";

    list->setTouchEnabled(true);
    tap(buttonCentre(1));
    EXPECT_THAT(activated, ElementsAre(1));
}

// A handler that reloads the list takes its own row away while the list still holds it.
class ReloadingListViewTest : public ListViewTest {
protected:
    void onItem(int index) override
    {
        ListViewTest::onItem(index);
        list->reloadData();
    }
};

TEST_F(ReloadingListViewTest, AHandlerMayReloadTheRowsUnderIt)
{
    list->setScrollOffset(100);
    tap(buttonCentre(1));
    runtime->step();
    EXPECT_THAT(activated, ElementsAre(1));
    EXPECT_EQ(rowsBuilt, 2 * kRows);
    EXPECT_FLOAT_EQ(list->scrollOffset(), 100) << "a reload keeps the offset";
    tap(buttonCentre(1));
    EXPECT_THAT(activated, ElementsAre(1, 1));
}

} // namespace

TEST_F(ListViewTest, ASecondFingerReachesNoRowButtonWhileTheFirstIsDown)
{
    runtime->touch(TouchPhase::Began, 0, {150, 300}); // the first finger rests beside row 0's button
    runtime->step();
    for (int row : {1, 3}) { // one button in the window, one below it
        const Vec2 p = buttonCentre(row);
        runtime->touch(TouchPhase::Began, 1, p);
        runtime->step();
        runtime->touch(TouchPhase::Ended, 1, p);
        runtime->step();
    }
    touch(TouchPhase::Ended, {150, 300});
    EXPECT_THAT(activated, IsEmpty());
    EXPECT_EQ(underBegan, 0);
}

namespace {

TEST_F(ListViewTest, RowsOutsideTheWindowAreNeitherSteppedNorDrawn)
{
    bool fired = false;
    list->rowAt(5)->scheduleOnce([&fired] { fired = true; }, 0.1);
    runtime->advance(1);
    EXPECT_FALSE(fired);
    engine::DrawList drawn;
    runtime->director().buildDrawList(drawn);
    EXPECT_EQ(drawn.items().size(), 3u); // the buttons of rows 0, 1 and 2

    list->setScrollOffset(400); // row 5 now spans y 150..250, inside the window
    runtime->advance(0.2);
    EXPECT_TRUE(fired);
    runtime->director().buildDrawList(drawn);
    EXPECT_EQ(drawn.items().size(), 4u); // rows 3 to 6: row 3 touches the top edge, row 6 is half in
}

// The list looks only at the rows near its window as it scrolls: at any offset, reached by
// a drag or a jump either way, each row is marked exactly as its slot meets the window.
TEST_F(ListViewTest, EveryRowIsMarkedByItsSlotAtAnyOffset)
{
    const auto expectMarksMatchWindow = [this](const std::string& when) {
        const engine::Rect window = list->worldBoundingBox();
        for (int index = 0; index < kRows; ++index) {
            const bool outside = !list->rowAt(index)->worldBoundingBox().overlaps(window);
            EXPECT_EQ(list->rowAt(index)->isOutsideScrollWindow(), outside) << "row " << index << " " << when;
        }
    };
    expectMarksMatchWindow("at the start");
    for (const float offset : {50.0f, 400.0f, 750.0f, 100.0f, 0.0f, 750.0f, 749.5f, 0.5f}) {
        list->setScrollOffset(offset);
        expectMarksMatchWindow("at offset " + std::to_string(offset));
    }
    drag({300, 150}, {300, 330});
    expectMarksMatchWindow("after a drag");
    list->reloadData();
    expectMarksMatchWindow("after a reload");
}

// A row put out of the order the rows came in (a new z) is still drawn while in the window.
TEST_F(ListViewTest, ARowGivenAnotherZIsDrawnWhereverItIs)
{
    list->rowAt(1)->setLocalZOrder(2);
    list->setScrollOffset(400); // rows 3 to 6 in the window
    list->rowAt(4)->setLocalZOrder(3);
    list->setScrollOffset(300); // rows 2 to 5
    engine::DrawList drawn;
    runtime->director().buildDrawList(drawn);
    EXPECT_EQ(drawn.items().size(), 4u);
}

} // namespace
