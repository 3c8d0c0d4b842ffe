#pragma once
// The base of the furnishing panel's three sliding layers (rooms, slots of a room, variants of a slot).
//
// A layer has two parts, a strip of entries and a bar of buttons, each waiting below its shown place
// while hidden (showItemHigh and buttonClickHigh lower on y). Open slides the strip up in 0.35 s and the
// bar 0.2 s later; the bar's arrival calls OpenEnd. Close slides both down (the bar 0.1 s later) and its
// arrival opens the next layer when one is given, so two layers follow each other. Slides never kill
// slides: a layer closed while it opens runs both moves in the order they were made.
//
// A layer takes taps only while it is shown: from the end of its opening slide to the start of its
// closing one. A second tap that arrives while a tap's slide runs (a double tap on a price, a quick back)
// therefore does nothing, so nothing is bought twice and no cut-scene request is doubled.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/home/RoomType.h"

#include <deque>
#include <functional>
#include <vector>

namespace orvo {

class DecoRoomPanel;
class DecoratHouseRoom;

// Entries of the layers' strips are pooled and initialised again on every listing: their Init binds the
// entry's own button to `tap` only the first time (`bound` remembers it).
template <class Item>
void BindEntryTapOnce(Item& item, bool& bound, void (Item::*tap)()) {
    if (bound) return;
    bound = true;
    if (auto* button = item.object().template GetComponent<engine::Button>()) {
        const engine::Handle<Item> self(&item);
        button->onClick.AddListener([self, tap] {
            if (Item* entry = self.Get()) (entry->*tap)();
        });
    }
}

class DecoLayerPanelBase : public engine::Behaviour {
public:
    static constexpr float kSlideSeconds = 0.35f;
    static constexpr float kOpenBarDelay = 0.2f;
    static constexpr float kCloseBarDelay = 0.1f;

    // ---- set by the template ------------------------------------------------------------------------
    float showItemHigh = 800.0f;
    float buttonClickHigh = 400.0f;
    engine::Handle<engine::RectTransform> showItemPanel;
    engine::Handle<engine::RectTransform> buttonClickPanel;
    engine::Handle<engine::ScrollRect> scrollRect;
    // Faded out while the layer waits below the screen, so a reader of the screen skips its texts.
    engine::Handle<engine::CanvasGroup> group;

    // ---- taken by Init ------------------------------------------------------------------------------
    engine::Vec3 showItemOriginPosition{}, showItemToPosition{};
    engine::Vec3 buttonClickOriginPosition{}, buttonClickToPosition{};
    engine::Handle<DecoRoomPanel> decoRoomPanel;

    // ---- the layer cycle ----------------------------------------------------------------------------
    virtual void Init(DecoRoomPanel& panel);
    // Both parts jump to their hidden places.
    virtual void Show();
    virtual void Hide() {}
    virtual void Open();
    virtual void OpenEnd() {}
    virtual void ContentMoveTo() {}
    // Slides out; its arrival opens `next` when given.
    virtual void Close(DecoLayerPanelBase* next);
    virtual void Refresh() {}

    // Brings entry `index` of `lenget` into view, the first two and last two pinned to the ends.
    void ScrollToItem(int index, int lenget);
    // The horizontal position ScrollToItem gives.
    static float ScrollPosition(int index, int lenget);

    // Shown: its opening slide has ended and no closing one has started.
    bool isOpen() const { return open_; }
    // The rooms of the house, in unlock order (empty without a house).
    std::vector<DecoratHouseRoom*> GetRoomsData() const;
    DecoratHouseRoom* GetRoomData(RoomType roomType) const;

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    // An entry for a new listing: a pooled one, else a copy of `entry` under `parent` (nullptr without
    // them or when the copy is no Item); shown, given to `init`, then placed at sibling `index`.
    template <class Item, class Init>
    static Item* TakeEntry(std::deque<engine::Handle<Item>>& pool, engine::Object* parent, const engine::Object* entry,
                           int index, Init&& init) {
        Item* item = nullptr;
        while (item == nullptr && !pool.empty()) {
            item = pool.front().Get();
            pool.pop_front();
        }
        if (item == nullptr) {
            if (parent == nullptr || entry == nullptr) return nullptr;
            item = engine::Object::Instantiate(*entry, parent).template GetComponent<Item>();
            if (item == nullptr) return nullptr;
        }
        item->object().SetActive(true);
        init(*item);
        item->object().SetSiblingIndex(index);
        return item;
    }
    // Hides the listed entries and keeps them in `pool` for the next listing.
    template <class Item>
    static void PoolEntries(std::vector<engine::Handle<Item>>& items, std::deque<engine::Handle<Item>>& pool) {
        for (const auto& handle : items) {
            if (Item* item = handle.Get()) {
                item->object().SetActive(false);
                pool.push_back(handle);
            }
        }
        items.clear();
    }

    void Move(engine::RectTransform* rect, engine::Vec3 to, float delay, std::function<void()> arrival);

    bool open_ = false;
    int slide_ = 0;  // bumped by every Open and Close: an arrival of an older slide changes no state
};

}  // namespace orvo
