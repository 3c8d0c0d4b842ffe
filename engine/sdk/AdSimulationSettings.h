#pragma once
// How the simulated ad networks behave in a player's run, built-in resource "Sdk Simulation"
// (content/sdk-simulation.json):
//     {"initSeconds": 1.5, "loadSeconds": {"min": 1, "max": 4}, "showSeconds": 5,
//      "revenue": {"rewarded_video": {"min": 0.008, "max": 0.03}, "interstitial": {...},
//                  "banner": {...}, "medium_rectangle": {...}}}
// Times are seconds of the frames' real time (the simulated clock in autoplay): the mediation SDK's
// start-up, one ad load (drawn between min and max for each load), how long a full-screen ad stays up.
// Revenue is the USD paid per impression of each format, drawn between min and max. Every member is
// optional and keeps the default below; a value that is negative, or a min above its max, is refused.
// Tests leave the simulations at their scripted defaults (no delays, fixed revenue) instead.
#include "engine/assets/Resources.h"
#include "engine/storage/Json.h"

namespace engine {

struct SecondsRange {
    double min = 0;
    double max = 0;
};

struct AdSimulationSettings {
    double initSeconds = 1.5;
    SecondsRange loadSeconds{1.0, 4.0};
    double showSeconds = 5.0;
    SecondsRange rewardedRevenue{0.008, 0.03};
    SecondsRange interstitialRevenue{0.004, 0.015};
    SecondsRange bannerRevenue{0.0002, 0.001};
    SecondsRange mediumRectangleRevenue{0.0005, 0.002};

    static constexpr const char* kResourcePath = "Sdk Simulation";

    // ContentError naming the file and the member for a wrong type, a negative value or min > max.
    static AdSimulationSettings FromResource(const json::Json& json, const ResourceFile& file);
};

}  // namespace engine
