#pragma once
// HTTP POST over libcurl's multi interface. Requests run inside the frame loop: the poster
// advances every transfer once per frame without waiting for the network, so a slow, hanging
// or missing server never holds up a frame. Name lookups run on libcurl's resolver thread.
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
    size_t InFlight() const { return mTransfers.size(); }

    void OnInput() override;

private:
    struct Transfer;
    std::shared_ptr<HttpRequest> Start(const std::string& url, const std::string& body, double timeoutSeconds);
    void Finish(Transfer& transfer, int curlCode);

    void* mMulti = nullptr;
    std::vector<std::unique_ptr<Transfer>> mTransfers;
};

}  // namespace eng
