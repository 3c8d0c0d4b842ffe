#pragma once
// The player's progress in one drama, kept in the saved player record.
#include "game/story/SceneData.h"

#include <optional>
#include <string>
#include <vector>

namespace orvo {

struct Favorability {
    std::string name;  // the actor's name in the dialogue database
    int value = 0;

    Favorability() = default;
    Favorability(std::string actor, int points) : name(std::move(actor)), value(points) {}

    template <class V>
    void Visit(V& v) {
        v("name", name);
        v("value", value);
    }
};

struct DramaSchedule {
    std::string dramaName;
    std::string timelineName;  // timeline group of the current episode; empty plays the first active group
    int dramaLevel = 1;
    int rewardIndex = 0;
    std::optional<SceneData> sceneData;  // the current episode; none until the drama has a first episode
    std::vector<std::string> playDramas;  // episodes left behind, each once, in order of first departure
    std::vector<Favorability> favorabilities;
    bool isRepeat = false;
    std::vector<std::string> unliockDramas;  // "episode/timeline group" unlocked for good at the gate

    DramaSchedule() = default;
    DramaSchedule(std::string drama, std::string timeline, std::optional<SceneData> scene);

    // Records the episode being left (when a new one is given), then stores the new episode and group.
    void Modify(const std::string& timeline, const std::optional<SceneData>& scene);
    void AddPlayDrama();
    void PlusFavorability(const std::string& name);
    void AddUnliockDrama(const std::string& text);
    bool IsUnliockDrama(const std::string& text) const;

    template <class V>
    void Visit(V& v) {
        v("dramaName", dramaName);
        v("timelineName", timelineName);
        v("dramaLevel", dramaLevel);
        v("rewardIndex", rewardIndex);
        v("sceneData", sceneData);
        v("playDramas", playDramas);
        v("favorabilities", favorabilities);
        v("isRepeat", isRepeat);
        v("unliockDramas", unliockDramas);
    }
};

}  // namespace orvo
