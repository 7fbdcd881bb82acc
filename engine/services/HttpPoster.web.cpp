// The browser build's transfers: the browser's own fetch (emscripten's Fetch API), which runs
// beside the page's frames, with the bounds of HttpPoster.h. Its callbacks come between frames;
// the poster looks at what they left in OnInput, as the desktop looks at libcurl's messages.
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/services/HttpPoster.h"

namespace eng {

struct HttpPoster::Transfer {
    unsigned id = 0;
    emscripten_fetch_t* fetch = nullptr;
    std::shared_ptr<HttpRequest> request;
    size_t maxBytes = 0;
    std::chrono::steady_clock::time_point deadline;
    // Set by the callbacks.
    bool ended = false;
    bool succeeded = false;
    bool tooLarge = false;
};

namespace {
// The callbacks find their transfer by number, so one that comes after its transfer was dropped
// (emscripten_fetch_close calls onerror for a transfer in flight) finds nothing and does nothing.
std::map<unsigned, HttpPoster::Transfer*>& Live() {
    static std::map<unsigned, HttpPoster::Transfer*> live;
    return live;
}
unsigned gNextId = 1;

HttpPoster::Transfer* Of(emscripten_fetch_t* f) {
    auto it = Live().find(static_cast<unsigned>(reinterpret_cast<uintptr_t>(f->userData)));
    return it == Live().end() ? nullptr : it->second;
}

void Ended(emscripten_fetch_t* f, bool succeeded) {
    if (HttpPoster::Transfer* t = Of(f)) {
        t->ended = true;
        t->succeeded = succeeded;
    }
}

void OnSuccess(emscripten_fetch_t* f) {
    Ended(f, true);
}
void OnError(emscripten_fetch_t* f) {
    Ended(f, false);
}
void OnProgress(emscripten_fetch_t* f) {
    HttpPoster::Transfer* t = Of(f);
    if (!t) return;
    // totalBytes is the announced length (0 when none was), dataOffset + numBytes what came.
    if (f->totalBytes > t->maxBytes || f->dataOffset + f->numBytes > t->maxBytes) t->tooLarge = true;
}

void Close(HttpPoster::Transfer& t) {
    Live().erase(t.id);
    if (t.fetch) emscripten_fetch_close(t.fetch);
    t.fetch = nullptr;
}
}  // namespace

HttpPoster::HttpPoster() = default;

HttpPoster::~HttpPoster() {
    for (auto& t : mTransfers) Close(*t);
}

void HttpPoster::MakeRoom() {
    if (mTransfers.size() < kMaxInFlight) return;
    // The oldest has waited longest and is the least likely to still matter.
    std::unique_ptr<Transfer> oldest = std::move(mTransfers.front());
    mTransfers.erase(mTransfers.begin());
    Drop(*oldest, "dropped: more than " + std::to_string(kMaxInFlight) + " requests in flight");
}

std::shared_ptr<HttpRequest> HttpPoster::Start(const Call& call) {
    CheckRequest(call.url, call.timeoutSeconds);
    MakeRoom();
    auto t = std::make_unique<Transfer>();
    t->id = gNextId++;
    t->request = std::make_shared<HttpRequest>();
    t->request->url = call.url;
    t->request->body = call.body;
    t->maxBytes = call.maxBytes;
    t->deadline = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                         std::chrono::duration<double>(call.timeoutSeconds));
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, call.post ? "POST" : "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.onsuccess = &OnSuccess;
    attr.onerror = &OnError;
    attr.onprogress = &OnProgress;
    attr.timeoutMSecs = static_cast<unsigned long>(call.timeoutSeconds * 1000.0);
    attr.userData = reinterpret_cast<void*>(static_cast<uintptr_t>(t->id));
    if (call.post) {
        // The body as it is, with no form type of ours: the browser sends bytes without one.
        attr.requestData = t->request->body.data();
        attr.requestDataSize = t->request->body.size();
    }
    Live()[t->id] = t.get();
    t->fetch = emscripten_fetch(&attr, call.url.c_str());
    if (!t->fetch) {
        Live().erase(t->id);
        throw std::runtime_error("HTTP: the browser could not start the request to " + call.url);
    }
    auto request = t->request;
    mTransfers.push_back(std::move(t));
    return request;
}

void HttpPoster::OnInput() {
    const auto now = std::chrono::steady_clock::now();
    for (size_t i = 0; i < mTransfers.size();) {
        Transfer& t = *mTransfers[i];
        if (!t.ended && !t.tooLarge && now < t.deadline) {
            ++i;
            continue;
        }
        std::unique_ptr<Transfer> done = std::move(mTransfers[i]);
        mTransfers.erase(mTransfers.begin() + static_cast<std::ptrdiff_t>(i));
        // The curl code is the desktop's; here 0 is an ending the callbacks saw, 1 the deadline.
        Finish(*done, done->ended || done->tooLarge ? 0 : 1);
    }
}

void HttpPoster::Finish(Transfer& t, int timedOut) {
    HttpRequest& r = *t.request;
    emscripten_fetch_t* f = t.fetch;
    r.status = f && t.ended ? f->status : 0;
    if (t.tooLarge || (f && t.ended && f->numBytes > t.maxBytes)) {
        r.failed = true;
        r.error = "the response is larger than " + std::to_string(t.maxBytes) + " bytes";
    } else if (timedOut) {
        r.failed = true;
        r.error = "timed out";
    } else if (!t.succeeded) {
        r.failed = true;
        // A status of 0 is the browser's word for a request that never got an answer.
        r.error = r.status == 0 ? "the request failed (no answer, refused or blocked by the browser)"
                                : "HTTP status " + std::to_string(r.status);
    } else {
        r.responseText.assign(f->data, static_cast<size_t>(f->numBytes));
        if (r.status >= 400) {
            r.failed = true;
            r.error = "HTTP status " + std::to_string(r.status);
        }
    }
    Close(t);
    r.done = true;
}

void HttpPoster::Drop(Transfer& t, const std::string& why) {
    Log::Warning(LogCategory::Services, "HTTP: the request to " + t.request->url + " is " + why);
    Close(t);
    t.request->failed = true;
    t.request->error = why;
    t.request->done = true;
}

}  // namespace eng
