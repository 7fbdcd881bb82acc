#include "engine/scene/SceneReadAhead.h"

#include <exception>
#include <future>
#include <map>
#include <memory>
#include <mutex>

#include "engine/base/Background.h"
#include "engine/scene/SceneLoader.h"

namespace eng {

namespace {
// What reading one file gave: its document, or the error reading it threw.
// nlohmann::json's move is noexcept; the check follows it into a throw that cannot happen there.
struct Read {  // NOLINT(bugprone-exception-escape)
    nlohmann::json doc;
    std::exception_ptr error;
};

struct State {
    std::mutex mutex;
    std::map<std::string, std::future<Read>> waiting;  // read ahead, not yet taken
    std::future<int> reader;
};

State& S() {
    static State s;
    return s;
}
}  // namespace

void SceneReadAhead::Start(std::vector<std::string> files) {
    Stop();
#ifndef __EMSCRIPTEN__
    // The browser build has no second thread: there the files are read when they are loaded.
    State& s = S();
    // A promise per file, so that the loader waits for the one it asks for and not for those
    // read after it.
    auto promises = std::make_shared<std::vector<std::promise<Read>>>(files.size());
    std::lock_guard lock(s.mutex);
    for (size_t i = 0; i < files.size(); ++i) s.waiting.emplace(files[i], (*promises)[i].get_future());
    s.reader = StartInBackground([files = std::move(files), promises] {
        for (size_t i = 0; i < files.size(); ++i) {
            Read r;
            try {
                r.doc = SceneLoader::ReadFromDisk(files[i]);
            } catch (...) {
                r.error = std::current_exception();
            }
            (*promises)[i].set_value(std::move(r));
        }
        return 0;
    });
#else
    (void)files;
#endif
}

std::optional<nlohmann::json> SceneReadAhead::Take(const std::string& file) {
    std::future<Read> pending;
    {
        State& s = S();
        std::lock_guard lock(s.mutex);
        auto it = s.waiting.find(file);
        if (it == s.waiting.end()) return std::nullopt;
        pending = std::move(it->second);
        s.waiting.erase(it);
    }
    Read r = pending.get();
    if (r.error) std::rethrow_exception(r.error);
    return std::move(r.doc);
}

void SceneReadAhead::Stop() {
    State& s = S();
    std::future<int> reader;
    {
        std::lock_guard lock(s.mutex);
        reader = std::move(s.reader);
    }
    if (reader.valid()) reader.wait();
    std::lock_guard lock(s.mutex);
    s.waiting.clear();
}

}  // namespace eng
