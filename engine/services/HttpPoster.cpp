#include "engine/services/HttpPoster.h"

#include <curl/curl.h>

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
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
    std::string host;        // empty: an address, which needs no name lookup
    bool started = false;    // handed to libcurl
    bool lookingUp = false;  // started, and its host's name not yet found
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

// The URL's host name, or "" when it is an address (or cannot be told).
std::string HostName(const std::string& url) {
    CURLU* u = curl_url();
    if (!u) return "";
    std::string host;
    char* part = nullptr;
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(u, CURLUPART_HOST, &part, 0) == CURLUE_OK && part) {
        host = part;
        curl_free(part);
    }
    curl_url_cleanup(u);
    if (host.size() > 1 && host.front() == '[') return "";  // an IPv6 address
    unsigned char address[sizeof(in6_addr)];
    if (inet_pton(AF_INET, host.c_str(), address) == 1) return "";
    std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return std::tolower(c); });
    return host;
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
    for (auto& t : mTransfers) Release(*t);
    curl_multi_cleanup(Multi(mMulti));
}

void HttpPoster::MakeRoom() {
    if (mTransfers.size() < kMaxInFlight) return;
    // The oldest has waited longest and is the least likely to still matter; but one that is
    // looking its host's name up is kept, as its lookup goes on anyway and the others wait for
    // its answer.
    auto victim = std::find_if(mTransfers.begin(), mTransfers.end(), [](const auto& t) { return !t->lookingUp; });
    if (victim == mTransfers.end()) victim = mTransfers.begin();
    std::unique_ptr<Transfer> oldest = std::move(*victim);
    mTransfers.erase(victim);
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
    t->host = HostName(url);
    auto request = t->request;
    mTransfers.push_back(std::move(t));
    if (!StartWaiting()) {
        // libcurl refused the one just made: the caller hears of it, as before it was queued.
        std::unique_ptr<Transfer> refused = std::move(mTransfers.back());
        mTransfers.pop_back();
        Release(*refused);
        throw std::runtime_error("HTTP: cannot start the request to " + url + ": " + refused->errorText);
    }
    return request;
}

bool HttpPoster::LookingUp(const std::string& host) const {
    return std::any_of(mTransfers.begin(), mTransfers.end(),
                       [&](const auto& t) { return t->lookingUp && t->host == host; });
}

bool HttpPoster::StartWaiting() {
    bool ok = true;
    for (auto& t : mTransfers) {
        // Each name lookup takes a thread of libcurl's that cannot be stopped. Where the name
        // server does not answer, it lingers for as long as the system's resolver waits (15 s
        // here), and the requests a frame loop makes meanwhile would each leave one behind: a
        // host's requests wait while its name is being looked up, and share the answer.
        if (t->started || (!t->host.empty() && LookingUp(t->host))) continue;
        const CURLMcode added = curl_multi_add_handle(Multi(mMulti), t->easy);
        if (added != CURLM_OK) {
            std::snprintf(t->errorText, sizeof t->errorText, "%s", curl_multi_strerror(added));
            ok = false;
            continue;
        }
        t->started = true;
        t->lookingUp = !t->host.empty();
        mStartPending = true;
    }
    return ok;
}

void HttpPoster::Release(Transfer& t) {
    if (t.started) curl_multi_remove_handle(Multi(mMulti), t.easy);
    curl_easy_cleanup(t.easy);
    curl_slist_free_all(t.headers);
    t.started = t.lookingUp = false;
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
        const bool wasLookingUp = done->lookingUp;
        Finish(*done, code);
        if (wasLookingUp && code == CURLE_COULDNT_RESOLVE_HOST) FailWaiting(done->host, done->request->error);
    }
    for (auto& t : mTransfers) {
        curl_off_t lookup = 0;
        if (t->lookingUp && curl_easy_getinfo(t->easy, CURLINFO_NAMELOOKUP_TIME_T, &lookup) == CURLE_OK && lookup > 0)
            t->lookingUp = false;
    }
    StartWaiting();
}

void HttpPoster::FailWaiting(const std::string& host, const std::string& error) {
    // They would have asked the same name server the same question.
    for (auto it = mTransfers.begin(); it != mTransfers.end();) {
        Transfer& t = **it;
        if (t.started || t.host != host) {
            ++it;
            continue;
        }
        Release(t);
        t.request->failed = true;
        t.request->error = error;
        t.request->done = true;
        it = mTransfers.erase(it);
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
    Release(t);
    r.done = true;
}

void HttpPoster::Drop(Transfer& t, const std::string& why) {
    Log::Warning(LogCategory::Services, "HTTP: the request to " + t.request->url + " is " + why);
    Release(t);
    t.request->failed = true;
    t.request->error = why;
    t.request->done = true;
}

}  // namespace eng
