#pragma once
// A run that cannot go on: a content file that fails after a clean start-up (changed or damaged on disk
// while the game runs) leaves the game without the screen it must show next, and trying it again would
// only fail again. The game says why here; the front-ends end the run with that text, as they do for a
// start that fails. The first reason stays. Main thread only.
#include <string>

namespace orvo {

class RunStop {
public:
    static void Request(std::string reason);
    static bool Requested() { return !reason_.empty(); }
    // Empty while the run may go on.
    static const std::string& Reason() { return reason_; }
    // A new run (tests).
    static void Reset() { reason_.clear(); }

private:
    static inline std::string reason_;
};

}  // namespace orvo
