#pragma once
// ClothChangingItemBase: one item button of a closet category (an outfit, a hair style, a lipstick...).
//
// It shows a lock badge while its record is not owned and the currency badge of its price; a tap hands it
// to its category (IClothChangingPanelBase::SelectItem), which previews it, wears it when owned, and
// offers the unlock button. What owned, worn, the analytics id and the name label mean is each category's
// rule (ClothItemRules.h); the category's item class supplies them.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/dressup/ClothChangingData.h"
#include "game/dressup/CurrencyType.h"

#include <string>

namespace orvo {

class ClothChangingItemBase;

// How an item reaches its category.
class IClothChangingPanelBase {
public:
    virtual ~IClothChangingPanelBase() = default;
    // The badge of a currency ("" for a value outside the enum).
    virtual std::string GetCurrencySprite(CurrencyType currencyType) const = 0;
    virtual void SelectItem(ClothChangingItemBase& item) = 0;
};

class ClothChangingItemBase : public engine::Behaviour {
public:
    // ---- set by the template ---------------------------------------------------------------------
    engine::Handle<engine::Object> lockObject;   // the lock badge
    engine::Handle<engine::Image> currencyImage; // the currency badge
    // What the player reads on the button: the item's name and price, and whether it is owned or worn.
    engine::Handle<engine::Text> nameText;
    engine::Handle<engine::Text> priceText;
    engine::Handle<engine::Object> ownedObject;
    engine::Handle<engine::Object> wornObject;

    // ---- set by Init -----------------------------------------------------------------------------
    engine::Handle<engine::Button> selectButton;  // the button on the same object
    CurrencyType currencyType = CurrencyType::Money;
    int price = 0;
    const ClothChangingDataBase* data = nullptr;  // into the catalogue, which lives as long as the game
    int index = 0;                                // the record's catalogue position
    IClothChangingPanelBase* panel = nullptr;     // the category that built this item and owns it

    // ---- per category ----------------------------------------------------------------------------
    // Owned by the player.
    virtual bool IsUnlock() const = 0;
    // The one the player wears.
    virtual bool FindSelectItem() const = 0;
    virtual std::string GetGAItemID() const = 0;
    // The name label; empty: none.
    virtual std::string GetDisplayName() const = 0;

    // ---- shared ----------------------------------------------------------------------------------
    // Stores the record and its price and currency, shows the currency badge and binds the tap.
    void Init(IClothChangingPanelBase& owner, const ClothChangingDataBase& record, int i);
    // The lock badge shows exactly while the item is not owned; the owned and worn marks follow the record.
    void Refresh();
    void SelectButtin();

    void RemapReferences(const engine::CloneMap& map) override {
        lockObject = map.Remap(lockObject);
        currencyImage = map.Remap(currencyImage);
        nameText = map.Remap(nameText);
        priceText = map.Remap(priceText);
        ownedObject = map.Remap(ownedObject);
        wornObject = map.Remap(wornObject);
        selectButton = map.Remap(selectButton);
    }
};

}  // namespace orvo
