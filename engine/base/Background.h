#pragma once
// Work that would hold up the first frames (opening the sound device, say) runs on a thread of
// its own, and the caller picks its result up from the future once it is ready. The browser
// build runs without threads (so the page needs no SharedArrayBuffer and no special headers from
// its host): there the work runs at once and the future comes back ready.
#include <exception>
#include <future>
#include <type_traits>
#include <utility>

namespace eng {

template <class Work>
std::future<std::invoke_result_t<Work>> StartInBackground(Work&& work) {
#ifdef __EMSCRIPTEN__
    std::promise<std::invoke_result_t<Work>> done;
    try {
        done.set_value(work());
    } catch (...) {
        done.set_exception(std::current_exception());
    }
    return done.get_future();
#else
    return std::async(std::launch::async, std::forward<Work>(work));
#endif
}

}  // namespace eng
