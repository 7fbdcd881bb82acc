/*
 * Decides when a play-log record may go out, judging the server by the outcomes of earlier
 * records. The sender calls SetUrl, waits while MustWait holds, then asks MaySend; after a yes it
 * must report through Done, which ends the waiting.
 */
#include "game/services/PlayLogGate.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace Tovric {

namespace {
// libcurl's words for a name that did not resolve ("Could not resolve host: ...").
bool LookupFailed(const std::string& error) {
    return error.find("resolve") != std::string::npos;
}
// "http://10.0.0.7:80/h5/send", "http://[::1]/": no lookup for these.
bool NumericHost(const std::string& url) {
    const size_t start = url.find("://");
    if (start == std::string::npos) return false;
    const std::string rest = url.substr(start + 3);
    if (rest.starts_with("[")) return true;
    const std::string host = rest.substr(0, rest.find_first_of(":/"));
    return !host.empty() && host.find_first_not_of("0123456789.") == std::string::npos;
}

}  // namespace

void PlayLogGate::SetUrl(const std::string& url) {
    if (url == mUrl) return;
    *this = PlayLogGate();
    // Set after the reset above, which empties it.
    mUrl = url;
    mHostKnown = NumericHost(url);
}

bool PlayLogGate::MaySend(double now) {
    if (now < mRetryAt) {
        Dropped("the log server's name did not resolve; trying again in a while", now);
        return false;
    }
    if (!mHostKnown) mLookupInFlight = true;
    return true;
}

void PlayLogGate::Done(const std::string& error, double now) {
    mLookupInFlight = false;
    if (error.empty()) {
        mHostKnown = true;
        mPause = kFirstRetrySeconds;
        return;
    }
    if (LookupFailed(error)) {
        mHostKnown = false;
        // A first failure at 100 s bars records until 101 s and makes the next pause 2 s; after 32
        // s comes 60, not 64.
        mRetryAt = now + mPause;
        mPause = std::min(mPause * 2, kMaxRetrySeconds);
    } else {
        mHostKnown = true;
    }
    Dropped(error, now);
}

void PlayLogGate::Dropped(const std::string& reason, double now) {
    ++mDropped;
    // The count is kept while silent, so the next warning includes these records.
    if (mWarned && now - mLastWarning < kWarnEverySeconds) return;
    eng::Log::Warning(eng::LogCategory::Services,
                      "play log: " + std::to_string(mDropped) + " records dropped: " + reason);
    mWarned = true;
    mLastWarning = now;
    mDropped = 0;
}

}  // namespace Tovric
