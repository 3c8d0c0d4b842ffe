#pragma once
// ChoiceSubtitlePanel: the story's subtitle panel. A shown line whose entry names an actor in its
// "Favorability" field gives that actor one favourability point (a chosen response shown as a line
// therefore scores again, after the point of its click).
#include "engine/dialogue/StandardUISubtitlePanel.h"

namespace orvo {

class ChoiceSubtitlePanel : public engine::Cloneable<ChoiceSubtitlePanel, engine::StandardUISubtitlePanel> {
public:
    // The stock display, then the point, when the master database holds the actor.
    void ShowSubtitle(const engine::Subtitle& subtitle) override;
};

}  // namespace orvo
