#include "engine/services/HttpPoster.h"

#include <curl/curl.h>

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/services/CurlLibrary.h"
#include "engine/services/HostNameCheck.h"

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
    Call call;
    std::chrono::steady_clock::time_point deadline;
    CURL* easy = nullptr;  // made once libcurl is there
    curl_slist* headers = nullptr;
    std::shared_ptr<HttpRequest> request;
    Sink sink;
    char errorText[CURL_ERROR_SIZE] = {};
    std::string host;        // empty: an address, which needs no name lookup
    bool started = false;    // handed to libcurl
    bool lookingUp = false;  // started, and its host's name not yet found
};

namespace {
// With a limit of 65536 and 60000 bytes received, a chunk of 8000 would make 68000 and is refused
// whole; one of 5536 still fits exactly.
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

// The URL's host name, lower case, or "" when it is an address (or cannot be told).
std::string HostName(const std::string& url) {
    const size_t scheme = url.find("://");
    if (scheme == std::string::npos) return "";
    const size_t begin = scheme + 3;
    std::string authority = url.substr(begin, url.find_first_of("/?#", begin) - begin);
    if (const size_t at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
    if (authority.starts_with("[")) return "";  // an IPv6 address
    std::string host = authority.substr(0, authority.find(':'));
    unsigned char address[sizeof(in6_addr)];
    if (inet_pton(AF_INET, host.c_str(), address) == 1) return "";
    std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return std::tolower(c); });
    return host;
}

std::chrono::steady_clock::duration Duration(double seconds) {
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
}
}  // namespace

HttpPoster::HttpPoster() : mLibraryFile(CurlLibrary::kFile) {}

HttpPoster::~HttpPoster() {
    // Each handle was made with CURLOPT_QUICK_EXIT, so none of this waits for a name lookup
    // that is still running on the resolver's thread; nor does anything wait for our own
    // lookups, which end by themselves and touch nothing of the poster's.
    for (auto& t : mTransfers) Release(*t);
    if (mMulti) mCurl->multi_cleanup(Multi(mMulti));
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
    t->call = call;
    t->deadline = std::chrono::steady_clock::now() + Duration(call.timeoutSeconds);
    t->request = std::make_shared<HttpRequest>();
    t->request->url = url;
    t->request->body = call.body;
    t->sink.maxBytes = call.maxBytes;
    t->host = HostName(url);
    auto request = t->request;
    mTransfers.push_back(std::move(t));
    // Loaded already (by another poster): used at once, as when it was linked in. That gives
    // every waiting request, this one too, its handle.
    if (!mCurl && mLoadError.empty()) {
        mCurl = CurlLibrary::IfLoaded(mLibraryFile);
        if (mCurl) UseLoaded();
    }
    if (!mCurl) {
        // It waits for its name's lookup or for libcurl; the next frame sees to it.
        mStartPending = true;
        return request;
    }
    const auto added = std::find_if(mTransfers.begin(), mTransfers.end(),
                                    [&](const auto& transfer) { return transfer->request == request; });
    if (added == mTransfers.end()) throw std::runtime_error(request->error);  // refused in UseLoaded
    if (!(*added)->easy) MakeHandle(**added);
    if (!(*added)->easy || (!StartWaiting() && !(*added)->started && (*added)->errorText[0])) {
        // libcurl refused the one just made: the caller hears of it, as before it was queued.
        std::unique_ptr<Transfer> refused = std::move(*added);
        mTransfers.erase(added);
        Release(*refused);
        throw std::runtime_error("HTTP: cannot start the request to " + url + ": " + refused->errorText);
    }
    return request;
}

bool HttpPoster::MakeHandle(Transfer& t) {
    const Call& call = t.call;
    const CurlLibrary& curl = *mCurl;
    t.easy = curl.easy_init();
    if (!t.easy) {
        std::snprintf(t.errorText, sizeof t.errorText, "%s", "libcurl could not create a request");
        return false;
    }
    CURL* e = t.easy;
    curl.easy_setopt(e, CURLOPT_URL, call.url.c_str());
    if (call.post) {
        // libcurl adds a form content type and "Expect: 100-continue" to POSTs by itself; the
        // body is not a form, and the extra round trip would only slow small records down.
        t.headers = curl.slist_append(t.headers, "Content-Type:");
        t.headers = curl.slist_append(t.headers, "Expect:");
        curl.easy_setopt(e, CURLOPT_POST, 1L);
        curl.easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(call.body.size()));
        curl.easy_setopt(e, CURLOPT_COPYPOSTFIELDS, call.body.c_str());
        curl.easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
    }
    curl.easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl.easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl.easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(call.maxBytes));
    curl.easy_setopt(e, CURLOPT_QUICK_EXIT, 1L);
    curl.easy_setopt(e, CURLOPT_WRITEFUNCTION, &Collect);
    curl.easy_setopt(e, CURLOPT_WRITEDATA, &t.sink);
    curl.easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText);
    curl.easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // A proxy from the environment must never stand between the game and a server on this machine.
    curl.easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    // The time-out counts from the request, also the time it waited for libcurl or its name.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(t.deadline - std::chrono::steady_clock::now());
    curl.easy_setopt(e, CURLOPT_TIMEOUT_MS, std::max(1L, static_cast<long>(left.count())));
    return true;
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
        const CURLMcode added = mCurl->multi_add_handle(Multi(mMulti), t->easy);
        if (added != CURLM_OK) {
            std::snprintf(t->errorText, sizeof t->errorText, "%s", mCurl->multi_strerror(added));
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
    if (t.started) mCurl->multi_remove_handle(Multi(mMulti), t.easy);
    if (t.easy) mCurl->easy_cleanup(t.easy);
    if (t.headers) mCurl->slist_free_all(t.headers);
    t.easy = nullptr;
    t.headers = nullptr;
    t.started = t.lookingUp = false;
}

void HttpPoster::OnInput() {
    if (mTransfers.empty()) return;
    const auto now = std::chrono::steady_clock::now();
    if (!mStartPending && now - mLastAdvance < kAdvanceInterval) return;
    mStartPending = false;
    mLastAdvance = now;
    if (!mCurl) {
        Prepare();
        return;
    }
    int running = 0;
    mCurl->multi_perform(Multi(mMulti), &running);
    int queued = 0;
    while (CURLMsg* msg = mCurl->multi_info_read(Multi(mMulti), &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        auto it = std::find_if(mTransfers.begin(), mTransfers.end(),
                               [&](const auto& t) { return t->easy == msg->easy_handle; });
        if (it == mTransfers.end()) continue;
        const int code = msg->data.result;
        std::unique_ptr<Transfer> done = std::move(*it);
        mTransfers.erase(it);
        const bool wasLookingUp = done->lookingUp;
        Finish(*done, code);
        if (wasLookingUp && code == CURLE_COULDNT_RESOLVE_HOST) FailNotStarted(done->host, false, done->request->error);
    }
    for (auto& t : mTransfers) {
        curl_off_t lookup = 0;
        if (t->lookingUp && mCurl->easy_getinfo(t->easy, CURLINFO_NAMELOOKUP_TIME_T, &lookup) == CURLE_OK && lookup > 0)
            t->lookingUp = false;
    }
    StartWaiting();
}

void HttpPoster::FailNotStarted(const std::string& host, bool anyHost, const std::string& error) {
    for (auto it = mTransfers.begin(); it != mTransfers.end();) {
        Transfer& t = **it;
        if (t.started || (!anyHost && t.host != host)) {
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

void HttpPoster::Prepare() {
    if (!mLoadError.empty()) {
        FailNotStarted("", true, mLoadError);
        return;
    }
    // A finished lookup that no request waits for any more would be stale for the next one.
    std::erase_if(mNameChecks, [&](auto& check) {
        return check.second.wait_for(std::chrono::seconds(0)) == std::future_status::ready &&
               std::none_of(mTransfers.begin(), mTransfers.end(),
                            [&](const auto& t) { return t->host == check.first; });
    });
    const auto now = std::chrono::steady_clock::now();
    bool needed = false;
    std::map<std::string, std::string> failed;  // host -> why its requests fail
    for (const auto& transfer : mTransfers) {
        const Transfer& t = *transfer;
        if (t.host.empty() || CurlMustResolve(t.host)) {
            needed = true;
            continue;
        }
        if (failed.contains(t.host)) continue;
        auto check = mNameChecks.find(t.host);
        if (check == mNameChecks.end()) {
            try {
                check = mNameChecks.emplace(t.host, StartHostNameCheck(t.host)).first;
            } catch (const std::exception&) {
                needed = true;  // no thread for the lookup: libcurl's resolver asks instead
                continue;
            }
        }
        if (check->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            // libcurl's words for a lookup that outlives the request's time-out.
            if (now >= t.deadline)
                failed[t.host] = "Resolving timed out after " +
                                 std::to_string(std::lround(t.call.timeoutSeconds * 1000.0)) + " milliseconds";
            continue;
        }
        const bool found = check->second.get();
        mNameChecks.erase(check);
        if (found)
            needed = true;
        else
            failed[t.host] = HostNotFoundError(t.host);  // asked again by the next request, as libcurl would
    }
    for (const auto& [host, error] : failed) FailNotStarted(host, false, error);
    if (!needed) return;
    // Loaded here, on the frame's thread, as it was when linked in: libcurl sets OpenSSL up,
    // which must never overlap the process's exit handlers (a thread of its own loading it
    // could still be at it when the run ends). A few milliseconds, once, and only in a run
    // whose requests can go somewhere.
    Loaded loaded;
    loaded.curl = CurlLibrary::Load(mLibraryFile, loaded.error);
    Take(std::move(loaded));
}

void HttpPoster::Take(Loaded loaded) {
    if (loaded.curl) {
        mCurl = std::move(loaded.curl);
        UseLoaded();
        return;
    }
    mLoadError = "HTTP: " + loaded.error;
    Log::Error(LogCategory::Services, mLoadError + "; no request can be sent");
    FailNotStarted("", true, mLoadError);
}

void HttpPoster::UseLoaded() {
    mMulti = mCurl->multi_init();
    if (!mMulti) {
        mCurl = nullptr;
        mLoadError = "HTTP: libcurl could not create its multi handle";
        Log::Error(LogCategory::Services, mLoadError + "; no request can be sent");
        FailNotStarted("", true, mLoadError);
        return;
    }
    for (auto it = mTransfers.begin(); it != mTransfers.end();) {
        Transfer& t = **it;
        if (t.easy || MakeHandle(t)) {
            ++it;
            continue;
        }
        Release(t);
        t.request->failed = true;
        t.request->error = std::string("HTTP: cannot start the request to ") + t.call.url + ": " + t.errorText;
        t.request->done = true;
        it = mTransfers.erase(it);
    }
    StartWaiting();
    mStartPending = true;
}

void HttpPoster::Finish(Transfer& t, int curlCode) {
    HttpRequest& r = *t.request;
    mCurl->easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
    r.responseText = std::move(t.sink.received);
    if (t.sink.tooLarge || curlCode == CURLE_FILESIZE_EXCEEDED) {
        r.failed = true;
        r.error = "the response is larger than " + std::to_string(t.sink.maxBytes) + " bytes";
    } else if (curlCode != CURLE_OK) {
        r.failed = true;
        r.error = t.errorText[0] ? t.errorText : mCurl->easy_strerror(static_cast<CURLcode>(curlCode));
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
