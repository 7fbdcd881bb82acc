#pragma once
// A small publish-subscribe bus keyed by event name, carrying one string per event.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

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

private:
    std::vector<EventItem> mEventItemList;
};

}  // namespace Tovric
