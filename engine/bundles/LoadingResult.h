#pragma once
// What every asynchronous load of the resource service reports: progress from 0 to 1, then an
// end with or without an error. Callbacks run on the main thread, in the frames the load moves.
#include <functional>
#include <string>

namespace eng {

class LoadingResult {
public:
    virtual ~LoadingResult() = default;

    float Progress() const { return mProgress; }
    bool IsDone() const { return mDone; }
    // Empty unless the load failed.
    const std::string& Error() const { return mError; }
    // Called with every new progress value.
    void OnProgressCallback(std::function<void(float)> callback) { mOnProgress = std::move(callback); }

protected:
    void SetProgress(float progress) {
        if (progress == mProgress) return;
        mProgress = progress;
        if (mOnProgress) mOnProgress(progress);
    }
    void SetError(std::string error) { mError = std::move(error); }
    void SetDone() { mDone = true; }

private:
    float mProgress = 0;
    bool mDone = false;
    std::string mError;
    std::function<void(float)> mOnProgress;
};

}  // namespace eng
