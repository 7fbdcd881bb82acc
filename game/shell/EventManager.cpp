/*
 * Keeps a list with one entry per event name, each entry holding its own listeners. Registering
 * finds or adds the entry, and EventHappen passes the value to the listeners of the matching one.
 * An empty name is ignored by all three calls.
 */
#include "game/shell/EventManager.h"

namespace Tovric {

EventManager* EventManager::mInstance = nullptr;

EventManager::EventManager() {
    mInstance = this;
}

// Any bus going away clears the slot, even when a newer bus had taken it.
EventManager::~EventManager() {
    mInstance = nullptr;
}

void EventManager::RegistEventItem(const std::string& event_name, const Listener& event_handle) {
    if (event_name.empty()) return;
    bool matched = false;
    for (auto& item : mEventItemList)
        if (item.mName == event_name) {
            item.mEventCallBack.AddListener(event_handle);
            matched = true;
        }
    if (matched) return;
    EventItem item;
    item.mName = event_name;
    item.mEventCallBack.AddListener(event_handle);
    mEventItemList.push_back(std::move(item));
}

// The entry stays in the list even when its last listener is gone, and a later registration under
// that name uses it again.
void EventManager::UnRegistEventItem(const std::string& event_name, const Listener& event_handle) {
    if (event_name.empty()) return;
    for (auto& item : mEventItemList)
        if (item.mName == event_name) item.mEventCallBack.RemoveListener(event_handle);
}

// An event without an entry is dropped; it is not kept for listeners that register later.
void EventManager::EventHappen(const std::string& event_name, const std::string& event_value) {
    if (event_name.empty()) return;
    for (size_t i = 0; i < mEventItemList.size(); ++i)
        if (mEventItemList[i].mName == event_name) mEventItemList[i].mEventCallBack.Invoke(event_value);
}

}  // namespace Tovric
