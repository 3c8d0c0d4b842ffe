/*
 * Serves the dialogue hub: reports choices to analytics, collects the price of paid ones and
 * awards stars. OnCreated places handlers in the static DialogueAction fields. Both paid paths run
 * the choice callback first, and only a true answer leads to the report and the change of
 * currency. A video reward that arrives while the dialogue is paused waits in heldVideoChoice_ for
 * the unpaused event. A gem shortage during an episode alternates between the need-gems panel and
 * the shop, using showShopType and a counter in the player data.
 */
#include "game/story/DialogueActionController.h"

#include "engine/core/Object.h"
#include "engine/dialogue/DialogueSystem.h"
#include "engine/sdk/ProductAnalytics.h"
#include "game/core/data/DataManager.h"
#include "game/core/ui/UIAudio.h"
#include "game/core/ui/UIManager.h"
#include "game/economy/CurrencyPanel.h"
#include "game/economy/ads/AdsSdk.h"
#include "game/story/EpisodeController.h"

#include <fmt/format.h>

#include <utility>

namespace orvo {
namespace {

constexpr std::string_view kItemType = "Dialogue";
constexpr int kNeedGemsSteps = 3;  // need-gems steps over the player's lifetime before the shop only

// The current progress record's drama, place (episode, with "_timelineName" when one is set) and level.
struct Progress {
    std::string drama;
    std::string episode;
    std::string place;
    int level = 1;
};

// Without a progress record only the drama name is filled; episode and place stay empty and the
// level stays 1. With episode "E1" and timeline name "T1" the place is "E1_T1".
Progress CurrentProgress() {
    Progress progress;
    const PlayerData& player = DataManager::_playerData;
    const DramaSchedule* record = player.GetDramaSchedul();
    if (record == nullptr) {
        progress.drama = player.dramaName;
        return progress;
    }
    progress.drama = record->dramaName;
    progress.level = record->dramaLevel;
    if (record->sceneData) progress.episode = record->sceneData->episode;
    progress.place = progress.episode;
    if (!record->timelineName.empty()) progress.place += "_" + record->timelineName;
    return progress;
}

void SpendGems(int gems, const std::string& itemId) {
    // The spend goes through a function held by CurrencyPanel; while none is set, no gems are
    // taken.
    if (const CurrencyPanel::MinusCount& spend = CurrencyPanel::MinusGemCount()) spend(gems, std::string(kItemType), itemId);
}

void AddStars(int stars, const std::string& itemId) {
    if (const CurrencyPanel::PlusCount& add = CurrencyPanel::PlusStarCount()) add(stars, {}, std::string(kItemType), itemId);
}

}  // namespace

std::string_view DialogueActionController::DialogueButtonStateName(DialogueButtonState state) {
    switch (state) {
        case DialogueButtonState::DialogueShow: return "DialogueShow";
        case DialogueButtonState::DialogueClick: return "DialogueClick";
        case DialogueButtonState::DialogueConsumeGem: return "DialogueConsumeGem";
        case DialogueButtonState::DialogueRV: return "DialogueRV";
    }
    return "";
}

// ---- engine hooks ---------------------------------------------------------------------------------

void DialogueActionController::OnCreated() {
    // The hub fields are static and can outlive this object, and OnDestroyed does not clear them.
    // Capturing a handle instead of the raw pointer turns a late call into a no-op.
    const engine::Handle<DialogueActionController> self(*this);
    DialogueAction::showButton.Assign([self](DialogueButtonType type, int id) {
        if (DialogueActionController* live = self.Get()) live->ShowButton(type, id);
    });
    DialogueAction::clickButton.Assign([self](DialogueButtonType type, int id) {
        if (DialogueActionController* live = self.Get()) live->ClickButton(type, id);
    });
    DialogueAction::clickGemButton.Assign([self](int gemCount, int id, DialogueDelegate::ChoiceCallback callback) {
        if (DialogueActionController* live = self.Get()) live->ClickGemButton(gemCount, id, callback);
    });
    DialogueAction::clickRvButton.Assign([self](int id, DialogueDelegate::ChoiceCallback callback) {
        if (DialogueActionController* live = self.Get()) live->ClickRvButton(id, std::move(callback));
    });
    DialogueAction::subtitleShow.Assign([self](const std::string& conversation, int id) {
        if (DialogueActionController* live = self.Get()) live->SubtitleShow(conversation, id);
    });
    // A static function that reads global data, so it needs no handle to this object.
    DialogueAction::isRvChoice.Assign(&DialogueActionController::IsRvChoice);
    unpausedListener_ = engine::DialogueSystem::Shared().unpaused.AddListener([self] {
        if (DialogueActionController* live = self.Get()) live->DialogueUnpaused();
    });
}

void DialogueActionController::OnDestroyed() {
    // Id 0 stands for no subscription, so a controller that never subscribed, or has already
    // unsubscribed, removes nothing.
    if (unpausedListener_ != 0) engine::DialogueSystem::Shared().unpaused.RemoveListener(unpausedListener_);
    unpausedListener_ = 0;
}

// ---- hub listeners --------------------------------------------------------------------------------

void DialogueActionController::ShowButton(DialogueButtonType buttonType, int id) {
    NewDesignEvent(DialogueButtonState::DialogueShow, buttonType, id);
}

void DialogueActionController::ClickButton(DialogueButtonType buttonType, int id) {
    if (UIAudio* audio = UIAudio::Audio()) audio->ClickButton();
    NewDesignEvent(DialogueButtonState::DialogueClick, buttonType, id);
}

void DialogueActionController::ClickGemButton(int gemCount, int id, const DialogueDelegate::ChoiceCallback& callback) {
    // Having exactly the price is enough: at a cost of 20, a player with 20 goes on, while one
    // with 19 is sent to a panel and the callback is not run.
    if (DataManager::_playerData.gemCount < gemCount) {
        if (engine::Object::FindFirstOfType<EpisodeController>() != nullptr) {
            ShowShop();
        } else {  // a conversation outside an episode
            // Outside an episode the rotation is skipped, and neither its step nor its counter
            // changes.
            DataManager::_dontSaveData.shopPosition = ShopPosition::RVGem;
            UIManager::Open(PanelName::ShopPanel);
        }
        return;
    }
    // The price is owed only for a choice the dialogue took: a stale or paused menu takes nothing.
    if (!callback || !callback()) return;
    NewDesignEvent(DialogueButtonState::DialogueConsumeGem, DialogueButtonType::GemButton, id);
    // Read once, so the gem spend and the star gain carry the same item id.
    const std::string itemId = DialogueItemId();
    SpendGems(gemCount, itemId);
    AddStars(kGemChoiceStars, itemId);
}

void DialogueActionController::ClickRvButton(int id, DialogueDelegate::ChoiceCallback callback) {
    const engine::Handle<DialogueActionController> self(*this);
    // The reward can arrive after this controller is gone; the handle is then empty and the choice
    // is not taken. The callback is moved into the lambda to stay alive until then.
    AdsSdk::AD().ShowRewardedAd(std::string(kVideoPlacement), [self, callback = std::move(callback), id] {
        if (DialogueActionController* live = self.Get()) live->VideoRewarded(id, callback);
    });
}

void DialogueActionController::VideoRewarded(int id, DialogueDelegate::ChoiceCallback callback) {
    // The video pauses the game, and with it the dialogue, until it closes, and the reward may come
    // first: then the choice is taken the moment the dialogue moves again (before anything else can be
    // tapped), and only a choice the dialogue took earns the star.
    if (engine::DialogueSystem::Shared().IsPaused()) {
        // There is a single slot, so a newer held choice replaces an older one.
        heldVideoChoice_ = HeldVideoChoice{id, std::move(callback)};
        return;
    }
    TakeVideoChoice(id, callback);
}

// Shared by the immediate and the held path. A refused choice leaves without a report or a star.
void DialogueActionController::TakeVideoChoice(int id, const DialogueDelegate::ChoiceCallback& callback) {
    if (!callback || !callback()) return;
    NewDesignEvent(DialogueButtonState::DialogueRV, DialogueButtonType::RVButton, id);
    AddStars(kVideoChoiceStars, DialogueItemId());
}

void DialogueActionController::DialogueUnpaused() {
    if (!heldVideoChoice_) return;
    // The choice is moved out and the slot emptied before the callback runs, so another unpaused
    // event raised during the callback cannot take the same choice twice.
    const HeldVideoChoice held = std::move(*heldVideoChoice_);
    heldVideoChoice_.reset();
    TakeVideoChoice(held.id, held.callback);
}

void DialogueActionController::SubtitleShow(const std::string& conversation, int id) {
    // Sends two events that differ by the episode. For drama "D", episode "E1", conversation "C"
    // and id 4 they are "SubtitleShow:D:C:4" and "SubtitleShowNew:D:E1:C:4".
    const Progress progress = CurrentProgress();
    engine::ProductAnalytics& analytics = engine::ProductAnalytics::Instance();
    analytics.DesignEvent(fmt::format("SubtitleShow:{}:{}:{}", progress.drama, conversation, id));
    analytics.DesignEvent(fmt::format("SubtitleShowNew:{}:{}:{}:{}", progress.drama, progress.episode, conversation, id));
}

bool DialogueActionController::IsRvChoice() { return DataManager::_dontSaveData.rvChoice; }

// ---- the out-of-gems rotation ---------------------------------------------------------------------

void DialogueActionController::ShowShop() {
    // Starting from NeedGems with a count of 0, successive shortages give need-gems, shop,
    // need-gems, shop, need-gems. The count is then 3, and further shortages go straight to the
    // shop without touching showShopType.
    PlayerData& player = DataManager::_playerData;
    if (player.showShopTypeCount >= kNeedGemsSteps) {
        OpenShopPanel();
        return;
    }
    if (showShopType == ShowShopType::NeedGems) {
        // With isNeedGems set, this step opens the shop instead, but it still counts towards the
        // limit and still advances the rotation.
        if (player.isNeedGems) {
            OpenShopPanel();
        } else {
            UIManager::Open(PanelName::NeedGemsPanel);
        }
        ++player.showShopTypeCount;
        showShopType = ShowShopType::Shop;
        return;
    }
    OpenShopPanel();
    showShopType = ShowShopType::NeedGems;
}

void DialogueActionController::OpenShopPanel() {
    EpisodeController* episode = engine::Object::FindFirstOfType<EpisodeController>();
    // Stands in for the counter when there is no episode. It starts at 0 on each call, so such an
    // opening lands on LuckSpin.
    int outside = 0;
    int& count = episode != nullptr ? ShopOpenCount(*episode) : outside;
    // Even counts give LuckSpin and odd ones RVGem: the first opening in an episode is LuckSpin,
    // the second RVGem. The position is stored before the panel opens, so the panel can read it
    // while opening.
    DataManager::_dontSaveData.shopPosition = count % 2 == 0 ? ShopPosition::LuckSpin : ShopPosition::RVGem;
    ++count;
    UIManager::Open(PanelName::ShopPanel);
}

// Undoes the switch to Shop made when the need-gems step ran, so the next shortage gets that step
// again while the counter is below its limit.
void DialogueActionController::NeedGemsBuy() { showShopType = ShowShopType::NeedGems; }

int& DialogueActionController::ShopOpenCount(EpisodeController& episode) { return episode.shopOpenCount; }

// ---- analytics ------------------------------------------------------------------------------------

void DialogueActionController::NewDesignEvent(DialogueButtonState state, DialogueButtonType buttonType, int id) {
    // For a gem choice with id 4 tapped at place "E1_T1" of drama "D" the event is
    // "DialogueClick:D:E1_T1:GemButton:4".
    const Progress progress = CurrentProgress();
    engine::ProductAnalytics::Instance().DesignEvent(fmt::format("{}:{}:{}:{}:{}", DialogueButtonStateName(state),
                                                                 progress.drama, progress.place,
                                                                 DialogueButtonTypeName(buttonType), id));
}

// The level is padded to three digits: 7 gives "Episode007", and a missing progress record gives
// "Episode001". Longer numbers are not cut.
std::string DialogueActionController::DialogueItemId() { return fmt::format("Episode{:03d}", CurrentProgress().level); }

}  // namespace orvo
