// The shared category behaviour; included by ClothChangingCategory.cpp, which instantiates it six times.
#include "engine/core/Log.h"
#include "engine/sdk/ProductAnalytics.h"
#include "engine/tween/TweenRunner.h"
#include "game/core/GameAnalyticsTool.h"
#include "game/core/data/DataManager.h"
#include "game/core/ui/GuideMask.h"
#include "game/core/ui/UIManager.h"
#include "game/dressup/ClothChangingPanel.h"
#include "game/economy/CurrencyPanel.h"
#include "game/economy/ads/AdsSdk.h"

#include <fmt/format.h>

#include <algorithm>

namespace orvo {

template <class TItem>
ClothChangingPanelBase<TItem>::ClothChangingPanelBase(const ClothChangingPanelBase& other)
    : engine::Behaviour(other),
      IClothChangingCategory(),
      showItemHigh(other.showItemHigh),
      buttonClickHigh(other.buttonClickHigh),
      showItemPanel(other.showItemPanel),
      buttonClickPanel(other.buttonClickPanel),
      cashButton(other.cashButton),
      gemButton(other.gemButton),
      rvButton(other.rvButton),
      freeButton(other.freeButton),
      backButton(other.backButton),
      nextButton(other.nextButton),
      gashText(other.gashText),
      gemText(other.gemText),
      createItem(other.createItem),
      itemParent(other.itemParent),
      unlockItemCount(other.unlockItemCount),
      GAItemType(other.GAItemType),
      isGuideMask(other.isGuideMask) {}

template <class TItem>
void ClothChangingPanelBase<TItem>::RemapReferences(const engine::CloneMap& map) {
    showItemPanel = map.Remap(showItemPanel);
    buttonClickPanel = map.Remap(buttonClickPanel);
    cashButton = map.Remap(cashButton);
    gemButton = map.Remap(gemButton);
    rvButton = map.Remap(rvButton);
    freeButton = map.Remap(freeButton);
    backButton = map.Remap(backButton);
    nextButton = map.Remap(nextButton);
    gashText = map.Remap(gashText);
    gemText = map.Remap(gemText);
    createItem = map.Remap(createItem);
    itemParent = map.Remap(itemParent);
    unlockItemCount = map.Remap(unlockItemCount);
}

// ---- building --------------------------------------------------------------------------------------------

template <class TItem>
void ClothChangingPanelBase<TItem>::CreateItem(const ClothChangingDataBase& data, int i) {
    const TItem* prototype = createItem.Get();
    engine::RectTransform* parent = itemParent.Get();
    if (prototype == nullptr || parent == nullptr) {
        engine::Log::Error("ClothChangingPanel: a category has no item template or no item list");
        return;
    }
    engine::Object& copy = engine::Object::Instantiate(prototype->object(), &parent->object());
    copy.SetActive(true);
    TItem* item = copy.GetComponent<TItem>();
    item->Init(*this, static_cast<const typename TItem::RecordType&>(data), i);
    items.emplace_back(item);
}

template <class TItem>
void ClothChangingPanelBase<TItem>::Init(ClothChangingPanel& container) {
    clothChangingPanel = &container;
    if (const engine::RectTransform* list = showItemPanel.Get()) {
        showItemToPosition = list->anchoredPosition3D();
        showItemOriginPosition = showItemToPosition - engine::Vec3{0.0f, showItemHigh, 0.0f};
    }
    if (const engine::RectTransform* bar = buttonClickPanel.Get()) {
        buttonClickToPosition = bar->anchoredPosition3D();
        buttonClickOriginPosition = buttonClickToPosition - engine::Vec3{0.0f, buttonClickHigh, 0.0f};
    }
    object().SetActive(false);
    const engine::Handle<ClothChangingPanelBase> self(this);
    const auto bind = [&self](const engine::Handle<engine::Button>& button, void (ClothChangingPanelBase::*method)()) {
        if (engine::Button* b = button.Get()) {
            b->onClick.AddListener([self, method] {
                if (ClothChangingPanelBase* live = self.Get()) (live->*method)();
            });
        }
    };
    bind(cashButton, &ClothChangingPanelBase::CashButton);
    bind(gemButton, &ClothChangingPanelBase::GemButton);
    bind(rvButton, &ClothChangingPanelBase::RvButton);
    bind(freeButton, &ClothChangingPanelBase::FreeButton);
    bind(backButton, &ClothChangingPanelBase::BackButton);
    bind(nextButton, &ClothChangingPanelBase::NextButton);
    for (const auto* button : {&cashButton, &gemButton, &rvButton, &freeButton}) {
        if (engine::Button* b = button->Get()) b->object().SetActive(false);
    }
    InitItems();
    Sort();
}

template <class TItem>
int ClothChangingPanelBase<TItem>::GetCustomOrder(CurrencyType currencyType) {
    return CurrencyRank(currencyType);
}

template <class TItem>
void ClothChangingPanelBase<TItem>::Sort() {
    std::ranges::stable_sort(items, std::less<>{}, [](const engine::Handle<TItem>& handle) {
        const TItem& item = *handle.Get();
        return std::pair{GetCustomOrder(item.currencyType), item.price};
    });
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (TItem* item = items[i].Get()) item->object().SetSiblingIndex(static_cast<int>(i));
    }
}

template <class TItem>
std::vector<ClothChangingItemBase*> ClothChangingPanelBase<TItem>::ItemList() const {
    std::vector<ClothChangingItemBase*> list;
    list.reserve(items.size());
    for (const engine::Handle<TItem>& item : items) {
        if (TItem* live = item.Get()) list.push_back(live);
    }
    return list;
}

template <class TItem>
std::string ClothChangingPanelBase<TItem>::GetCurrencySprite(CurrencyType currencyType) const {
    if (clothChangingPanel == nullptr) return {};
    switch (currencyType) {
        case CurrencyType::Money: return clothChangingPanel->cashSprite;
        case CurrencyType::Gem: return clothChangingPanel->gemSprite;
        case CurrencyType::RV: return clothChangingPanel->adSprite;
    }
    return {};
}

// ---- showing ---------------------------------------------------------------------------------------------

template <class TItem>
void ClothChangingPanelBase<TItem>::Show(bool isRequirement, const ClothChangingRequirement* requirement) {
    engine::TweenRunner::Main().Kill(engine::Handle<engine::HandleTarget>(showItemPanel.Get()));
    engine::TweenRunner::Main().Kill(engine::Handle<engine::HandleTarget>(buttonClickPanel.Get()));
    if (engine::RectTransform* list = showItemPanel.Get()) list->SetAnchoredPosition3D(showItemOriginPosition);
    if (engine::RectTransform* bar = buttonClickPanel.Get()) bar->SetAnchoredPosition3D(buttonClickOriginPosition);
    slide_ = SlideState::Hidden;
    unlocking_ = false;
    object().SetActive(false);
    ItemShow(isRequirement, requirement);
    isOpen = isRequirement && requirement != nullptr ? GetIsOpen(*requirement) : true;
    RefreshUnlockItemCount();
}

template <class TItem>
void ClothChangingPanelBase<TItem>::Move(const engine::Handle<engine::RectTransform>& rect, engine::Vec3 to, float delay,
                                         std::function<void()> done) {
    engine::RectTransform* target = rect.Get();
    if (target == nullptr) {
        if (done) done();
        return;
    }
    engine::TweenRunner& runner = engine::TweenRunner::Main();
    runner.Kill(engine::Handle<engine::HandleTarget>(target));
    const engine::Handle<engine::RectTransform> handle(target);
    auto tween = runner.To(
        engine::Handle<engine::HandleTarget>(target),
        [handle] { return handle ? handle->anchoredPosition3D() : engine::Vec3{}; },
        [handle](const engine::Vec3& v) {
            if (handle) handle->SetAnchoredPosition3D(v);
        },
        to, kSlideSeconds);
    tween.SetDelay(delay);
    if (done) tween.OnComplete(std::move(done));
}

template <class TItem>
void ClothChangingPanelBase<TItem>::Open() {
    passing_ = 0;
    object().SetActive(true);
    slide_ = SlideState::SlidingIn;
    const engine::Vec3 plus = clothChangingPanel != nullptr ? clothChangingPanel->GetPlusVector3() : engine::Vec3{};
    Move(showItemPanel, showItemToPosition + plus, 0.0f, nullptr);
    const engine::Handle<ClothChangingPanelBase> self(this);
    Move(buttonClickPanel, buttonClickToPosition + plus, kBarOpenDelay, [self] {
        ClothChangingPanelBase* live = self.Get();
        if (live == nullptr) return;
        live->slide_ = SlideState::Shown;
        live->GuideNextButton();
        live->GuideItem();
        live->ItemOpen();
    });
    StartFindSelectItem();
}

template <class TItem>
void ClothChangingPanelBase<TItem>::Close() {
    CloseThen(nullptr);
}

template <class TItem>
void ClothChangingPanelBase<TItem>::CloseThen(std::function<void()> after) {
    slide_ = SlideState::SlidingOut;
    Move(showItemPanel, showItemOriginPosition, 0.0f, nullptr);
    const engine::Handle<ClothChangingPanelBase> self(this);
    Move(buttonClickPanel, buttonClickOriginPosition, kBarCloseDelay, [self, after = std::move(after)] {
        ClothChangingPanelBase* live = self.Get();
        if (live == nullptr) return;
        live->slide_ = SlideState::Hidden;
        live->object().SetActive(false);
        if (after) after();
    });
    ItemClose();
}

template <class TItem>
void ClothChangingPanelBase<TItem>::OpenPanel(bool isUp) {
    if (isOpen) {
        Open();
        return;
    }
    // Every category closed: the turn would go round for ever. The closet then offers only its exit.
    if (++passing_ > ClothChangingPanel::kCategoryCount) {
        passing_ = 0;
        engine::Log::Warning("ClothChangingPanel: the requirement lets no category be entered");
        return;
    }
    const std::function<void()>& start = isUp ? backStartAction : nextStartAction;
    const std::function<void()>& end = isUp ? backEndAction : nextEndAction;
    if (start) start();
    if (end) end();
}

template <class TItem>
void ClothChangingPanelBase<TItem>::BackButton() {
    if (Busy()) return;
    if (backStartAction) backStartAction();
    const engine::Handle<ClothChangingPanelBase> self(this);
    CloseThen([self] {
        if (ClothChangingPanelBase* live = self.Get(); live != nullptr && live->backEndAction) live->backEndAction();
    });
}

template <class TItem>
void ClothChangingPanelBase<TItem>::NextButton() {
    if (Busy()) return;
    if (nextStartAction) nextStartAction();
    const engine::Handle<ClothChangingPanelBase> self(this);
    CloseThen([self] {
        if (ClothChangingPanelBase* live = self.Get(); live != nullptr && live->nextEndAction) live->nextEndAction();
    });
}

template <class TItem>
void ClothChangingPanelBase<TItem>::CompletePurchase(bool /*isUp*/) {
    if (nextStartAction) nextStartAction();
    if (nextEndAction) nextEndAction();
}

// ---- selecting -------------------------------------------------------------------------------------------

template <class TItem>
void ClothChangingPanelBase<TItem>::StartFindSelectItem() {
    for (const engine::Handle<TItem>& handle : items) {
        TItem* item = handle.Get();
        if (item != nullptr && item->FindSelectItem()) {
            SelectItem(*item);
            return;
        }
    }
}

template <class TItem>
void ClothChangingPanelBase<TItem>::SelectItem(ClothChangingItemBase& chosen) {
    auto* item = dynamic_cast<TItem*>(&chosen);
    if (item == nullptr) return;
    selectItem = item;
    if (clothChangingPanel != nullptr) {
        clothChangingPanel->MarkSelected(item->object());
        clothChangingPanel->DisplayName(item->GetDisplayName(), item->object().template GetComponent<engine::RectTransform>());
    }
    ButtonRefresh();
    RefreshUnlockItemCount();
    DisplayEffect();
    if (item->IsUnlock()) {
        SetUpSelectData();
        RefreshItems();  // the worn mark moves
    }
    GuideFreeButton();
}

template <class TItem>
void ClothChangingPanelBase<TItem>::RefreshItems() {
    for (const engine::Handle<TItem>& handle : items) {
        if (TItem* item = handle.Get()) item->Refresh();
    }
}

template <class TItem>
void ClothChangingPanelBase<TItem>::ButtonRefresh() {
    for (const auto* button : {&cashButton, &gemButton, &rvButton, &freeButton}) {
        if (engine::Button* b = button->Get()) b->object().SetActive(false);
    }
    const TItem* item = Chosen();
    if (item == nullptr || item->IsUnlock()) return;
    const auto show = [](const engine::Handle<engine::Button>& button) {
        if (engine::Button* b = button.Get()) b->object().SetActive(true);
    };
    if (IsBuyFree()) {
        show(freeButton);
        return;
    }
    const std::string price = std::to_string(item->price);
    if (engine::Text* text = gashText.Get()) text->SetText(price);
    if (engine::Text* text = gemText.Get()) text->SetText(price);
    switch (item->currencyType) {
        case CurrencyType::RV: show(rvButton); break;
        case CurrencyType::Gem: show(gemButton); break;
        case CurrencyType::Money: show(cashButton); break;
    }
}

template <class TItem>
engine::Button* ClothChangingPanelBase<TItem>::UnlockControl() const {
    for (const auto* button : {&freeButton, &cashButton, &gemButton, &rvButton}) {
        engine::Button* b = button->Get();
        if (b != nullptr && b->object().activeSelf()) return b;
    }
    return nullptr;
}

template <class TItem>
bool ClothChangingPanelBase<TItem>::UnlockIsFree() const {
    const engine::Button* free = freeButton.Get();
    return free != nullptr && free->object().activeSelf();
}

template <class TItem>
void ClothChangingPanelBase<TItem>::RefreshUnlockItemCount() {
    int count = 0;
    int maxCount = 0;
    GetUnlockItemCount(count, maxCount);
    if (engine::Text* text = unlockItemCount.Get()) {
        text->SetText(fmt::format("<color=#22D3EC>{}</color>/{}", count, maxCount));
    }
}

// ---- unlocking -------------------------------------------------------------------------------------------

template <class TItem>
void ClothChangingPanelBase<TItem>::CashButton() {
    TItem* item = Chosen();
    if (Busy() || item == nullptr || item->IsUnlock()) return;
    const int price = item->data->_Prive();
    if (DataManager::_playerData.cashCount - price < 0) {
        DataManager::_dontSaveData.shopPosition = ShopPosition::Daoly;
        UIManager::Open(PanelName::ShopPanel);
        return;
    }
    // Without the wallet there is no way to take the money: the item stays locked rather than given away.
    if (!CurrencyPanel::MinusCashCount()) {
        engine::Log::Error("ClothChangingPanel: the wallet is not loaded; \"" + item->GetGAItemID() + "\" stays locked");
        return;
    }
    if (engine::Button* b = cashButton.Get()) b->object().SetActive(false);
    CurrencyPanel::MinusCashCount()(price, GAItemType, item->GetGAItemID());
    UnlockEvents();
}

template <class TItem>
void ClothChangingPanelBase<TItem>::GemButton() {
    TItem* item = Chosen();
    if (Busy() || item == nullptr || item->IsUnlock()) return;
    const int price = item->price;
    if (DataManager::_playerData.gemCount - price < 0) {
        DataManager::_dontSaveData.shopPosition = ShopPosition::Gems;
        UIManager::Open(PanelName::ShopPanel);
        return;
    }
    if (!CurrencyPanel::MinusGemCount()) {
        engine::Log::Error("ClothChangingPanel: the wallet is not loaded; \"" + item->GetGAItemID() + "\" stays locked");
        return;
    }
    if (engine::Button* b = gemButton.Get()) b->object().SetActive(false);
    CurrencyPanel::MinusGemCount()(price, GAItemType, item->GetGAItemID());
    UnlockEvents();
}

template <class TItem>
void ClothChangingPanelBase<TItem>::RvButton() {
    TItem* item = Chosen();
    if (Busy() || item == nullptr || item->IsUnlock()) return;
    const engine::Handle<ClothChangingPanelBase> self(this);
    const engine::Handle<TItem> wanted(item);
    AdsSdk::AD().ShowRewardedAd(GAItemType, [self, wanted] {
        ClothChangingPanelBase* live = self.Get();
        TItem* rewarded = wanted.Get();
        // A second reward for the same item (two videos asked for in a row) unlocks nothing more.
        if (live == nullptr || rewarded == nullptr || rewarded->IsUnlock()) return;
        engine::ProductAnalytics::Instance().ResourceEvent(engine::ResourceFlowType::Sink, "RV", 0, live->GAItemType,
                                                           rewarded->GetGAItemID());
        live->selectItem = rewarded;
        live->UnlockEvents();
    });
}

template <class TItem>
void ClothChangingPanelBase<TItem>::FreeButton() {
    TItem* item = Chosen();
    if (Busy() || item == nullptr || item->IsUnlock() || !IsBuyFree()) return;
    engine::ProductAnalytics::Instance().ResourceEvent(engine::ResourceFlowType::Sink, "Free", 0, GAItemType,
                                                       item->GetGAItemID());
    UnlockEvents();
    HideGuide();
}

template <class TItem>
void ClothChangingPanelBase<TItem>::UnlockEvents() {
    TItem* item = Chosen();
    if (item == nullptr) return;
    unlocking_ = true;
    ClickBuyButton();
    SetUpSelectData();
    RefreshItems();
    ButtonRefresh();
    RefreshUnlockItemCount();
    unlocking_ = false;
}

// ---- the tutorial ----------------------------------------------------------------------------------------

template <class TItem>
void ClothChangingPanelBase<TItem>::ShowGuide(engine::Object& target) {
    if (GuideMask* mask = GuideMask::Instance()) {
        mask->CreateCircleMaskoffset(target.GetComponent<engine::RectTransform>(), 0.0f, nullptr);
    }
    guideShown_ = true;
    GameAnalyticsTool::TutorialEvents(GA_TutorialType::ClothChange, ClothChangingPanel::GuideCount,
                                      engine::ProgressionStatus::Start);
}

template <class TItem>
void ClothChangingPanelBase<TItem>::HideGuide() {
    if (!guideShown_) return;
    guideShown_ = false;
    if (GuideMask* mask = GuideMask::Instance()) mask->CloseGuideMask();
    GameAnalyticsTool::TutorialEvents(GA_TutorialType::ClothChange, ClothChangingPanel::GuideCount,
                                      engine::ProgressionStatus::Complete);
    ++ClothChangingPanel::GuideCount;
}

template <class TItem>
void ClothChangingPanelBase<TItem>::GuideItem() {
    if (DataManager::_playerData.ClothChangingGuide != 1 || !isGuideMask || isGuideItem) return;
    for (const engine::Handle<TItem>& handle : items) {
        TItem* item = handle.Get();
        if (item != nullptr && item->object().activeSelf() && !item->IsUnlock()) {
            ShowGuide(item->object());
            isGuideItem = true;
            return;
        }
    }
}

template <class TItem>
void ClothChangingPanelBase<TItem>::GuideFreeButton() {
    if (DataManager::_playerData.ClothChangingGuide != 1 || !isGuideMask || !isGuideItem || isGuideFreeButton) return;
    isGuideFreeButton = true;
    HideGuide();
    // The mask would swallow every touch around a button that is not there (a category without a free
    // unlock, or an owned item): the step then ends with the item.
    engine::Button* free = freeButton.Get();
    if (free != nullptr && free->object().activeInHierarchy()) ShowGuide(free->object());
}

template <class TItem>
void ClothChangingPanelBase<TItem>::GuideNextButton() {
    if (isGuideItem) isGuideNextButton = true;
}

}  // namespace orvo
