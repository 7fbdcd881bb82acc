// The shipped showcase level (a train on a track network among trees and gold, with the
// progress bar and level label on top), drawn offscreen and looked at where things must be.
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "game/GameRegistration.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

class ShowcasePictureTest : public test::RenderTest {
protected:
    void RegisterComponents() override { Tovric::RegisterGameComponents(); }
};

TEST_F(ShowcasePictureTest, GroundTrainAndLevelLabelWhereTheyBelong) {
    eng::SceneManager::LoadScene("RenderShowcase");
    engine->Step(1.0f / 60.0f);  // the track places the train on its first frame
    const eng::Picture pic = Frame();

    // Ground on both sides of the track in the lower half.
    int green = 0, samples = 0;
    for (int y = 500; y < 960; y += 20)
        for (int x : {5, 40, 500, 535}) {
            ++samples;
            const auto p = pic.At(x, y);
            green += (p.g > 150 && p.g > p.r + 40 && p.g > p.b + 60) ? 1 : 0;
        }
    EXPECT_GT(green, samples * 9 / 10);

    // The head car's red body, found where the camera projects the top of its bonnet, between
    // the chimney and the front.
    eng::SceneObject* head = engine->Find("Head");
    ASSERT_NE(head, nullptr);
    const glm::vec3 s = eng::Camera::Main()->WorldToScreenPoint(head->GetTransform().TransformPoint({0, 0.95f, 0.65f}));
    const auto car = pic.At(static_cast<int>(s.x), 959 - static_cast<int>(s.y));
    EXPECT_GT(car.r, 170) << "at " << s.x << "," << s.y;
    EXPECT_LT(car.g, 110);
    EXPECT_LT(car.b, 110);

    // White text pixels inside the level label's rectangle at the top of the screen.
    const eng::Rect label = engine->Find("Level Label")->GetComponent<eng::RectTransform>()->ScreenRect();
    EXPECT_GT(label.min.y, 960 * 0.75f) << "the label stands at the top";
    int white = 0;
    for (int y = 959 - static_cast<int>(label.Max().y); y < 959 - static_cast<int>(label.min.y); ++y)
        for (int x = static_cast<int>(label.min.x); x < static_cast<int>(label.Max().x); ++x) {
            const auto p = pic.At(x, y);
            white += (p.r > 230 && p.g > 230 && p.b > 230) ? 1 : 0;
        }
    EXPECT_GT(white, 300);
}

}  // namespace
