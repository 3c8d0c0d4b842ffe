#pragma once
// The cross-promotion block of the end-of-episode screen: a banner for the maker's other series and a
// button that opens the more-series panel in close-only mode.
//
// Cross-promotion unlocks once, when the player finishes an episode whose number reaches the remote
// "CrossPromoteLevel" (PlayerData.UnlockCrossPromote, stored by the next save). From then on, when a
// trends catalogue is there, each end screen slides the banner in (1 s wait, 0.3 s) and cycles it:
// the entry's sheet frames every 0.15 s and the entries every 10 s, on unscaled time so it runs while
// the game is paused. Each entry shown is reported (a design event and its impression address); a tap
// opens its store link. Until unlocked, or without a catalogue, the banner stays out of sight at
// (-280, 0). The block steps only while the end screen is active.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/render/Texture.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/crosspromote/ZorrenURLData.h"

#include <optional>
#include <string>
#include <vector>

namespace orvo {

class EpisodeController;

class GameCompletedMenuPanel : public engine::Cloneable<GameCompletedMenuPanel, engine::Behaviour> {
public:
    static constexpr engine::Vec3 kHiddenPosition{-280.0f, 0.0f, 0.0f};
    static constexpr float kSlideDelaySeconds = 1.0f;
    static constexpr float kSlideSeconds = 0.3f;
    static constexpr float kFrameSeconds = 0.15f;
    static constexpr float kEntrySeconds = 10.0f;

    // ---- set by the template ----------------------------------------------------------------------
    engine::Handle<engine::Button> crossPromoteButton;
    engine::Handle<engine::Image> crossPromoteImage;
    engine::Handle<engine::Text> crossPromoteText;
    engine::Handle<engine::Button> moreSeriesButton;

    // ---- state ------------------------------------------------------------------------------------
    engine::Handle<engine::RectTransform> crossPromoteObject;  // the banner's, taken at Init
    std::optional<ZorrenURLTrendsData> trendsData;
    int trendsDataIndex = 0;
    std::string crossPromoteUrl;
    bool isCD = false;
    std::vector<engine::Sprite> showImageSprite;
    int spriteIndex = 0;
    float countDown_Sprite = 0.0f;
    float countDown_CP = 0.0f;

    // Once, from the end screen's Init.
    void Init();
    // For each end screen, with the finished episode's controller (empty when there is none).
    void Show(const engine::Handle<EpisodeController>& epController);
    void Hide() { isCD = false; }
    void RefreshCrossPromoteImage();
    void CrossPromoteButton();
    void MoreSeriesButton();
    static void RequestShowUrl(const std::string& url);

    void OnUpdate() override;
    void OnDestroyed() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::Tween slide_;
    bool bound_ = false;
};

}  // namespace orvo
