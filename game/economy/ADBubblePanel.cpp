/*
 * Drifts a coin button between the edges of its panel and pays cash for a rewarded video when it
 * is tapped. Show measures the bounds and starts the first leg; OnUpdate then moves the coin along
 * the leg and asks NextLeg for another once it arrives. A leg is described by its start, target,
 * duration and progress, which NextLeg sets together. The payout goes through CurrencyPanel's cash
 * delegate, so it needs that panel to have been loaded.
 */
#include "game/economy/ADBubblePanel.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/economy/CurrencyPanel.h"
#include "game/economy/ads/AdsSdk.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace orvo {

engine::RectTransform* ADBubblePanel::adsCoin() const {
    const engine::Button* button = btn_adsCoin.Get();
    return button != nullptr ? button->object().GetComponent<engine::RectTransform>() : nullptr;
}

void ADBubblePanel::Init() {
    UIBase::Init();
    // Without this guard a second Init would add both listeners again, and one tap would ask for
    // two videos.
    if (bound_) return;
    bound_ = true;
    if (btn_adsCoin) {
        btn_adsCoin->onClick.AddListener([this] { ClickButton(); });
        btn_adsCoin->onClick.AddListener([this] { BtnAdsCoinOnClick(); });
    }
}

void ADBubblePanel::Show() {
    UIBase::Show();
    const auto* rect = object().GetComponent<engine::RectTransform>();
    // Without a rectangle the size is zero, so both bounds become 0 and each target is the centre.
    const engine::Rect bounds = rect != nullptr ? rect->rect() : engine::Rect{};
    // A panel smaller than twice the inset keeps the coin at its centre rather than flipping the bounds.
    screenX = std::max(0.0f, bounds.width / 2.0f - kEdgeInset);
    // A height of 1000 gives 500 - 100 = 400; a height of 150 gives 75 - 100, which is raised to
    // 0.
    screenY = std::max(0.0f, bounds.height / 2.0f - kEdgeInset);
    // The coin stands on no particular edge yet, so this draw merely decides which edge the first
    // leg will not go to.
    edge_ = engine::Random::Main().Range(0, 4);
    drifting_ = adsCoin() != nullptr;
    if (drifting_) NextLeg();
}

void ADBubblePanel::Hide() {
    UIBase::Hide();
    drifting_ = false;
}

void ADBubblePanel::NextLeg() {
    engine::RectTransform* coin = adsCoin();
    if (coin == nullptr) {
        drifting_ = false;
        return;
    }
    // Each leg starts from where the coin really is, so it does not jump when the panel is shown
    // again halfway through a leg.
    start_ = coin->anchoredPosition();
    curTarget = GetRandomTarget(edge_);
    const float dx = curTarget.x - start_.x;
    const float dy = curTarget.y - start_.y;
    // The time follows from the length, so that speed is the same on long and short legs: 600
    // units at speed 2 take 300 seconds.
    const float distance = std::sqrt(dx * dx + dy * dy);
    // No speed (or nowhere to go) ends the leg at once instead of dividing by zero.
    duration_ = moveSpeed > 0.0f ? distance / moveSpeed : 0.0f;
    t_ = 0.0f;
}

engine::Vec2 ADBubblePanel::GetRandomTarget(int& curEdge) {
    engine::Random& random = engine::Random::Main();
    int edge = curEdge;
    while (edge == curEdge) edge = random.Range(0, 4);
    curEdge = edge;
    // The edge fixes one coordinate and the other is random. With bounds 440 and 400, edge 2 gives
    // x = -440 and a y between -400 and 400.
    switch (edge) {
        case 0: return {random.Range(-screenX, screenX), screenY};
        case 1: return {random.Range(-screenX, screenX), -screenY};
        case 2: return {-screenX, random.Range(-screenY, screenY)};
        default: return {screenX, random.Range(-screenY, screenY)};
    }
}

void ADBubblePanel::OnUpdate() {
    const float dt = engine::Time::Main().deltaTime();
    // The spin comes before the drift check, so the image keeps turning even when the coin has
    // stopped drifting.
    if (engine::RectTransform* coin = moneyImage.Get()) {
        engine::Vec3 angles = coin->localEulerAngles();
        // Kept within one turn so that hours of spinning lose no precision.
        angles.z = std::fmod(angles.z + kCoinDegreesPerSecond * dt, 360.0f);
        coin->SetLocalEulerAngles(angles);
    }
    if (!drifting_) return;
    engine::RectTransform* coin = adsCoin();
    if (coin == nullptr) {
        drifting_ = false;
        return;
    }
    if (t_ < 1.0f) {
        // Progress runs from 0 to 1. A leg without duration jumps to 1, which puts the coin on its
        // target in this same frame.
        t_ = duration_ > 0.0f ? t_ + dt / duration_ : 1.0f;
        // A long frame can push `t_` past 1; the clamp keeps the coin from overshooting its
        // target.
        const float t = std::clamp(t_, 0.0f, 1.0f);
        coin->SetAnchoredPosition({start_.x + (curTarget.x - start_.x) * t, start_.y + (curTarget.y - start_.y) * t});
    }
    if (t_ >= 1.0f && isFloating) NextLeg();
}

void ADBubblePanel::BtnAdsCoinOnClick() {
    // One payout per video, whatever the SDK repeats; the bubble stays for the next one.
    auto paid = std::make_shared<bool>(false);
    // The flag is shared, so copies of the callback see the same value. It does not capture the
    // panel, so the cash is still paid if the bubble has gone by the time the video ends.
    AdsSdk::AD().ShowRewardedAd("Bubble Button", [paid] {
        if (*paid) return;
        *paid = true;
        if (const CurrencyPanel::PlusCount& plus = CurrencyPanel::PlusCashCount()) {
            plus(kVideoCash, {}, "shop", "BubbleRVToCash");
        } else {
            engine::Log::Error("ADBubblePanel: the bubble's video found no wallet; no cash given");
        }
    });
}

void ADBubblePanel::RemapReferences(const engine::CloneMap& map) {
    UIBase::RemapReferences(map);
    btn_adsCoin = map.Remap(btn_adsCoin);
    moneyImage = map.Remap(moneyImage);
}

}  // namespace orvo
