#include "game/economy/CurrencyPlusAnimator.h"

#include "engine/core/Time.h"
#include "engine/tween/TweenRunner.h"

#include <climits>
#include <cmath>
#include <string>

namespace orvo {
namespace {

// Truncates toward zero; values beyond the int range show its bound (a float cannot hold INT_MAX itself,
// so a full wallet's float reads 2^31), and a value that is not a number shows 0.
int Truncated(float value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483648.0f) return INT_MAX;
    if (value <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace

// ---- the shown value --------------------------------------------------------------------------------------

void CurrencyPlusAnimator::SetCount(float value) {
    _count = value;
    if (currencyText) currencyText->SetText(std::to_string(Truncated(value)));
}

void CurrencyPlusAnimator::SetCount(int value) {
    _count = static_cast<float>(value);
    if (currencyText) currencyText->SetText(std::to_string(value));
}

// ---- rolling ----------------------------------------------------------------------------------------------

void CurrencyPlusAnimator::Plus(int target) {
    countQueue.push_back(target);
    // On real time, so the roll comes while a popup holds the game paused. The counter owns the wait:
    // it survives hiding and ends with the counter.
    engine::TweenRunner::Main()
        .CreateSequence(engine::Handle<engine::HandleTarget>(this))
        .AppendInterval(kPlusDelaySeconds)
        .AppendCallback([this] { RollNextWaiting(); })
        .SetUpdate(engine::UpdateType::Unscaled);
}

void CurrencyPlusAnimator::Minus(int target) {
    if (countQueue.empty()) {
        RollTo(target);
        return;
    }
    countQueue.push_back(target);
    RollNextWaiting();
}

void CurrencyPlusAnimator::PlusMinusCallback(int target) { RollTo(target); }

void CurrencyPlusAnimator::RollTo(int target) {
    plusToValue = target;
    plusInterval = static_cast<float>(target) - _count;
    isTween = true;
    rollFrames_ = 0;
}

void CurrencyPlusAnimator::RollNextWaiting() {
    if (countQueue.empty()) return;
    const int target = countQueue.front();
    countQueue.pop_front();
    RollTo(target);
}

void CurrencyPlusAnimator::OnUpdate() {
    if (!isTween) return;
    const float share = 2.0f * engine::Time::Main().fixedDeltaTime();
    const float value = _count + plusInterval * share;
    const float end = static_cast<float>(plusToValue);
    ++rollFrames_;
    const bool arrived = (plusInterval > 0.0f && value >= end) || (plusInterval < 0.0f && value <= end);
    // Float steps drift (and a step below the float's resolution at large counts moves nothing), so
    // the roll also ends once its shares add up to the whole distance: always 1 / share frames.
    const bool lastShare = static_cast<float>(rollFrames_) * share >= 1.0f - kShareSlack;
    if (arrived || lastShare) {
        isTween = false;
        SetCount(plusToValue);
        return;
    }
    SetCount(value);
}

void CurrencyPlusAnimator::RemapReferences(const engine::CloneMap& map) {
    target = map.Remap(target);
    currencyText = map.Remap(currencyText);
}

}  // namespace orvo
