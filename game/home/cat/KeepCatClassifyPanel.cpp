/*
 * Shows a row of category slots and reports the tapped one to the opener. SetItemsData returns the
 * old entries to the pool and takes entries out again for the new slots. A tap runs from the entry
 * through the panel's SelectItem to the stored callback. The callbacks are replaced on each fill,
 * so the same panel serves different sets of slots.
 */
#include "game/home/cat/KeepCatClassifyPanel.h"

#include <utility>

namespace orvo::KeepCat {

// ---- KeepCatClassifyItem -------------------------------------------------------------------------------

void KeepCatClassifyItem::Init(KeepCatClassifyPanel& panel) {
    keepCatClassifyPanel = &panel;
    // Guards the listener below: a second Init updates the panel handle but must not make one tap
    // report the slot twice.
    if (bound_) return;
    bound_ = true;
    if (selectButton) selectButton->onClick.AddListener([this] { SelectButton(); });
}

void KeepCatClassifyItem::Show(const ClassifyData& slot) {
    data = slot;
    const bool hasSprite = !slot.sprite.empty();
    if (hasSprite && iconSprite) iconSprite->sprite = slot.sprite;
    if (plusImageObject) plusImageObject->SetActive(!hasSprite);
}

void KeepCatClassifyItem::SelectButton() {
    if (KeepCatClassifyPanel* panel = keepCatClassifyPanel.Get()) panel->SelectItem(data, *this);
}

void KeepCatClassifyItem::RemapReferences(const engine::CloneMap& map) {
    Behaviour::RemapReferences(map);
    iconSprite = map.Remap(iconSprite);
    plusImageObject = map.Remap(plusImageObject);
    selectButton = map.Remap(selectButton);
    keepCatClassifyPanel = map.Remap(keepCatClassifyPanel);
}

// ---- KeepCatClassifyPanel ------------------------------------------------------------------------------

void KeepCatClassifyPanel::Init(KeepCatPanel* panel) {
    KeepCatUIBase::Init(panel);
    if (bound_) return;
    bound_ = true;
    if (backButton) backButton->onClick.AddListener([this] { BackButton(); });
}

KeepCatClassifyItem* KeepCatClassifyPanel::TakeItem() {
    // Oldest entry first; handles to entries that no longer exist are thrown away on the way.
    while (!itemPools.empty()) {
        engine::Handle<KeepCatClassifyItem> pooled = itemPools.front();
        itemPools.pop_front();
        if (KeepCatClassifyItem* item = pooled.Get()) {
            if (itemParent) item->object().SetParent(&itemParent->object(), false);
            return item;
        }
    }
    if (!itemObject || !itemParent) return nullptr;
    engine::Object& copy = engine::Object::Instantiate(itemObject->object(), &itemParent->object());
    // The template is inactive and Show does not activate the entry, so a new copy has to be
    // switched on here.
    copy.SetActive(true);
    KeepCatClassifyItem* item = copy.GetComponent<KeepCatClassifyItem>();
    if (item != nullptr) item->Init(*this);
    return item;
}

void KeepCatClassifyPanel::SetItemsData(const std::vector<ClassifyData>& datas,
                                        std::function<void(const ClassifyData&)> onSelect,
                                        std::function<void()> onBack) {
    classifyCallback = std::move(onSelect);
    backCallback = std::move(onBack);
    for (const engine::Handle<KeepCatClassifyItem>& shown : items) {
        if (KeepCatClassifyItem* item = shown.Get()) {
            item->Hide();
            // Hide does nothing for these entries, so moving them under the pool's parent is what
            // takes them out of the row.
            if (poolsParent) item->object().SetParent(&poolsParent->object(), false);
            // Pooled before the new slots are taken, so a refill with three slots reuses the three
            // old entries and makes no copies.
            itemPools.push_back(shown);
        }
    }
    items.clear();
    for (const ClassifyData& slot : datas) {
        KeepCatClassifyItem* item = TakeItem();
        // Null means that no entry could be made; the slot is then left out of the row.
        if (item == nullptr) continue;
        item->Show(slot);
        items.emplace_back(item);
    }
}

// The opener's callback is handed to Close and not called here, so it runs when the list has slid
// out.
void KeepCatClassifyPanel::BackButton() { Close(backCallback); }

void KeepCatClassifyPanel::SelectItem(const ClassifyData& slot, KeepCatClassifyItem&) {
    if (classifyCallback) classifyCallback(slot);
}

void KeepCatClassifyPanel::RemapReferences(const engine::CloneMap& map) {
    KeepCatUIBase::RemapReferences(map);
    itemParent = map.Remap(itemParent);
    poolsParent = map.Remap(poolsParent);
    itemObject = map.Remap(itemObject);
    backButton = map.Remap(backButton);
}

}  // namespace orvo::KeepCat
