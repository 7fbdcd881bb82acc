#include "engine/scene/SceneReadAhead.h"

#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/TestSupport.h"

namespace {

class SceneReadAheadTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        UseTempAssets();
    }
    void TearDown() override {
        eng::SceneReadAhead::Stop();
        EngineTest::TearDown();
    }
    static std::string ErrorOf(const std::function<void()>& read) {
        try {
            read();
        } catch (const eng::SceneError& e) {
            return e.what();
        }
        return "(nothing thrown)";
    }
};

// The loader builds what was read ahead, once: the file is changed on disk after the reading,
// so a scene that shows the old object came from the read-ahead, and the next load of the same
// file reads the disk again.
TEST_F(SceneReadAheadTest, ALoadTakesTheDocumentReadAheadOnceAndThenReadsTheFile) {
    WriteAsset("scenes/Ahead.json", R"({"objects": [{"id": 1, "name": "ReadAhead"}]})");
    WriteAsset("prefabs/Part.json", R"({"objects": [{"id": 1, "name": "PartAhead"}]})");
    eng::SceneReadAhead::Start({"scenes/Ahead.json", "prefabs/Part.json"});
    // Files are read in order: once the prefab is taken the scene file has been read.
    const auto part = eng::SceneReadAhead::Take("prefabs/Part.json");
    ASSERT_TRUE(part.has_value());
    EXPECT_EQ((*part)["objects"][0]["name"], "PartAhead");
    EXPECT_FALSE(eng::SceneReadAhead::Take("prefabs/Part.json").has_value()) << "handed out twice";
    EXPECT_FALSE(eng::SceneReadAhead::Take("scenes/Other.json").has_value());

    WriteAsset("scenes/Ahead.json", R"({"objects": [{"id": 1, "name": "OnDisk"}]})");
    eng::SceneManager::LoadScene("Ahead");
    EXPECT_NE(engine->Find("ReadAhead"), nullptr);
    EXPECT_EQ(engine->Find("OnDisk"), nullptr);
    eng::SceneManager::LoadScene("Ahead");
    EXPECT_NE(engine->Find("OnDisk"), nullptr);
}

// A file that cannot be read or parsed fails where it is loaded, with the loader's own message.
TEST_F(SceneReadAheadTest, AFileThatCannotBeReadFailsWhenTakenWithTheLoadersError) {
    WriteAsset("scenes/Broken.json", R"({"objects": [)");
    const std::vector<std::string> files = {"scenes/Broken.json", "scenes/Missing.json"};
    for (const std::string& file : files) {
        const std::string direct = ErrorOf([&] { eng::SceneLoader::ReadFromDisk(file); });
        ASSERT_NE(direct, "(nothing thrown)") << file;
        eng::SceneReadAhead::Start({file});
        EXPECT_EQ(ErrorOf([&] { eng::SceneLoader::ReadDocument(file); }), direct) << file;
    }
}

// What nobody took is dropped: a later load reads the file as it is then.
TEST_F(SceneReadAheadTest, StoppingDropsWhatNobodyTook) {
    WriteAsset("scenes/Ahead.json", R"({"objects": [{"id": 1, "name": "ReadAhead"}]})");
    eng::SceneReadAhead::Start({"scenes/Ahead.json"});
    eng::SceneReadAhead::Stop();
    EXPECT_FALSE(eng::SceneReadAhead::Take("scenes/Ahead.json").has_value());
    eng::SceneReadAhead::Start({"scenes/Ahead.json"});
    eng::SceneReadAhead::Start({});  // a new start drops the earlier one's documents too
    EXPECT_FALSE(eng::SceneReadAhead::Take("scenes/Ahead.json").has_value());
}

}  // namespace
