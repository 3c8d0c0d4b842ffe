#pragma once
// What an episode file (builder "episode", content/README.md) holds, read and checked before anything is
// built: the root's settings, its dialogue database, actors, cameras, actor switches and directors with
// their timelines. The episode builder turns it into the template; the start-up reads every episode the
// drama graphs name through it, so that a damaged file stops the start instead of an episode later.
#include "engine/assets/Resources.h"
#include "engine/dialogue/DialogueDatabase.h"
#include "engine/render/RenderTexture.h"
#include "engine/storage/Json.h"
#include "engine/timeline/TimelineAsset.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orvo {

struct EpisodeDirectorContent {
    std::string name;
    std::string timeline;                                 // its timeline file; empty for a silent director
    double duration = 0;                                  // without a timeline
    std::shared_ptr<const engine::TimelineAsset> asset;  // with one
    bool isGroup = false;
};

struct EpisodeCameraContent {
    std::string name;
    int priority = 0;
};

// The model of the episode's shared render texture (its screen-sized copy is made on first request).
struct EpisodeRenderTextureContent {
    int depth = 24;  // depth-buffer bits: 0, 16, 24 or 32
    engine::RenderTextureFormat format = engine::RenderTextureFormat::Default;
    int antiAliasing = 1;  // samples per pixel: 1, 2, 4 or 8
    engine::FilterMode filterMode = engine::FilterMode::Bilinear;
};

// A camera drawing into the shared render texture, shown on the image overlays of virtual cameras.
struct EpisodeRenderCameraContent {
    std::string name;
    std::vector<std::string> overlays;  // virtual cameras of the episode
};

struct EpisodeSwitchContent {
    std::string name;
    std::string trackName;
    std::vector<std::string> timelines;
    std::vector<std::pair<std::string, std::string>> actors;  // actorName, animator object

    // The rebinding's rule: the actor name, or the animator's object name for an entry without one.
    bool Binds(const std::string& actor) const;
};

struct EpisodeContent {
    std::string name;
    bool isJumpAD = false;
    int star = 0;
    int cash = 150;
    float audioFabeTime = 1.0f;
    std::string music;
    float musicVolume = 1.0f;
    std::shared_ptr<const engine::DialogueDatabase> database;
    std::vector<std::string> actors;
    std::vector<EpisodeCameraContent> cameras;
    std::optional<EpisodeRenderTextureContent> renderTexture;
    std::vector<EpisodeRenderCameraContent> renderCameras;
    std::vector<EpisodeSwitchContent> switches;
    std::vector<EpisodeDirectorContent> directors;  // the groups first, in file order, then the other directors

    const EpisodeDirectorContent* FindDirector(const std::string& name) const;
    const EpisodeSwitchContent* FindSwitch(const std::string& name) const;
};

// Reads an episode file's JSON; engine::ContentError naming `file` and the fault. The timelines and the
// dialogue database it names are read too (a drama's database is parsed once while any reading holds it).
EpisodeContent ReadEpisodeContent(const engine::json::Json& content, const engine::ResourceFile& file);

}  // namespace orvo
