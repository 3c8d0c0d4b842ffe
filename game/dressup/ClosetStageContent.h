#pragma once
// ClosetStageContent: the closet stage's content (resource "Datas/Closet Stage", format in
// content/README.md): its three cameras with their resting priorities, its two backgrounds, and its idle
// and six show-off timelines, each a timeline file of its own.
//
// Read once when the main-scene template is registered, so a fault stops the start-up with the file and
// the fault named, instead of a closet that opens without its stage.
#include "engine/assets/Resources.h"
#include "engine/storage/Json.h"
#include "engine/timeline/TimelineAsset.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace orvo {

struct ClosetStageContent {
    struct CameraEntry {
        std::string name;
        int priority = 1;
    };
    // In the order of the stage's fields: outfit, haircut, makeup.
    std::array<CameraEntry, 3> cameras;
    std::string outfitBackground;
    std::string haircutBackground;
    // The idle loop first, then the show-off of each category in category order.
    static constexpr std::array<const char*, 7> kTimelineKeys{"idle",   "outfit",   "haircut",      "haircutColor",
                                                              "makeup", "lipstick", "contactLenses"};
    std::array<std::shared_ptr<const engine::TimelineAsset>, 7> timelines;

    static constexpr const char* kResourcePath = "Datas/Closet Stage";

    // engine::ContentError naming the file and the fault. `timeline` reads a timeline file named by the
    // content (relative to the content folder).
    static ClosetStageContent FromJson(const engine::json::Json& content, const std::string& file,
                                       const std::function<engine::TimelineAsset(const std::string&)>& timeline);
    static ClosetStageContent FromResource(const engine::json::Json& content, const engine::ResourceFile& file);
};

}  // namespace orvo
