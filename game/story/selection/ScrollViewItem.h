#pragma once
// A cover of the story selection's carousel (CustomHorizontalScrollView): its picture, its own button,
// its own page dot, and what it stands for (a drama's name, or a web link). The carousel owns the
// covers' positions; a cover reads its own x to scale its dot.
//
// A tap on a cover away from the centre snaps it there; a tap on the centred cover runs ClickButton
// (a drama cover makes its drama current, a link cover opens its link). A locked cover ignores taps.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <string>

namespace orvo {

class CustomHorizontalScrollView;

class ScrollViewItem : public engine::Behaviour {
public:
    // How far off x = 0 a cover still counts as centred: the snap's steps add up in floats.
    static constexpr float kCentredTolerance = 0.5f;

    // ---- set by the template ------------------------------------------------------------------------
    engine::Handle<engine::Image> epImage;
    engine::Handle<engine::Button> selectButton;
    engine::Handle<engine::Text> epText;  // the cover's caption: the drama's name, or the link
    bool isLock = false;

    // ---- set by Init ---------------------------------------------------------------------------------
    engine::Handle<CustomHorizontalScrollView> view;
    int index = 0;       // position of creation
    std::string epName;  // the drama's name, or the link
    engine::Handle<engine::Object> countItem;  // the cover's own page dot
    engine::Handle<engine::LayoutElement> layoutElement;
    engine::Handle<engine::CanvasGroup> group;
    engine::Handle<engine::RectTransform> rectTransform;

    // Stores what the carousel hands over, sets the picture, binds the cover's button, then Init().
    void Init(CustomHorizontalScrollView& carousel, int itemIndex, const std::string& sprite, const std::string& name,
              engine::Object& dot);
    // The cover's tap.
    void SelectButton();
    // The dot follows the cover's distance from the centre.
    void ItemUpdate();
    void Show() { ItemShow(); }

    // The cover's local x; 0 without a rectangle.
    float X() const;
    bool IsCentred() const;

    virtual void Init() {}
    virtual void ClickButton() {}
    virtual void ItemShow() {}

    void RemapReferences(const engine::CloneMap& map) override;

private:
    bool bound_ = false;
};

}  // namespace orvo
