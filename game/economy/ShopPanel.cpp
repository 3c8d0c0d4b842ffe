/*
 * Runs the shop: currency exchanges, two rewarded videos with daily limits, the entry to the lucky
 * wheel and the scroll to a requested section. A purchase checks its gate, then its limit if it
 * has one, then the balance, moves the currency through the wallet's callables and saves. The
 * daily counts live in DataManager::_playerData and are refreshed for the local date before a
 * handler tests them. The isClick flag ties the parts together: fades set it, and the buttons
 * other than the star video return while it is up. Video payouts arrive later and may find the
 * shop gone.
 */
#include "game/economy/ShopPanel.h"

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/device/Device.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/core/GameAnalyticsTool.h"
#include "game/core/GameSettingsTool.h"
#include "game/core/data/DataManager.h"
#include "game/core/ui/MessageBoxPanel.h"
#include "game/core/ui/UIManager.h"
#include "game/economy/CurrencyPanel.h"
#include "game/economy/LuckSpin.h"
#include "game/economy/ads/AdsSdk.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace orvo {

namespace {

constexpr float kScrollTopMargin = 40.0f;  // the section's title stays in view above the target
// Scrolling with inverse set adds this to the distance and so cancels most of the margin above:
// the summed heights - 40 + 35 stop the view 5 units short of the section.
constexpr float kSectionPixelOffset = 35.0f;

// This helper and SetLabel skip an unset handle, so the refreshes also run on a template that
// lacks the button or label.
void SetShown(const engine::Handle<engine::Button>& button, bool shown) {
    if (button) button->object().SetActive(shown);
}

void SetLabel(const engine::Handle<engine::Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}

}  // namespace

// ---- the panel cycle ------------------------------------------------------------------------------------

void ShopPanel::Init() {
    UIBase::Init();
    // Binding twice would run a handler twice on one tap, and a purchase would be made twice.
    if (bound_) return;
    bound_ = true;
    const auto bind = [this](const engine::Handle<engine::Button>& button, void (ShopPanel::*handler)()) {
        if (!button) return;
        button->onClick.AddListener([this] { ClickButton(); });
        // The handler pointer is captured by value because the listener outlives this call of
        // bind.
        button->onClick.AddListener([this, handler] { (this->*handler)(); });
    };
    bind(closeButton, &ShopPanel::CloseButton);
    bind(gemToCashButton, &ShopPanel::GemToCashButton);
    bind(gemToCashButtonX3, &ShopPanel::GemToCashButtonX3);
    bind(adToGemButton, &ShopPanel::AdToGemButton);
    // Shares the handler of the button it replaces once the videos are used up. A tap on it ends
    // in the toast, or, if the date has changed since the last refresh, refills the count and
    // plays the video.
    bind(noAdToGemButton, &ShopPanel::AdToGemButton);
    bind(starADButton, &ShopPanel::StarADButton);
    bind(starADButtonNo, &ShopPanel::StarADButton);
    bind(cashToStarButton, &ShopPanel::CashToStarButton);
    bind(gemToStarButton, &ShopPanel::GemToStarButton);
    bind(luckSpinButton, &ShopPanel::LuckSpinButton);
}

void ShopPanel::Show() {
    UIBase::Show();
    // Reopening during a fade-out has to clear this, or the next Hide would return at once as a
    // repeat.
    hiding_ = false;
    AdsSdk& ads = AdsSdk::AD();
    // Read before ShowBanner, which takes the rectangle down.
    isShowMRec = ads.IsShowMRec;
    ads.ShowBanner("Banner");
    if (scrollRect) scrollRect->SetVerticalNormalizedPosition(1.0f);

    SetLabel(starAD_StarText, "x" + std::to_string(starAD_Star));
    SetLabel(cashToStar_CashText, std::to_string(cashToStar_Cash));
    SetLabel(cashToStar_StarText, "x" + std::to_string(cashToStar_Star));
    SetLabel(gemToStar_GemText, std::to_string(gemToStar_Gem));
    SetLabel(gemToStar_StarText, "x" + std::to_string(gemToStar_Star));
    // The refreshes may refill counts for a new day, so they come before MoveToSection, which
    // picks its section by the gem videos and spins left.
    RefreshAdToStar();
    RefreshCashToStar();
    RefreshAdToGem();
    RefreshLuckSpin();
    if (prepareLuckSpin) prepareLuckSpin(*this);

    GameSettingsTool::Pause(PauseCaller::ShopPanel);
    FadeIn();
    MoveToSection();
}

void ShopPanel::FadeIn() {
    // Locks the buttons that test it until the fade completes. Without a canvas group there is no
    // tween to lift the lock, so it is lifted at once below.
    isClick = true;
    fade_.Kill();
    engine::CanvasGroup* canvasGroup = group.Get();
    if (canvasGroup == nullptr) {
        isClick = false;
        return;
    }
    canvasGroup->SetAlpha(0.0f);
    // Runs on unscaled time because the shop has just paused the game: on a stopped clock the fade
    // would never complete and isClick would stay set.
    fade_ = engine::TweenRunner::Main()
                .To(engine::Handle<engine::HandleTarget>(canvasGroup), [canvasGroup] { return canvasGroup->alpha(); },
                    [canvasGroup](float value) { canvasGroup->SetAlpha(value); }, 1.0f, kFadeSeconds)
                .SetEase(engine::Ease::InQuad)
                .SetUpdate(engine::UpdateType::Unscaled)
                .OnComplete([this] { isClick = false; });
}

void ShopPanel::Hide() {
    // Only a fade-out already under way makes a second Hide redundant. The panel manager has already
    // pooled the shop when Hide runs, so refusing here (say during the fade-in) would leave a closed shop
    // on screen holding the pause; the close button is what refuses to close during a spin.
    if (hiding_) return;
    hiding_ = true;
    // No exchange may start on a shop that is fading out; finish lifts the lock again.
    isClick = true;
    fade_.Kill();
    // The base Hide and the end of the pause wait for the fade, so the shop stays visible and the
    // game paused until it has faded. With no canvas group this runs immediately.
    const auto finish = [this] {
        UIBase::Hide();
        hiding_ = false;
        isClick = false;
        GameSettingsTool::Resume(PauseCaller::ShopPanel);
    };
    engine::CanvasGroup* canvasGroup = group.Get();
    if (canvasGroup == nullptr) {
        finish();
    } else {
        fade_ = engine::TweenRunner::Main()
                    .To(engine::Handle<engine::HandleTarget>(canvasGroup),
                        [canvasGroup] { return canvasGroup->alpha(); },
                        [canvasGroup](float value) { canvasGroup->SetAlpha(value); }, 0.0f, kFadeSeconds)
                    .SetEase(engine::Ease::OutQuad)
                    .SetUpdate(engine::UpdateType::Unscaled)
                    .OnComplete(finish);
    }
    AdsSdk& ads = AdsSdk::AD();
    // Puts back the ad that Show noted on opening: the rectangle if it was up, otherwise the
    // banner. This does not wait for the fade.
    if (isShowMRec) {
        ads.ShowMRec("MRec");
    } else {
        ads.ShowBanner("Banner");
    }
}

// ---- buttons ------------------------------------------------------------------------------------------------

void ShopPanel::CloseButton() {
    if (isClick) return;
    UIManager::Close(PanelName::ShopPanel);
}

void ShopPanel::GemToCashButton() {
    if (isClick) return;
    // Exchange checks the callables and the signs of the amounts but not the balance, so its
    // callers have to compare it first.
    if (Balance(Currency::Gem) < kGemToCashGem) {
        Toast("Not enough gems");
        return;
    }
    // A refused exchange leaves before the counter, so the count and its achievements cover
    // completed purchases only.
    if (!Exchange(Currency::Cash, kGemToCashCash, Currency::Gem, kGemToCashGem, "GemToCash")) return;
    const int count = ++DataManager::_playerData.buyGemToCashCount;
    // Sent at the first, third and fifth purchase, as "01", "03" and "05"; later ones send
    // nothing.
    if (count == 1 || count == 3 || count == 5) GameAnalyticsTool::AchievementEvents("BuyMoney", TwoDigits(count));
    DataManager::SaveData();
}

void ShopPanel::GemToCashButtonX3() {
    if (isClick) return;
    if (Balance(Currency::Gem) < kGemToCashX3Gem) {
        Toast("Not enough gems");
        return;
    }
    if (!Exchange(Currency::Cash, kGemToCashX3Cash, Currency::Gem, kGemToCashX3Gem, "GemToCashX3")) return;
    // Counted apart from the single exchange, so the two reach their achievements independently.
    const int count = ++DataManager::_playerData.buyGemToCashCountX3;
    if (count == 1 || count == 3 || count == 5) GameAnalyticsTool::AchievementEvents("BuyMoneyX3", TwoDigits(count));
    DataManager::SaveData();
}

void ShopPanel::AdToGemButton() {
    if (isClick) return;
    // Refreshing on the tap matters for a shop left open past midnight: the count refills here,
    // without reopening.
    if (!RefreshAdToGem()) {
        Toast("Max Look AD Count");
        return;
    }
    // One payout per video, whatever the SDK repeats; the shop may be closed when it comes.
    auto paid = std::make_shared<bool>(false);
    AdsSdk::AD().ShowRewardedAd("AdToGem", [shop = engine::Handle<ShopPanel>(*this), paid] {
        // Copies of this callback share one flag through the pointer, so a repeat through another
        // copy stops here too.
        if (*paid) return;
        *paid = true;
        AdToGemRewarded(shop);
    });
}

void ShopPanel::AdToGemRewarded(const engine::Handle<ShopPanel>& shop) {
    // Tested before the count is touched, so a payout that cannot be credited does not use up one
    // of the day's videos.
    if (!CurrencyPanel::PlusGemCount()) {
        engine::Log::Error("ShopPanel: the gem video's reward found no wallet; nothing counted");
        return;
    }
    PlayerData& player = DataManager::_playerData;
    // Taken off before the refresh so the label shows the new count: 3 left becomes 2. If the date
    // changed while the video ran, the refresh then sets the full limit and this video costs
    // nothing of the new day.
    --player.adToGemCount;
    if (ShopPanel* live = shop.Get()) {
        live->RefreshAdToGem();
    } else {
        // With the shop gone there is no label or button to update, but the record still gets the
        // same date check.
        RefreshDailyLimit(player.adToGemCount, TimeDataType::AdToGemDays, kAdToGemDayCount);
    }
    CurrencyPanel::PlusGemCount()(kAdToGemGem, {}, "shopRV", "RVAddGem");
    const int total = ++player.adToGemAllCount;
    // True at totals of 1, 5, 10, 15, 20 and 25, and at no later one.
    if (total == 1 || (total % 5 == 0 && total <= 25)) GameAnalyticsTool::AchievementEvents("AddGemTotal", TwoDigits(total));
    // The limit less what is left gives the videos used today: were the limit 5, a count of 3
    // would send "02".
    GameAnalyticsTool::AchievementEvents("AddGemToday", TwoDigits(kAdToGemDayCount - player.adToGemCount));
    DataManager::SaveData();
}

void ShopPanel::StarADButton() {
    // Not held back by isClick: the star video stays available during the fade-in and a spin.
    if (!RefreshAdToStar()) {
        Toast("Max Look AD Count");
        return;
    }
    auto paid = std::make_shared<bool>(false);
    // The amount and the limit belong to this shop, so they are copied into the callback; the
    // payout can then be made after the shop is destroyed. The gem video uses class constants and
    // needs no copies.
    AdsSdk::AD().ShowRewardedAd("AdToStar", [shop = engine::Handle<ShopPanel>(*this), paid, stars = starAD_Star,
                                             limit = starADStarDayCount] {
        if (*paid) return;
        *paid = true;
        AdToStarRewarded(shop, stars, limit);
    });
}

void ShopPanel::AdToStarRewarded(const engine::Handle<ShopPanel>& shop, int stars, int dayCount) {
    if (!CurrencyPanel::PlusStarCount() || stars <= 0) {
        engine::Log::Error("ShopPanel: the star video's reward found no wallet or no stars; nothing counted");
        return;
    }
    PlayerData& player = DataManager::_playerData;
    // Same order as for the gem video: count down first, then refresh, so the label and the choice
    // of button follow the new count.
    --player.adToStarCount;
    if (ShopPanel* live = shop.Get()) {
        live->RefreshAdToStar();
    } else {
        RefreshDailyLimit(player.adToStarCount, TimeDataType::AdToStarDays, dayCount);
    }
    CurrencyPanel::PlusStarCount()(stars, {}, "shopRV", "RVAddStar");
    DataManager::SaveData();
}

void ShopPanel::CashToStarButton() {
    if (isClick) return;
    // The limit is tested before the balance, so a player who has used it up sees that toast even
    // when short of cash.
    if (!RefreshCashToStar()) {
        Toast("Max Purchase Count");
        return;
    }
    if (Balance(Currency::Cash) < cashToStar_Cash) {
        Toast("Not enough cash");
        return;
    }
    if (!Exchange(Currency::Star, cashToStar_Star, Currency::Cash, cashToStar_Cash, "CashToStar")) return;
    // Goes down only after the exchange went through, so a refusal costs no purchase; the refresh
    // after it redraws the label.
    --DataManager::_playerData.cashToStarCount;
    RefreshCashToStar();
    DataManager::SaveData();
}

void ShopPanel::GemToStarButton() {
    if (isClick) return;
    // This exchange has no daily count: the balance alone bounds it.
    if (Balance(Currency::Gem) < gemToStar_Gem) {
        Toast("Not enough gems");
        return;
    }
    if (!Exchange(Currency::Star, gemToStar_Star, Currency::Gem, gemToStar_Gem, "GemToStar")) return;
    DataManager::SaveData();
}

void ShopPanel::LuckSpinButton() {
    if (isClick) return;
    // Empty until the game's assembly points it at the wheel, hence the test before the call.
    if (luckSpinButtonHandler) {
        luckSpinButtonHandler(*this);
    } else {
        engine::Log::Warning("ShopPanel: the lucky wheel is not part of this game yet");
    }
}

// ---- daily limits ----------------------------------------------------------------------------------------------

bool ShopPanel::RefreshDailyLimit(int& count, TimeDataType day, int limit) {
    // Compares whole local dates, so an allowance returns at midnight and not 24 hours after its
    // last use. Stored on the 3rd and read on the 4th, the difference is positive and the count
    // becomes the limit. Unused tries do not add up: 2 left of 5 becomes 5, not 7.
    const engine::DateTime today = engine::WallClock::Current().Today();
    // The first read of a day never stored stores today, so a fresh install keeps its saved counts.
    const engine::DateTime stored = TimeManagerTool::GetDateTime(day, today).Date();
    // Readings, not kinds: both are local dates.
    const auto sinceStored = today - stored;
    if (sinceStored.count() > 0) {
        // Marks today as the stored day. Without it, later calls on the same day would refill the
        // count again.
        TimeManagerTool::AddStartDays(day, 0);
        count = limit;
        return true;
    }
    // Today, or a day before the stored one (the clock set back): that day's allowance is already used
    // as far as it was, so nothing refills until the calendar passes the stored day again.
    if (count < 0) count = 0;
    return count > 0;
}

bool ShopPanel::RefreshAdToGem() {
    // A reference, so a refill goes straight into the player record. Nothing is saved here; the
    // change waits for the next SaveData.
    int& count = DataManager::_playerData.adToGemCount;
    const bool available = RefreshDailyLimit(count, TimeDataType::AdToGemDays, kAdToGemDayCount);
    SetLabel(adToGemCountText, fmt::format("({}/{})", count, kAdToGemDayCount));
    // The two buttons are set to opposite states, so one of them shows at a time.
    SetShown(adToGemButton, available);
    SetShown(noAdToGemButton, !available);
    return available;
}

bool ShopPanel::RefreshAdToStar() {
    int& count = DataManager::_playerData.adToStarCount;
    const bool available = RefreshDailyLimit(count, TimeDataType::AdToStarDays, starADStarDayCount);
    SetLabel(starADStarDayCountText, fmt::format("({}/{})", count, starADStarDayCount));
    SetShown(starADButton, available);
    SetShown(starADButtonNo, !available);
    return available;
}

bool ShopPanel::RefreshCashToStar() {
    int& count = DataManager::_playerData.cashToStarCount;
    // No button is swapped for this limit: the exchange button stays, and a tap past the limit is
    // answered by the toast.
    const bool available = RefreshDailyLimit(count, TimeDataType::CashToStarDays, cashToStar_DayCount);
    SetLabel(cashToStar_DayCountText, fmt::format("({}/{})", count, cashToStar_DayCount));
    return available;
}

bool ShopPanel::RefreshLuckSpin() {
    int& count = DataManager::_playerData.luckSpinAdCount;
    // Only refills and shows the spins; spending one is left to the wheel.
    const bool available = RefreshDailyLimit(count, TimeDataType::LuckSpinAdDays, kLuckSpinDayCount);
    SetLabel(luckSpinAdCountText, fmt::format("{}/{}", count, kLuckSpinDayCount));
    return available;
}

// ---- scrolling ----------------------------------------------------------------------------------------------

int ShopPanel::SectionChild(ShopPosition position, bool gemVideosLeft, bool spinsLeft) {
    // Leads the player to something still available. A request for the wheel with no spins left
    // goes to the daily section while gem videos remain, and to the gems when both are used up; a
    // request for the gem videos falls back the other way round.
    switch (position) {
        case ShopPosition::Stars: return kStarsSection;
        case ShopPosition::LuckSpin:
            if (spinsLeft) return kLuckSpinSection;
            return gemVideosLeft ? kDailySection : kGemsSection;
        case ShopPosition::RVGem:
            if (gemVideosLeft) return kDailySection;
            return spinsLeft ? kLuckSpinSection : kGemsSection;
        case ShopPosition::Gems: return kGemsSection;
        case ShopPosition::Top:
        case ShopPosition::Daoly: return kDailySection;
    }
    // Reached only by a value outside the enum.
    return kDailySection;
}

void ShopPanel::MoveToSection() {
    // Back to the top first, so the scroll starts there and its length depends on the section
    // alone.
    if (scrollRect) scrollRect->SetVerticalNormalizedPosition(1.0f);
    const PlayerData& player = DataManager::_playerData;
    const int child =
        SectionChild(DataManager::_dontSaveData.shopPosition, player.adToGemCount > 0, player.luckSpinAdCount > 0);
    SetScrollViewNormalizedPosition(child, true, kSectionPixelOffset);
    // A request serves one opening: the next one without a new request goes to the daily section.
    DataManager::_dontSaveData.shopPosition = ShopPosition::Top;
}

// Gives the scroll position that brings a child to the top of the view, where 1 is the top of the
// content and 0 its bottom. A result of -1 means there is no target; real targets are clamped to
// 0..1, so the sign tells them apart.
float ShopPanel::ScrollTarget(int currentChildIndex, bool inverse, float pixelOffset) const {
    const engine::ScrollRect* scroll = scrollRect.Get();
    const engine::RectTransform* content = scroll != nullptr ? scroll->content.Get() : nullptr;
    const engine::RectTransform* viewport = nullptr;
    if (scroll != nullptr) {
        // Without a viewport of its own, the scroll view's own rectangle is taken as the visible
        // area.
        viewport = scroll->viewport ? scroll->viewport.Get() : scroll->object().GetComponent<engine::RectTransform>();
    }
    if (viewport == nullptr || content == nullptr) {
        engine::Log::Error("SetScrollViewNormalizedPosition: scrollRect.viewport == null || scrollRect.content == null");
        return -1.0f;
    }
    // A view that does not scroll vertically is a valid setup, so it is turned down without an
    // error.
    if (!scroll->vertical) return -1.0f;
    const auto* layout = content->object().GetComponent<engine::VerticalLayoutGroup>();
    if (layout == nullptr) {
        engine::Log::Error("SetScrollViewNormalizedPosition: group == null");
        return -1.0f;
    }
    const engine::Object& contentObject = content->object();
    if (currentChildIndex < 0 || contentObject.childCount() <= static_cast<std::size_t>(currentChildIndex)) {
        engine::Log::Error("SetScrollViewNormalizedPosition: childCount <= currentChildIndex");
        return -1.0f;
    }
    float sum = 0.0f;
    // Adds up the children above the target, each with the spacing after it. For index 0 the sum
    // stays 0, and the clamp below then holds the result at the top.
    for (int i = 0; i < currentChildIndex; ++i) {
        const auto* rect = contentObject.child(static_cast<std::size_t>(i)).GetComponent<engine::RectTransform>();
        if (rect == nullptr) {
            engine::Log::Error(fmt::format("SetScrollViewNormalizedPosition: scrollRect.content.GetChild({}) == null", i));
            // A child without a rectangle adds neither height nor spacing; the rest still count.
            continue;
        }
        sum += rect->rect().height + layout->spacing;
    }
    const float range = content->rect().height - viewport->rect().height;
    // Content that fits the viewport has nowhere to scroll: it stays at the top (and no division by 0).
    if (range <= 0.0f) return 1.0f;
    // Take children of 300 and 465 above the target, a spacing of 20 and a range of 1000. The sum
    // is 320 + 485 = 805, less 40 plus 35 makes 800, and 1 - 0.8 gives 0.2. Without inverse the
    // distance counts up from 0 and the offset is subtracted.
    const float position = inverse ? 1.0f - (sum - kScrollTopMargin + pixelOffset) / range
                                   : (sum - kScrollTopMargin - pixelOffset) / range;
    // A section near the end can lie further down than the content can scroll; the view then stops
    // at the bottom.
    return std::clamp(position, 0.0f, 1.0f);
}

bool ShopPanel::SetScrollViewNormalizedPosition(int currentChildIndex, bool inverse, float pixelOffset) {
    const float target = ScrollTarget(currentChildIndex, inverse, pixelOffset);
    if (target < 0.0f) return false;
    // Not null here: ScrollTarget returns -1 when the scroll view is missing.
    engine::ScrollRect* scroll = scrollRect.Get();
    // Stops this panel's own scroll and then other tweens on the same view, so that two tweens do
    // not write the position in turn.
    scrollTween_.Kill();
    engine::TweenRunner::Main().Kill(engine::Handle<engine::HandleTarget>(scroll), false);
    const float now = scroll->verticalNormalizedPosition();
    // The duration grows with the distance, which keeps the average speed the same: from 1.0 to
    // 0.2 takes 0.8 of kScrollSecondsPerUnit. Unscaled time lets it run while the shop holds the
    // pause.
    scrollTween_ = engine::TweenRunner::Main()
                       .To(engine::Handle<engine::HandleTarget>(scroll), [scroll] { return scroll->verticalNormalizedPosition(); },
                           [scroll](float value) { scroll->SetVerticalNormalizedPosition(value); }, target,
                           std::fabs(now - target) * kScrollSecondsPerUnit)
                       .SetDelay(kScrollDelay)
                       .SetUpdate(engine::UpdateType::Unscaled);
    return true;
}

// ---- developer keys -------------------------------------------------------------------------------------------

void ShopPanel::OnUpdate() {
    const engine::Device& device = engine::Device::Instance();
    if (!device.GetKey(engine::KeyCode::Q)) return;
    for (int digit = 0; digit <= 7; ++digit) {
        // Relies on the digit key codes following Alpha0 without gaps. A digit with no matching
        // child only logs an error, and the view stays put.
        const auto key = static_cast<engine::KeyCode>(static_cast<int>(engine::KeyCode::Alpha0) + digit);
        if (device.GetKeyDown(key)) SetScrollViewNormalizedPosition(digit, true, kSectionPixelOffset);
    }
}

// ---- the wallet -------------------------------------------------------------------------------------------------

int ShopPanel::Balance(Currency currency) {
    // Reads the saved record and not the wallet's callables, so a balance is known even while the
    // wallet is not loaded; Exchange refuses in that case.
    const PlayerData& player = DataManager::_playerData;
    switch (currency) {
        case Currency::Star: return player.starCount;
        case Currency::Cash: return player.cashCount;
        case Currency::Gem: return player.gemCount;
    }
    return 0;
}

bool ShopPanel::Exchange(Currency gain, int gainAmount, Currency spend, int spendAmount, const std::string& itemID) {
    // Gem leaves the switch and shares the last return, so a value outside the enum gets a
    // callable too and no path ends without a return. minusOf works the same way.
    const auto plusOf = [](Currency c) -> const CurrencyPanel::PlusCount& {
        switch (c) {
            case Currency::Star: return CurrencyPanel::PlusStarCount();
            case Currency::Cash: return CurrencyPanel::PlusCashCount();
            case Currency::Gem: break;
        }
        return CurrencyPanel::PlusGemCount();
    };
    const auto minusOf = [](Currency c) -> const CurrencyPanel::MinusCount& {
        switch (c) {
            case Currency::Star: return CurrencyPanel::MinusStarCount();
            case Currency::Cash: return CurrencyPanel::MinusCashCount();
            case Currency::Gem: break;
        }
        return CurrencyPanel::MinusGemCount();
    };
    const CurrencyPanel::PlusCount& plus = plusOf(gain);
    const CurrencyPanel::MinusCount& minus = minusOf(spend);
    // Both halves or neither: a gain without its spend (or the other way) would be a purchase reported
    // as done that the wallet never made.
    if (!plus || !minus || gainAmount <= 0 || spendAmount <= 0) {
        engine::Log::Error(fmt::format("ShopPanel: {} refused: the wallet is not loaded or an amount is not positive "
                                       "({} for {})",
                                       itemID, gainAmount, spendAmount));
        return false;
    }
    // Neither call reports a result here, so whatever could refuse the exchange has to be tested
    // before this point. Saving is left to the caller, which may still change a count.
    plus(gainAmount, {}, "shop", itemID);
    minus(spendAmount, "shop", itemID);
    return true;
}

void ShopPanel::Toast(const std::string& term) { MessageBoxPanel::ShowMessageBox.Invoke(term); }

// Pads to at least two digits: 3 gives "03", 12 stays "12", and a longer number is not cut.
std::string ShopPanel::TwoDigits(int value) { return fmt::format("{:02}", value); }

// A clone starts with handles to the original's objects; the map swaps them for its own copies. A
// new handle field needs its line here, or the clone would act on the original's button or label.
void ShopPanel::RemapReferences(const engine::CloneMap& map) {
    UIBase::RemapReferences(map);
    group = map.Remap(group);
    scrollRect = map.Remap(scrollRect);
    closeButton = map.Remap(closeButton);
    gemToCashButton = map.Remap(gemToCashButton);
    gemToCashButtonX3 = map.Remap(gemToCashButtonX3);
    adToGemButton = map.Remap(adToGemButton);
    noAdToGemButton = map.Remap(noAdToGemButton);
    adToGemCountText = map.Remap(adToGemCountText);
    starADButton = map.Remap(starADButton);
    starADButtonNo = map.Remap(starADButtonNo);
    cashToStarButton = map.Remap(cashToStarButton);
    gemToStarButton = map.Remap(gemToStarButton);
    starAD_StarText = map.Remap(starAD_StarText);
    cashToStar_CashText = map.Remap(cashToStar_CashText);
    cashToStar_StarText = map.Remap(cashToStar_StarText);
    gemToStar_GemText = map.Remap(gemToStar_GemText);
    gemToStar_StarText = map.Remap(gemToStar_StarText);
    starADStarDayCountText = map.Remap(starADStarDayCountText);
    cashToStar_DayCountText = map.Remap(cashToStar_DayCountText);
    luckSpinButton = map.Remap(luckSpinButton);
    luckSpinAdCountText = map.Remap(luckSpinAdCountText);
    luckSpinTransform = map.Remap(luckSpinTransform);
    // Taken by reference so the handles in the list itself are replaced, not copies of them.
    for (engine::Handle<LuckSpinItem>& item : luckSpinItems) item = map.Remap(item);
}

}  // namespace orvo
