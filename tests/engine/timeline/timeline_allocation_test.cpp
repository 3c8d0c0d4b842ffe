// A playing timeline does not allocate in steady state: frames inside clips of every kind of track.
#include "tests/engine/timeline/TimelineFixture.h"
#include "tests/support/AllocationCounter.h"

#include "engine/timeline/TrackTypeRegistry.h"

namespace engine::testing {
namespace {

// ProcessFrame only raises an int, so the custom behaviour adds no allocation of its own to the
// measured frames.
class FrameCounter final : public ClipBehaviour {
public:
    void ProcessFrame(const ClipContext&, double, double) override { ++frames; }
    int frames = 0;
};

using AllocationTest = TimelineTest;

TEST_F(AllocationTest, FramesOfAPlayingTimelineDoNotAllocate) {
    TrackTypeRegistry::Register("Counted", {[](const TimelineClip&) { return std::make_unique<FrameCounter>(); },
                                            [](std::size_t) { return std::make_unique<TrackMixer>(); }});
    Record(*receiver, {"Start", "Late"});
    // The 104 frames of a quarter second end at 26, inside the clips that last until 50 and before
    // the signal at 90, so nothing starts or ends while allocations are counted.
    Use(R"({"duration": 100, "tracks": [
        {"name": "S", "kind": "signal", "signals": [{"time": 0, "method": "Start"}, {"time": 90, "method": "Late"}]},
        {"name": "C", "kind": "Counted", "clips": [{"start": 0, "duration": 50}, {"start": 60, "duration": 10}]},
        {"name": "A", "kind": "activation", "clips": [{"start": 0, "duration": 50}]},
        {"name": "N", "kind": "animation", "clips": [{"start": 0, "duration": 50, "animation": "Wave"}]},
        {"name": "M", "kind": "audio", "clips": [{"start": 0, "duration": 50, "clip": "Theme"}]}]})");
    director->SetBinding("A", actor.Get());
    director->Play();
    Tick(4);  // warm: the runner, the first evaluation, the start signal
    // The counter is a running total, so only the difference across the 100 frames counts.
    const long long before = counting::AllocationCount();
    Tick(100);
    EXPECT_EQ(counting::AllocationCount() - before, 0);
    // Shows that the timeline really ran: the signal at 0 fired once and the one at 90 was not
    // reached.
    EXPECT_EQ(Take(), std::vector<std::string>{"Start"});
    // The registry is static, so the kind would otherwise stay registered for later tests in the
    // process.
    TrackTypeRegistry::Unregister("Counted");
}

}  // namespace
}  // namespace engine::testing
