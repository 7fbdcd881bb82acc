#pragma once
// What the play log does while its server cannot be reached, so that a run without a network
// neither floods the console nor starts a name lookup (a resolver thread) for every record:
// - while the host's name has never resolved, one record at a time goes out; the others wait for
//   its outcome;
// - a host that does not resolve is tried again after a pause that doubles (1 s up to a minute),
//   and records in between are dropped;
// - dropped and failed records are summed: at most one warning a minute,
//   "play log: N records dropped: <reason>" (the latest reason).
// Once the host has answered (or failed otherwise than in its lookup), libcurl's own cache of the
// name serves the records that follow, as many at once as the poster allows.
#include <string>

namespace Tovric {

class PlayLogGate {
public:
    static constexpr double kWarnEverySeconds = 60;
    static constexpr double kFirstRetrySeconds = 1;
    static constexpr double kMaxRetrySeconds = 60;

    // The server's URL: a new one starts afresh; a host written as an IP address has no name to
    // look up.
    void SetUrl(const std::string& url);
    // A record is out whose name lookup is the host's first: the next waits for its outcome.
    bool MustWait() const { return !mHostKnown && mLookupInFlight; }
    // Whether a record may be sent at `now` (seconds of running time), once it need not wait; a
    // refused one is counted as dropped.
    bool MaySend(double now);
    // The outcome of a record that was sent: `error` empty when it arrived.
    void Done(const std::string& error, double now);
    // A record that did not go out for `reason` (it could not be sent at all).
    void Dropped(const std::string& reason, double now);

    double RetryPause() const { return mPause; }

private:
    std::string mUrl;
    bool mHostKnown = false;  // the name has resolved once
    bool mLookupInFlight = false;
    double mRetryAt = 0;
    double mPause = kFirstRetrySeconds;
    int mDropped = 0;  // since the last warning
    bool mWarned = false;
    double mLastWarning = 0;
};

}  // namespace Tovric
