// Bytes as a timeline file. A file either reads as an asset or is refused with engine::ContentError;
// anything else is a fault. A read asset is then played by a director through its end, with every track
// bound to one object and every signal method name unbound, as content with missing receivers would be.
#include "engine/assets/Resources.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineAsset.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    std::shared_ptr<const engine::TimelineAsset> asset;
    try {
        asset = std::make_shared<const engine::TimelineAsset>(
            engine::TimelineAsset::FromJson(engine::Resources::ParseText(text, "t.json"), "t.json"));
    } catch (const engine::ContentError&) {
        return 0;
    }
    for (const auto& signal : asset->signals) {
        if (!(signal.time >= 0 && signal.time <= asset->duration)) std::abort();
    }
    engine::Runtime runtime;
    runtime.scenes().Register("Fuzz", [&](engine::Scene&) {
        engine::Object& object = engine::Object::Create("Director");
        auto& director = object.AddComponent<engine::PlayableDirector>();
        director.SetAsset(asset);
        for (const auto& track : asset->tracks) director.SetBinding(track.name, &object);
        director.Play();
    });
    runtime.scenes().LoadScene("Fuzz");
    // Long timelines are cut short: a few frames of a quarter second, then a stop.
    for (int frame = 0; frame < 16; ++frame) runtime.Tick(0.25f);
    return 0;
}
