#pragma once
// The cat room's item list: one list of cat items (foods, interactions, chokers, glasses, hats, bowls,
// nests or shelves) with a selection marker, a preview of the selected item on the cat, and the one pay
// button the selected item needs: free (reading save or start), cash, gems or a rewarded video.
//
// Paying charges the price and hands the item to the opener's commit, then saves the records. The list
// keeps no ownership: what is bought is used, so every commit is charged again, also for the bowl that is
// already placed. One press pays once: after a commit the pay buttons do nothing until the list opens
// again. Short of cash or gems, the shop opens at its cash (Daoly) or gem section and nothing is
// committed. Entries are pooled, never destroyed. Main thread only.
#include "game/dressup/CurrencyType.h"
#include "game/home/cat/KeepCatType.h"
#include "game/home/cat/KeepCatUIBase.h"

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orvo::KeepCat {

// One cat item: its icon's name is the item id (saved in the cat record, matched against the cat's
// scene objects and the food ids).
struct KeepCatItemData {
    std::string sprite;
    CurrencyType currencyType = CurrencyType::Money;
    int price = 0;  // cash or gems; 0 is free; a video item ignores it
};

class KeepCatBuyPanel;

class KeepCatBuyItem : public engine::Cloneable<KeepCatBuyItem, engine::Behaviour> {
public:
    // ---- set by the template ------------------------------------------------------------------------
    engine::Handle<engine::Button> selectButton;
    engine::Handle<engine::Image> iconImage;
    engine::Handle<engine::Image> currencyImage;
    engine::Handle<engine::Text> priceText;  // the price beside the currency icon, for the text screen

    // ---- run state ----------------------------------------------------------------------------------
    engine::Handle<KeepCatBuyPanel> keepCatBuyPanel;
    KeepCatItemData data;
    int index = -1;  // -1 while pooled

    void Init(KeepCatBuyPanel& panel);
    void Show(const KeepCatItemData& item, int position);
    void Hide();
    void SelectButton();

    void RemapReferences(const engine::CloneMap& map) override;

private:
    bool bound_ = false;
};

// The pay button an item needs.
enum class PayButton { Ad, Save, Gem, Cash };

class KeepCatBuyPanel : public engine::Cloneable<KeepCatBuyPanel, KeepCatUIBase> {
public:
    using BuyCallback = std::function<void(const KeepCatItemData&, std::function<void()>)>;
    using SelectCallback = std::function<void(const KeepCatItemData&)>;

    // ---- set by the template ------------------------------------------------------------------------
    engine::Handle<engine::RectTransform> selectObject;
    engine::Handle<engine::RectTransform> itemParent;
    engine::Handle<engine::RectTransform> poolsParent;
    engine::Handle<engine::RectTransform> itemObject;  // the entry template (inactive)
    engine::Handle<engine::Object> saveButtonText;
    engine::Handle<engine::Object> startButtonText;
    engine::Handle<engine::Button> backButton;
    engine::Handle<engine::Button> saveButton;
    engine::Handle<engine::Button> cashButton;
    engine::Handle<engine::Button> gemButton;
    engine::Handle<engine::Button> adButton;
    engine::Handle<engine::Text> cashPriceText;
    engine::Handle<engine::Text> gemPriceText;
    std::string moneySprite = "CashIcon";
    std::string gemSprite = "GemIcon";
    std::string adSprite = "AdIcon";
    std::string nilSprite = "nil";

    // ---- run state ----------------------------------------------------------------------------------
    std::vector<engine::Handle<KeepCatBuyItem>> items;
    BuyCallback buyCallback;
    std::function<void()> backCallback;
    SelectCallback selectCallback;
    KeepCatType keepCatType = KeepCatType::Feeding;
    std::optional<KeepCatItemData> selectData;  // empty: nothing selected
    std::deque<engine::Handle<KeepCatBuyItem>> itemPools;

    void Init(KeepCatPanel* panel) override;
    void Open() override;
    // Fills the list. `backCallback` empty: no back button (the list cannot be left). An item whose id is
    // `selectKey` is selected; else, with `isShowSelect`, the first item; else nothing.
    void SetItemsData(const std::vector<KeepCatItemData>& data, bool isShowSelect, KeepCatType type,
                      BuyCallback onBuy, SelectCallback onSelect, std::function<void()> onBack,
                      const std::string& selectKey, bool isShowSaveButton);
    void SelectItem(const KeepCatItemData& data, KeepCatBuyItem& item);
    KeepCatBuyItem* GetItem();
    void SetItem(KeepCatBuyItem& item);
    std::string GetCurrencySprite(CurrencyType type) const;
    static PayButton ButtonFor(const KeepCatItemData& item);
    // The analytics item id of a commit: "catfood1_Feeding".
    static std::string ItemId(const KeepCatItemData& item, KeepCatType type);

    // ---- buttons ------------------------------------------------------------------------------------
    void SaveButton();
    void GashButton();
    void GemButton();
    void AdButton();
    void BackButton();
    void SelectButton();

    // A commit was made since the list last opened: the pay buttons wait for the next opening.
    bool HasCommitted() const { return committed_; }

    void RemapReferences(const engine::CloneMap& map) override;

private:
    void HidePayButtons();
    void ParkSelection();
    void Commit();
    // Spends `price` of cash or gems and commits, or opens the shop at `section` when short.
    void PayWith(CurrencyType currency);

    bool committed_ = false;
    bool bound_ = false;
};

}  // namespace orvo::KeepCat
