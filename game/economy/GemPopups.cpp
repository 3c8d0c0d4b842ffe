/*
 * Runs two modal gem popups: one trades a rewarded video for gems, the other hands over a gift
 * when its button is clicked. Show starts an entrance sequence and takes a pause under the popup's
 * own caller; Hide kills whatever is still moving and gives the pause back. The buttons never call
 * Hide themselves but ask UIManager to close the panel. Gems are paid through CurrencyPanel's
 * callback, and the player data is saved after that.
 */
#include "game/economy/GemPopups.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/core/GameSettingsTool.h"
#include "game/core/data/DataManager.h"
#include "game/core/ui/UIManager.h"
#include "game/economy/CurrencyPanel.h"
#include "game/economy/ads/AdsSdk.h"

#include <memory>

namespace orvo {
namespace {

// The handle ties the tween to the group. Getter and setter keep the raw pointer, so they rely on
// the tween ending with its target.
engine::Tween Fade(engine::CanvasGroup* group, float alpha, float seconds, engine::Ease ease) {
    return engine::TweenRunner::Main()
        .To(engine::Handle<engine::HandleTarget>(group), [group] { return group->alpha(); },
            [group](float value) { group->SetAlpha(value); }, alpha, seconds)
        .SetEase(ease);
}

// Starts from the scale the card has at that moment, so an exit that interrupts the entrance
// shrinks from the size reached.
engine::Tween Scale(engine::RectTransform* rect, float scale, float seconds, engine::Ease ease) {
    return engine::TweenRunner::Main()
        .To(engine::Handle<engine::HandleTarget>(rect), [rect] { return rect->localScale(); },
            [rect](const engine::Vec3& value) { rect->SetLocalScale(value); }, engine::Vec3{scale, scale, scale},
            seconds)
        .SetEase(ease);
}

// A button the template lacks is skipped. Listeners add up and hold the panel by reference, so
// bind once per panel, and the panel must outlive its buttons' clicks.
void Bind(const engine::Handle<engine::Button>& button, UIBase& panel, std::function<void()> handler) {
    if (!button) return;
    button->onClick.AddListener([&panel] { panel.ClickButton(); });
    button->onClick.AddListener(std::move(handler));
}

}  // namespace

// ---- NeedGemsPanel -------------------------------------------------------------------------------------

void NeedGemsPanel::Init() {
    UIBase::Init();
    // A second Init would bind the handlers again, and one click on the offer would then ask for
    // two videos.
    if (bound_) return;
    bound_ = true;
    Bind(closeButton, *this, [this] { CloseButton(); });
    Bind(ferrButton, *this, [this] { FerrButton(); });
}

void NeedGemsPanel::Show() {
    UIBase::Show();
    // An exit still running from the last showing is dropped; its finish step would hide the
    // reopened popup. That step also resets hiding_, so it is reset here instead.
    sequence_.Kill();
    hiding_ = false;
    isClick = true;
    GameSettingsTool::Pause(PauseCaller::NeedGems);
    engine::CanvasGroup* canvasGroup = group.Get();
    engine::RectTransform* card = popup.Get();
    // With nothing to animate, the close button is released at once; the pause stays until Hide.
    if (canvasGroup == nullptr || card == nullptr) {
        isClick = false;
        return;
    }
    canvasGroup->SetAlpha(0.0f);
    card->SetLocalScale({0.0f, 0.0f, 0.0f});
    sequence_ = engine::TweenRunner::Main().CreateSequence(engine::Handle<engine::HandleTarget>(this));
    // The scale runs beside the fade, so the longer 0.55 s counts; with the 0.3 s interval the
    // close button wakes after 0.85 s.
    sequence_.Append(Fade(canvasGroup, 1.0f, 0.25f, engine::Ease::InQuad))
        .Join(Scale(card, 1.0f, 0.55f, engine::Ease::OutBack))
        .AppendInterval(0.3f)
        .AppendCallback([this] { isClick = false; })
        .SetUpdate(engine::UpdateType::Unscaled);
}

void NeedGemsPanel::Hide() {
    // The panel manager has pooled the popup already: a Hide during the entrance (a video that paid at
    // once) must still take it down, or it would stay up holding the pause with a dead close button.
    if (hiding_) return;
    hiding_ = true;
    isClick = true;
    sequence_.Kill();
    // Shared by the animated and the immediate exit. The base Hide and the Resume wait for the
    // end, so the card stays visible and the game paused for the 0.55 + 0.25 = 0.8 s of the exit.
    const auto finish = [this] {
        UIBase::Hide();
        hiding_ = false;
        isClick = false;
        GameSettingsTool::Resume(PauseCaller::NeedGems);
    };
    engine::CanvasGroup* canvasGroup = group.Get();
    engine::RectTransform* card = popup.Get();
    if (canvasGroup == nullptr || card == nullptr) {
        finish();
        return;
    }
    sequence_ = engine::TweenRunner::Main().CreateSequence(engine::Handle<engine::HandleTarget>(this));
    sequence_.Append(Scale(card, 0.0f, 0.55f, engine::Ease::InBack))
        .Append(Fade(canvasGroup, 0.0f, 0.25f, engine::Ease::OutQuad))
        .AppendCallback(finish)
        .SetUpdate(engine::UpdateType::Unscaled);
}

void NeedGemsPanel::CloseButton() {
    if (isClick) return;
    UIManager::Close(PanelName::NeedGemsPanel);
    // Only closing without a video lowers the count; VideoRewarded closes the panel directly.
    --DataManager::_playerData.needGemsCount;
}

void NeedGemsPanel::FerrButton() {
    auto paid = std::make_shared<bool>(false);  // one payout per video
    // The callback captures just the flag and calls a static method, so it does not need this
    // popup to exist when the video ends.
    AdsSdk::AD().ShowRewardedAd("NeedGems", [paid] {
        if (*paid) return;
        *paid = true;
        VideoRewarded();
    });
}

void NeedGemsPanel::VideoRewarded() {
    UIManager::Close(PanelName::NeedGemsPanel);
    // Set before needGemsBuy runs, so the rotation it restarts already finds the flag.
    DataManager::_playerData.isNeedGems = true;
    if (CurrencyPanel::PlusGemCount()) {
        CurrencyPanel::PlusGemCount()(kVideoGems, {}, "shopRV", "needgems");
    } else {
        engine::Log::Error("NeedGemsPanel: the video's gems found no wallet");
    }
    if (needGemsBuy) needGemsBuy();
    // Saved now: a watched video's gems must not depend on a later checkpoint.
    DataManager::SaveData();
}

// Without this a clone would keep driving the template's buttons and card. A new handle field
// needs its line here.
void NeedGemsPanel::RemapReferences(const engine::CloneMap& map) {
    UIBase::RemapReferences(map);
    closeButton = map.Remap(closeButton);
    ferrButton = map.Remap(ferrButton);
    group = map.Remap(group);
    popup = map.Remap(popup);
}

// ---- GiftGemPanel --------------------------------------------------------------------------------------

void GiftGemPanel::Init() {
    UIBase::Init();
    // Stands before the bound_ check, so each Init makes sure there is a group to fade.
    if (!group) group = &object().AddComponent<engine::CanvasGroup>();
    if (bound_) return;
    bound_ = true;
    Bind(collectButton, *this, [this] { CollectButton(); });
}

void GiftGemPanel::Show() {
    UIBase::Show();
    sequence_.Kill();
    collectFade_.Kill();
    // Opened again for each showing, since CollectButton leaves it set.
    isClick = false;
    engine::CanvasGroup* canvasGroup = group.Get();
    if (canvasGroup == nullptr) return;
    canvasGroup->SetAlpha(0.0f);
    // The pause comes at 1.5 s and full opacity at 1.85 s, on unscaled time so that the fade goes
    // on under the pause.
    sequence_ = engine::TweenRunner::Main().CreateSequence(engine::Handle<engine::HandleTarget>(this));
    sequence_.AppendInterval(kWaitSeconds)
        .AppendCallback([] { GameSettingsTool::Pause(PauseCaller::GiftGemPanel); })
        .Append(Fade(canvasGroup, 1.0f, 0.35f, engine::Ease::Unset))
        .SetUpdate(engine::UpdateType::Unscaled);
}

void GiftGemPanel::Hide() {
    // A popup closed before its delayed pause must not raise that pause afterwards.
    sequence_.Kill();
    // Its completion closes the panel by name and could otherwise close a later showing.
    collectFade_.Kill();
    UIBase::Hide();
    GameSettingsTool::Resume(PauseCaller::GiftGemPanel);
}

void GiftGemPanel::CollectButton() {
    if (isClick) return;
    // Set before the payout, so a second click during the closing delay pays nothing.
    isClick = true;
    DataManager::_playerData.isGiftGem = true;
    if (CurrencyPanel::PlusGemCount()) {
        CurrencyPanel::PlusGemCount()(kGiftGems, {}, "gemPack", "GiftGem");
    } else {
        engine::Log::Error("GiftGemPanel: the gift's gems found no wallet");
    }
    // Saved now, so that a game that dies before the next checkpoint neither loses nor repeats the gift.
    DataManager::SaveData();
    // The popup stays fully shown while the gems fly, then closes.
    engine::CanvasGroup* canvasGroup = group.Get();
    if (canvasGroup == nullptr) {
        UIManager::Close(PanelName::GiftGemPanel);
        return;
    }
    // Fades to the opacity already reached, so it works as a timer: 1 s delay plus 0.5 s, then the
    // close.
    collectFade_ = Fade(canvasGroup, 1.0f, 0.5f, engine::Ease::Unset)
                       .SetDelay(1.0f)
                       .SetUpdate(engine::UpdateType::Unscaled)
                       .OnComplete([] { UIManager::Close(PanelName::GiftGemPanel); });
}

void GiftGemPanel::RemapReferences(const engine::CloneMap& map) {
    UIBase::RemapReferences(map);
    collectButton = map.Remap(collectButton);
    group = map.Remap(group);
}

}  // namespace orvo
