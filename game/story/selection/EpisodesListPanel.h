#pragma once
// The legacy story list, kept for what still asks about it (the pause menu and the end screen ask
// whether it is open); nothing in the game opens it. It fades in over 0.35 s; an entry's tap makes its
// drama current and goes to the story through the loading screen in its episode style; the back button
// does the same without changing the drama.
#include "game/core/ui/UIBase.h"
#include "game/story/selection/EpisodesItem.h"

#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

#include <string>
#include <vector>

namespace orvo {

class EpisodesListPanel : public engine::Cloneable<EpisodesListPanel, UIBase> {
public:
    static constexpr float kFadeSeconds = 0.35f;

    // ---- set by the template ------------------------------------------------------------------------
    engine::Handle<engine::CanvasGroup> group;
    engine::Handle<engine::Button> backButton;
    std::vector<engine::Handle<EpisodesItem>> items;
    std::vector<engine::Handle<EpisodesURLItem>> urlItems;

    void Init() override;
    void Show() override;
    void Hide() override;

    void BackButton();
    void SelectDrama(const std::string& dramaName);

    void RemapReferences(const engine::CloneMap& map) override;

private:
    void ToStory();
    engine::Tween fade_;
    bool bound_ = false;
};

}  // namespace orvo
