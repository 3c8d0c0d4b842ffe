// Bytes as the simulated ad networks' settings (resource "Sdk Simulation", sdk-simulation.json): the
// reader either gives times and revenue ranges the networks can use or refuses the file with
// engine::ContentError. Anything else escaping is a fault.
#include "engine/assets/Resources.h"
#include "engine/sdk/AdSimulationSettings.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

bool Usable(const engine::SecondsRange& range) { return range.min >= 0 && range.min <= range.max; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    const engine::ResourceFile file(".", "sdk-simulation.json");
    try {
        const engine::AdSimulationSettings settings =
            engine::AdSimulationSettings::FromResource(engine::Resources::ParseText(text, file.Name()), file);
        // Delays are never negative and every range can be drawn from.
        if (!(settings.initSeconds >= 0) || !(settings.showSeconds >= 0) || !Usable(settings.loadSeconds) ||
            !Usable(settings.rewardedRevenue) || !Usable(settings.interstitialRevenue) ||
            !Usable(settings.bannerRevenue) || !Usable(settings.mediumRectangleRevenue)) {
            std::abort();
        }
    } catch (const engine::ContentError&) {
        // Refused with the file and the fault.
    }
    return 0;
}
