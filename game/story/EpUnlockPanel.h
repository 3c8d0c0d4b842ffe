#pragma once
// The episode unlock gate: a modal in front of the later episodes, opened by the episode player 0.2 s
// after an episode numbered 9 or above starts while the remote switch is on, unless the episode's key
// ("episode/timeline group") is already among the current drama's unlocked keys.
//
// The player either pays kGemCount gems, which stores the key for good, or watches an "UnlockEp"
// rewarded video, which lets only this playing go on. With too few gems the gem offer opens the shop
// and the gate waits under it; its balance label follows the wallet every 0.3 s of real time. A close
// button exists for developers only (shown while the developer panel is open).
//
// While shown the game is paused (PauseCaller::EpUnlock). Its groups fade in and out on unscaled time;
// the buttons work during the entrance, but once the gate has begun to close every offer is ignored, so
// a second tap can neither spend a second price nor start a second video. A video that pays out after
// the gate was taken down from outside (the loading screen) changes nothing. Every step sends a design
// event "EpUnlock:<ID02>:<key>:<ID04>". Closing saves the records (the unlock and the spend).
// Main thread only.
#include "game/core/ui/UIBase.h"

#include "engine/core/Handle.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

#include <string>
#include <string_view>

namespace orvo {

class EpisodeController;
struct DramaSchedule;

class EpUnlockPanel : public engine::Cloneable<EpUnlockPanel, UIBase> {
public:
    enum class ID02 : int { Show = 0, Click = 1, Complete = 2 };
    enum class ID04 : int { Skip = 0, Gem = 1, RV = 2, Unlocked = 4 };
    static std::string_view ID02Name(ID02 value);
    static std::string_view ID04Name(ID04 value);

    static constexpr float kBalanceRefreshSeconds = 0.3f;
    static constexpr float kFadeSeconds = 0.25f;
    static constexpr float kBackdropCloseDelaySeconds = 0.15f;

    // ---- set by the template ------------------------------------------------------------------------
    engine::Handle<engine::CanvasGroup> backdropPanel;
    engine::Handle<engine::CanvasGroup> ovrinGroup;  // the heroine's picture
    engine::Handle<engine::CanvasGroup> gemGroup;
    engine::Handle<engine::CanvasGroup> adGroup;
    engine::Handle<engine::Button> gemButton;
    engine::Handle<engine::Button> adButton;
    engine::Handle<engine::Button> closeButton;  // developers only
    int gemCount = 20;
    engine::Handle<engine::Text> GemText;
    engine::Handle<engine::Text> balanceGemText;

    // ---- run state ----------------------------------------------------------------------------------
    engine::Handle<EpisodeController> episodeController;  // the running episode, found on Show
    float _countDown = 0;
    // The gate has begun to close: the offers do nothing more.
    bool isClosing() const { return closing_; }

    void Init() override;
    void Show() override;
    void Hide() override;
    void OnUpdate() override;

    void GemButton();
    void AdButton();
    void CloseButton();
    void Close(ID04 id04);
    void Unlock();
    void SetDesignEvent(ID02 id02, const std::string& key, ID04 id04) const;

    // The running episode's unlock key; empty without an episode.
    std::string Key() const;

    void RemapReferences(const engine::CloneMap& map) override;

private:
    // The current drama's progress record, looked up by name each time: the record list may grow.
    DramaSchedule* Schedule() const;
    void RefreshBalance();

    engine::Sequence sequence_;
    std::string dramaName_;  // the drama whose record the gate was shown for
    bool closing_ = false;
    bool shown_ = false;
    unsigned showing_ = 0;  // bumped by every Show, so a video of an earlier showing pays nothing now
    bool bound_ = false;
};

}  // namespace orvo
