/*
 * Gives spins of a prize wheel for rewarded videos and keeps every drawn prize on record until it
 * is paid. After the video, Spin draws the slot, settles an older unpaid prize, stores the new one
 * in pendingLuckSpin and saves, all before the wheel moves; the turn only displays a result
 * already fixed. EndStep then opens the rewards popup, whose onCredited callback clears the
 * record. If that callback never comes, SettlePendingSpin later adds the prize directly to the
 * player's counts.
 */
#include "game/economy/LuckSpin.h"

#include "engine/core/Log.h"
#include "engine/core/PlayerNotices.h"
#include "engine/i18n/Localizer.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameAnalyticsTool.h"
#include "game/core/data/DataManager.h"
#include "game/core/ui/MessageBoxPanel.h"
#include "game/core/ui/UIManager.h"
#include "game/core/ui/UIMessage.h"
#include "game/economy/CurrencyPanel.h"
#include "game/economy/ShopPanel.h"
#include "game/economy/ads/AdsSdk.h"

#include <fmt/format.h>

#include <climits>
#include <cmath>
#include <memory>
#include <string_view>

namespace orvo {

using UIManagerData::RewardItemData;
using UIManagerData::RewardItemsData;
using UIManagerData::RewardItemType;

namespace {

// Both the win notice and the settlement notice are posted under this key, and a credited prize
// clears it.
constexpr std::string_view kNoticeKey = "luckSpin";

// Pads to at least two digits for the analytics events: 5 becomes "05", 25 stays "25".
std::string TwoDigits(int value) { return fmt::format("{:02}", value); }

// Adds in long long, so the sum cannot overflow before it is capped: INT_MAX - 5 plus 10 gives
// INT_MAX. Only the upper end is capped; the caller has already ruled out counts of zero or less.
int SaturatingAdd(int count, int value) {
    const long long sum = static_cast<long long>(count) + value;
    return sum > INT_MAX ? INT_MAX : static_cast<int>(sum);
}

// The type comes from saved data and may hold any number. The range test relies on Star being the
// lowest and Cash the highest value, so a new currency outside them needs new bounds here.
bool KnownType(RewardItemType type) {
    const int value = static_cast<int>(type);
    return value >= static_cast<int>(RewardItemType::Star) && value <= static_cast<int>(RewardItemType::Cash);
}

// Tests the callback of the prize's own currency, not the wallet as a whole. A type outside the
// three cannot be paid.
bool WalletCanPay(RewardItemType type) {
    switch (type) {
        case RewardItemType::Star: return static_cast<bool>(CurrencyPanel::PlusStarCount());
        case RewardItemType::Gem: return static_cast<bool>(CurrencyPanel::PlusGemCount());
        case RewardItemType::Cash: return static_cast<bool>(CurrencyPanel::PlusCashCount());
    }
    return false;
}

// Localization key for the currency. Keep its cases and its default in step with CurrencyFallback,
// or a missing translation would name another currency.
const char* CurrencyTerm(RewardItemType type) {
    switch (type) {
        case RewardItemType::Star: return "Currency/Stars";
        case RewardItemType::Gem: return "Currency/Gems";
        case RewardItemType::Cash: return "Currency/Cash";
    }
    return "Currency/Gems";
}

// Plain English name, used when no translation exists and in the log lines.
const char* CurrencyFallback(RewardItemType type) {
    switch (type) {
        case RewardItemType::Star: return "Stars";
        case RewardItemType::Gem: return "Gems";
        case RewardItemType::Cash: return "Cash";
    }
    return "Gems";
}

}  // namespace

// ---- LuckSpinItem ---------------------------------------------------------------------------------------

void LuckSpinItem::Init(ShopPanel& shop) { shopPanel = engine::Handle<ShopPanel>(shop); }

// Needs Init first: without a live shop the number is set but the icon stays as it was.
void LuckSpinItem::Show() {
    if (countText) countText->SetText(std::to_string(itemData.count));
    const ShopPanel* shop = shopPanel.Get();
    if (currencyImage && shop != nullptr) {
        // A negative type turns into a huge index here, so the one size check below covers both
        // ends.
        const auto index = static_cast<std::size_t>(itemData.rewardItemType);
        // A type outside the three (a damaged slot) shows no icon rather than reading past the list.
        currencyImage->sprite = index < shop->currencySprite.size() ? shop->currencySprite[index] : std::string();
    }
}

// The handle back to the shop is remapped too, so slots cloned with a shop take their icons from
// the clone.
void LuckSpinItem::RemapReferences(const engine::CloneMap& map) {
    countText = map.Remap(countText);
    currencyImage = map.Remap(currencyImage);
    shopPanel = map.Remap(shopPanel);
}

// ---- the shop's seams -----------------------------------------------------------------------------------

void LuckSpin::Prepare(ShopPanel& shop) {
    if (engine::RectTransform* wheel = shop.luckSpinTransform.Get()) {
        // A spin still turning from an earlier showing is left to end: its reward is already drawn and
        // saved, and its end step opens the popup.
        if (!engine::TweenRunner::Main().IsTweening(engine::Handle<engine::HandleTarget>(wheel))) {
            wheel->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
        }
    }
    // Slots are refreshed even while the wheel still turns. Init comes first because Show reads
    // the sprites through the shop handle.
    for (const engine::Handle<LuckSpinItem>& handle : shop.luckSpinItems) {
        if (LuckSpinItem* item = handle.Get()) {
            item->Init(shop);
            item->Show();
        }
    }
}

void LuckSpin::LuckSpinButton(ShopPanel& shop) {
    // Spin sets this flag and EndStep clears it, so no further video is offered while the wheel
    // turns.
    if (shop.isClick) return;
    if (!shop.IsLuckSpinAdCount()) {
        MessageBoxPanel::ShowMessageBox.Invoke("Max Look AD Count");
        return;
    }
    // Checked before the video: a wheel with nothing to draw must not cost the player a video.
    engine::Random probe(0);
    // Only the sign of the result is used, and it depends on the weights alone, so the fixed seed
    // does not matter and the real draw is left untouched.
    if (GetItemIndex(shop, probe) < 0) {
        engine::Log::Error("LuckSpin: no slot of the wheel has a weight; no spin is offered");
        return;
    }
    // One spin per video, whatever the SDK repeats.
    auto paid = std::make_shared<bool>(false);
    // The shop may be destroyed while the video plays, so the callback holds a handle, which Spin
    // resolves again.
    AdsSdk::AD().ShowRewardedAd("LuckSpin", [handle = engine::Handle<ShopPanel>(shop), paid] {
        if (*paid) return;
        *paid = true;
        Spin(handle);
    });
}

void LuckSpin::Spin(const engine::Handle<ShopPanel>& handle) {
    ShopPanel* shop = handle.Get();
    if (shop == nullptr) {
        engine::Log::Error("LuckSpin: the shop is gone; the paid spin is not counted");
        return;
    }
    // Drawn before anything is charged: both early returns leave the day's count and the pending
    // record as they were.
    const int index = GetItemIndex(*shop);
    const LuckSpinItem* slot =
        index >= 0 && static_cast<std::size_t>(index) < shop->luckSpinItems.size() ? shop->luckSpinItems[index].Get() : nullptr;
    if (slot == nullptr) {
        engine::Log::Error("LuckSpin: no slot could be drawn; the paid spin is not counted");
        return;
    }
    // A draw an earlier spin left uncollected (its popup closed without OK) is paid before this one
    // takes its place in the record.
    SettlePendingSpin();

    PlayerData& player = DataManager::_playerData;
    // Lowered before RefreshLuckSpin, so the shop shows the count without this spin.
    --player.luckSpinAdCount;
    shop->RefreshLuckSpin();
    shop->isClick = true;

    // The prize is copied out of the slot, so later steps do not depend on it. The ID carries the
    // slot index, such as "Item3", and onCredited uses it to recognise the record.
    RewardItemData reward(slot->itemData.rewardItemType, slot->itemData.count, "Spin", "Item" + std::to_string(index));
    PendingLuckSpin pending;
    pending.rewardItemType = reward.rewardItemType;
    pending.count = reward.count;
    pending.itemID = reward.itemID;
    player.pendingLuckSpin = pending;

    const int total = ++player.luckSpinAdAllCount;
    // Reports the totals 1, 5, 10, 15, 20 and 25, and nothing beyond.
    if (total == 1 || (total % 5 == 0 && total <= 25)) GameAnalyticsTool::AchievementEvents("SpinTotal", TwoDigits(total));
    // The count was already lowered above, so if the day began with kDayCount spins, the first one
    // reports "01".
    GameAnalyticsTool::AchievementEvents("SpinToday", TwoDigits(kDayCount - player.luckSpinAdCount));
    // The spent spin and the draw, durable before the wheel turns: a run that dies now keeps both.
    DataManager::SaveData();

    engine::RectTransform* wheel = shop->luckSpinTransform.Get();
    // Without a wheel to turn, the prize goes straight to the popup.
    if (wheel == nullptr) {
        EndStep(handle, reward, index);
        return;
    }
    engine::TweenRunner& runner = engine::TweenRunner::Main();
    const engine::Handle<engine::HandleTarget> owner(wheel);
    // A turn left from an earlier showing is dropped with its end step; its prize was settled
    // above, and its popup would present it a second time.
    runner.Kill(owner, false);
    wheel->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    // FinalAngle counts from the upright position set above. FastBeyond360 keeps the full turns; a
    // shortest-path rotation would drop them.
    engine::Tween turn = runner.Rotate(
        owner, [wheel] { return wheel->localEulerAngles(); },
        [wheel](const engine::Vec3& angles) { wheel->SetLocalEulerAngles(angles); },
        {0.0f, 0.0f, FinalAngle(index, shop->luckSpinRotateCount)}, shop->luckSpinTime, engine::RotateMode::FastBeyond360);
    turn.SetEase(engine::Ease::OutQuart);
    // Owned by the wheel like the turn itself, so the IsTweening test in Prepare also covers the
    // pause before the popup.
    engine::Sequence sequence = runner.CreateSequence(owner);
    sequence.Append(turn)
        .AppendInterval(kEndPauseSeconds)
        .AppendCallback([handle, reward, index] { EndStep(handle, reward, index); })
        .SetUpdate(engine::UpdateType::Unscaled);
}

// Works from copies of the prize, so popup and notice come even if the shop is gone by now.
void LuckSpin::EndStep(const engine::Handle<ShopPanel>& shop, const RewardItemData& reward, int index) {
    if (ShopPanel* live = shop.Get()) live->isClick = false;
    UIManager::Open(PanelName::RewardsPanel);
    RewardItemsData data;
    data.rewardItems.push_back(reward);
    const std::string itemID = reward.itemID;
    const RewardItemType type = reward.rewardItemType;
    data.onCredited = [itemID, type] {
        // The popup credits only through a loaded wallet; without one the draw stays owed for the next start.
        if (!WalletCanPay(type)) {
            engine::Log::Error("LuckSpin: the wallet is not loaded; the spin prize stays owed until the next start");
            return;
        }
        std::optional<PendingLuckSpin>& pending = DataManager::_playerData.pendingLuckSpin;
        // Clears only a record with this prize's ID. If SettlePendingSpin has already emptied it,
        // nothing happens.
        if (pending && pending->itemID == itemID) pending.reset();
        engine::PlayerNotices::Clear(kNoticeKey);
    };
    // The data is a local, so its address is good only until this function returns; a receiver
    // must copy what it keeps, onCredited included.
    UIMessage::Invoke(UIMessageName::RewardItems, &data);
    // The popup shows the prize as an icon and a number; the words say which currency it is.
    const engine::Localizer& texts = engine::Localizer::Shared();
    engine::PlayerNotices::Post(
        kNoticeKey,
        texts.Format("Notice/LuckSpinWon", "The lucky wheel stopped on {0} {1}",
                     {std::to_string(reward.count),
                      texts.TranslateOr(CurrencyTerm(reward.rewardItemType), CurrencyFallback(reward.rewardItemType))}),
        engine::NoticeLevel::Info);
    engine::Log::Info(fmt::format("LuckSpin: slot {} won {} x {}", index, CurrencyFallback(reward.rewardItemType), reward.count));
}

// ---- the draw -------------------------------------------------------------------------------------------

int LuckSpin::EntryCount(float probValue) {
    // Entries are tenths of weight, rounded up: 0.25 gives 2.5 and so 3, and 0.04 still gets 1. In
    // single precision 0.1f times 10 is exactly 1; in double it would land just above 1 and round
    // up to 2.
    const float scaled = probValue * 10.0f;  // single precision, as the weights are written for
    if (!(scaled > 0.0f)) return 0;          // zero, negative or not a number
    // Compared before the cast, because converting a float beyond the int range is undefined.
    // Infinity ends here too.
    if (scaled >= static_cast<float>(kMaxEntries)) return kMaxEntries;
    return static_cast<int>(std::ceil(scaled));
}

int LuckSpin::GetItemIndex(const ShopPanel& shop, engine::Random& random) {
    // The running totals of the entry list stand for the list itself: the same chances, no allocation,
    // and an empty wheel reads as "nothing" instead of indexing an empty list.
    long long total = 0;
    for (const engine::Handle<LuckSpinItem>& handle : shop.luckSpinItems) {
        if (const LuckSpinItem* item = handle.Get()) total += EntryCount(item->itemData.probValue);
    }
    // The upper bound keeps the cast to int below exact.
    if (total <= 0 || total > INT_MAX) return -1;
    int pick = random.Range(0, static_cast<int>(total));
    for (std::size_t i = 0; i < shop.luckSpinItems.size(); ++i) {
        const LuckSpinItem* item = shop.luckSpinItems[i].Get();
        // Empty handles are skipped here as in the sum, so pick and total agree, while the index
        // still counts them and matches the slot's place on the wheel.
        if (item == nullptr) continue;
        const int entries = EntryCount(item->itemData.probValue);
        if (pick < entries) return static_cast<int>(i);
        pick -= entries;
    }
    return -1;
}

// Full turns do not change where the wheel stops; only the slot's share does. The extra 360 gives
// a turn even with a rotateCount of 0: index 2 with 5 turns ends at 2 x kSlotDegrees - 2160.
float LuckSpin::FinalAngle(int index, int rotateCount) {
    return kSlotDegrees * static_cast<float>(index) - 360.0f * static_cast<float>(rotateCount) - 360.0f;
}

// ---- what a dead run left -------------------------------------------------------------------------------

bool LuckSpin::SettlePendingSpin() {
    PlayerData& player = DataManager::_playerData;
    if (!player.pendingLuckSpin) return false;
    const PendingLuckSpin owed = *player.pendingLuckSpin;
    // Taken off the record before the credit, and the single save below stores both changes
    // together, so the prize is not paid twice.
    player.pendingLuckSpin.reset();
    if (!KnownType(owed.rewardItemType) || owed.count <= 0) {
        engine::Log::Error(fmt::format("LuckSpin: the saved spin reward ({} of type {}) is not one the wheel gives; "
                                       "it is dropped",
                                       owed.count, static_cast<int>(owed.rewardItemType)));
        // Saved as well, so the damaged record is not met again at the next start.
        DataManager::SaveData();
        return false;
    }
    // Adds to the saved counts directly instead of through CurrencyPanel's callbacks, so it works
    // with no wallet loaded.
    switch (owed.rewardItemType) {
        case RewardItemType::Star: player.starCount = SaturatingAdd(player.starCount, owed.count); break;
        case RewardItemType::Gem: player.gemCount = SaturatingAdd(player.gemCount, owed.count); break;
        case RewardItemType::Cash: player.cashCount = SaturatingAdd(player.cashCount, owed.count); break;
    }
    DataManager::SaveData();
    engine::Log::Info(fmt::format("LuckSpin: credited the uncollected spin reward {} ({} x {})", owed.itemID,
                                  CurrencyFallback(owed.rewardItemType), owed.count));
    const engine::Localizer& texts = engine::Localizer::Shared();
    const std::string currency(texts.TranslateOr(CurrencyTerm(owed.rewardItemType), CurrencyFallback(owed.rewardItemType)));
    engine::PlayerNotices::Post(kNoticeKey,
                                texts.Format("Notice/LuckSpinSettled", "Your last lucky spin's reward was added: {0} {1}",
                                             {std::to_string(owed.count), currency}),
                                engine::NoticeLevel::Info);
    // True only when a prize was credited; an empty or a dropped record gives false.
    return true;
}

}  // namespace orvo
