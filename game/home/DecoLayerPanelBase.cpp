/*
 * Slides a layer's item strip and button bar in and out and hands over from one layer to the next.
 * Init records the open and closed positions, Show puts the parts at the closed ones, and Open and
 * Close move them through Move. A counter, slide_, is raised by all three, so the end of an
 * outdated slide can be recognised. The remaining methods scroll the item list and look up the
 * rooms of the house.
 */
#include "game/home/DecoLayerPanelBase.h"

#include "engine/core/Object.h"
#include "engine/tween/TweenRunner.h"
#include "game/home/DecoRoomController.h"
#include "game/home/DecoRoomPanel.h"
#include "game/home/DecoratHousePrefab.h"

namespace orvo {

// Must run while the strip and bar stand at their open places, since those are read as the
// targets. Running it after Show would record the closed places as open.
void DecoLayerPanelBase::Init(DecoRoomPanel& panel) {
    decoRoomPanel = &panel;
    object().SetActive(true);
    if (engine::RectTransform* strip = showItemPanel.Get()) {
        showItemToPosition = strip->anchoredPosition3D();
        showItemOriginPosition = showItemToPosition - engine::Vec3{0.0f, showItemHigh, 0.0f};
    }
    if (engine::RectTransform* bar = buttonClickPanel.Get()) {
        buttonClickToPosition = bar->anchoredPosition3D();
        buttonClickOriginPosition = buttonClickToPosition - engine::Vec3{0.0f, buttonClickHigh, 0.0f};
    }
}

void DecoLayerPanelBase::Show() {
    ++slide_;
    open_ = false;
    if (engine::CanvasGroup* fade = group.Get()) fade->SetAlpha(0.0f);
    if (engine::RectTransform* strip = showItemPanel.Get()) strip->SetAnchoredPosition3D(showItemOriginPosition);
    if (engine::RectTransform* bar = buttonClickPanel.Get()) bar->SetAnchoredPosition3D(buttonClickOriginPosition);
}

void DecoLayerPanelBase::Move(engine::RectTransform* rect, engine::Vec3 to, float delay, std::function<void()> arrival) {
    // Without a rectangle the arrival runs at once, ignoring the delay, so a layer with no bar
    // still finishes opening or hands over to the next.
    if (rect == nullptr) {
        if (arrival) arrival();
        return;
    }
    engine::Tween move = engine::TweenRunner::Main().To(
        engine::Handle<engine::HandleTarget>(rect), [rect] { return rect->anchoredPosition3D(); },
        [rect](const engine::Vec3& value) { rect->SetAnchoredPosition3D(value); }, to, kSlideSeconds);
    move.SetDelay(delay);
    if (arrival) move.OnComplete(std::move(arrival));
}

void DecoLayerPanelBase::Open() {
    Refresh();
    // The offset is read anew and added to the targets without being stored, so it does not add up
    // over repeated opens.
    const engine::Vec3 plus = DecoRoomPanel::GetPlusVector3();
    const int slide = ++slide_;
    open_ = false;
    if (engine::CanvasGroup* fade = group.Get()) fade->SetAlpha(1.0f);
    Move(showItemPanel.Get(), showItemToPosition + plus, 0.0f, nullptr);
    const engine::Handle<DecoLayerPanelBase> self(this);
    Move(buttonClickPanel.Get(), buttonClickToPosition + plus, kOpenBarDelay, [self, slide] {
        // If Open took number 5 and Close raised it to 6 before the bar arrived, this arrival
        // finds 6 and leaves open_ false. The handle covers a layer destroyed meanwhile.
        if (!self || self->slide_ != slide) return;
        self->open_ = true;
        self->OpenEnd();
    });
    ContentMoveTo();
}

void DecoLayerPanelBase::Close(DecoLayerPanelBase* next) {
    const int slide = ++slide_;
    open_ = false;
    Move(showItemPanel.Get(), showItemOriginPosition, 0.0f, nullptr);
    const engine::Handle<DecoLayerPanelBase> self(this);
    const engine::Handle<DecoLayerPanelBase> following(next);
    Move(buttonClickPanel.Get(), buttonClickOriginPosition, kCloseBarDelay, [self, following, slide] {
        if (self && self->slide_ == slide) {
            if (engine::CanvasGroup* fade = self->group.Get()) fade->SetAlpha(0.0f);
        }
        // Outside the check above, so the next layer opens even if this one is gone or has started
        // another slide. With a null `next` nothing opens.
        if (DecoLayerPanelBase* layer = following.Get()) layer->Open();
    });
}

float DecoLayerPanelBase::ScrollPosition(int index, int lenget) {
    if (lenget <= 0) return 0.0f;  // an empty list has nothing to bring into view
    const float step = 1.0f / static_cast<float>(lenget);
    const float p = step * static_cast<float>(index);
    // Snaps the first two items to the start and the last two to the end. With 10 items, index 1
    // gives 0, index 4 gives 0.4, index 7 gives 0.7 and index 8 gives 1.
    if (p < 2.0f * step) return 0.0f;
    if (p > step * static_cast<float>(lenget - 3)) return 1.0f;
    return p;
}

void DecoLayerPanelBase::ScrollToItem(int index, int lenget) {
    if (engine::ScrollRect* scroll = scrollRect.Get()) scroll->SetHorizontalNormalizedPosition(ScrollPosition(index, lenget));
}

std::vector<DecoratHouseRoom*> DecoLayerPanelBase::GetRoomsData() const {
    std::vector<DecoratHouseRoom*> rooms;
    const DecoRoomPanel* panel = decoRoomPanel.Get();
    const DecoratHousePrefab* house = panel != nullptr ? panel->decoratHousePrefab.Get() : nullptr;
    if (house == nullptr) return rooms;
    for (const auto& room : house->rooms) {
        // Empty entries are skipped, so an index into the result may differ from the one in the
        // house's own list.
        if (room) rooms.push_back(room.Get());
    }
    return rooms;
}

DecoratHouseRoom* DecoLayerPanelBase::GetRoomData(RoomType roomType) const {
    for (DecoratHouseRoom* room : GetRoomsData()) {
        if (room->roomType == roomType) return room;
    }
    return nullptr;
}

// Points a copied layer at the copy's parts. A new handle field needs its line here, or the copy
// would keep referring to the original's object.
void DecoLayerPanelBase::RemapReferences(const engine::CloneMap& map) {
    showItemPanel = map.Remap(showItemPanel);
    buttonClickPanel = map.Remap(buttonClickPanel);
    scrollRect = map.Remap(scrollRect);
    group = map.Remap(group);
    decoRoomPanel = map.Remap(decoRoomPanel);
}

}  // namespace orvo
