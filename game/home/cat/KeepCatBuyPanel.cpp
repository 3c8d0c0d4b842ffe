/*
 * Fills a pooled list of priced entries and turns a press on a pay button into a charge, a call to
 * the opener and a save. SetItemsData refills the list and may preselect an entry; a tap on an
 * entry leads through the panel's SelectItem, which stores the selection, runs the preview and
 * shows the matching button. The pay handlers check the committed flag and the selection, then
 * meet in Commit. That flag is cleared by Open and by SetItemsData, so a list that is closed and
 * opened again can sell once more without being refilled.
 */
#include "game/home/cat/KeepCatBuyPanel.h"

#include "engine/sdk/ProductAnalytics.h"
#include "game/core/data/DataManager.h"
#include "game/core/ui/UIManager.h"
#include "game/economy/CurrencyPanel.h"
#include "game/economy/ads/AdsSdk.h"
#include "game/home/cat/KeepCatPanel.h"

#include <memory>
#include <utility>

namespace orvo::KeepCat {

// ---- KeepCatBuyItem ------------------------------------------------------------------------------------

void KeepCatBuyItem::Init(KeepCatBuyPanel& panel) {
    // The panel is taken on each call, but the click listener is added once; a second listener
    // would select the item twice per tap.
    keepCatBuyPanel = &panel;
    if (bound_) return;
    bound_ = true;
    if (selectButton) selectButton->onClick.AddListener([this] { SelectButton(); });
}

void KeepCatBuyItem::Show(const KeepCatItemData& item, int position) {
    data = item;
    index = position;
    object().SetActive(true);
    if (iconImage) iconImage->sprite = item.sprite;
    // A video item counts as priced even at price 0, so its icon stays visible. A Money item at
    // price 0 is free and hides the icon.
    const bool priced = item.price != 0 || item.currencyType == CurrencyType::RV;
    if (currencyImage) {
        currencyImage->object().SetActive(priced);
        if (KeepCatBuyPanel* panel = keepCatBuyPanel.Get()) currencyImage->sprite = panel->GetCurrencySprite(item.currencyType);
    }
    // A Gem item at 30 shows "30"; a free item and a video item both show an empty text, which
    // also wipes what a reused entry showed before.
    if (priceText) priceText->SetText(priced && item.currencyType != CurrencyType::RV ? std::to_string(item.price) : "");
}

void KeepCatBuyItem::Hide() {
    object().SetActive(false);
    data = {};
    index = -1;
}

void KeepCatBuyItem::SelectButton() {
    // The panel is reached through a handle, so a tap after the panel is gone does nothing. The
    // entry passes itself along because the marker is attached to it.
    if (KeepCatBuyPanel* panel = keepCatBuyPanel.Get()) panel->SelectItem(data, *this);
}

void KeepCatBuyItem::RemapReferences(const engine::CloneMap& map) {
    Behaviour::RemapReferences(map);
    selectButton = map.Remap(selectButton);
    iconImage = map.Remap(iconImage);
    currencyImage = map.Remap(currencyImage);
    priceText = map.Remap(priceText);
    keepCatBuyPanel = map.Remap(keepCatBuyPanel);
}

// ---- KeepCatBuyPanel: the list -------------------------------------------------------------------------

void KeepCatBuyPanel::Init(KeepCatPanel* panel) {
    KeepCatUIBase::Init(panel);
    // The base Init runs each time, while the listeners below are added once. Doubled listeners
    // would call a handler twice per press.
    if (bound_) return;
    bound_ = true;
    if (backButton) backButton->onClick.AddListener([this] { BackButton(); });
    if (saveButton) saveButton->onClick.AddListener([this] { SaveButton(); });
    if (cashButton) cashButton->onClick.AddListener([this] { GashButton(); });
    if (gemButton) gemButton->onClick.AddListener([this] { GemButton(); });
    if (adButton) adButton->onClick.AddListener([this] { AdButton(); });
}

void KeepCatBuyPanel::Open() {
    committed_ = false;
    KeepCatUIBase::Open();
}

KeepCatBuyItem* KeepCatBuyPanel::GetItem() {
    // Reuses the oldest pooled entry first. A handle whose entry no longer exists yields null and
    // is dropped, and the loop goes on to the next one.
    while (!itemPools.empty()) {
        engine::Handle<KeepCatBuyItem> pooled = itemPools.front();
        itemPools.pop_front();
        if (KeepCatBuyItem* item = pooled.Get()) {
            if (itemParent) item->object().SetParent(&itemParent->object(), false);
            return item;
        }
    }
    // With the pool empty a copy is made under the list's parent. Without a template or a parent
    // the result is null, and the caller skips that item.
    if (!itemObject || !itemParent) return nullptr;
    engine::Object& copy = engine::Object::Instantiate(itemObject->object(), &itemParent->object());
    KeepCatBuyItem* item = copy.GetComponent<KeepCatBuyItem>();
    // A reused entry was set up when it was first made, so Init is needed just for new copies.
    // Show activates the copy later.
    if (item != nullptr) item->Init(*this);
    return item;
}

void KeepCatBuyPanel::SetItem(KeepCatBuyItem& item) {
    // Hide clears the data and sets the index to -1 before the entry enters the pool, so a pooled
    // entry carries no item of the old list.
    item.Hide();
    if (poolsParent) item.object().SetParent(&poolsParent->object(), false);
    itemPools.emplace_back(&item);
}

void KeepCatBuyPanel::SetItemsData(const std::vector<KeepCatItemData>& data, bool isShowSelect, KeepCatType type,
                                   BuyCallback onBuy, SelectCallback onSelect, std::function<void()> onBack,
                                   const std::string& selectKey, bool isShowSaveButton) {
    if (saveButtonText) saveButtonText->SetActive(isShowSaveButton);
    if (startButtonText) startButtonText->SetActive(!isShowSaveButton);
    keepCatType = type;
    buyCallback = std::move(onBuy);
    selectCallback = std::move(onSelect);
    backCallback = std::move(onBack);
    // An empty callback converts to false, which hides the back button; BackButton tests the same
    // callback again.
    if (backButton) backButton->object().SetActive(static_cast<bool>(backCallback));
    committed_ = false;
    if (keepCatPanel != nullptr) keepCatPanel->KeepCatTypeCamera(type);

    // The marker is a child of the selected entry, so it has to leave before that entry is pooled.
    // Otherwise it would come back with the reused entry and mark an item nobody selected.
    ParkSelection();
    for (const engine::Handle<KeepCatBuyItem>& shown : items) {
        if (KeepCatBuyItem* item = shown.Get()) SetItem(*item);
    }
    items.clear();
    // The earlier list's selection must not survive into this one (its pay buttons would commit an item
    // of another kind), so the list starts with nothing selected.
    selectData.reset();
    HidePayButtons();

    KeepCatBuyItem* matched = nullptr;
    for (std::size_t i = 0; i < data.size(); ++i) {
        KeepCatBuyItem* item = GetItem();
        if (item == nullptr) continue;
        // The index is the position in the data. When an entry could not be made, it runs ahead of
        // the position in the shown list.
        item->Show(data[i], static_cast<int>(i));
        items.emplace_back(item);
        // The first item with the wanted id wins when ids repeat. Selection waits until the loop
        // is done, so the whole list exists when the preview callback runs.
        if (matched == nullptr && !selectKey.empty() && data[i].sprite == selectKey) matched = item;
    }
    if (matched != nullptr) {
        SelectItem(matched->data, *matched);
        return;
    }
    // A saved id the list no longer holds is treated as no key.
    if (isShowSelect && !items.empty() && items.front()) {
        SelectItem(items.front()->data, *items.front());
    }
}

void KeepCatBuyPanel::SelectItem(const KeepCatItemData& data, KeepCatBuyItem& item) {
    // The selection is stored before the preview callback runs, so code called from there already
    // sees the new item.
    selectData = data;
    if (selectCallback) selectCallback(data);
    if (engine::RectTransform* marker = selectObject.Get()) {
        marker->object().SetParent(&item.object(), false);
        marker->object().SetAsFirstSibling();
        marker->SetLocalPosition({0.0f, 0.0f, 0.0f});
        marker->object().SetActive(true);
    }
    // The earlier item's button is hidden before the new one is shown, which keeps at most one pay
    // button visible.
    HidePayButtons();
    switch (ButtonFor(data)) {
        case PayButton::Ad:
            if (adButton) adButton->object().SetActive(true);
            break;
        case PayButton::Save:
            if (saveButton) saveButton->object().SetActive(true);
            break;
        case PayButton::Gem:
            if (gemButton) gemButton->object().SetActive(true);
            if (gemPriceText) gemPriceText->SetText(std::to_string(data.price));
            break;
        case PayButton::Cash:
            if (cashButton) cashButton->object().SetActive(true);
            if (cashPriceText) cashPriceText->SetText(std::to_string(data.price));
            break;
    }
}

PayButton KeepCatBuyPanel::ButtonFor(const KeepCatItemData& item) {
    // The video test comes before the price test, since a video item may have price 0. RV at 0
    // gives Ad, Money at 0 gives Save, Gem at 30 gives Gem and Money at 200 gives Cash.
    if (item.currencyType == CurrencyType::RV) return PayButton::Ad;
    if (item.price == 0) return PayButton::Save;
    return item.currencyType == CurrencyType::Gem ? PayButton::Gem : PayButton::Cash;
}

std::string KeepCatBuyPanel::ItemId(const KeepCatItemData& item, KeepCatType type) {
    return item.sprite + "_" + std::string(KeepCatTypeName(type));
}

std::string KeepCatBuyPanel::GetCurrencySprite(CurrencyType type) const {
    switch (type) {
        case CurrencyType::Money: return moneySprite;
        case CurrencyType::Gem: return gemSprite;
        case CurrencyType::RV: return adSprite;
    }
    return {};
}

void KeepCatBuyPanel::HidePayButtons() {
    for (const auto* button : {&saveButton, &cashButton, &gemButton, &adButton}) {
        if (*button) (*button)->object().SetActive(false);
    }
}

void KeepCatBuyPanel::ParkSelection() {
    if (engine::RectTransform* marker = selectObject.Get()) {
        if (poolsParent) marker->object().SetParent(&poolsParent->object(), false);
    }
}

// ---- KeepCatBuyPanel: paying ---------------------------------------------------------------------------

void KeepCatBuyPanel::Commit() {
    // Callers must have checked that something is selected. The flag is set before the callback
    // because the callback may reopen the list at once, and Open clears the flag; setting it
    // afterwards would leave the reopened list unable to sell.
    committed_ = true;
    // A copy is handed out because the opener may refill this list, and a refill resets the
    // selection.
    const KeepCatItemData item = *selectData;
    if (buyCallback) buyCallback(item, nullptr);
    // Saving comes after the callback so that the ids the opener writes into the cat record are
    // included.
    DataManager::SaveData();
}

void KeepCatBuyPanel::SaveButton() {
    if (committed_ || !selectData) return;
    engine::ProductAnalytics::Instance().ResourceEvent(engine::ResourceFlowType::Sink, "Free", 0, "Cat",
                                                       ItemId(*selectData, keepCatType));
    Commit();
}

void KeepCatBuyPanel::PayWith(CurrencyType currency) {
    if (committed_ || !selectData) return;
    const bool cash = currency == CurrencyType::Money;
    const int balance = cash ? DataManager::_playerData.cashCount : DataManager::_playerData.gemCount;
    const int price = selectData->price;
    // Having exactly the price is enough: 100 against 100 leaves 0 and pays, while 99 gives -1 and
    // leads to the shop. The early return leaves the committed flag clear, so the player can press
    // again after a purchase.
    if (balance - price < 0) {
        DataManager::_dontSaveData.shopPosition = cash ? ShopPosition::Daoly : ShopPosition::Gems;
        UIManager::Open(PanelName::ShopPanel);
        return;
    }
    const CurrencyPanel::MinusCount& spend = cash ? CurrencyPanel::MinusCashCount() : CurrencyPanel::MinusGemCount();
    // The charge goes before Commit, whose save then follows both the payment and the opener's
    // changes.
    if (spend) spend(price, "Cat", ItemId(*selectData, keepCatType));
    Commit();
}

void KeepCatBuyPanel::GashButton() { PayWith(CurrencyType::Money); }

void KeepCatBuyPanel::GemButton() { PayWith(CurrencyType::Gem); }

void KeepCatBuyPanel::AdButton() {
    if (committed_ || !selectData) return;
    // The video ends long after this press, so the callback holds a handle to the panel and its
    // own copies of item and type. The selection may have changed by then.
    engine::Handle<KeepCatBuyPanel> self(this);
    const KeepCatItemData item = *selectData;
    const KeepCatType type = keepCatType;
    auto paid = std::make_shared<bool>(false);  // one commit per video
    AdsSdk::AD().ShowRewardedAd("Cat_" + std::string(KeepCatTypeName(type)), [self, item, type, paid] {
        KeepCatBuyPanel* panel = self.Get();
        // Ignores a repeated reward for the same video, a panel that no longer exists, and a list
        // that has already sold something since it was opened.
        if (*paid || panel == nullptr || panel->committed_) return;
        *paid = true;
        engine::ProductAnalytics::Instance().ResourceEvent(engine::ResourceFlowType::Sink, "RV", 0, "Cat",
                                                           ItemId(item, type));
        // Commit reads the selection, so the item the video was watched for is put back first.
        panel->selectData = item;
        panel->Commit();
    });
}

void KeepCatBuyPanel::BackButton() {
    // In a forced list there is no way back, so the press has no effect.
    if (!backCallback) return;
    Close(backCallback);
    // The camera and the saved bowl, nest and shelf are put back right after the close is
    // requested, which undoes a preview that was not bought.
    if (keepCatPanel != nullptr) {
        keepCatPanel->OriginCamera();
        keepCatPanel->Restore();
    }
    DataManager::SaveData();
}

void KeepCatBuyPanel::SelectButton() {
    if (selectData && buyCallback) buyCallback(*selectData, nullptr);
}

void KeepCatBuyPanel::RemapReferences(const engine::CloneMap& map) {
    // Base references first, then the template's own handles, so that a clone works on its own
    // widgets and not on those of its source.
    KeepCatUIBase::RemapReferences(map);
    selectObject = map.Remap(selectObject);
    itemParent = map.Remap(itemParent);
    poolsParent = map.Remap(poolsParent);
    itemObject = map.Remap(itemObject);
    saveButtonText = map.Remap(saveButtonText);
    startButtonText = map.Remap(startButtonText);
    backButton = map.Remap(backButton);
    saveButton = map.Remap(saveButton);
    cashButton = map.Remap(cashButton);
    gemButton = map.Remap(gemButton);
    adButton = map.Remap(adButton);
    cashPriceText = map.Remap(cashPriceText);
    gemPriceText = map.Remap(gemPriceText);
}

}  // namespace orvo::KeepCat
