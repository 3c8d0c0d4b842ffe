/*
 * Runs the gate on three pieces of state: shown_, closing_ and the showing_ counter. Show takes
 * the pause, resets the state and fades the groups in one after another; the button handlers test
 * the state before they act. An accepted choice goes through Close, which fades out and only then
 * closes the panel and saves, while Hide gives back the pause that Show took. Both animations
 * share sequence_, so each one kills the other before it starts.
 */
#include "game/story/EpUnlockPanel.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/sdk/ProductAnalytics.h"
#include "engine/tween/TweenRunner.h"
#include "game/core/GameSettingsTool.h"
#include "game/core/data/DataManager.h"
#include "game/core/ui/UIManager.h"
#include "game/economy/CurrencyPanel.h"
#include "game/economy/ads/AdsSdk.h"
#include "game/story/DramaSchedule.h"
#include "game/story/EpisodeController.h"

#include <memory>

namespace orvo {
namespace {

// The getter supplies the group's current alpha, so callers name only the target value and need
// not know how far an earlier fade got.
engine::Tween Fade(engine::CanvasGroup* group, float alpha) {
    return engine::TweenRunner::Main().To(
        engine::Handle<engine::HandleTarget>(group), [group] { return group->alpha(); },
        [group](float value) { group->SetAlpha(value); }, alpha, EpUnlockPanel::kFadeSeconds);
}

}  // namespace

std::string_view EpUnlockPanel::ID02Name(ID02 value) {
    switch (value) {
        case ID02::Show: return "Show";
        case ID02::Click: return "Click";
        case ID02::Complete: return "Complete";
    }
    return "";
}

std::string_view EpUnlockPanel::ID04Name(ID04 value) {
    switch (value) {
        case ID04::Skip: return "Skip";
        case ID04::Gem: return "Gem";
        case ID04::RV: return "RV";
        case ID04::Unlocked: return "Unlocked";
    }
    return "";
}

void EpUnlockPanel::Init() {
    UIBase::Init();
    // Listeners add up, so a second Init without this guard would make one tap run its handler
    // twice.
    if (bound_) return;
    bound_ = true;
    const auto bind = [this](const engine::Handle<engine::Button>& button, void (EpUnlockPanel::*handler)()) {
        if (!button) return;
        button->onClick.AddListener([this] { ClickButton(); });
        button->onClick.AddListener([this, handler] { (this->*handler)(); });
    };
    bind(gemButton, &EpUnlockPanel::GemButton);
    bind(adButton, &EpUnlockPanel::AdButton);
    bind(closeButton, &EpUnlockPanel::CloseButton);
}

void EpUnlockPanel::Show() {
    UIBase::Show();
    ++showing_;
    shown_ = true;
    closing_ = false;
    sequence_.Kill();
    // Must come before Key(), which reads the episode through this handle and gives an empty key
    // without one.
    episodeController = engine::Object::FindFirstOfType<EpisodeController>();
    GameSettingsTool::Pause(PauseCaller::EpUnlock);
    dramaName_ = DataManager::_playerData.dramaName;
    const std::string key = Key();
    SetDesignEvent(ID02::Show, key, ID04::Gem);
    SetDesignEvent(ID02::Show, key, ID04::RV);
    if (engine::Button* close = closeButton.Get()) {
        close->object().SetActive(UIManager::PanelIsOpen(PanelName::DebugPanel));
    }
    if (engine::Text* price = GemText.Get()) price->SetText(std::to_string(gemCount));
    _countDown = 0;
    RefreshBalance();

    engine::CanvasGroup* groups[] = {backdropPanel.Get(), ovrinGroup.Get(), gemGroup.Get(), adGroup.Get()};
    for (engine::CanvasGroup* group : groups) {
        // All groups go to 0 before the sequence is built, so those whose turn comes later stay
        // invisible until then.
        if (group != nullptr) group->SetAlpha(0.0f);
    }
    sequence_ = engine::TweenRunner::Main().CreateSequence(engine::Handle<engine::HandleTarget>(this));
    float at = 0;
    for (engine::CanvasGroup* group : groups) {
        if (group != nullptr) sequence_.Insert(at, Fade(group, 1.0f));
        // Advances for a missing group too, so the others keep their places: the four fades start
        // at 0, 0.25, 0.5 and 0.75 s and the last ends at 1 s.
        at += kFadeSeconds;
    }
    sequence_.SetUpdate(engine::UpdateType::Unscaled);
}

void EpUnlockPanel::Hide() {
    sequence_.Kill();
    // From here a reward callback still on its way finds shown_ false and does nothing.
    shown_ = false;
    closing_ = false;
    GameSettingsTool::Resume(PauseCaller::EpUnlock);
    UIBase::Hide();
}

void EpUnlockPanel::OnUpdate() {
    _countDown += engine::Time::Main().unscaledDeltaTime();
    if (_countDown < kBalanceRefreshSeconds) return;
    RefreshBalance();
    // Restarts from zero and drops the remainder: with frames of 0.16 s the label is refreshed at
    // 0.32 s, and the next wait is again at least 0.3 s.
    _countDown = 0;
}

void EpUnlockPanel::RefreshBalance() {
    if (engine::Text* balance = balanceGemText.Get()) balance->SetText(std::to_string(DataManager::_playerData.gemCount));
}

std::string EpUnlockPanel::Key() const {
    const EpisodeController* episode = episodeController.Get();
    return episode != nullptr ? episode->GetEpAllName() : std::string();
}

DramaSchedule* EpUnlockPanel::Schedule() const { return DataManager::_playerData.GetDramaSchedul(dramaName_); }

// A click on the gem offer in group "main" of episode "ep9" gives "EpUnlock:Click:ep9/main:Gem".
void EpUnlockPanel::SetDesignEvent(ID02 id02, const std::string& key, ID04 id04) const {
    std::string text = "EpUnlock:";
    text += ID02Name(id02);
    text += ':';
    text += key;
    text += ':';
    text += ID04Name(id04);
    engine::ProductAnalytics::Instance().DesignEvent(text);
}

void EpUnlockPanel::GemButton() {
    if (!shown_ || closing_) return;
    const std::string key = Key();
    SetDesignEvent(ID02::Click, key, ID04::Gem);
    // A balance equal to the price is enough: with a price of 20, 20 gems pass and 19 open the
    // shop. That return leaves shown_ and closing_ alone, so the button works again afterwards.
    if (DataManager::_playerData.gemCount < gemCount) {
        // The gate waits under the shop; its balance label follows what the player earns there.
        UIManager::Open(PanelName::ShopPanel);
        return;
    }
    if (!CurrencyPanel::MinusGemCount()) {
        // Unlocking without taking the price would give the episode away for good.
        engine::Log::Error("EpUnlockPanel: the wallet is not loaded; the gate stays closed");
        return;
    }
    Unlock();
    Close(ID04::Gem);
    // Close has only queued its save for the end of the fade, so this charge, made in the same
    // call, is already in the record when it is written.
    CurrencyPanel::MinusGemCount()(gemCount, "EpUnlock", key);
}

void EpUnlockPanel::AdButton() {
    if (!shown_ || closing_) return;
    SetDesignEvent(ID02::Click, Key(), ID04::RV);
    // The callback may run long after this call. It holds a handle, which gives null once the
    // panel is gone, and the number of this showing: a video asked for in showing 1 is ignored
    // when the gate is in showing 2.
    const engine::Handle<EpUnlockPanel> self(this);
    const unsigned showing = showing_;
    AdsSdk::AD().ShowRewardedAd("UnlockEp", [self, showing] {
        // Only the showing the video was asked for, and only while it still waits.
        EpUnlockPanel* panel = self.Get();
        if (panel == nullptr || panel->showing_ != showing || !panel->shown_ || panel->closing_) return;
        panel->Close(ID04::RV);
    });
}

void EpUnlockPanel::CloseButton() {
    // The developer panel is tested again here because Show set the button's visibility only once,
    // and the panel may have closed since.
    if (!shown_ || closing_ || !UIManager::PanelIsOpen(PanelName::DebugPanel)) return;
    Close(ID04::Skip);
}

void EpUnlockPanel::Close(ID04 id04) {
    // Set before anything else, so a tap or reward that arrives during the fade is turned away.
    closing_ = true;
    SetDesignEvent(ID02::Complete, Key(), id04);
    sequence_.Kill();
    sequence_ = engine::TweenRunner::Main().CreateSequence(engine::Handle<engine::HandleTarget>(this));
    for (engine::CanvasGroup* group : {ovrinGroup.Get(), gemGroup.Get(), adGroup.Get()}) {
        if (group != nullptr) sequence_.Insert(0.0f, Fade(group, 0.0f));
    }
    if (engine::CanvasGroup* backdrop = backdropPanel.Get()) {
        // The groups fade from 0 to 0.25 s and the backdrop from 0.15 to 0.4 s, so the picture
        // goes before the darkness behind it.
        sequence_.Insert(kBackdropCloseDelaySeconds, Fade(backdrop, 0.0f));
    } else {
        // Without a backdrop this interval still keeps a delay before the closing callback.
        sequence_.AppendInterval(kBackdropCloseDelaySeconds + kFadeSeconds);
    }
    sequence_.AppendCallback([] {
        UIManager::Close(PanelName::EpUnlockPanel);
        DataManager::SaveData();
    });
    sequence_.SetUpdate(engine::UpdateType::Unscaled);
}

void EpUnlockPanel::Unlock() {
    DramaSchedule* schedule = Schedule();
    if (schedule == nullptr) {
        engine::Log::Error("EpUnlockPanel: no progress record of " + dramaName_ + " to store the unlock in");
        return;
    }
    schedule->AddUnliockDrama(Key());
}

// A new handle field must be added here too, or a cloned panel would go on pointing at the object
// its source refers to.
void EpUnlockPanel::RemapReferences(const engine::CloneMap& map) {
    UIBase::RemapReferences(map);
    backdropPanel = map.Remap(backdropPanel);
    ovrinGroup = map.Remap(ovrinGroup);
    gemGroup = map.Remap(gemGroup);
    adGroup = map.Remap(adGroup);
    gemButton = map.Remap(gemButton);
    adButton = map.Remap(adButton);
    closeButton = map.Remap(closeButton);
    GemText = map.Remap(GemText);
    balanceGemText = map.Remap(balanceGemText);
    episodeController = map.Remap(episodeController);
}

}  // namespace orvo
