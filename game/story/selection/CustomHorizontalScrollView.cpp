/*
 * Runs an endless row of covers around x = 0: the covers themselves move, and one near or past the
 * left end is wrapped to the other side. itemList is kept in left-to-right order, which adding,
 * dragging and wrapping rely on. The end of a drag, or ShowItem with a cover, stores a distance in
 * moveToPosition that OnUpdate works off frame by frame; ShowItem with a name jumps at once.
 * Movements pass their signed distance to MoveItem, which picks the wrap side from it, and
 * ItemScale sizes the covers by their distance from the centre.
 */
#include "game/story/selection/CustomHorizontalScrollView.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "game/story/selection/ScrollViewItem.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace orvo {
namespace {

void SetX(ScrollViewItem& item, float x) {
    if (engine::RectTransform* rect = item.rectTransform.Get()) rect->SetLocalPosition({x, 0.0f, 0.0f});
}

void MoveBy(ScrollViewItem& item, float dx) {
    if (engine::RectTransform* rect = item.rectTransform.Get()) {
        engine::Vec3 at = rect->localPosition();
        at.x += dx;
        rect->SetLocalPosition(at);
    }
}

}  // namespace

void CustomHorizontalScrollView::ReadContentWidth() {
    if (const engine::RectTransform* band = content.Get()) contentWidth = band->rect().width;
}

void CustomHorizontalScrollView::OnEnabled() { ReadContentWidth(); }

void CustomHorizontalScrollView::AddItem(ScrollViewItem& item, const std::string& sprite, const std::string& epName) {
    engine::RectTransform* band = content.Get();
    if (band != nullptr && item.object().parent() != &band->object()) item.object().SetParent(&band->object(), false);
    auto* rect = item.object().GetComponent<engine::RectTransform>();
    // Measured once, from the first cover that has a rect; all later spacing, scaling and snapping
    // use this one width.
    if (itemWidth == 0.0f && rect != nullptr) itemWidth = rect->rect().width;
    // With width 300 and spacing 20, the first three covers of an unmoved row land at -320, 0 and
    // 320, so the second one starts in the centre.
    float x = -(itemWidth + spacing);
    if (!itemList.empty()) {
        if (const ScrollViewItem* last = itemList.back().Get()) x = last->X() + itemWidth + spacing;
    }
    if (rect != nullptr) rect->SetLocalPosition({x, 0.0f, 0.0f});

    engine::Object* dot = nullptr;
    if (const engine::Object* model = countItem.Get()) {
        dot = &engine::Object::Instantiate(*model, model->parent());
        dot->SetActive(true);
    } else {
        // No row of dots in the template: the cover keeps an unplaced dot of its own.
        dot = &engine::Object::Create("Dot", &item.object());
        dot->SetActive(false);
    }
    // The size is read before the cover is appended, so the indices passed on start at 0.
    item.Init(*this, static_cast<int>(itemList.size()), sprite, epName, *dot);
    itemList.emplace_back(&item);
    ItemScale();
}

void CustomHorizontalScrollView::ItemScale() {
    for (const engine::Handle<ScrollViewItem>& handle : itemList) {
        ScrollViewItem* item = handle.Get();
        if (item == nullptr) continue;
        if (engine::RectTransform* rect = item->rectTransform.Get(); rect != nullptr && itemWidth > 0.0f) {
            // t is 0 at the centre and 1 from two widths outward, and s eases between them. One
            // width away, t = 0.5 gives s = 0.5 and a scale halfway between kCentreScale and
            // kFarScale.
            const float t = std::clamp(std::abs(item->X()) / (2.0f * itemWidth), 0.0f, 1.0f);
            const float s = 3.0f * t * t - 2.0f * t * t * t;
            const float scale = (1.0f - s) * (kCentreScale - kFarScale) + kFarScale;
            rect->SetLocalScale({scale, scale, scale});
        }
        item->ItemUpdate();
    }
}

void CustomHorizontalScrollView::MoveItem(float delta) {
    // A wrap places one end cover beside the other, so it needs two.
    if (itemList.size() < 2) return;
    ReadContentWidth();
    ScrollViewItem* first = itemList.front().Get();
    ScrollViewItem* last = itemList.back().Get();
    if (first == nullptr || last == nullptr) return;
    const float step = itemWidth + spacing;
    // With content 1000, width 300 and spacing 20 the limit is -340: the first cover's left edge
    // is then 10 inside the band's left edge, and the last cover is brought in to fill the gap.
    // One call wraps at most one cover.
    if (delta > 0.0f && first->X() >= -(contentWidth / 2.0f - itemWidth / 2.0f - spacing / 2.0f)) {
        SetX(*last, first->X() - step);
        // The list is rotated along with the move so that front and back stay the leftmost and
        // rightmost covers.
        std::rotate(itemList.rbegin(), itemList.rbegin() + 1, itemList.rend());
    } else if (delta < 0.0f && first->X() <= -(contentWidth / 2.0f + itemWidth / 2.0f)) {
        // In the same example this happens at -650, where the first cover's right edge reaches the
        // band's left edge at -500 and the cover is wholly outside.
        SetX(*first, last->X() + step);
        std::rotate(itemList.begin(), itemList.begin() + 1, itemList.end());
    }
}

void CustomHorizontalScrollView::ShowItem(ScrollViewItem& item) {
    // Only the distance to travel is stored here; OnUpdate does the moving.
    moveToPosition = {item.X(), 0.0f, 0.0f};
    isMoveTo = true;
    for (const engine::Handle<ScrollViewItem>& handle : itemList) {
        if (ScrollViewItem* cover = handle.Get()) cover->Show();
    }
}

void CustomHorizontalScrollView::ShowItem(const std::string& dramaName) {
    ScrollViewItem* found = nullptr;
    for (const engine::Handle<ScrollViewItem>& handle : itemList) {
        ScrollViewItem* item = handle.Get();
        if (item != nullptr && item->epName == dramaName) {
            found = item;
            break;
        }
    }
    if (found != nullptr) {
        // At once: a snap left over from an earlier showing would carry it off again.
        isMoveTo = false;
        // Read before the loop, because the loop moves this cover too and its own X becomes 0.
        const float x = found->X();
        for (const engine::Handle<ScrollViewItem>& handle : itemList) {
            if (ScrollViewItem* item = handle.Get()) {
                MoveBy(*item, -x);
                item->ItemUpdate();
            }
        }
        // The covers moved by -x, so -x also tells MoveItem which end may need a wrap.
        MoveItem(-x);
        ItemScale();
    }
    for (const engine::Handle<ScrollViewItem>& handle : itemList) {
        if (ScrollViewItem* item = handle.Get()) item->Show();
    }
}

ScrollViewItem* CustomHorizontalScrollView::CentredItem() const {
    for (const engine::Handle<ScrollViewItem>& handle : itemList) {
        ScrollViewItem* item = handle.Get();
        if (item != nullptr && item->IsCentred()) return item;
    }
    return nullptr;
}

void CustomHorizontalScrollView::OnBeginDrag(const engine::PointerEventData& event) {
    // Stops a running snap, which would otherwise keep moving the covers under the finger.
    isMoveTo = false;
    // Without a fresh start point the first OnDrag would measure its offset from where the
    // previous drag ended.
    lastPosition = {event.position.x, event.position.y, 0.0f};
}

void CustomHorizontalScrollView::OnDrag(const engine::PointerEventData& event) {
    offset = event.position.x - lastPosition.x;
    lastPosition = {event.position.x, event.position.y, 0.0f};
    if (itemList.empty()) return;
    float x = 0.0f;
    bool firstCover = true;
    for (const engine::Handle<ScrollViewItem>& handle : itemList) {
        ScrollViewItem* item = handle.Get();
        if (item == nullptr) continue;
        // Only the first live cover takes the offset; the rest are laid out from it at exact
        // steps, so gaps do not drift and an empty handle leaves no hole.
        x = firstCover ? item->X() + offset : x + itemWidth + spacing;
        firstCover = false;
        SetX(*item, x);
    }
    ItemScale();
    isRight = offset > 0.0f;
    MoveItem(offset);
}

void CustomHorizontalScrollView::OnEndDrag(const engine::PointerEventData& /*event*/) {
    if (itemList.empty()) return;
    isMoveTo = true;
    ScrollViewItem* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::infinity();
    for (const engine::Handle<ScrollViewItem>& handle : itemList) {
        ScrollViewItem* item = handle.Get();
        if (item != nullptr && std::abs(item->X()) < nearestDistance) {
            nearest = item;
            nearestDistance = std::abs(item->X());
        }
    }
    ScrollViewItem* target = nearest;
    // Within a quarter width the nearest cover wins whatever the direction. Beyond it the drag
    // decides: with width 300 and covers at -200 and 120, the nearest is 120 away, over 75, so a
    // rightward drag picks -200 and a leftward one picks 120.
    if (nearestDistance >= itemWidth / 4.0f) {
        if (isRight) {
            // The cover just left of the centre.
            target = itemList.front().Get();
            float best = -std::numeric_limits<float>::infinity();
            for (const engine::Handle<ScrollViewItem>& handle : itemList) {
                ScrollViewItem* item = handle.Get();
                if (item != nullptr && item->X() < 0.0f && item->X() > best) {
                    best = item->X();
                    target = item;
                }
            }
        } else {
            // The cover just right of the centre.
            target = itemList.back().Get();
            float best = std::numeric_limits<float>::infinity();
            for (auto it = itemList.rbegin(); it != itemList.rend(); ++it) {
                ScrollViewItem* item = it->Get();
                if (item != nullptr && item->X() > 0.0f && item->X() < best) {
                    best = item->X();
                    target = item;
                }
            }
        }
    }
    // With no live cover the distance is 0, and the next OnUpdate ends the snap without moving
    // anything.
    moveToPosition = {target != nullptr ? target->X() : 0.0f, 0.0f, 0.0f};
}

void CustomHorizontalScrollView::OnUpdate() {
    if (!isMoveTo) return;
    const engine::Vec3 p = moveToPosition;
    const float maxStep = itemWidth / kSnapSecondsPerWidth * engine::Time::Main().deltaTime();
    const float distance = std::abs(p.x);
    engine::Vec3 next{0.0f, 0.0f, 0.0f};
    // moveToPosition holds the distance still to go. From 100 with a step of 30 it runs 70, 40,
    // 10, 0, and the last, shorter step lands exactly on the centre.
    if (distance > maxStep) next.x = p.x - std::copysign(maxStep, p.x);
    moveToPosition = next;
    if (next.x == 0.0f) isMoveTo = false;
    // The covers' own movement, and the wrap test on it (as a drag of the same length would make).
    const float moved = -(p.x - next.x);
    if (moved == 0.0f) return;
    for (const engine::Handle<ScrollViewItem>& handle : itemList) {
        if (ScrollViewItem* item = handle.Get()) MoveBy(*item, moved);
    }
    MoveItem(moved);
    ItemScale();
}

void CustomHorizontalScrollView::RemapReferences(const engine::CloneMap& map) {
    engine::Behaviour::RemapReferences(map);
    content = map.Remap(content);
    countItem = map.Remap(countItem);
    for (engine::Handle<ScrollViewItem>& item : itemList) item = map.Remap(item);
}

}  // namespace orvo
