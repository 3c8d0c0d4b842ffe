#pragma once
// One pip of the end-of-episode screen's chest progress: filled for each episode already counted
// towards the next chest, empty for the rest.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"

namespace orvo {

class GameCompletedAreaItem : public engine::Cloneable<GameCompletedAreaItem, engine::Behaviour> {
public:
    // ---- set by the template ----------------------------------------------------------------------
    engine::Handle<engine::Image> image1;
    engine::Handle<engine::Image> image2;
    engine::Handle<engine::Object> yesImage;  // shown when filled
    engine::Color colorYes1{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color colorYes2{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color colorNo1{0.5f, 0.5f, 0.5f, 1.0f};
    engine::Color colorNo2{0.5f, 0.5f, 0.5f, 1.0f};

    // Shows the pip, filled or empty: the check mark and the two tints follow `filled`.
    void Show(bool filled);
    void Hide();
    // Whether the pip shows as filled (its check mark is on); for readers of the screen.
    bool IsFilled() const;

    void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace orvo
