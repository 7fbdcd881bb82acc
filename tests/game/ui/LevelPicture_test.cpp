// The game as a player first sees it, drawn offscreen: the first level under the home screen.
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/gameplay/TrainNodeHead.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/game/BootedGame.h"

namespace {

class LevelPictureTest : public test::BootedGame {
protected:
    void SetUp() override {
        BootedGame::SetUp();
        std::string whyNot;
        window = test::OpenTestWindow(whyNot);
        if (!window) GTEST_SKIP() << "no OpenGL context here: " << whyNot;
        engine->GetSystem<eng::Renderer>();
    }
    void TearDown() override {
        engine.reset();  // the renderer goes while its context is still there
        window.reset();
        BootedGame::TearDown();
    }
    std::unique_ptr<eng::Window> window;
};

bool Green(eng::Picture::Pixel p) {
    return p.g > 150 && p.g > p.r + 40 && p.g > p.b + 60;
}
bool Red(eng::Picture::Pixel p) {
    return p.r > 170 && p.g < 110 && p.b < 110;
}
bool White(eng::Picture::Pixel p) {
    return p.r > 230 && p.g > 230 && p.b > 230;
}

TEST_F(LevelPictureTest, GroundHeadCarAndLevelLabel) {
    Boot();
    Seconds(1);  // the panels have popped in
    const eng::Picture pic = eng::ReadFrame(540, 960);

    int green = 0, samples = 0;
    // The store button and the gold stand on the ground too; around them it shows.
    const auto& home = *Ui().homePanel;
    const eng::Rect store = home.storeBtn->GetComponent<eng::RectTransform>()->ScreenRect();
    const eng::Rect gold = home.goldRoot->GetComponent<eng::RectTransform>()->ScreenRect();
    for (int y = 820; y < 960; y += 10)
        for (int x = 5; x < 540; x += 30) {
            const glm::vec2 at(x, 959 - y);
            if (store.Contains(at) || gold.Contains(at)) continue;
            ++samples;
            green += Green(pic.At(x, y)) ? 1 : 0;
        }
    // Stage 1's ways back down cross the bottom of the view: rails, sleepers and trees cover
    // about a fifth of it.
    EXPECT_GT(green, samples * 2 / 3) << "ground fills the bottom of the screen";

    // The head car is small from up there: look for its red body around its projected place.
    ASSERT_NE(eng::Camera::Main(), nullptr) << "the level has no camera to draw through";
    const auto* head = engine->FindObjectOfType<Tovric::TrainNodeHead>();
    ASSERT_NE(head, nullptr);
    const glm::vec3 s = eng::Camera::Main()->WorldToScreenPoint(head->GetTransform().TransformPoint({0, 0.95f, 0.5f}));
    const int cx = static_cast<int>(s.x), cy = 959 - static_cast<int>(s.y);
    int red = 0;
    for (int y = cy - 4; y <= cy + 4; ++y)
        for (int x = cx - 4; x <= cx + 4; ++x) red += Red(pic.At(x, y)) ? 1 : 0;
    EXPECT_GT(red, 10) << "around " << cx << "," << cy;

    const eng::Text* label = nullptr;
    for (eng::Text* t : engine->FindObjectsOfType<eng::Text>())
        if (t->GetObject()->Name() == "LevelNo") label = t;
    ASSERT_NE(label, nullptr);
    const eng::Rect r = label->GetObject()->GetComponent<eng::RectTransform>()->ScreenRect();
    int white = 0;
    for (int y = 959 - static_cast<int>(r.Max().y); y < 959 - static_cast<int>(r.min.y); ++y)
        for (int x = std::max(0, static_cast<int>(r.min.x)); x < std::min(540, static_cast<int>(r.Max().x)); ++x)
            white += White(pic.At(x, y)) ? 1 : 0;
    EXPECT_GT(white, 200) << "\"" << label->GetText() << "\" at the top";
}

}  // namespace
