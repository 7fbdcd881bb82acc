/*
 * Checks the two ways of passing events through EventManager: string events registered on one bus
 * object, and typed events sent through static calls. String listeners are grouped into items by
 * name, and an item outlives its listeners. Typed listeners are chosen by the event's type and
 * tied to an owner component, so destroying the owner ends them. Both kinds run in the order they
 * were registered. The tests collect calls in a vector, which makes order and absence visible in
 * one comparison.
 */
#include "game/shell/EventManager.h"

#include <stdexcept>

#include "tests/support/game/GameTest.h"

namespace {

using Tovric::EventManager;
using EventManagerTest = test::GameTest;

TEST_F(EventManagerTest, ListenersUnderOneNameShareOneItemAndRunInOrder) {
    auto* bus = engine->CreateObject("bus")->AddComponent<EventManager>();
    EXPECT_EQ(EventManager::mInstance, bus);
    std::vector<std::string> got;
    EventManager::Listener a = [&](std::string v) { got.push_back("a:" + v); };
    EventManager::Listener b = [&](std::string v) { got.push_back("b:" + v); };
    bus->RegistEventItem("score", a);
    bus->RegistEventItem("score", b);
    // An empty name is ignored: the item count stays at 1, the one made for "score".
    bus->RegistEventItem("", a);
    EXPECT_EQ(bus->Items().size(), 1u);
    bus->EventHappen("score", "7");
    bus->EventHappen("Score", "8");  // names are case-sensitive
    bus->EventHappen("nobody", "9");
    EXPECT_EQ(got, (std::vector<std::string>{"a:7", "b:7"}));

    got.clear();
    EventManager::Listener stranger = [&](std::string) { got.push_back("stranger"); };
    // A listener is matched by identity and not by name alone, so removing an unknown one leaves a
    // and b in place.
    bus->UnRegistEventItem("score", stranger);  // not registered: nothing changes
    bus->UnRegistEventItem("score", a);
    bus->UnRegistEventItem("score", b);
    bus->EventHappen("score", "1");
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(bus->Items().size(), 1u);  // items stay, even without listeners
}

TEST_F(EventManagerTest, DestroyingAnyBusClearsTheSlot) {
    auto* older = engine->CreateObject("old")->AddComponent<EventManager>();
    auto* newer = engine->CreateObject("new")->AddComponent<EventManager>();
    EXPECT_EQ(EventManager::mInstance, newer);
    // The slot holds the newer bus, yet destroying the older one empties it. Code reading
    // mInstance must therefore expect null even while a bus still exists. The frame lets the
    // destruction take effect.
    eng::Destroy(older->GetObject());
    Frames(1);
    EXPECT_EQ(EventManager::mInstance, nullptr);
}

// Typed events: the moments one part of the game announces and others react to.
struct Bumped {
    int by = 0;
};
// Carries no data, so the type alone decides who hears it.
struct Other {};

TEST_F(EventManagerTest, TypedListenersHearTheirKindInOrderWhileTheirOwnerLives) {
    auto* first = engine->CreateObject("first")->AddComponent<EventManager>();
    auto* second = engine->CreateObject("second")->AddComponent<EventManager>();
    std::vector<std::string> heard;
    // The second bus listens first, so the expected order can come only from the order of the
    // Listen calls, not from the order in which the owners were created.
    EventManager::Listen<Bumped>(second, [&](const Bumped& e) { heard.push_back("second:" + std::to_string(e.by)); });
    EventManager::Listen<Bumped>(first, [&](const Bumped& e) { heard.push_back("first:" + std::to_string(e.by)); });
    EventManager::Listen<Other>(first, [&](const Other&) { heard.push_back("other"); });
    EventManager::Raise(Bumped{3});
    EXPECT_EQ(heard, (std::vector<std::string>{"second:3", "first:3"})) << "in the order they started listening";

    heard.clear();
    eng::Destroy(second->GetObject());
    Frames(1);
    EventManager::Raise(Bumped{4});
    EventManager::Raise(Other{});
    EXPECT_EQ(heard, (std::vector<std::string>{"first:4", "other"})) << "a destroyed owner's listener is gone";
}

TEST_F(EventManagerTest, ARaiseReachesThoseListeningWhenItStartsAndStopsAtOneThatThrows) {
    auto* owner = engine->CreateObject("owner")->AddComponent<EventManager>();
    std::vector<std::string> heard;
    // A listener that starts another one while the moment is raised.
    EventManager::Listen<Bumped>(owner, [&](const Bumped&) {
        heard.push_back("starter");
        // Each raise adds one more late listener, which waits for the following raise. The second
        // raise therefore calls the starter and the one late listener added by the first, giving
        // starter, starter, late in total.
        EventManager::Listen<Bumped>(owner, [&](const Bumped&) { heard.push_back("late"); });
    });
    EventManager::Raise(Bumped{});
    EXPECT_EQ(heard, (std::vector<std::string>{"starter"})) << "one started during a raise hears the next one";
    EventManager::Raise(Bumped{});
    EXPECT_EQ(heard, (std::vector<std::string>{"starter", "starter", "late"}));

    heard.clear();
    auto* thrower = engine->CreateObject("thrower")->AddComponent<EventManager>();
    EventManager::Listen<Other>(thrower, [&](const Other&) {
        heard.push_back("thrower");
        throw std::runtime_error("broken listener");
    });
    // Registered after the thrower, so it shows that the exception leaves Raise at once and the
    // remaining listeners are skipped.
    EventManager::Listen<Other>(owner, [&](const Other&) { heard.push_back("after"); });
    EXPECT_THROW(EventManager::Raise(Other{}), std::runtime_error) << "the raiser gets the error, as from a call";
    EXPECT_EQ(heard, (std::vector<std::string>{"thrower"}));
}

}  // namespace
