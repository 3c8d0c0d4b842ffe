/*
 * Ties a cover to its carousel and page dot, routes its taps, and sizes the dot by the cover's
 * distance from the centre. The Init with arguments has to run first, since it looks up the
 * components the other methods read; without a rectangle X gives 0 and the cover counts as
 * centred. A tap either asks the carousel to move or runs the derived class's ClickButton.
 */
#include "game/story/selection/ScrollViewItem.h"

#include "engine/core/Object.h"
#include "game/story/selection/CustomHorizontalScrollView.h"

#include <algorithm>
#include <cmath>

namespace orvo {

void ScrollViewItem::Init(CustomHorizontalScrollView& carousel, int itemIndex, const std::string& sprite,
                          const std::string& name, engine::Object& dot) {
    view = &carousel;
    index = itemIndex;
    epName = name;
    countItem = &dot;
    layoutElement = dot.GetComponent<engine::LayoutElement>();
    group = dot.GetComponent<engine::CanvasGroup>();
    rectTransform = object().GetComponent<engine::RectTransform>();
    if (engine::Image* image = epImage.Get()) image->sprite = sprite;
    if (engine::Text* caption = epText.Get()) caption->SetText(name);
    // A repeated Init replaces the fields but adds no second listener, which would run each tap
    // twice.
    if (engine::Button* button = selectButton.Get(); button != nullptr && !bound_) {
        bound_ = true;
        // The listener holds a handle and looks the cover up at each tap, doing nothing when the
        // handle comes back empty.
        const engine::Handle<ScrollViewItem> self(this);
        button->onClick.AddListener([self] {
            if (ScrollViewItem* item = self.Get()) item->SelectButton();
        });
    }
    // Runs last because a derived Init reads the fields stored above; EpisodeItem's needs epName.
    Init();
}

float ScrollViewItem::X() const {
    const engine::RectTransform* rect = rectTransform.Get();
    return rect != nullptr ? rect->localPosition().x : 0.0f;
}

bool ScrollViewItem::IsCentred() const { return std::abs(X()) < kCentredTolerance; }

void ScrollViewItem::SelectButton() {
    if (isLock) return;
    if (!IsCentred()) {
        if (CustomHorizontalScrollView* carousel = view.Get()) carousel->ShowItem(*this);
        return;
    }
    ClickButton();
}

void ScrollViewItem::ItemUpdate() {
    const engine::RectTransform* rect = rectTransform.Get();
    const float width = rect != nullptr ? rect->rect().width : 0.0f;
    // The distance in cover widths, capped at 1. With a width of 800 and x at 200, u is 0.25, so
    // the dot is 62.5 wide with alpha 0.5875. The centre gives 70 and 0.65; one width away or more
    // gives 40 and 0.4. A zero width counts as far away, which also avoids dividing by it.
    const float u = width > 0.0f ? std::min(std::abs(X()) / width, 1.0f) : 1.0f;
    if (engine::LayoutElement* layout = layoutElement.Get()) layout->SetPreferredWidth((1.0f - u) * 30.0f + 40.0f);
    if (engine::CanvasGroup* dotGroup = group.Get()) dotGroup->SetAlpha((1.0f - u) * 0.25f + 0.4f);
}

void ScrollViewItem::RemapReferences(const engine::CloneMap& map) {
    engine::Behaviour::RemapReferences(map);
    epImage = map.Remap(epImage);
    selectButton = map.Remap(selectButton);
    epText = map.Remap(epText);
    view = map.Remap(view);
    countItem = map.Remap(countItem);
    layoutElement = map.Remap(layoutElement);
    group = map.Remap(group);
    rectTransform = map.Remap(rectTransform);
}

}  // namespace orvo
