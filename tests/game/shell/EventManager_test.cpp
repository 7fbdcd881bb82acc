/*
 * Registers listeners on an event bus, raises events by name and checks which listeners ran and in
 * what order, then checks the static slot that holds the current bus.
 */
#include "game/shell/EventManager.h"

#include "tests/support/game/GameTest.h"

namespace {

using Tovric::EventManager;
using EventManagerTest = test::GameTest;

TEST_F(EventManagerTest, ListenersUnderOneNameShareOneItemAndRunInOrder) {
    auto* bus = engine->CreateObject("bus")->AddComponent<EventManager>();
    EXPECT_EQ(EventManager::mInstance, bus);
    std::vector<std::string> got;
    // Kept in variables because unregistering takes the same listener that was registered.
    EventManager::Listener a = [&](std::string v) { got.push_back("a:" + v); };
    EventManager::Listener b = [&](std::string v) { got.push_back("b:" + v); };
    bus->RegistEventItem("score", a);
    bus->RegistEventItem("score", b);
    // An empty name is ignored: the item count below stays at 1.
    bus->RegistEventItem("", a);
    EXPECT_EQ(bus->Items().size(), 1u);
    bus->EventHappen("score", "7");
    bus->EventHappen("Score", "8");  // names are case-sensitive
    bus->EventHappen("nobody", "9");
    EXPECT_EQ(got, (std::vector<std::string>{"a:7", "b:7"}));

    got.clear();
    EventManager::Listener stranger = [&](std::string) { got.push_back("stranger"); };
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
    // The latest bus takes the slot, replacing the older one.
    EXPECT_EQ(EventManager::mInstance, newer);
    eng::Destroy(older->GetObject());
    Frames(1);
    // `newer` is still alive here, yet the slot is empty, so users of the slot must expect null
    // after any bus is destroyed.
    EXPECT_EQ(EventManager::mInstance, nullptr);
}

}  // namespace
