/*
 * Implements the closet's items and its six categories as templates over the catalogue record
 * type. What the categories share goes through ClothItemRules, and what differs is written as one
 * specialization per record. DisplayEffect sends a message that previews the chosen item over the
 * worn looks without changing them; SetUpSelectData writes the item into the player's looks as
 * worn and owned; ClickBuyButton closes the panel, plays the show-off and ends the category's free
 * purchase. Items then read the same looks in Refresh to pick their marks.
 */
#include "game/dressup/ClothChangingCategory.h"

#include "game/dressup/ClothChangingItemBase.h"
#include "game/dressup/RefreshHaircut.h"
#include "game/dressup/RefreshMakeup.h"
#include "game/dressup/RefreshOutfit.h"
#include "game/dressup/ClothChangingPanelBase.inl"

namespace orvo {
namespace {

using View = ClothChangingScene::SelectPanelItem;

// Gives the live player record, not a copy: what SetUpSelectData writes through it is what the
// items' owned and worn checks read next.
MakeupSculptData& Looks() { return DataManager::_playerData.makeupSculpt; }
const ClothChangingData& Catalogue() { return DataManager::_allConfig.clothChangingData; }

// The eye texture of the lens named `name`, or the first lens's when no lens has that name.
engine::Texture LensTexture(const std::string& name) {
    const std::vector<ContactLensData>& lenses = Catalogue().makeupData.contactLensList;
    for (const ContactLensData& lens : lenses) {
        if (lens.name == name) return engine::Texture::Named(lens.texture);
    }
    // front() on an empty list is undefined, so an empty catalogue gives an empty texture instead.
    return lenses.empty() ? engine::Texture{} : engine::Texture::Named(lenses.front().texture);
}

// A template with fewer images than the record has colours is allowed; an index past the end, or
// an image that is gone, is skipped.
void Tint(const std::vector<engine::Handle<engine::Image>>& images, std::size_t i, engine::Color color) {
    if (i < images.size()) {
        if (engine::Image* image = images[i].Get()) image->SetColor(color);
    }
}

void Picture(const std::vector<engine::Handle<engine::Image>>& images, const std::string& sprite) {
    if (!images.empty()) {
        if (engine::Image* image = images.front().Get()) image->sprite = sprite;
    }
}

// The makeup preview: every face property, the category's own values among the worn ones; always with the
// makeup layer on.
void SendMakeup(const engine::Texture& lens, const UnlockMakeupColor& makeup, engine::Color lipstick) {
    // The message is a local passed by address, so a receiver must copy what it wants to keep
    // after the call. The same holds for the outfit and haircut messages below.
    const RefreshMakeup message(1.0f, lens, makeup.eyebrowColor, makeup.eyeShadowColor, makeup.blushColor, lipstick);
    UIMessage::Invoke(UIMessageName::RefreshMakeup, &message);
}

// The show-off and the end of the first-unlock-free of a category, after its slide-out.
template <class Panel>
void PlayShowOff(Panel& panel, View category, bool& isBuyFree) {
    panel.Close();
    if (ClothChangingScene::playTimeline) {
        // The show-off may end long after this call, so its callback holds a handle and drops the
        // result if the panel is gone by then.
        const engine::Handle<Panel> self(&panel);
        ClothChangingScene::playTimeline(category, [self](bool isUp) {
            if (Panel* live = self.Get()) live->CompletePurchase(isUp);
        });
    }
    // The parameter is a reference to the category's flag in the player's looks, so this ends the
    // free purchase in the player data itself, whether or not a show-off was played.
    isBuyFree = false;
}

}  // namespace

// ---- ClothChangingItemBase ------------------------------------------------------------------------------

void ClothChangingItemBase::Init(IClothChangingPanelBase& owner, const ClothChangingDataBase& record, int i) {
    // Panel and record are kept by address, so both must outlive the item.
    panel = &owner;
    data = &record;
    index = i;
    price = record._Prive();
    currencyType = record._CurrencyType();
    if (engine::Image* badge = currencyImage.Get()) {
        badge->sprite = owner.GetCurrencySprite(currencyType);
        // A badge's children name its currency in words, one per currency in the enum's order.
        const engine::Object& badgeObject = badge->object();
        for (std::size_t c = 0; c < badgeObject.children().size(); ++c) {
            // Child order must follow the enum: for a currency of value 1, child 1 is shown and
            // the others are hidden.
            badgeObject.children()[c]->SetActive(static_cast<int>(c) == static_cast<int>(currencyType));
        }
    }
    if (engine::Text* name = nameText.Get()) {
        const std::string label = GetDisplayName();
        // A record without a display name is labelled with its GA item id, so the text is not left
        // blank.
        name->SetText(label.empty() ? GetGAItemID() : label);
    }
    if (engine::Text* text = priceText.Get()) text->SetText(std::to_string(price));
    selectButton = object().GetComponent<engine::Button>();
    if (engine::Button* button = selectButton.Get()) {
        const engine::Handle<ClothChangingItemBase> self(this);
        // Init adds a listener each time it runs, so it should run once per item; a second run
        // would make one click select twice.
        button->onClick.AddListener([self] {
            if (ClothChangingItemBase* live = self.Get()) live->SelectButtin();
        });
    }
    Refresh();
}

void ClothChangingItemBase::Refresh() {
    const bool owned = IsUnlock();
    // Worn counts only for owned items, so exactly one of three states results: locked, owned but
    // not worn, or worn. The lock, owned and worn marks below follow from these two values and are
    // never on together.
    const bool worn = owned && FindSelectItem();
    if (engine::Object* badge = lockObject.Get()) badge->SetActive(!owned);
    if (engine::Object* mark = ownedObject.Get()) mark->SetActive(owned && !worn);
    if (engine::Object* mark = wornObject.Get()) mark->SetActive(worn);
    // An owned item's price no longer matters.
    if (engine::Image* badge = currencyImage.Get()) badge->object().SetActive(!owned);
    if (engine::Text* text = priceText.Get()) text->object().SetActive(!owned);
}

// Only passes the click on; the panel decides what choosing an item does.
void ClothChangingItemBase::SelectButtin() {
    if (panel != nullptr) panel->SelectItem(*this);
}

// ---- items ------------------------------------------------------------------------------------------

template <class Record>
void ClothChangingItem<Record>::Init(IClothChangingPanelBase& owner, const Record& r, int i) {
    // Set before the base Init at the end, which asks for the name and the owned and worn state
    // through this pointer. With the record still null, the item would get an empty label and show
    // as locked.
    record = &r;
    // Chosen at compile time, as the record types have different fields: three have a sprite, the
    // others are drawn by tinting images in a fixed order. The last branch takes the one type
    // left, lipstick.
    if constexpr (std::is_same_v<Record, OutfitData> || std::is_same_v<Record, HairStyleData> ||
                  std::is_same_v<Record, ContactLensData>) {
        Picture(images, r.sprite);
    } else if constexpr (std::is_same_v<Record, HairColorData>) {
        Tint(images, 0, r.highlightColor);
        Tint(images, 1, r.defaultColor);
    } else if constexpr (std::is_same_v<Record, MakeupColorData>) {
        Tint(images, 0, r.eyebrowColor);
        Tint(images, 1, r.eyeShadowColor);
        Tint(images, 2, r.blushColor);
    } else {
        Tint(images, 0, r.lipstickColor);
    }
    ClothChangingItemBase::Init(owner, r, i);
}

template <class Record>
bool ClothChangingItem<Record>::IsUnlock() const {
    // An item not yet initialised has no record and counts as locked; the test also keeps the rule
    // from reading through null. The three methods below guard themselves the same way.
    return record != nullptr && ClothItemRules<Record>::IsUnlock(*record, Looks());
}

template <class Record>
bool ClothChangingItem<Record>::FindSelectItem() const {
    return record != nullptr && ClothItemRules<Record>::IsWorn(*record, Looks());
}

template <class Record>
std::string ClothChangingItem<Record>::GetGAItemID() const {
    return record != nullptr ? ClothItemRules<Record>::GAItemID(*record) : std::string();
}

template <class Record>
std::string ClothChangingItem<Record>::GetDisplayName() const {
    return record != nullptr ? ClothItemRules<Record>::DisplayName(*record) : std::string();
}

// ---- categories: what they share through the item rules ---------------------------------------------

template <class Record>
void ClothChangingCategory<Record>::InitItems() {
    const std::vector<Record>& records = ClothItemRules<Record>::Catalogue(Catalogue());
    // The position in the catalogue becomes the item's index, which ItemShow later hands to the
    // requirement rule.
    for (std::size_t i = 0; i < records.size(); ++i) this->CreateItem(records[i], static_cast<int>(i));
}

template <class Record>
void ClothChangingCategory<Record>::ItemShow(bool isRequirement, const ClothChangingRequirement* requirement) {
    for (const engine::Handle<ItemType>& handle : this->items) {
        ItemType* item = handle.Get();
        if (item == nullptr) continue;
        // Without a requirement everything is shown. The order of the tests matters: the null
        // check stands before the requirement is read.
        const bool shown = !isRequirement || requirement == nullptr ||
                           ClothItemRules<Record>::IsShown(*item->record, item->index, *requirement);
        item->object().SetActive(shown);
        // Hidden items are refreshed too, so their marks are right when a later call shows them.
        item->Refresh();
    }
}

template <class Record>
void ClothChangingCategory<Record>::ItemClose() {
    // Only the outfit category's slide-out takes the requirement box along.
    if constexpr (std::is_same_v<Record, OutfitData>) {
        if (this->clothChangingPanel == nullptr) return;
        engine::RectTransform* box = this->clothChangingPanel->displayObject.Get();
        if (box == nullptr) return;
        const engine::Handle<engine::RectTransform> handle(box);
        // An earlier slide of the box is stopped first, or it and the new one would both write x.
        engine::TweenRunner::Main().Kill(engine::Handle<engine::HandleTarget>(box));
        engine::TweenRunner::Main().To(
            engine::Handle<engine::HandleTarget>(box), [handle] { return handle ? handle->anchoredPosition3D().x : 0.0f; },
            [handle](float x) {
                if (!handle) return;
                // Only x changes; the box keeps its y and z.
                engine::Vec3 p = handle->anchoredPosition3D();
                p.x = x;
                handle->SetAnchoredPosition3D(p);
            },
            ClothChangingPanel::kRequirementHiddenX, ClothChangingPanel::kRequirementSeconds);
    }
}

// Returns both numbers through the parameters: how many records of this category the player owns,
// and the maximum. Both are counted afresh from the looks and the catalogue at each call.
template <class Record>
void ClothChangingCategory<Record>::GetUnlockItemCount(int& count, int& maxCount) const {
    const ClothOwnedCount owned = CountOwned<Record>(Looks(), Catalogue());
    count = owned.count;
    maxCount = owned.maxCount;
}

template <class Record>
bool ClothChangingCategory<Record>::GetIsOpen(const ClothChangingRequirement& requirement) const {
    return ClothItemRules<Record>::IsOpen(requirement);
}

// ---- categories: what each does its own way --------------------------------------------------------------

template <>
View ClothChangingCategory<OutfitData>::Category() const { return View::Outfit; }
// The view named here must match the one ClickBuyButton passes to the show-off for the same record
// type.
template <>
View ClothChangingCategory<HairStyleData>::Category() const { return View::Haircut; }
template <>
View ClothChangingCategory<HairColorData>::Category() const { return View::HaircutColor; }
template <>
View ClothChangingCategory<MakeupColorData>::Category() const { return View::Makeup; }
template <>
View ClothChangingCategory<LipstickColorData>::Category() const { return View::Lipstick; }
template <>
View ClothChangingCategory<ContactLensData>::Category() const { return View::ContactLenses; }

// These getters and the ClickBuyButton group below must name the same flag for a category.
// Otherwise the show-off would clear one flag while IsBuyFree went on reading another.
template <>
bool ClothChangingCategory<OutfitData>::IsBuyFree() const { return Looks().isBuyOutfitFree; }
template <>
bool ClothChangingCategory<HairStyleData>::IsBuyFree() const { return Looks().isBuyHaircutFree; }
template <>
bool ClothChangingCategory<HairColorData>::IsBuyFree() const { return Looks().isBuyHaircutColorFree; }
template <>
bool ClothChangingCategory<MakeupColorData>::IsBuyFree() const { return Looks().isBuyMakeupFree; }
template <>
bool ClothChangingCategory<LipstickColorData>::IsBuyFree() const { return Looks().isBuyLipstickFree; }
template <>
bool ClothChangingCategory<ContactLensData>::IsBuyFree() const { return Looks().isBuyContactLenseFree; }

// The flag is passed by reference for PlayShowOff to clear; passing a copy would leave the free
// purchase open.
template <>
void ClothChangingCategory<OutfitData>::ClickBuyButton() { PlayShowOff(*this, View::Outfit, Looks().isBuyOutfitFree); }
template <>
void ClothChangingCategory<HairStyleData>::ClickBuyButton() { PlayShowOff(*this, View::Haircut, Looks().isBuyHaircutFree); }
template <>
void ClothChangingCategory<HairColorData>::ClickBuyButton() {
    PlayShowOff(*this, View::HaircutColor, Looks().isBuyHaircutColorFree);
}
template <>
void ClothChangingCategory<MakeupColorData>::ClickBuyButton() { PlayShowOff(*this, View::Makeup, Looks().isBuyMakeupFree); }
template <>
void ClothChangingCategory<LipstickColorData>::ClickBuyButton() {
    PlayShowOff(*this, View::Lipstick, Looks().isBuyLipstickFree);
}
template <>
void ClothChangingCategory<ContactLensData>::ClickBuyButton() {
    PlayShowOff(*this, View::ContactLenses, Looks().isBuyContactLenseFree);
}

template <>
void ClothChangingCategory<OutfitData>::DisplayEffect() {
    // With nothing chosen there is no preview and the look on screen stays as it is. The other
    // categories start with the same test.
    const ItemType* item = this->Chosen();
    if (item == nullptr) return;
    const RefreshOutfit message(item->record->suitName, item->record->modifyMaterialName());
    UIMessage::Invoke(UIMessageName::RefreshOutfit, &message);
}
template <>
void ClothChangingCategory<HairStyleData>::DisplayEffect() {
    const ItemType* item = this->Chosen();
    if (item == nullptr) return;
    const MakeupSculptData& m = Looks();
    // Shape and colour travel in one message, so the previewed haircut is sent with the worn
    // colours. The hair colour category does the reverse: worn haircut, previewed colours.
    const RefreshHaircut message(item->record->name, m.haircutColor.highlightColor, m.haircutColor.defaultColor);
    UIMessage::Invoke(UIMessageName::RefreshHaircut, &message);
}
template <>
void ClothChangingCategory<HairColorData>::DisplayEffect() {
    const ItemType* item = this->Chosen();
    if (item == nullptr) return;
    const RefreshHaircut message(Looks().haircutName, item->record->highlightColor, item->record->defaultColor);
    UIMessage::Invoke(UIMessageName::RefreshHaircut, &message);
}
template <>
void ClothChangingCategory<MakeupColorData>::DisplayEffect() {
    const ItemType* item = this->Chosen();
    if (item == nullptr) return;
    const MakeupColorData& r = *item->record;
    // Eyebrow, eye shadow and blush come from the item; lens and lipstick are the worn ones, so
    // trying one category does not undo the others on screen.
    SendMakeup(LensTexture(Looks().eyeName), UnlockMakeupColor{r.eyebrowColor, r.eyeShadowColor, r.blushColor},
               Looks().lipstickColor);
}
template <>
void ClothChangingCategory<LipstickColorData>::DisplayEffect() {
    const ItemType* item = this->Chosen();
    if (item == nullptr) return;
    // Here only the lipstick is the item's own; lens and makeup colours are the worn ones.
    SendMakeup(LensTexture(Looks().eyeName), Looks().makeupColor, item->record->lipstickColor);
}
template <>
void ClothChangingCategory<ContactLensData>::DisplayEffect() {
    const ItemType* item = this->Chosen();
    if (item == nullptr) return;
    // The lens is looked up by its texture's name, as the worn record will store it.
    SendMakeup(LensTexture(item->record->texture), Looks().makeupColor, Looks().lipstickColor);
}

template <>
void ClothChangingCategory<OutfitData>::SetUpSelectData() {
    const ItemType* item = this->Chosen();
    if (item == nullptr) return;
    // Suit name and material together identify an outfit. The material is worked out once, so the
    // worn entry and the owned entry get the same pair.
    const std::string material = item->record->modifyMaterialName();
    Looks().SelectSuit(item->record->suitName, material);
    Looks().AddUnlockSuit(item->record->suitName, material);
}
template <>
void ClothChangingCategory<HairStyleData>::SetUpSelectData() {
    const ItemType* item = this->Chosen();
    if (item == nullptr) return;
    // Worn and owned are recorded separately: this line replaces the worn haircut, the next adds
    // it to those owned. The hair colour is left alone, as it is a category of its own.
    Looks().haircutName = item->record->name;
    Looks().AddUnlocHaircutName(item->record->name);
}
template <>
void ClothChangingCategory<HairColorData>::SetUpSelectData() {
    const ItemType* item = this->Chosen();
    if (item == nullptr) return;
    // Highlight first, default second, in both calls; swapped in one of them, the worn colour
    // would no longer match the owned one.
    Looks().SelectHaircutColor(item->record->highlightColor, item->record->defaultColor);
    Looks().AddUnlocHaircutColor(item->record->highlightColor, item->record->defaultColor);
}
template <>
void ClothChangingCategory<MakeupColorData>::SetUpSelectData() {
    const ItemType* item = this->Chosen();
    if (item == nullptr) return;
    const MakeupColorData& r = *item->record;
    // Makeup, lipstick and lenses each set this to 1, the same value their preview sends, so the
    // stored look has the makeup layer fully on as the player saw it.
    Looks().makeupValue = 1.0f;
    Looks().SelectMakeupColor(r.eyebrowColor, r.eyeShadowColor, r.blushColor);
    // The three colours are stored as one set, in the same order as in the call above.
    Looks().AddUnlockMakeupColor(r.eyebrowColor, r.eyeShadowColor, r.blushColor);
}
template <>
void ClothChangingCategory<LipstickColorData>::SetUpSelectData() {
    const ItemType* item = this->Chosen();
    if (item == nullptr) return;
    // Assigned directly, as lipstick is a single colour; the unlock call below records the same
    // colour as owned.
    Looks().lipstickColor = item->record->lipstickColor;
    Looks().makeupValue = 1.0f;
    Looks().AddUnlockLipstickColor(item->record->lipstickColor);
}
template <>
void ClothChangingCategory<ContactLensData>::SetUpSelectData() {
    const ItemType* item = this->Chosen();
    if (item == nullptr) return;
    Looks().eyeName = item->record->texture;
    Looks().makeupValue = 1.0f;
    Looks().AddUnlockEyeName(item->record->texture);
}

// The bodies above are in a source file, so other sources can link to them only for the types
// instantiated here. A new record type needs a line in each of the three groups, its own
// specializations above, and an image branch in ClothChangingItem::Init. These lines stay at the
// end because a specialization must be declared before anything instantiates it.
template class ClothChangingPanelBase<OutfitItem>;
template class ClothChangingPanelBase<HaircutItem>;
template class ClothChangingPanelBase<HaircutColorItem>;
template class ClothChangingPanelBase<MakeupItem>;
template class ClothChangingPanelBase<LipstickItem>;
template class ClothChangingPanelBase<ContactLensesItem>;
template class ClothChangingItem<OutfitData>;
template class ClothChangingItem<HairStyleData>;
template class ClothChangingItem<HairColorData>;
template class ClothChangingItem<MakeupColorData>;
template class ClothChangingItem<LipstickColorData>;
template class ClothChangingItem<ContactLensData>;
template class ClothChangingCategory<OutfitData>;
template class ClothChangingCategory<HairStyleData>;
template class ClothChangingCategory<HairColorData>;
template class ClothChangingCategory<MakeupColorData>;
template class ClothChangingCategory<LipstickColorData>;
template class ClothChangingCategory<ContactLensData>;

}  // namespace orvo
