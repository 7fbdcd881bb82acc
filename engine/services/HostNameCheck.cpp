/*
 * Judges by environment and spelling whether a name is left to libcurl; other names go to
 * getaddrinfo on a detached thread, which answers through a future.
 */
#include "engine/services/HostNameCheck.h"

#include <netdb.h>
#include <sys/socket.h>

#include <cstdlib>
#include <thread>

namespace eng {

bool CurlMustResolve(const std::string& host) {
    // The variables libcurl reads for a proxy (it ignores HTTP_PROXY in capitals).
    for (const char* variable : {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return true;
    }
    if (host == "localhost" || host.ends_with(".localhost")) return true;
    if (host.empty()) return true;
    // Capitals fail this test too, so "Example.com" gives true; HttpPoster's HostName lowers them
    // beforehand.
    for (const char c : host)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-')) return true;
    return false;
}

std::future<bool> StartHostNameCheck(const std::string& host) {
    std::promise<bool> answer;
    std::future<bool> future = answer.get_future();
    // The lambda owns its copy of the host and the promise, so it can outlive the caller; the
    // future had to be taken before this move.
    std::thread([host, answer = std::move(answer)]() mutable {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        const int status = getaddrinfo(host.c_str(), nullptr, &hints, &found);
        if (found) freeaddrinfo(found);
        answer.set_value(status == 0);
    }).detach();
    // Unlike one from std::async, this future does not block when destroyed.
    return future;
}

std::string HostNotFoundError(const std::string& host) {
    return "Could not resolve host: " + host;
}

}  // namespace eng
