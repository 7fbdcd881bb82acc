#pragma once
// A small HTTP server on 127.0.0.1 for tests of the play log: it records every request and
// answers with a chosen status and text, or holds its answers back to play a hanging server.
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace test {

struct ReceivedRequest {
    std::string method;
    std::string path;
    std::string body;
    std::multimap<std::string, std::string> headers;
};

class LoopbackServer {
public:
    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::string Url(const std::string& path = "/h5/send") const;
    int Port() const { return mPort; }

    void SetReply(int status, const std::string& text);
    // While held, requests are recorded but not answered until Release (or the server stops).
    void Hold();
    void Release();

    std::vector<ReceivedRequest> Requests() const;
    std::vector<std::string> Bodies() const;
    size_t Count() const;

private:
    std::unique_ptr<httplib::Server> mServer;
    std::thread mThread;
    int mPort = 0;

    mutable std::mutex mMutex;
    std::condition_variable mReleased;
    std::vector<ReceivedRequest> mRequests;
    int mStatus = 200;
    std::string mReplyText = "ok";
    bool mHeld = false;
    bool mStopping = false;
};

}  // namespace test
