// The poster's entry points and bounds, the same for every platform: the transfers themselves
// go through libcurl (HttpPoster.cpp) or, in the browser build, the browser's fetch
// (HttpPoster.web.cpp).
#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "engine/services/HttpPoster.h"

namespace eng {

void HttpPoster::CheckRequest(const std::string& url, double timeoutSeconds, const std::string& what) {
    std::string scheme = url.substr(0, url.find("://"));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    if (url.find("://") == std::string::npos || (scheme != "http" && scheme != "https"))
        throw std::invalid_argument(what + ": only http:// and https:// URLs are allowed, not '" + url + "'");
    // Also catches NaN, which compares false both ways.
    if (!(timeoutSeconds > 0 && timeoutSeconds <= kMaxTimeoutSeconds))
        throw std::invalid_argument(what + ": a time-out must be more than 0 and at most " +
                                    std::to_string(int(kMaxTimeoutSeconds)) + " seconds, not " +
                                    std::to_string(timeoutSeconds));
}

std::shared_ptr<HttpRequest> HttpPoster::Post(const std::string& url, const std::string& body, double timeoutSeconds) {
    return Engine::Current().GetSystem<HttpPoster>().Start({url, true, body, timeoutSeconds, kMaxResponseBytes});
}

std::shared_ptr<HttpRequest> HttpPoster::Get(const std::string& url, double timeoutSeconds, size_t maxBytes) {
    return Engine::Current().GetSystem<HttpPoster>().Start(
        {url, false, "", timeoutSeconds, maxBytes > 0 ? maxBytes : kMaxResponseBytes});
}

}  // namespace eng
