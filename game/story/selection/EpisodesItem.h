#pragma once
// The entries of the legacy story list (EpisodesListPanel), which nothing in the game opens: a drama
// entry, whose drama and bar the template sets (the bar and its label are not driven), and a link entry,
// whose tap opens its web link.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <string>

namespace orvo {

class EpisodesItem : public engine::Cloneable<EpisodesItem, engine::Behaviour> {
public:
    std::string dramaName;
    engine::Handle<engine::Button> button;
    engine::Handle<engine::Slider> episodeSlider;
    engine::Handle<engine::Text> episodeSliderText;

    void RemapReferences(const engine::CloneMap& map) override;
};

class EpisodesURLItem : public engine::Cloneable<EpisodesURLItem, engine::Behaviour> {
public:
    std::string URL;
    engine::Handle<engine::Button> button;

    void Init();
    void OpenLink();

    void RemapReferences(const engine::CloneMap& map) override;

private:
    bool bound_ = false;
};

}  // namespace orvo
