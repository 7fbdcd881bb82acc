#pragma once
// One HTTP exchange as the game sees it: done once the exchange has ended, then either a
// response text or an error text. Routines wait for it with `co_await request`.
#include <memory>
#include <string>

#include "engine/core/Routine.h"

namespace eng {

struct HttpRequest {
    std::string url;
    std::string body;

    bool done = false;
    // True for a network failure, a time-out or an HTTP status of 400 and above.
    bool failed = false;
    long status = 0;
    std::string responseText;
    std::string error;

    bool isDone() const { return done; }
};

inline WaitAwaiter operator co_await(const std::shared_ptr<HttpRequest>& request) {
    return Until{[request] { return request->isDone(); }}.operator co_await();
}

}  // namespace eng
