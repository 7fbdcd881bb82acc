#pragma once
// HTTP over libcurl's multi interface (in the browser build, the browser's fetch): POST of the
// play-log records, GET of asset bundles.
// Requests run inside the frame loop: the poster advances the transfers from the frames without
// waiting for the network, so a slow, hanging or missing server never holds up a frame. Name
// lookups run on libcurl's resolver threads, one per host at a time.
// libcurl itself is loaded when the first request can go somewhere: until then each host's name
// is looked up without it (HostNameCheck.h), and requests to a name that does not resolve fail
// as libcurl would have failed them. Where libcurl cannot be loaded, every
// request fails with that reason, logged once, and the game plays on.
#include <chrono>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/services/HttpRequest.h"

namespace eng {

struct CurlLibrary;

class HttpPoster : public System {
public:
    HttpPoster();
    ~HttpPoster() override;

    // Bounds that hold for every request, so that no server, however slow, big or broken, can
    // hold up a frame, fill the memory or keep the game from closing:
    // - only http:// and https:// URLs, for the request and any redirect;
    // - a time-out of more than 0 and at most kMaxTimeoutSeconds;
    // - a response body of at most its limit (kMaxResponseBytes for a POST): a longer one ends
    //   the transfer as a failure, and what came is dropped;
    // - at most kMaxInFlight requests at once: a new one beyond that fails the oldest, logged;
    // - closing never waits for a name lookup that does not answer.
    static constexpr size_t kMaxResponseBytes = 64 << 10;
    static constexpr size_t kMaxInFlight = 32;
    static constexpr double kMaxTimeoutSeconds = 3600;

    // Sends `body` as it is, with no headers of ours, to `url`. A request that has not ended
    // after `timeoutSeconds` fails with a time-out. std::invalid_argument for a URL or time-out
    // outside the bounds above.
    static std::shared_ptr<HttpRequest> Post(const std::string& url, const std::string& body, double timeoutSeconds);
    // Fetches `url`, a response body of at most `maxBytes` (0: kMaxResponseBytes).
    static std::shared_ptr<HttpRequest> Get(const std::string& url, double timeoutSeconds, size_t maxBytes);
    size_t InFlight() const { return mTransfers.size(); }
    // Throws std::invalid_argument, naming the value, unless `url` is http:// or https:// and
    // `timeoutSeconds` is within the bounds; `what` names where the values came from.
    static void CheckRequest(const std::string& url, double timeoutSeconds, const std::string& what = "HTTP");

    void OnInput() override;

    // Which libcurl to load, named before the first request (tests name one that is not there).
    void UseLibrary(std::string file) { mLibraryFile = std::move(file); }

    struct Transfer;  // one request in flight, as the platform keeps it

private:
    struct Call {
        std::string url;
        bool post;
        std::string body;
        double timeoutSeconds;
        size_t maxBytes;
    };
    std::shared_ptr<HttpRequest> Start(const Call& call);
    // Fails the oldest request when kMaxInFlight are in flight.
    void MakeRoom();
    // Hands libcurl every transfer that may start now; false if it refused one.
    bool StartWaiting();
    bool LookingUp(const std::string& host) const;
    void Finish(Transfer& transfer, int curlCode);
    void Drop(Transfer& transfer, const std::string& why);
    void Release(Transfer& transfer);
    // Until libcurl is there: looks the hosts' names up, fails the requests whose name did not
    // resolve, and has libcurl loaded once a request needs it.
    void Prepare();
    // libcurl has come: hands it what has waited.
    void UseLoaded();
    struct Loaded {
        std::shared_ptr<const CurlLibrary> curl;
        std::string error;
    };
    // The outcome of loading libcurl: used, or every request fails with why not.
    void Take(Loaded loaded);
    // Gives `transfer` its libcurl handle; false, with the reason in its error text, if refused.
    bool MakeHandle(Transfer& transfer);
    // Ends the transfers not yet handed to libcurl, those to `host` or all, with `error`: they
    // would have asked the same name server the same question, or needed the same library.
    void FailNotStarted(const std::string& host, bool anyHost, const std::string& error);

    // A headless run steps a frame every few dozen microseconds, and advancing every transfer in
    // each of those frames (32 of them while name lookups hang) cost a tenth of such a run. No
    // transfer needs attention more often than once a millisecond: that is still every frame at
    // any rate a window reaches, and a new request is started in the very next frame.
    static constexpr std::chrono::microseconds kAdvanceInterval{1000};
    std::chrono::steady_clock::time_point mLastAdvance{};
    bool mStartPending = false;

    std::string mLibraryFile;
    std::shared_ptr<const CurlLibrary> mCurl;
    std::string mLoadError;  // set once libcurl failed to load: every request fails with it
    std::map<std::string, std::future<bool>> mNameChecks;

    void* mMulti = nullptr;
    std::vector<std::unique_ptr<Transfer>> mTransfers;
};

}  // namespace eng
