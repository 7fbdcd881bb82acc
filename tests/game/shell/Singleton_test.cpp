/*
 * Exercises the singleton base through a small test component: which of two instances wins, what
 * remains after destruction, and how a missing one is reported. Instances are claimed as
 * components are created, while destruction shows only after a frame, so checks sit on both sides
 * of Frames(1).
 */
#include "game/shell/Singleton.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/game/GameTest.h"

namespace {

class Keeper : public Tovric::Singleton<Keeper> {
    ENG_COMPONENT(Keeper)
public:
    int value = 0;
    // Exposes `value` to scene files, which is how the two copies below get different numbers.
    void Visit(eng::FieldVisitor& v) override { v.Field("value", value); }
};

class SingletonTest : public test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Scene files name components by type, so "Keeper" must be registered before a scene using
        // it is loaded.
        eng::Registry::AddComponent<Keeper>();
    }
};

TEST_F(SingletonTest, FirstOfTwoInOneSceneWinsAndTheDuplicateObjectGoes) {
    UseTempAssets();
    WriteAsset("scenes/Dup.json", R"({"objects": [
        {"id": 1, "name": "First", "components": [{"type": "Keeper", "fields": {"value": 1}}]},
        {"id": 2, "name": "Second", "components": [{"type": "Keeper", "fields": {"value": 2}}]},
        {"id": 3, "name": "SecondChild", "parent": 2}]})");
    eng::SceneManager::LoadScene("Dup");
    ASSERT_TRUE(Keeper::instanceExists());
    // Already settled before any frame: value 1 belongs to the first object in the file.
    EXPECT_EQ(Keeper::instance()->value, 1);
    Frames(1);
    // The duplicate's whole object, children included, is gone; its OnDestroy left the instance alone.
    EXPECT_EQ(engine->Find("Second"), nullptr);
    EXPECT_EQ(engine->Find("SecondChild"), nullptr);
    EXPECT_EQ(Keeper::instance()->value, 1);
}

TEST_F(SingletonTest, DestroyedInstanceReadsAbsentAndTheNextOneTakesOver) {
    auto* first = engine->CreateObject("a")->AddComponent<Keeper>();
    EXPECT_EQ(Keeper::instance(), first);
    eng::Destroy(first->GetObject());
    Frames(1);
    EXPECT_FALSE(Keeper::instanceExists());
    // After destruction the accessor gives null rather than the old pointer.
    EXPECT_EQ(Keeper::instance(), nullptr);
    auto* second = engine->CreateObject("b")->AddComponent<Keeper>();
    // The slot was released, so a later component becomes the instance and isn't treated as a
    // duplicate.
    EXPECT_EQ(Keeper::instance(), second);
}

}  // namespace

namespace {

TEST_F(SingletonTest, RequireThrowsNamingTheMissingManager) {
    // Caught by hand so that the message, which names the type, can be compared.
    try {
        Keeper::Require();
        FAIL() << "no Keeper exists";
    } catch (const eng::NullReference& e) {
        EXPECT_STREQ(e.what(), "no Keeper exists");
    }
    auto* keeper = engine->CreateObject("k")->AddComponent<Keeper>();
    // Require returns a reference to the same object, with no null for callers to check.
    EXPECT_EQ(&Keeper::Require(), keeper);
}

}  // namespace
