#pragma once
// A drama's cover in the story selection: its progress bar reads the highest episode the player has
// moved on from against the drama's last episode, and the centred cover's tap makes the drama current.
#include "game/story/selection/ScrollViewItem.h"

#include "engine/ui/Slider.h"

namespace orvo {

class EpisodeItem : public engine::Cloneable<EpisodeItem, ScrollViewItem> {
public:
    engine::Handle<engine::Slider> epSlider;

    // The largest episode number of the drama's graph; 0 without one.
    static int GatMaxLevel(const std::string& dramaName);
    // The largest episode number among the episodes of this drama the player has moved on from; 0 when
    // the player has no progress in it.
    int GetLevel() const;
    // Makes `dramaName` the current drama (the current episode follows it at once), points the next
    // loading screen at the story and closes the story selection.
    static void SelectEpisodeButton(const std::string& dramaName);

    void Init() override { ItemShow(); }
    void ItemShow() override;
    void ClickButton() override { SelectEpisodeButton(epName); }

    void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace orvo
