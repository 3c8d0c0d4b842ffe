/*
 * Keeps and logs the first stop reason; an empty one gets a default text, because Requested()
 * tests for emptiness.
 */
#include "game/core/RunStop.h"

#include "engine/core/Log.h"

#include <utility>

namespace orvo {

void RunStop::Request(std::string reason) {
    if (Requested()) return;
    if (reason.empty()) reason = "the game cannot go on";
    engine::Log::Error("The run cannot go on: " + reason);
    reason_ = std::move(reason);
}

}  // namespace orvo
