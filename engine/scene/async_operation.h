#pragma once

#include <cstdint>

namespace engine {

// Work that finishes over frames (bundle, asset and scene loads). The engine advances every
// tracked operation at the start of each frame after the one it was started in.
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    bool IsFinished() const { return done_; }

protected:
    // One frame of progress; returns true when the operation has finished.
    virtual bool Advance() = 0;
    void MarkDone() { done_ = true; }

private:
    friend class Engine;
    bool done_ = false;
    std::uint64_t startFrame_ = 0;
};

}  // namespace engine
