#pragma once
// DialogueActionController: the game's side of the dialogue hub, a component of the story scene.
// When created it assigns the hub's show, click, payment, subtitle and video-switch fields (and never
// removes them); the choice guide adds its listeners after it, so the scene must create it first and
// only once per run.
//
// It reports every shown and tapped choice as a design event, charges gem-cost choices (opening an
// out-of-gems offer when the player cannot pay the full price), plays the rewarded video of video
// choices and pays the choice rewards in stars through the wallet. Design-event texts:
//   <state>:<drama>:<place>:<button type>:<entry id>         place = episode, or episode_timelineName
//   SubtitleShow:<drama>:<conversation>:<entry id>
//   SubtitleShowNew:<drama>:<episode>:<conversation>:<entry id>
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/UIEvent.h"
#include "game/story/DialogueAction.h"

#include <optional>
#include <string>
#include <string_view>

namespace orvo {

class EpisodeController;

class DialogueActionController : public engine::Cloneable<DialogueActionController, engine::Behaviour> {
public:
    // The first field of the choice design events.
    enum class DialogueButtonState : int { DialogueShow = 0, DialogueClick = 1, DialogueConsumeGem = 2, DialogueRV = 3 };
    static std::string_view DialogueButtonStateName(DialogueButtonState state);

    // The out-of-gems offer rotation: the need-gems step, then the shop, alternating.
    enum class ShowShopType : int { NeedGems = 0, Shop = 1 };
    // The rotation's state; NeedGems at process start, not saved.
    static inline ShowShopType showShopType = ShowShopType::NeedGems;

    // Stars paid for a gem-cost choice and for a video choice.
    static constexpr int kGemChoiceStars = 2;
    static constexpr int kVideoChoiceStars = 1;
    // The rewarded-video placement of video choices.
    static constexpr std::string_view kVideoPlacement = "DialogueRV";

    // ---- hub listeners ----------------------------------------------------------------------------
    void ShowButton(DialogueButtonType buttonType, int id);
    // The click sound, then the design event.
    void ClickButton(DialogueButtonType buttonType, int id);
    // Takes the choice when the player holds the full price and charges it when the dialogue took it;
    // otherwise opens an offer and leaves the menu as it is.
    void ClickGemButton(int gemCount, int id, const DialogueDelegate::ChoiceCallback& callback);
    // Takes the choice when the rewarded video pays out, once the dialogue runs again, and pays its star
    // when the dialogue took it; nothing otherwise.
    void ClickRvButton(int id, DialogueDelegate::ChoiceCallback callback);
    void SubtitleShow(const std::string& conversation, int id);
    // NotSaveData.rvChoice: true while video choices are hidden.
    static bool IsRvChoice();

    // ---- the out-of-gems rotation ----------------------------------------------------------------
    // One step: after three need-gems steps (lifetime) always the shop; otherwise the need-gems step
    // (the shop instead once the popup's offer was taken) and the shop, alternating.
    void ShowShop();
    // Opens the shop at the lucky-spin section on even openings of the episode, rewarded gems on odd.
    void OpenShopPanel();
    // The need-gems popup paid its offer: the rotation starts again at the need-gems step.
    static void NeedGemsBuy();

    // "<state>:<drama>:<place>:<type>:<id>", sent as a design event.
    static void NewDesignEvent(DialogueButtonState state, DialogueButtonType buttonType, int id);
    // The wallet's item id of choice payments: "Episode" + the drama level in three digits.
    static std::string DialogueItemId();

    // ---- engine hooks -----------------------------------------------------------------------------
    void OnCreated() override;
    void OnDestroyed() override;

private:
    // A video choice whose reward came while the dialogue was paused, waiting for it to move again.
    struct HeldVideoChoice {
        int id = 0;
        DialogueDelegate::ChoiceCallback callback;
    };
    void VideoRewarded(int id, DialogueDelegate::ChoiceCallback callback);
    void TakeVideoChoice(int id, const DialogueDelegate::ChoiceCallback& callback);
    void DialogueUnpaused();

    // The openings of the shop in the current episode; a new episode controller starts again at 0.
    int& ShopOpenCount(EpisodeController& episode);

    std::optional<HeldVideoChoice> heldVideoChoice_;
    engine::ListenerId unpausedListener_ = 0;
};

}  // namespace orvo
