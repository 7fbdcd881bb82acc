#pragma once
// A multicast event: an ordered list of listeners. Listeners compare by identity (copies of one
// Callback are equal), so code can remove exactly the listener it added.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Guard.h"

namespace eng {

template <class... Args>
class Callback {
public:
    Callback() = default;
    template <class F,
              class = std::enable_if_t<std::is_invocable_v<F, Args...> && !std::is_same_v<std::decay_t<F>, Callback>>>
    Callback(F&& f) : mFn(std::make_shared<std::function<void(Args...)>>(std::forward<F>(f))) {}

    void operator()(Args... args) const {
        if (mFn && *mFn) (*mFn)(args...);
    }
    explicit operator bool() const { return mFn && *mFn; }
    bool operator==(const Callback& o) const { return mFn == o.mFn; }

private:
    std::shared_ptr<std::function<void(Args...)>> mFn;
};

template <class... Args>
class Event {
public:
    using Listener = Callback<Args...>;

    void AddListener(const Listener& l) { mListeners.push_back(l); }
    // Removes the last matching listener, like a delegate's -= does.
    void RemoveListener(const Listener& l) {
        auto it = std::find(mListeners.rbegin(), mListeners.rend(), l);
        if (it != mListeners.rend()) mListeners.erase(std::next(it).base());
    }
    void RemoveAllListeners() { mListeners.clear(); }
    size_t ListenerCount() const { return mListeners.size(); }
    bool Empty() const { return mListeners.empty(); }

    // Every listener runs inside its own guard: one that throws does not stop the others.
    void Invoke(Args... args) const {
        auto snapshot = mListeners;
        for (const auto& l : snapshot) Guard::Run("event listener", [&] { l(args...); });
    }

private:
    std::vector<Listener> mListeners;
};

}  // namespace eng
