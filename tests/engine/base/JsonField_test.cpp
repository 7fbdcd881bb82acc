// Every JSON file reads its fields through JsonField, so a bad value always reads
// "<where>, field '<path>': expected <what>, found <value>".
#include "engine/base/JsonField.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/base/Settings.h"
#include "tests/support/TestSupport.h"

namespace {

using eng::JsonField;
using nlohmann::json;

// Catches JsonFileError alone: an exception of another type escapes and fails the test, so each
// use also checks the type thrown.
std::string ErrorOf(const std::function<void()>& read) {
    try {
        read();
    } catch (const eng::JsonFileError& e) {
        return e.what();
    }
    // A text that no expected message contains, so a read that wrongly succeeds fails the
    // comparison and shows why.
    return "(no error)";
}

TEST(JsonField, WrongKindsNameThePlaceWhatWasExpectedAndWhatWasFound) {
    const json doc = json::parse(R"({"n": "seven", "list": [{"key": 3}], "v": [1, 2], "p": "pen", "big": 5000000000,
                                     "obj": {"a": 1, "b": 2}})");
    // This text opens each message, and each step adds to the path after it: Member("list"),
    // Element(0), Member("key") gives 'list[0].key'. An error on the document itself has no field
    // part, as the last case shows.
    const JsonField top(doc, "test file 'x.json', object 4");
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[&] { top.Member("n").Int(); },
         "test file 'x.json', object 4, field 'n': expected an integer, found \"seven\""},
        {[&] { top.Member("list").Element(0).Member("key").String(); },
         "test file 'x.json', object 4, field 'list[0].key': expected a string, found 3"},
        {[&] {
             // Room for the three numbers asked for. The list holds two, and a wrong count is
             // refused like a wrong kind.
             float v[3];
             top.Member("v").Numbers(v, 3);
         },
         "field 'v': expected [x, y, z], found [1,2]"},
        {[&] {
             top.Member("p").OneOf({"touch", "mouse"});
         },
         "field 'p': expected \"touch\" or \"mouse\", found \"pen\""},
        {[&] { top.Member("big").Int(); }, "field 'big': expected an integer that fits in 32 bits"},
        {[&] { top.Member("missing"); }, "test file 'x.json', object 4, field 'missing': is required"},
        {[&] { top.Member("obj").OnlyMembers({"a"}); }, "field 'obj.b': no such field"},
        {[&] { top.Member("n").Long(1); }, "field 'n': expected an integer of at least 1"},
        {[&] { JsonField(doc, "test file 'x.json'").List(); }, "test file 'x.json': expected a list, found {"},
    };
    // Each wanted text is searched for within the message, so a case may leave out the start or
    // the value found.
    for (const auto& [read, want] : cases) {
        const std::string got = ErrorOf(read);
        EXPECT_NE(got.find(want), std::string::npos) << "got: " << got << "\nwanted: " << want;
    }
    // Find answers nullopt for an absent member, where Member throws "is required".
    EXPECT_EQ(top.Find("nothing"), std::nullopt);
    // An integer in the file is accepted where a float is asked for.
    EXPECT_EQ(top.Member("v").Element(1).Float(), 2.0f);
}

TEST(JsonField, SyntaxErrorsAndUnreadableFilesNameTheFile) {
    EXPECT_NE(ErrorOf([] {
                  eng::ParseJson("{\"a\": ", "input file 'in.json'");
              }).find("input file 'in.json': not valid JSON"),
              std::string::npos);
    // The failure to open the file must arrive as a JsonFileError under the caller's label, or
    // ErrorOf would not catch it.
    EXPECT_NE(ErrorOf([] {
                  eng::ReadJsonFile("/nonexistent/quorbel.json", "settings file 'q'");
              }).find("settings file 'q': "),
              std::string::npos);
}

TEST(JsonField, ReadingBuildsTheSameDocumentAsTheLibrary) {
    // Every kind of value, nesting, an empty list and object, a repeated key (the last counts).
    const std::string text =
        R"({"a": [1, -2, 3.5, 18446744073709551615, "x", true, null, [], {}], "b": {"c": [{"d": 1}, {"d": 2}]},
            "a2": "\u00e9", "b": {"e": 1}})";
    // The second "b" replaces the first whole, leaving {"e": 1} with no "c" merged in.
    // 18446744073709551615 is 2^64 - 1, which fits an unsigned 64-bit integer but not a signed
    // one.
    EXPECT_EQ(eng::ParseJson(text, "test"), json::parse(text));
    EXPECT_EQ(eng::ParseJson("7", "test"), json(7));
}

TEST(JsonField, LimitsAreHeldWhileReading) {
    std::string deep;
    for (int i = 0; i < 65; ++i) deep += "[";
    for (int i = 0; i < 65; ++i) deep += "]";
    EXPECT_NE(ErrorOf([&] { eng::ParseJson(deep, "test file 't'"); }).find("test file 't': nested more than 64"),
              std::string::npos);
    // Dropping the first and last of the 130 brackets leaves 64 levels. The size is 1 because the
    // outermost list holds just the next one.
    EXPECT_EQ(eng::ParseJson(deep.substr(1, deep.size() - 2), "t").size(), 1u) << "64 deep is allowed";

    eng::JsonLimits three;
    three.maxMembers = 3;
    // The bound applies to each list and object by itself: the outer list, the inner list and the
    // object have three entries each, nine together, and pass.
    EXPECT_EQ(eng::ParseJson("[1, [2, 3, 4], {\"a\": 1, \"b\": 2, \"c\": 3}]", "t", three).size(), 3u);
    // Here the outer list has one element; the inner one breaks the bound.
    EXPECT_NE(ErrorOf([&] {
                  eng::ParseJson("[[1, 2, 3, 4]]", "test file 't'", three);
              }).find("test file 't': a list of more than 3 elements"),
              std::string::npos);
    EXPECT_NE(ErrorOf([&] {
                  eng::ParseJson(R"({"a": 1, "b": 2, "c": 3, "d": 4})", "t", three);
              }).find("an object of more than 3 members"),
              std::string::npos);
    // Refused on the element past the bound, before the rest (here not even JSON) is read.
    EXPECT_NE(ErrorOf([&] { eng::ParseJson("[1, 2, 3, 4, @@@", "t", three); }).find("more than 3"), std::string::npos);
}

// Adds nothing to the engine fixture but a suite name of its own; dataDir comes from the base.
class SettingsFileTest : public test::EngineTest {};

TEST_F(SettingsFileTest, AValueOfTheWrongKindNamesTheFileItCameFromAndTheKey) {
    const std::string shipped = dataDir + "/shipped.json", extra = dataDir + "/extra.json";
    test::WriteText(shipped, R"({"debug_overlay": false, "ads_load_seconds": 2})");
    test::WriteText(extra, R"({"debug_overlay": "yes"})");
    // The second file is laid over the first: debug_overlay comes from extra, while
    // ads_load_seconds stays as shipped. Load accepts the wrong kind, since the kind is checked
    // when a getter asks for it.
    eng::Settings::Load(shipped, extra);
    // The default passed in does not hide a value of the wrong kind.
    EXPECT_EQ(ErrorOf([] { eng::Settings::GetBool("debug_overlay", false); }),
              "settings file '" + extra + "', field 'debug_overlay': expected true or false, found \"yes\"");
    EXPECT_EQ(eng::Settings::GetInt("ads_load_seconds", 0), 2);
    // The number 2 is not turned into a string, and the error names the shipped file because extra
    // does not set this key.
    EXPECT_NE(ErrorOf([] { eng::Settings::GetString("ads_load_seconds", ""); }).find("settings file '" + shipped),
              std::string::npos);
}

}  // namespace
