#pragma once
// The game's event bus. Two kinds of event ride on it:
//
// - Named events carrying one string (RegistEventItem / EventHappen), on a bus object placed in
//   a scene.
// - Typed events (Listen / Raise): one struct per kind of moment, such as the run's moments in
//   game/shell/RunEvents.h. The one who makes a moment happen raises it without naming who
//   reacts, so that a folder low in the game's order can announce what happened to the screens
//   and the controller above it. They are kept by the running engine rather than by a bus
//   object, so that they work from the first frame of any scene set-up (a test's hand-built
//   level as much as the game's start scene) and end with the engine.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Tovric {

class EventManager : public eng::Component {
    ENG_COMPONENT(EventManager)
public:
    using EventCallBack = eng::Event<std::string>;
    using Listener = EventCallBack::Listener;

    struct EventItem {
        std::string mName;
        EventCallBack mEventCallBack;
    };

    // The bus most recently created; cleared when any bus is destroyed.
    static EventManager* mInstance;

    EventManager();
    ~EventManager() override;

    void RegistEventItem(const std::string& event_name, const Listener& event_handle);
    void UnRegistEventItem(const std::string& event_name, const Listener& event_handle);
    void EventHappen(const std::string& event_name, const std::string& event_value);

    const std::vector<EventItem>& Items() const { return mEventItemList; }

    // `listener` hears every `Event` raised from now on for as long as `owner` lives: a listener
    // ends with the component that holds it (a screen, a controller that dies with its level),
    // so there is nothing to unregister and a destroyed owner is never called.
    template <class Event>
    static void Listen(eng::Component* owner, std::function<void(const Event&)> listener);
    // Calls the listeners of `Event` in the order they started listening. A listener that throws
    // ends the raise there, as it would end a chain of direct calls, and the error passes to the
    // raiser. Without a running engine nothing listens.
    template <class Event>
    static void Raise(const Event& event);

private:
    std::vector<EventItem> mEventItemList;

    // The listeners of one kind of typed event in the running engine.
    template <class Event>
    struct Channel : eng::System {
        struct Entry {
            eng::Ref<eng::Component> owner;
            std::function<void(const Event&)> listener;
        };
        std::vector<Entry> entries;
    };
};

template <class Event>
void EventManager::Listen(eng::Component* owner, std::function<void(const Event&)> listener) {
    if (!owner || !listener) return;
    eng::Engine::Current().GetSystem<Channel<Event>>().entries.push_back({owner, std::move(listener)});
}

template <class Event>
void EventManager::Raise(const Event& event) {
    eng::Engine* engine = eng::Engine::CurrentOrNull();
    if (!engine) return;
    auto* channel = engine->FindSystem<Channel<Event>>();
    if (!channel) return;
    // A listener may start or end listeners (or destroy their owners) while the event runs: the
    // ones listening when it was raised hear it, unless their owner is gone by their turn.
    const auto listening = channel->entries;
    for (const auto& entry : listening)
        if (entry.owner) entry.listener(event);
    std::erase_if(channel->entries, [](const auto& entry) { return !entry.owner; });
}

}  // namespace Tovric
