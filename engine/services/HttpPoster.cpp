#include "engine/services/HttpPoster.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <stdexcept>

#include "engine/base/Log.h"

namespace eng {

namespace {
// Where a response body goes, with the limit on its length.
struct Sink {
    std::string received;
    size_t maxBytes = 0;
    bool tooLarge = false;
};
}  // namespace

struct HttpPoster::Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::shared_ptr<HttpRequest> request;
    Sink sink;
    char errorText[CURL_ERROR_SIZE] = {};
};

namespace {
size_t Collect(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Sink*>(user);
    if (t->received.size() + size * count > t->maxBytes) {
        t->tooLarge = true;
        return 0;  // libcurl ends the transfer with a write error
    }
    t->received.append(data, size * count);
    return size * count;
}

CURLM* Multi(void* handle) {
    return static_cast<CURLM*>(handle);
}
}  // namespace

HttpPoster::HttpPoster() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    mMulti = curl_multi_init();
    if (!mMulti) throw std::runtime_error("HTTP: libcurl could not create its multi handle");
}

HttpPoster::~HttpPoster() {
    // Each handle was made with CURLOPT_QUICK_EXIT, so none of this waits for a name lookup
    // that is still running on the resolver's thread.
    for (auto& t : mTransfers) {
        curl_multi_remove_handle(Multi(mMulti), t->easy);
        curl_easy_cleanup(t->easy);
        curl_slist_free_all(t->headers);
    }
    curl_multi_cleanup(Multi(mMulti));
}

void HttpPoster::MakeRoom() {
    if (mTransfers.size() < kMaxInFlight) return;
    // The oldest has waited longest and is the least likely to still matter.
    std::unique_ptr<Transfer> oldest = std::move(mTransfers.front());
    mTransfers.erase(mTransfers.begin());
    Drop(*oldest, "dropped: more than " + std::to_string(kMaxInFlight) + " requests in flight");
}

std::shared_ptr<HttpRequest> HttpPoster::Start(const Call& call) {
    const std::string& url = call.url;
    CheckRequest(url, call.timeoutSeconds);
    MakeRoom();
    auto t = std::make_unique<Transfer>();
    t->request = std::make_shared<HttpRequest>();
    t->request->url = url;
    t->request->body = call.body;
    t->sink.maxBytes = call.maxBytes;
    t->easy = curl_easy_init();
    if (!t->easy) throw std::runtime_error("HTTP: libcurl could not create a request for " + url);
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    if (call.post) {
        // libcurl adds a form content type and "Expect: 100-continue" to POSTs by itself; the
        // body is not a form, and the extra round trip would only slow small records down.
        t->headers = curl_slist_append(t->headers, "Content-Type:");
        t->headers = curl_slist_append(t->headers, "Expect:");
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(call.body.size()));
        curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, call.body.c_str());
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    }
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(call.maxBytes));
    curl_easy_setopt(e, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Collect);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t->sink);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // A proxy from the environment must never stand between the game and a server on this machine.
    curl_easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(call.timeoutSeconds * 1000.0));
    const CURLMcode added = curl_multi_add_handle(Multi(mMulti), e);
    if (added != CURLM_OK) {
        curl_easy_cleanup(e);
        curl_slist_free_all(t->headers);
        throw std::runtime_error(std::string("HTTP: cannot start the request to ") + url + ": " +
                                 curl_multi_strerror(added));
    }
    auto request = t->request;
    mTransfers.push_back(std::move(t));
    mStartPending = true;
    return request;
}

void HttpPoster::OnInput() {
    if (mTransfers.empty()) return;
    const auto now = std::chrono::steady_clock::now();
    if (!mStartPending && now - mLastAdvance < kAdvanceInterval) return;
    mStartPending = false;
    mLastAdvance = now;
    int running = 0;
    curl_multi_perform(Multi(mMulti), &running);
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(Multi(mMulti), &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        auto it = std::find_if(mTransfers.begin(), mTransfers.end(),
                               [&](const auto& t) { return t->easy == msg->easy_handle; });
        if (it == mTransfers.end()) continue;
        const int code = msg->data.result;
        std::unique_ptr<Transfer> done = std::move(*it);
        mTransfers.erase(it);
        Finish(*done, code);
    }
}

void HttpPoster::Finish(Transfer& t, int curlCode) {
    HttpRequest& r = *t.request;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
    r.responseText = std::move(t.sink.received);
    if (t.sink.tooLarge || curlCode == CURLE_FILESIZE_EXCEEDED) {
        r.failed = true;
        r.error = "the response is larger than " + std::to_string(t.sink.maxBytes) + " bytes";
    } else if (curlCode != CURLE_OK) {
        r.failed = true;
        r.error = t.errorText[0] ? t.errorText : curl_easy_strerror(static_cast<CURLcode>(curlCode));
    } else if (r.status >= 400) {
        r.failed = true;
        r.error = "HTTP status " + std::to_string(r.status);
    }
    curl_multi_remove_handle(Multi(mMulti), t.easy);
    curl_easy_cleanup(t.easy);
    curl_slist_free_all(t.headers);
    r.done = true;
}

void HttpPoster::Drop(Transfer& t, const std::string& why) {
    Log::Warning(LogCategory::Services, "HTTP: the request to " + t.request->url + " is " + why);
    curl_multi_remove_handle(Multi(mMulti), t.easy);
    curl_easy_cleanup(t.easy);
    curl_slist_free_all(t.headers);
    t.request->failed = true;
    t.request->error = why;
    t.request->done = true;
}

}  // namespace eng
