/*
 * Runs an httplib server on a thread of its own and keeps each POST and GET it receives, in order
 * of arrival, for the test to read back. One mutex guards the request list, the reply and the two
 * flags that the handlers share with the test. A handler records its request before it waits on
 * mReleased, so a held request already shows in Count.
 */
#include "tests/support/LoopbackServer.h"

#include <httplib.h>

#include <chrono>
#include <stdexcept>

namespace test {

LoopbackServer::LoopbackServer() : mServer(std::make_unique<httplib::Server>()) {
    auto handler = [this](const httplib::Request& req, httplib::Response& res) {
        std::unique_lock lock(mMutex);
        ReceivedRequest r{req.method, req.path, req.body, {}};
        for (const auto& [k, v] : req.headers) r.headers.emplace(k, v);
        mRequests.push_back(std::move(r));
        // A hanging server: the answer waits, but never past the test's own end.
        mReleased.wait_for(lock, std::chrono::seconds(20), [this] { return !mHeld || mStopping; });
        // Read after the wait, with the lock taken again, so a SetReply made during a hold also
        // changes the answer to requests already held.
        res.status = mStatus;
        res.set_content(mReplyText, "text/plain");
    };
    mServer->Post(".*", handler);
    mServer->Get(".*", handler);
    mPort = mServer->bind_to_any_port("127.0.0.1");
    if (mPort <= 0) throw std::runtime_error("loopback server: cannot bind 127.0.0.1");
    mThread = std::thread([this] { mServer->listen_after_bind(); });
    for (int i = 0; i < 5000 && !mServer->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!mServer->is_running()) throw std::runtime_error("loopback server: did not start");
}

LoopbackServer::~LoopbackServer() {
    {
        std::lock_guard lock(mMutex);
        // Set before stop and join, or a held handler would keep the thread from ending until its
        // wait ran out.
        mStopping = true;
    }
    mReleased.notify_all();
    mServer->stop();
    mThread.join();
}

std::string LoopbackServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(mPort) + path;
}

void LoopbackServer::SetReply(int status, const std::string& text) {
    std::lock_guard lock(mMutex);
    mStatus = status;
    mReplyText = text;
}

void LoopbackServer::Hold() {
    std::lock_guard lock(mMutex);
    mHeld = true;
}

void LoopbackServer::Release() {
    {
        std::lock_guard lock(mMutex);
        mHeld = false;
    }
    mReleased.notify_all();
}

std::vector<ReceivedRequest> LoopbackServer::Requests() const {
    std::lock_guard lock(mMutex);
    return mRequests;
}

std::vector<std::string> LoopbackServer::Bodies() const {
    std::vector<std::string> out;
    // Requests takes the lock and returns a copy; locking here as well would deadlock, as
    // std::mutex is not recursive.
    for (auto& r : Requests()) out.push_back(r.body);
    return out;
}

size_t LoopbackServer::Count() const {
    std::lock_guard lock(mMutex);
    return mRequests.size();
}

}  // namespace test
