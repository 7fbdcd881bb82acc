#pragma once
// HTTP over libcurl's multi interface: POST of the play-log records, GET of asset bundles.
// Requests run inside the frame loop: the poster advances every transfer once per frame without
// waiting for the network, so a slow, hanging or missing server never holds up a frame. Name
// lookups run on libcurl's resolver thread.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/services/HttpRequest.h"

namespace eng {

class HttpPoster : public System {
public:
    HttpPoster();
    ~HttpPoster() override;

    // Sends `body` as it is, with no headers of ours, to `url`. A request that has not ended
    // after `timeoutSeconds` fails with a time-out (0 or less: no limit).
    static std::shared_ptr<HttpRequest> Post(const std::string& url, const std::string& body, double timeoutSeconds);
    // Fetches `url`. Only http and https are followed; a response body longer than `maxBytes`
    // ends the transfer as a failure, so a server cannot make the game hold without bound.
    static std::shared_ptr<HttpRequest> Get(const std::string& url, double timeoutSeconds, size_t maxBytes);
    size_t InFlight() const { return mTransfers.size(); }

    void OnInput() override;

private:
    struct Transfer;
    struct Call {
        std::string url;
        bool post;
        std::string body;
        double timeoutSeconds;
        size_t maxBytes;  // 0: no limit
    };
    std::shared_ptr<HttpRequest> Start(const Call& call);
    void Finish(Transfer& transfer, int curlCode);

    void* mMulti = nullptr;
    std::vector<std::unique_ptr<Transfer>> mTransfers;
};

}  // namespace eng
