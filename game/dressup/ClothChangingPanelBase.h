#pragma once
// ClothChangingPanelBase<TItem>: what the six closet categories share.
//
// A category is a list of item buttons and a button bar (unlock, back, next, owned counter) that slide in
// from below and out again. Opening it selects the worn item; selecting an item previews it on the
// heroine, wears it at once when owned, or offers one unlock button: free while the category's first
// unlock is free, else the button of the item's currency with its price. An unlock pays (cash or gems
// through the wallet, or a rewarded video), slides the category out, plays the category's show-off on the
// stage and records the item as worn and owned; the show-off's end opens the next category.
//
// Taps are taken one at a time: while the category slides, or while an unlock is under way (a video
// playing), its back, next and unlock buttons do nothing, so a double tap does one thing. An unlock whose
// payment the wallet cannot take (its delegate not set) unlocks nothing.
//
// What each category lists, filters, previews and records is its own (ClothChangingCategory.h).
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/dressup/ClothChangingItemBase.h"
#include "game/dressup/ClothChangingRequirement.h"
#include "game/dressup/ClothChangingScene.h"

#include <functional>
#include <string>
#include <vector>

namespace orvo {

class ClothChangingPanel;

// The part of a category the container and the front-ends reach without knowing its item type.
class IClothChangingCategory : public IClothChangingPanelBase {
public:
    enum class SlideState { Hidden, SlidingIn, Shown, SlidingOut };

    virtual ClothChangingScene::SelectPanelItem Category() const = 0;
    virtual engine::Object& CategoryObject() const = 0;
    virtual void Init(ClothChangingPanel& container) = 0;
    virtual void Show(bool isRequirement, const ClothChangingRequirement* requirement) = 0;
    virtual void Hide() = 0;
    virtual void Open() = 0;
    virtual void Close() = 0;
    // Opens when the category may be entered, else hands the turn to its neighbour (back when isUp).
    virtual void OpenPanel(bool isUp) = 0;
    virtual SlideState slideState() const = 0;
    virtual bool categoryOpen() const = 0;  // the requirement lets it be entered
    // The item buttons in display order, and the selected one (nullptr when none).
    virtual std::vector<ClothChangingItemBase*> ItemList() const = 0;
    virtual ClothChangingItemBase* Selected() const = 0;
    // The category's buttons, for the front-ends: back, next, and the unlock button shown now (nullptr
    // when none shows).
    virtual engine::Button* BackControl() const = 0;
    virtual engine::Button* NextControl() const = 0;
    virtual engine::Button* UnlockControl() const = 0;
    // The unlock button shown now is the free one.
    virtual bool UnlockIsFree() const = 0;
    // The category's first unlock is still free.
    virtual bool FirstUnlockFree() const = 0;

    // The chaining to the neighbouring categories (filled by the container).
    std::function<void()> backStartAction, nextStartAction, backEndAction, nextEndAction;
};

template <class TItem>
class ClothChangingPanelBase : public engine::Behaviour, public IClothChangingCategory {
public:
    static constexpr float kSlideSeconds = 0.4f;
    static constexpr float kBarOpenDelay = 0.2f;
    static constexpr float kBarCloseDelay = 0.1f;

    // ---- set by the template ---------------------------------------------------------------------
    float showItemHigh = 800.0f;
    float buttonClickHigh = 400.0f;
    engine::Handle<engine::RectTransform> showItemPanel;
    engine::Handle<engine::RectTransform> buttonClickPanel;
    engine::Handle<engine::Button> cashButton, gemButton, rvButton, freeButton;
    engine::Handle<engine::Button> backButton, nextButton;
    engine::Handle<engine::Text> gashText, gemText;
    engine::Handle<TItem> createItem;  // the item button template (switched off)
    engine::Handle<engine::RectTransform> itemParent;
    engine::Handle<engine::Text> unlockItemCount;
    std::string GAItemType;
    bool isGuideMask = false;

    // ---- state -----------------------------------------------------------------------------------
    engine::Vec3 showItemOriginPosition, showItemToPosition;
    engine::Vec3 buttonClickOriginPosition, buttonClickToPosition;
    ClothChangingPanel* clothChangingPanel = nullptr;  // the container, which owns this category
    std::vector<engine::Handle<TItem>> items;          // display order
    bool isOpen = true;
    engine::Handle<TItem> selectItem;
    bool isGuideItem = false, isGuideFreeButton = false, isGuideNextButton = false;

    // ---- IClothChangingPanelBase -------------------------------------------------------------------
    std::string GetCurrencySprite(CurrencyType currencyType) const override;
    void SelectItem(ClothChangingItemBase& item) override;

    // ---- the category's own steps ------------------------------------------------------------------
    virtual void InitItems() = 0;  // one CreateItem per catalogue record
    virtual void ItemShow(bool isRequirement, const ClothChangingRequirement* requirement) = 0;
    virtual void ItemHide() {}
    virtual void ItemOpen() {}
    virtual void ItemClose() {}
    virtual void ClickBuyButton() = 0;
    virtual void GetUnlockItemCount(int& count, int& maxCount) const = 0;
    virtual void DisplayEffect() = 0;
    virtual void SetUpSelectData() = 0;
    virtual bool GetIsOpen(const ClothChangingRequirement& requirement) const = 0;
    virtual bool IsBuyFree() const = 0;

    // ---- IClothChangingCategory -------------------------------------------------------------------
    engine::Object& CategoryObject() const override { return object(); }
    void Init(ClothChangingPanel& container) override;
    void Show(bool isRequirement, const ClothChangingRequirement* requirement) override;
    void Hide() override { ItemHide(); }
    void Open() override;
    void Close() override;
    void OpenPanel(bool isUp) override;
    SlideState slideState() const override { return slide_; }
    bool categoryOpen() const override { return isOpen; }
    std::vector<ClothChangingItemBase*> ItemList() const override;
    ClothChangingItemBase* Selected() const override { return selectItem.Get(); }
    engine::Button* BackControl() const override { return backButton.Get(); }
    engine::Button* NextControl() const override { return nextButton.Get(); }
    engine::Button* UnlockControl() const override;
    bool UnlockIsFree() const override;
    bool FirstUnlockFree() const override { return IsBuyFree(); }

    // ---- buttons -----------------------------------------------------------------------------------
    void ColsePanel() { Close(); }
    void BackButton();
    void NextButton();
    void CashButton();
    void GemButton();
    void RvButton();
    void FreeButton();
    void CompletePurchase(bool isUp);

    // ---- steps (public for tests) -------------------------------------------------------------------
    void CreateItem(const ClothChangingDataBase& data, int i);
    void StartFindSelectItem();
    void ButtonRefresh();
    // Every item's lock badge and marks.
    void RefreshItems();
    void RefreshUnlockItemCount();
    void Sort();
    static int GetCustomOrder(CurrencyType currencyType);
    // A payment went through (or needed none): the unlock itself.
    void UnlockEvents();
    // An unlock is under way (a video playing); the category takes no other tap meanwhile.
    bool isUnlocking() const { return unlocking_; }

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    ClothChangingPanelBase() = default;
    ClothChangingPanelBase(const ClothChangingPanelBase& other);

    TItem* Chosen() const { return selectItem.Get(); }
    // Runs the turn-passing hops; more hops than there are categories means every one is closed.
    static inline int passing_ = 0;

private:
    void ShowGuide(engine::Object& target);
    void HideGuide();
    void GuideItem();
    void GuideFreeButton();
    void GuideNextButton();
    bool Busy() const { return slide_ == SlideState::SlidingIn || slide_ == SlideState::SlidingOut || unlocking_; }
    void Move(const engine::Handle<engine::RectTransform>& rect, engine::Vec3 to, float delay, std::function<void()> done);

    void CloseThen(std::function<void()> after);

    SlideState slide_ = SlideState::Hidden;
    bool guideShown_ = false;  // this category's tutorial mask is up
    bool unlocking_ = false;
};

}  // namespace orvo
