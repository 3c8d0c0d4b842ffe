/*
 * Applies gains and spends to the player's star, cash and gem counts and shows them. A call on a
 * static delegate reaches an Animator handler, which picks a Wallet and passes it to Gain or
 * Spend; these change the count first, then drive the counter and report to analytics. Gains also
 * fly a particle burst, taken from a pool and returned to it when it stops. The counts live in
 * DataManager's player data, so the panel holds no balance of its own, and Init must run before
 * the delegates do anything.
 */
#include "game/economy/CurrencyPanel.h"

#include "engine/core/Log.h"
#include "engine/sdk/ProductAnalytics.h"
#include "game/core/ManagementTool.h"
#include "game/core/data/DataManager.h"
#include "game/core/ui/UIAudio.h"
#include "game/core/ui/UIManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace orvo {
namespace {

// From this episode number on the star counter is unlocked without stars.
constexpr int kStarUnlockAfterEpisode = 10;

// `delegate` then calls what it held before and then `handler`.
template <class Delegate>
void Combine(Delegate& delegate, std::type_identity_t<Delegate> handler) {
    // An empty delegate takes the handler as it is, since calling an empty `std::function` inside
    // the wrapper would throw. The `type_identity_t` parameter keeps the handler out of template
    // deduction, so a plain lambda converts to the delegate's type.
    if (!delegate) {
        delegate = std::move(handler);
        return;
    }
    // The old function is moved into the lambda before the delegate is assigned, so the wrapper
    // holds the earlier handlers and not itself. Arguments are passed as const references, so the
    // first handler cannot use up what the second one needs.
    delegate = [held = std::move(delegate), added = std::move(handler)](const auto&... args) {
        held(args...);
        added(args...);
    };
}

// Counts are kept in the int range: a gain stops at INT_MAX, a spend at 0.
int Clamped(std::int64_t value, std::int64_t low) {
    // Callers add and subtract in 64 bits, so the sum cannot overflow before it is clamped:
    // 2147483640 + 10 becomes 2147483647.
    return static_cast<int>(std::clamp<std::int64_t>(value, low, INT_MAX));
}

void Report(engine::ResourceFlowType flow, std::string_view currency, int value, const std::string& itemType,
            const std::string& itemID) {
    auto& analytics = engine::ProductAnalytics::Instance();
    analytics.ResourceEvent(flow, currency, value, itemType, itemID);
    analytics.DesignEvent(fmt::format("Currency{}:{}:{}:{}:{}", engine::ResourceFlowTypeName(flow), currency,
                                      itemType, itemID, value));
}

// Amounts are positive whole numbers; a negative one is a caller's bug and must not turn a spend into
// a gain (or the reverse).
bool Refused(std::string_view change, std::string_view currency, int value, const std::string& itemType,
             const std::string& itemID) {
    // Zero is let through here without an error; Gain and Spend drop it themselves before asking.
    if (value >= 0) return false;
    engine::Log::Error(fmt::format("CurrencyPanel: {} of {} {} ({}:{}) refused: amounts must be positive", change,
                                   value, currency, itemType, itemID));
    return true;
}

}  // namespace

// Panels that have already run Init are cut off too: their handlers live only in these delegates
// and come back only with another Init.
void CurrencyPanel::ResetDelegates() {
    _plusStarCount = nullptr;
    _plusCashCount = nullptr;
    _plusGemCount = nullptr;
    _minusStarCount = nullptr;
    _minusCashCount = nullptr;
    _minusGemCount = nullptr;
    _showStarGroup = nullptr;
}

// ---- the panel cycle ------------------------------------------------------------------------------------

void CurrencyPanel::Init() {
    UIBase::Init();
    // The delegates are static and outlive any panel: each handler reaches the panel through a handle
    // and does nothing once it is gone.
    const engine::Handle<CurrencyPanel> self(this);
    using Follow = engine::Handle<engine::RectTransform>;
    using Text = const std::string&;
    // Each loaded panel adds its own set of handlers, and the sets all work on the same player
    // data. A gain is therefore counted once only while a single panel is alive.
    Combine(_plusStarCount, [self](int value, Follow follow, Text type, Text id) {
        if (self) self->PlusStarCountAnimator(value, follow, type, id);
    });
    Combine(_plusCashCount, [self](int value, Follow follow, Text type, Text id) {
        if (self) self->PlusCashCountAnimator(value, follow, type, id);
    });
    Combine(_plusGemCount, [self](int value, Follow follow, Text type, Text id) {
        if (self) self->PlusGemCountAnimator(value, follow, type, id);
    });
    Combine(_minusStarCount, [self](int value, Text type, Text id) {
        if (self) self->MinusStarCountAnimator(value, type, id);
    });
    Combine(_minusCashCount, [self](int value, Text type, Text id) {
        if (self) self->MinusCashCountAnimator(value, type, id);
    });
    Combine(_minusGemCount, [self](int value, Text type, Text id) {
        if (self) self->MinusGemCountAnimator(value, type, id);
    });
    Combine(_showStarGroup, [self] {
        if (self) self->ShowStarGroup();
    });
    // Listeners are not copied with the template; the button is a child of this panel.
    if (plusCurrencyButton) plusCurrencyButton->onClick.AddListener([this] { PlusCurrencyButton(); });
}

void CurrencyPanel::Show() {
    UIBase::Show();
    PlayerData& player = DataManager::_playerData;
    // Without a progress record for the current drama the episode counts as 0.
    const DramaSchedule* schedule = player.GetDramaSchedul();
    // `schedule` and its scene data can both be missing, and each is checked before the episode
    // text is read.
    const int episode = schedule != nullptr && schedule->sceneData
                            ? ManagementTool::ExtractNumber(schedule->sceneData->episode)
                            : 0;
    // Episode 10 without stars leaves the flag as it was, while episode 11 or a single star sets
    // it. Nothing here clears it, so spending the last star does not lock the counter again.
    if (episode > kStarUnlockAfterEpisode || player.starCount > 0) player.isUnlockStar = true;
    SetStarGroupShown(player.isUnlockStar);
    if (starCountGroup) starCountGroup->SetCount(player.starCount);
    if (cashCountGroup) cashCountGroup->SetCount(player.cashCount);
    if (gemCountGroup) gemCountGroup->SetCount(player.gemCount);
}

void CurrencyPanel::Hide() { UIBase::Hide(); }

// ---- handlers ---------------------------------------------------------------------------------------------

CurrencyPanel::Wallet CurrencyPanel::Star() {
    // The Wallet holds a reference to the count, so Gain and Spend write straight into the player
    // data even though they take the Wallet as const.
    return {DataManager::_playerData.starCount, starCountGroup, "Star", 0.0f};
}
CurrencyPanel::Wallet CurrencyPanel::Cash() {
    return {DataManager::_playerData.cashCount, cashCountGroup, "Cash", kCashBurstRotation};
}
CurrencyPanel::Wallet CurrencyPanel::Gem() { return {DataManager::_playerData.gemCount, gemCountGroup, "Gem", 0.0f}; }

void CurrencyPanel::PlusStarCountAnimator(int value, engine::Handle<engine::RectTransform> follow,
                                          const std::string& itemType, const std::string& itemID) {
    // Gain ignores zero and negative amounts, and the check after it repeats that condition, so a
    // refused gain does not reveal the counter.
    Gain(Star(), value, follow, itemType, itemID);
    // The gain shows the counter now; only the end screen or a later Show unlocks it for good.
    if (value > 0) SetStarGroupShown(true);
}

void CurrencyPanel::PlusCashCountAnimator(int value, engine::Handle<engine::RectTransform> follow,
                                          const std::string& itemType, const std::string& itemID) {
    Gain(Cash(), value, follow, itemType, itemID);
}

void CurrencyPanel::PlusGemCountAnimator(int value, engine::Handle<engine::RectTransform> follow,
                                         const std::string& itemType, const std::string& itemID) {
    Gain(Gem(), value, follow, itemType, itemID);
}

void CurrencyPanel::MinusStarCountAnimator(int value, const std::string& itemType, const std::string& itemID) {
    Spend(Star(), value, itemType, itemID);
}

void CurrencyPanel::MinusCashCountAnimator(int value, const std::string& itemType, const std::string& itemID) {
    Spend(Cash(), value, itemType, itemID);
}

void CurrencyPanel::MinusGemCountAnimator(int value, const std::string& itemType, const std::string& itemID) {
    Spend(Gem(), value, itemType, itemID);
}

void CurrencyPanel::ShowStarGroup() {
    DataManager::_playerData.isUnlockStar = true;
    SetStarGroupShown(true);
}

void CurrencyPanel::PlusCurrencyButton() {
    // Set before the shop is opened, so the position is already in place when Open runs.
    DataManager::_dontSaveData.shopPosition = ShopPosition::Top;
    UIManager::Open(PanelName::ShopPanel);
}

// ---- changes ----------------------------------------------------------------------------------------------

void CurrencyPanel::Gain(const Wallet& wallet, int value, const engine::Handle<engine::RectTransform>& follow,
                         const std::string& itemType, const std::string& itemID) {
    // Zero is tested first, so it ends quietly, while a negative amount goes on to be logged and
    // refused.
    if (value == 0 || Refused("a gain", wallet.currency, value, itemType, itemID)) return;
    // The low limit is INT_MIN so that a gain does not wipe out a negative count: -5 + 3 stays -2
    // and is not raised to 0.
    wallet.count = Clamped(std::int64_t{wallet.count} + value, INT_MIN);
    // The count is already changed at this point, so a panel without a counter loses only the
    // display and not the currency.
    if (wallet.counter) {
        // A gain of 5 flies 5 particles and a gain of 500 flies 20; the counter still goes to the
        // full new count.
        Burst(std::min(value, kMaxBurstParticles), wallet.burstRotation, *wallet.counter, follow);
        wallet.counter->Plus(wallet.count);
    }
    if (UIAudio* audio = UIAudio::Audio()) audio->PlusCurrency();
    // Reports the amount asked for, even when the count stopped at INT_MAX.
    Report(engine::ResourceFlowType::Source, wallet.currency, value, itemType, itemID);
}

void CurrencyPanel::Spend(const Wallet& wallet, int value, const std::string& itemType, const std::string& itemID) {
    if (value == 0 || Refused("a spend", wallet.currency, value, itemType, itemID)) return;
    // The count does not go below zero: 3 - 10 gives 0, while the report below still says 10.
    // Nothing tells the caller that the balance fell short, which is why spenders check it first.
    wallet.count = Clamped(std::int64_t{wallet.count} - value, 0);
    if (wallet.counter) wallet.counter->Minus(wallet.count);
    Report(engine::ResourceFlowType::Sink, wallet.currency, value, itemType, itemID);
}

// ---- bursts -----------------------------------------------------------------------------------------------

void CurrencyPanel::Burst(int count, float rotation, const CurrencyPlusAnimator& counter,
                          const engine::Handle<engine::RectTransform>& follow) {
    engine::UIParticles* burst = TakeBurst();
    if (burst == nullptr) return;
    // A pooled burst still has the look and target of its last use, perhaps for another currency,
    // so each of these is set again before Play.
    burst->burstCount = count;
    burst->startRotation = rotation;
    burst->startColor = counter.color;
    burst->texture = counter.texture;
    burst->attractionTarget = counter.target;

    if (auto* rect = burst->object().GetComponent<engine::RectTransform>()) {
        // The handle is also empty when the row or button it pointed to has been destroyed; the
        // burst then starts from the panel's origin.
        if (follow) {
            rect->SetPosition(follow->position());
        } else {
            rect->SetAnchoredPosition3D({0.0f, 0.0f, 0.0f});
        }
    }

    // Back to the pool when it stops, without the listener, so a reused burst carries none.
    const engine::Handle<engine::UIParticles> handle(burst);
    const engine::Handle<engine::Object> pool = poolsGroup;
    // The listener captures handles and not the panel, because either object may be gone when the
    // particles stop. The move to the pool comes first, since removing the listeners may discard
    // this lambda along with its captures. Without a pool the burst stays where it is.
    burst->onStopped.AddListener([handle, pool] {
        if (!handle) return;
        if (pool) handle->object().SetParent(pool.Get(), false);
        handle->onStopped.RemoveAllListeners();
    });
    burst->Play();
}

engine::UIParticles* CurrencyPanel::TakeBurst() {
    // Moving the burst out of the pool marks it as in use, so a second gain during its flight
    // takes another one. A pooled child without particles falls through to a new copy.
    if (poolsGroup && poolsGroup->childCount() > 0) {
        engine::Object& idle = poolsGroup->child(0);
        idle.SetParent(&object(), false);
        if (auto* burst = idle.GetComponent<engine::UIParticles>()) return burst;
    }
    if (!particleImage) return nullptr;
    // Copies are made only when the pool has nothing to offer, so the number of bursts follows how
    // many have been in flight at once.
    engine::Object& copy = engine::Object::Instantiate(particleImage->object(), &object());
    return copy.GetComponent<engine::UIParticles>();
}

void CurrencyPanel::SetStarGroupShown(bool shown) {
    // Affects the display alone; the star count changes whether or not its counter is visible.
    if (starCountGroup) starCountGroup->object().SetActive(shown);
}

void CurrencyPanel::RemapReferences(const engine::CloneMap& map) {
    particleImage = map.Remap(particleImage);
    poolsGroup = map.Remap(poolsGroup);
    starCountGroup = map.Remap(starCountGroup);
    cashCountGroup = map.Remap(cashCountGroup);
    gemCountGroup = map.Remap(gemCountGroup);
    plusCurrencyButton = map.Remap(plusCurrencyButton);
}

}  // namespace orvo
