#pragma once
// The story selection's carousel: an endless row of covers under `content`, dragged sideways.
//
// Positions are the covers' local x, the centre of the band at 0. Each drag event moves the row by the
// pointer's horizontal movement (screen units taken as local units) and wraps at most one cover from one
// end to the other. On release the row snaps, at one cover width per 0.15 s of game time, the nearest
// cover to the centre when it is less than a quarter width off, otherwise the next cover in the drag's
// direction. The centred cover is drawn at 1.14, shrinking smoothly to 0.8 at two widths away; each
// cover's page dot widens and brightens as its cover nears the centre.
//
// Drags reach it from the covers too (the nearest drag handler up from the pointer), and a drag takes
// the tap away from the cover it began on. Runs on game time; allocates nothing per frame.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

#include <string>
#include <vector>

namespace orvo {

class ScrollViewItem;

class CustomHorizontalScrollView : public engine::Cloneable<CustomHorizontalScrollView, engine::Behaviour>,
                                   public engine::DragHandler {
public:
    static constexpr float kCentreScale = 1.14f;
    static constexpr float kFarScale = 0.8f;
    static constexpr float kSnapSecondsPerWidth = 0.15f;

    // ---- set by the template ------------------------------------------------------------------------
    engine::Handle<engine::RectTransform> content;  // parent of the covers; its width is the visible band
    float spacing = 0;
    engine::Handle<engine::Object> countItem;  // the page dot template, inside the row of dots

    // ---- state ----------------------------------------------------------------------------------------
    std::vector<engine::Handle<ScrollViewItem>> itemList;  // left to right
    float itemWidth = 0;
    float contentWidth = 0;
    engine::Vec3 lastPosition;
    float offset = 0;
    bool isRight = false;
    bool isMoveTo = false;
    engine::Vec3 moveToPosition;

    // Adds a cover (already made under `content`) at the right end, with a page dot of its own.
    void AddItem(ScrollViewItem& item, const std::string& sprite, const std::string& epName);
    // Snaps `item` to the centre.
    void ShowItem(ScrollViewItem& item);
    // Brings the first cover of `dramaName` to the centre at once; nothing moves when none is.
    void ShowItem(const std::string& dramaName);
    void ItemScale();
    // Wraps at most one cover, after the row moved by `delta`.
    void MoveItem(float delta);
    // The cover at the centre, if one is there.
    ScrollViewItem* CentredItem() const;

    void OnBeginDrag(const engine::PointerEventData& event) override;
    void OnDrag(const engine::PointerEventData& event) override;
    void OnEndDrag(const engine::PointerEventData& event) override;

    void OnEnabled() override;
    void OnUpdate() override;

    void RemapReferences(const engine::CloneMap& map) override;

private:
    void ReadContentWidth();
};

}  // namespace orvo
