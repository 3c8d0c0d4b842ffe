/*
 * Turns the closet stage's JSON into a checked ClosetStageContent, throwing a ContentError at the
 * first fault. FromJson reads cameras, backgrounds and timelines in turn through small helpers
 * that check presence and type, and gets each timeline asset through a callback. FromResource
 * supplies a callback that reads from the resource.
 */
#include "game/dressup/ClosetStageContent.h"

#include "engine/assets/ContentError.h"

namespace orvo {
namespace {

using engine::json::Json;

// Marked noreturn because the helpers rely on it: after a failed check they go on as if the value
// were good.
[[noreturn]] void Fail(const std::string& file, const std::string& what) { throw engine::ContentError(file, what); }

// Returns a reference into the document, valid only while the document lives. The where text is
// put before the member's name, giving for example: camera "outfit": "name" is missing.
const Json& Member(const Json& object, const char* name, const std::string& file, const std::string& where) {
    auto it = object.find(name);
    if (it == object.end()) Fail(file, where + "\"" + name + "\" is missing");
    return *it;
}

std::string Text(const Json& object, const char* name, const std::string& file, const std::string& where) {
    const Json& value = Member(object, name, file, where);
    if (!value.is_string() || value.get<std::string>().empty()) Fail(file, where + "\"" + name + "\" must be a non-empty text");
    return value.get<std::string>();
}

const Json& Object(const Json& object, const char* name, const std::string& file, const std::string& where) {
    const Json& value = Member(object, name, file, where);
    if (!value.is_object()) Fail(file, where + "\"" + name + "\" must be an object");
    return value;
}

}  // namespace

ClosetStageContent ClosetStageContent::FromJson(const Json& content, const std::string& file,
                                                const std::function<engine::TimelineAsset(const std::string&)>& timeline) {
    if (!content.is_object()) Fail(file, "the file must hold a JSON object");
    ClosetStageContent stage;
    const Json& cameras = Object(content, "cameras", file, "");
    const char* cameraKeys[3] = {"outfit", "haircut", "makeup"};
    for (int i = 0; i < 3; ++i) {
        const std::string where = std::string("camera \"") + cameraKeys[i] + "\": ";
        const Json& entry = Object(cameras, cameraKeys[i], file, "cameras: ");
        stage.cameras[i].name = Text(entry, "name", file, where);
        // Optional: without it the entry keeps the default priority of 1.
        if (auto p = entry.find("priority"); p != entry.end()) {
            if (!p->is_number_integer()) Fail(file, where + "\"priority\" must be a whole number");
            // Read wide and checked before narrowing, so 5000000000 is refused rather than cut
            // down to some int.
            const auto value = p->get<long long>();
            if (value < 0 || value > 1000) Fail(file, where + "\"priority\" must lie in 0..1000");
            stage.cameras[i].priority = static_cast<int>(value);
        }
    }
    // Compares each camera with those before it, so every pair is checked once: 1 with 0, then 2
    // with 0 and 1.
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < i; ++j) {
            if (stage.cameras[i].name == stage.cameras[j].name) Fail(file, "two cameras share the name \"" + stage.cameras[i].name + "\"");
        }
    }
    const Json& backgrounds = Object(content, "backgrounds", file, "");
    stage.outfitBackground = Text(backgrounds, "outfit", file, "backgrounds: ");
    stage.haircutBackground = Text(backgrounds, "haircut", file, "backgrounds: ");
    if (stage.outfitBackground == stage.haircutBackground) Fail(file, "the two backgrounds must have different names");
    const Json& timelines = Object(content, "timelines", file, "");
    // The index ties key and slot together: key 3, "haircutColor", fills timelines[3]. Reordering
    // kTimelineKeys moves the assets too.
    for (std::size_t i = 0; i < kTimelineKeys.size(); ++i) {
        const std::string relative = Text(timelines, kTimelineKeys[i], file, "timelines: ");
        stage.timelines[i] = std::make_shared<const engine::TimelineAsset>(timeline(relative));
    }
    return stage;
}

ClosetStageContent ClosetStageContent::FromResource(const Json& content, const engine::ResourceFile& file) {
    // Capturing the file by reference is enough, as FromJson calls this before it returns and
    // keeps no copy.
    return FromJson(content, file.Name(), [&file](const std::string& relative) {
        return engine::TimelineAsset::FromJson(file.ReadJson(relative), relative);
    });
}

}  // namespace orvo
