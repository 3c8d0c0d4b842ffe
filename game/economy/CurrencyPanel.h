#pragma once
// The wallet: the top-bar panel with the star, cash and gem counters, and the only code that changes
// PlayerData.starCount, cashCount and gemCount.
//
// The rest of the game earns and spends through six static delegates, filled when the panel is first
// loaded (Init) and empty before: a caller invokes one only when it is set, and a spender checks the
// balance first.
//     if (CurrencyPanel::PlusGemCount()) CurrencyPanel::PlusGemCount()(10, rowRect, "gemPack", "GiftGem");
//     if (CurrencyPanel::MinusGemCount()) CurrencyPanel::MinusGemCount()(2, "Dialogue", "Episode003");
// A gain flies a burst of min(amount, 20) particles from `follow` (none or destroyed: the panel's origin)
// to the counter, plays the currency sound and rolls the counter 0.9 s later; a spend rolls at once.
// Each change sends a resource event and the design event
//     "Currency" + Source|Sink + ":" + Star|Cash|Gem + ":" + itemType + ":" + itemID + ":" + amount
// Amounts are positive: 0 changes nothing, a negative amount is refused with an error in the log. A gain
// stops at INT_MAX; a spend below 0 stops at 0 and still reports the amount asked.
//
// The wallet never saves: callers save at their own checkpoints (DataManager::SaveData). Handlers keep
// working while the panel is hidden; the next Show sets the labels to the counts. Main thread only.
#include "game/core/ui/UIBase.h"
#include "game/economy/CurrencyPlusAnimator.h"

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIParticles.h"

#include <functional>
#include <string>
#include <string_view>

namespace orvo {

class CurrencyPanel : public engine::Cloneable<CurrencyPanel, UIBase> {
public:
    // ---- delegate types -----------------------------------------------------------------------------
    // A gain of `value`, flying from `follow`.
    using PlusCount = std::function<void(int value, engine::Handle<engine::RectTransform> follow,
                                         const std::string& itemType, const std::string& itemID)>;
    // A spend of `value`.
    using MinusCount = std::function<void(int value, const std::string& itemType, const std::string& itemID)>;

    // Most particles in one gain's burst, whatever its size.
    static constexpr int kMaxBurstParticles = 20;
    // Start rotation of the cash burst, degrees (stars and gems start at 0).
    static constexpr float kCashBurstRotation = 65.0f;

    // ---- set by the template ------------------------------------------------------------------------
    engine::Handle<engine::UIParticles> particleImage;  // the template of a burst
    engine::Handle<engine::Object> poolsGroup;          // idle bursts wait here for reuse
    engine::Handle<CurrencyPlusAnimator> starCountGroup;
    engine::Handle<CurrencyPlusAnimator> cashCountGroup;
    engine::Handle<CurrencyPlusAnimator> gemCountGroup;
    engine::Handle<engine::Button> plusCurrencyButton;  // the "+" button

    // ---- the delegates (one set per run; empty until the panel is first loaded) ----------------------
    static const PlusCount& PlusStarCount() { return _plusStarCount; }
    static const PlusCount& PlusCashCount() { return _plusCashCount; }
    static const PlusCount& PlusGemCount() { return _plusGemCount; }
    static const MinusCount& MinusStarCount() { return _minusStarCount; }
    static const MinusCount& MinusCashCount() { return _minusCashCount; }
    static const MinusCount& MinusGemCount() { return _minusGemCount; }
    // Invoked by the end-of-episode screen when an episode pays stars: the star counter is shown for good.
    static inline std::function<void()> _showStarGroup;
    // Back to a fresh process (tests): all seven delegates empty.
    static void ResetDelegates();

    // ---- the panel cycle ----------------------------------------------------------------------------
    // Adds this panel's handlers to the seven delegates (combined with what they held) and binds "+".
    void Init() override;
    // Unlocks the star counter from episode 11 on or with stars held, shows it when unlocked, and sets
    // the three labels to the counts at once.
    void Show() override;
    void Hide() override;

    // ---- handlers behind the delegates --------------------------------------------------------------
    void PlusStarCountAnimator(int value, engine::Handle<engine::RectTransform> follow, const std::string& itemType,
                               const std::string& itemID);
    void PlusCashCountAnimator(int value, engine::Handle<engine::RectTransform> follow, const std::string& itemType,
                               const std::string& itemID);
    void PlusGemCountAnimator(int value, engine::Handle<engine::RectTransform> follow, const std::string& itemType,
                              const std::string& itemID);
    void MinusStarCountAnimator(int value, const std::string& itemType, const std::string& itemID);
    void MinusCashCountAnimator(int value, const std::string& itemType, const std::string& itemID);
    void MinusGemCountAnimator(int value, const std::string& itemType, const std::string& itemID);
    // Sets PlayerData.isUnlockStar and shows the star counter.
    void ShowStarGroup();

    // ---- buttons ------------------------------------------------------------------------------------
    // Opens the shop at its top.
    void PlusCurrencyButton();

    void RemapReferences(const engine::CloneMap& map) override;

private:
    // What distinguishes the three currencies in a change.
    struct Wallet {
        int& count;
        const engine::Handle<CurrencyPlusAnimator>& counter;
        std::string_view currency;  // the analytics text: "Star", "Cash", "Gem"
        float burstRotation;
    };
    Wallet Star();
    Wallet Cash();
    Wallet Gem();

    void Gain(const Wallet& wallet, int value, const engine::Handle<engine::RectTransform>& follow,
              const std::string& itemType, const std::string& itemID);
    void Spend(const Wallet& wallet, int value, const std::string& itemType, const std::string& itemID);
    // Flies `count` particles from `follow` to `counter`.
    void Burst(int count, float rotation, const CurrencyPlusAnimator& counter,
               const engine::Handle<engine::RectTransform>& follow);
    // An idle burst moved under the panel, or a new copy of the particle template; none without one.
    engine::UIParticles* TakeBurst();
    void SetStarGroupShown(bool shown);

    static inline PlusCount _plusStarCount;
    static inline PlusCount _plusCashCount;
    static inline PlusCount _plusGemCount;
    static inline MinusCount _minusStarCount;
    static inline MinusCount _minusCashCount;
    static inline MinusCount _minusGemCount;
};

}  // namespace orvo
