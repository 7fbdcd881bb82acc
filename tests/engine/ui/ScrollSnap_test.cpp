/*
 * Drives a pager with scripted swipes and with direct calls, and checks which page it aims for,
 * where its content comes to rest and what it reports. A swipe goes through the input system as a
 * press, some moves and a release; the pager drags its content along, picks a target page on
 * release and glides there over the following frames. Swipes are given in screen pixels and
 * positions in canvas units, two to a pixel. The content moves against the page order, so page 1
 * is in view when the content stands at -1080.
 */
#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "engine/input/InputTimeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/PageDots.h"
#include "engine/ui/ScrollSnap.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/support/CaseName.h"
#include "tests/support/TestSupport.h"

using namespace eng;

namespace {

// A full-width pager of three pages on the 540x960 screen (canvas scale 0.5): a page is 1080
// canvas units, 540 pixels.
class ScrollSnapTest : public test::EngineTest {
protected:
    void SetUp() override {
        test::EngineTest::SetUp();
        SceneObject* canvas = uitest::MakeCanvas();
        SceneObject* view = uitest::MakeImage(canvas, "View", {0, 0}, {1080, 600});
        content = uitest::MakeRect(view, "Content", {0, 0}, {0, 0});
        // Stretched to the corners of its parent with no size of its own, the content fills the
        // view, and so does each page below.
        content->SetAnchors({0, 0}, {1, 1});
        for (int i = 0; i < 3; ++i) {
            RectTransform* page = uitest::MakeRect(content->GetObject(), "Page" + std::to_string(i), {0, 0}, {0, 0});
            page->SetAnchors({0, 0}, {1, 1});
            pages.push_back(page);
        }
        // A button on the first page, where the drags below start.
        auto* b = uitest::MakeImage(pages[0]->GetObject(), "Card", {200, 0}, {300, 300})->AddComponent<Button>();
        b->OnClick().AddListener([this] { ++clicks; });
        snap = view->AddComponent<ScrollSnap>();
        snap->SetContent(content);
        // Reads the target inside the event, so the pager has to set its new target before raising
        // it.
        snap->OnPageChanged().AddListener([this] { changes.push_back(snap->TargetPage()); });
        Frames(1);
    }
    void Drag(float fromX, float toX, int frames = 4) {
        auto t = std::make_shared<InputTimeline>();
        t->Swipe(1, {fromX, 480}, {toX, 480}, frames);
        InputSystem::Current().AddBackend(t);
        // One frame for the press, one for each move and one for the release, so the drag is over
        // on return but the glide may not be.
        Frames(frames + 2);
    }
    ScrollSnap* snap = nullptr;
    RectTransform* content = nullptr;
    std::vector<RectTransform*> pages;
    std::vector<int> changes;
    int clicks = 0;
};

TEST_F(ScrollSnapTest, PagesAreLaidOutAPageApart) {
    EXPECT_EQ(snap->PageCount(), 3);
    EXPECT_FLOAT_EQ(pages[1]->AnchoredPosition().x, 1080);
    // Page 2 lies 2160 units, or 1080 pixels, to the right. Its left edge is there only if the
    // page is as wide as the screen.
    EXPECT_FLOAT_EQ(pages[2]->ScreenRect().min.x, 1080);
}

// Start and end are x positions in pixels; page is the one aimed for after release, counting from
// 0.
struct DragCase {
    const char* name;
    float from, to;
    int page;
};

// The parameter comes in through WithParamInterface because the fixture already derives from
// googletest's Test; TestWithParam would add a second Test base.
class ScrollSnapDragTest : public ScrollSnapTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(ScrollSnapDragTest, DragFarEnoughChangesThePageShortOneSnapsBack) {
    const DragCase c = GetParam();
    Drag(c.from, c.to);
    EXPECT_EQ(snap->TargetPage(), c.page);
    EXPECT_EQ(changes, c.page == 0 ? std::vector<int>{} : std::vector<int>{c.page}) << "raised once, when it changes";
    EXPECT_EQ(clicks, 0) << "a drag does not press the card under it";
    // A second for the glide to end. The exact position afterwards shows that it neither stops
    // short nor drifts past the page.
    Frames(60);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().x, -1080.0f * c.page) << "glides to the page and stops there";
}

// Half the drag's units are its pixels: 400 to 100 is 300 pixels, or 600 units, over half a page
// of 1080. The last case moves 1860 units, 1.72 pages, so it rounds to page 2 and skips page 1
// without an event for it. Dragging right on the first page has nowhere to go and stays at 0.
INSTANTIATE_TEST_SUITE_P(Drags, ScrollSnapDragTest,
                         ::testing::Values(DragCase{"PastAFifthOfAPage", 400, 100, 1},  // -600 units
                                           DragCase{"NotFarEnough", 400, 330, 0},       // -140 units
                                           DragCase{"TowardsBeforeTheFirstPage", 100, 400, 0},
                                           DragCase{"NearerTwoPagesThanOne", 530, -400, 2}),  // -1860 units
                         test::ByName);

TEST_F(ScrollSnapTest, ContentFollowsThePointerWhileDragging) {
    auto t = std::make_shared<InputTimeline>();
    t->Swipe(1, {400, 480}, {300, 480}, 4);
    InputSystem::Current().AddBackend(t);
    // The press takes the first frame and the four moves the next four; the release comes with the
    // sixth, run further down.
    Frames(5);  // the last move: 100 pixels left, still held
    EXPECT_TRUE(snap->Dragging());
    EXPECT_FLOAT_EQ(content->AnchoredPosition().x, -200);
    Frames(1);
    EXPECT_FALSE(snap->Dragging());
}

TEST_F(ScrollSnapTest, CodeChangesThePageWithinTheOnesThereAre) {
    snap->ChangePage(2);
    // Page 7 is held to the last page, which is already the target, so no event is raised. In the
    // same way -3 becomes 0, and the call for page 0 after it changes nothing.
    snap->ChangePage(7);
    snap->PreviousPage();
    snap->ChangePage(-3);
    snap->ChangePage(0);
    EXPECT_EQ(changes, (std::vector<int>{2, 1, 0}));
}

TEST_F(ScrollSnapTest, TapOnAPageStillClicksItsButton) {
    // A move of two pixels, over the card, still counts as a tap and not as a drag.
    Drag(370, 372, 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(changes.empty());
}

// Vertical: pages go down a view's height apart; dragging up brings the next one.
class VerticalScrollSnapTest : public test::EngineTest {
protected:
    void SetUp() override {
        test::EngineTest::SetUp();
        SceneObject* view = uitest::MakeImage(uitest::MakeCanvas(), "View", {0, 0}, {600, 1000});
        content = uitest::MakeRect(view, "Content", {0, 0}, {0, 0});
        content->SetAnchors({0, 0}, {1, 1});
        for (int i = 0; i < 3; ++i) uitest::MakeRect(content->GetObject(), "Page", {0, 0}, {600, 1000});
        snap = view->AddComponent<ScrollSnap>();
        snap->SetContent(content);
        // Comes after SetContent, so the pager has to lay out by the direction in force once the
        // frame runs, not by the one it had when given its content.
        snap->SetHorizontal(false);
        Frames(1);
    }
    ScrollSnap* snap = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(VerticalScrollSnapTest, PagesGoDownwardsAndDraggingUpShowsTheNext) {
    // The third page is two view heights of 1000 units down, and y grows upwards, hence the minus.
    EXPECT_FLOAT_EQ(content->GetObject()->Children()[2]->GetComponent<RectTransform>()->AnchoredPosition().y, -2000);
    auto t = std::make_shared<InputTimeline>();
    t->Swipe(1, {270, 400}, {270, 600}, 4);  // 400 canvas units up
    InputSystem::Current().AddBackend(t);
    // Six frames for the swipe and sixty for the glide. Showing a page further down means moving
    // the content up, so it ends at +1000.
    Frames(66);
    EXPECT_EQ(snap->TargetPage(), 1);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 1000);
}

TEST_F(ScrollSnapTest, PageDotsMarkTheTargetPageWhateverChangedIt) {
    auto* dots = CreateObject("Dots")->AddComponent<PageDots>();
    dots->mScrollSnap = snap;
    for (int i = 0; i < 3; ++i)
        dots->mDots.push_back(
            uitest::MakeImage(dots->GetObject(), "Dot" + std::to_string(i), {0, 0}, {20, 20})->GetComponent<Image>());
    // Checks the dots that should be off as well as the one that is on, so a mark left behind on
    // the previous page fails too.
    auto expectOn = [&](int page) {
        for (int i = 0; i < 3; ++i) {
            const Image& dot = *dots->mDots[i];
            EXPECT_EQ(dot.Color(), i == page ? dots->mOnColor : dots->mOffColor) << "dot " << i;
            EXPECT_FLOAT_EQ(dot.GetTransform().LocalScale().x, i == page ? dots->mOnScale : 1.0f) << "dot " << i;
        }
    };
    Frames(1);
    expectOn(0);
    Drag(400, 100);
    expectOn(1);
    snap->ChangePage(2);
    // Only one frame is given after the call: the dots have to follow the target page at once and
    // not wait for the content to arrive.
    Frames(1);
    expectOn(2);
}

}  // namespace
