#pragma once
// The shop: a modal, vertically scrolling panel where gems turn into cash, rewarded videos pay gems or
// stars within daily limits, cash and gems buy stars, and the lucky wheel spins.
//
// Every caller that finds the player short opens it at a section:
//     DataManager::_dontSaveData.shopPosition = ShopPosition::RVGem;
//     UIManager::Open(PanelName::ShopPanel);
// Each Show consumes the position (back to Top). While shown the game is paused (PauseCaller::ShopPanel)
// and the bottom banner is up; closing brings back the medium rectangle when it was up on opening.
// During the fade-in and during a spin (isClick) every button but the star video does nothing. Only the
// close button closes the shop.
//
// Every exchange goes through the wallet's delegates, gain before spend, and saves the records at once.
// An exchange is refused (with its toast, or an error in the log when the wallet is not loaded) before
// anything changes, so nothing is ever half done. A video's reward arrives later, possibly after the
// shop closed: it still counts and saves, once per video.
//
// Daily limits: each offer keeps the local day of its last refill under its TimeDataType. The first
// refresh on a later day refills the count; a day earlier than the stored one (the clock set back)
// refills nothing, so moving the clock cannot pass a cap. Main thread only.
#include "game/core/TimeManagerTool.h"
#include "game/core/data/NotSaveData.h"
#include "game/core/ui/UIBase.h"

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>
#include <vector>

namespace orvo {

class LuckSpinItem;

class ShopPanel : public engine::Cloneable<ShopPanel, UIBase> {
public:
    // ---- fixed rules ------------------------------------------------------------------------------
    static constexpr int kGemToCashGem = 10;
    static constexpr int kGemToCashCash = 300;
    static constexpr int kGemToCashX3Gem = 30;
    static constexpr int kGemToCashX3Cash = 900;
    static constexpr int kAdToGemGem = 15;
    static constexpr int kAdToGemDayCount = 10;
    static constexpr int kLuckSpinDayCount = 8;
    static constexpr float kFadeSeconds = 0.25f;
    static constexpr float kScrollDelay = 0.35f;
    static constexpr float kScrollSecondsPerUnit = 1.5f;
    // The content children the sections start at.
    static constexpr int kDailySection = 0;
    static constexpr int kGemsSection = 3;
    static constexpr int kStarsSection = 5;
    static constexpr int kLuckSpinSection = 7;

    // ---- set by the template ------------------------------------------------------------------------
    engine::Handle<engine::CanvasGroup> group;
    engine::Handle<engine::ScrollRect> scrollRect;  // its content holds a VerticalLayoutGroup
    engine::Handle<engine::Button> closeButton;
    // daily section
    engine::Handle<engine::Button> gemToCashButton;
    engine::Handle<engine::Button> gemToCashButtonX3;
    engine::Handle<engine::Button> adToGemButton;
    engine::Handle<engine::Button> noAdToGemButton;
    engine::Handle<engine::Text> adToGemCountText;
    // star section
    engine::Handle<engine::Button> starADButton;
    engine::Handle<engine::Button> starADButtonNo;
    engine::Handle<engine::Button> cashToStarButton;
    engine::Handle<engine::Button> gemToStarButton;
    int starAD_Star = 10;
    int cashToStar_Cash = 500;
    int cashToStar_Star = 5;
    int gemToStar_Gem = 20;
    int gemToStar_Star = 10;
    int starADStarDayCount = 5;
    int cashToStar_DayCount = 1;
    engine::Handle<engine::Text> starAD_StarText;
    engine::Handle<engine::Text> cashToStar_CashText;
    engine::Handle<engine::Text> cashToStar_StarText;
    engine::Handle<engine::Text> gemToStar_GemText;
    engine::Handle<engine::Text> gemToStar_StarText;
    engine::Handle<engine::Text> starADStarDayCountText;
    engine::Handle<engine::Text> cashToStar_DayCountText;
    // lucky spin (its behaviour lives with the wheel)
    engine::Handle<engine::Button> luckSpinButton;
    engine::Handle<engine::Text> luckSpinAdCountText;
    engine::Handle<engine::RectTransform> luckSpinTransform;
    float luckSpinTime = 5;
    int luckSpinRotateCount = 10;
    std::vector<std::string> currencySprite;                 // icons by RewardItemType: Star, Gem, Cash
    std::vector<engine::Handle<LuckSpinItem>> luckSpinItems;  // the slots in wheel order, 45 degrees apart

    // ---- run state ----------------------------------------------------------------------------------
    bool isClick = false;    // fading or spinning: the buttons (but the star video) do nothing
    bool isShowMRec = false; // the medium rectangle was up when the shop opened

    // ---- seams for the lucky wheel (filled where the game is put together) -------------------------
    // The spin button's handler; empty: the button does nothing.
    static inline std::function<void(ShopPanel&)> luckSpinButtonHandler;
    // Run in Show after the spin's daily limit is refreshed, to prepare the wheel.
    static inline std::function<void(ShopPanel&)> prepareLuckSpin;

    // ---- the panel cycle ----------------------------------------------------------------------------
    // Binds the buttons.
    void Init() override;
    // Banner up, labels and limits refreshed, the game paused, fade in, then the chosen section.
    void Show() override;
    // Fades out, then hides and lifts the pause; the medium rectangle comes back at once if it was up.
    void Hide() override;

    // ---- buttons ------------------------------------------------------------------------------------
    void CloseButton();
    void GemToCashButton();
    void GemToCashButtonX3();
    void AdToGemButton();
    void StarADButton();
    void CashToStarButton();
    void GemToStarButton();
    void LuckSpinButton();

    // ---- daily limits -------------------------------------------------------------------------------
    // Each refills its count on a later day, clamps a negative one, refreshes its label and buttons and
    // returns whether the offer is available.
    bool RefreshAdToGem();
    bool RefreshAdToStar();
    bool RefreshCashToStar();
    bool RefreshLuckSpin();
    // The spin's daily limit test (with its label refreshed).
    bool IsLuckSpinAdCount() { return RefreshLuckSpin(); }
    // The rule behind them: refills `count` to `limit` on the first call of a later local day.
    static bool RefreshDailyLimit(int& count, TimeDataType day, int limit);

    // ---- scrolling ----------------------------------------------------------------------------------
    // The content child `position` opens at, given the counts left today.
    static int SectionChild(ShopPosition position, bool gemVideosLeft, bool spinsLeft);
    // Scrolls so that content child `currentChildIndex` comes into view. False (with an error in the
    // log) when there is nothing to scroll to.
    bool SetScrollViewNormalizedPosition(int currentChildIndex, bool inverse, float pixelOffset);
    // The vertical position that child's scroll goes to (1 is the top), or a negative value when none.
    float ScrollTarget(int currentChildIndex, bool inverse, float pixelOffset) const;
    bool IsScrolling() const { return scrollTween_.IsActive(); }

    // Developer keys: while Q is held, a digit key 0 to 7 scrolls to that content child.
    void OnUpdate() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    // A wallet exchange: the gain, then the spend. False (and nothing changed) when the wallet is not
    // loaded or an amount is not positive.
    enum class Currency { Star, Cash, Gem };
    static bool Exchange(Currency gain, int gainAmount, Currency spend, int spendAmount, const std::string& itemID);
    static int Balance(Currency currency);
    static void Toast(const std::string& term);
    static std::string TwoDigits(int value);
    // Reward handlers of the videos; they reach the panel only through a handle, as the shop may be gone.
    static void AdToGemRewarded(const engine::Handle<ShopPanel>& shop);
    static void AdToStarRewarded(const engine::Handle<ShopPanel>& shop, int stars, int dayCount);
    void MoveToSection();
    void FadeIn();

    engine::Tween fade_;
    engine::Tween scrollTween_;
    bool hiding_ = false;
    bool bound_ = false;
};

}  // namespace orvo
