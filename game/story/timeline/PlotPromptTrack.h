#pragma once
// The plot-prompt timeline track: each clip shows and/or hides the plot-prompt banner (PlotPromptPanel)
// at its ends. Timeline content names the track kind "PlotPromptTrack"; a clip's settings, all optional:
//   { "start": 0, "duration": 3, "term": "Ep01_Time", "isHideText": false, "plotPromptState": 0,
//     "showTime": 0.25, "hideTime": 0.25,
//     "baseColor": { "r": 0, "g": 0, "b": 0, "a": 1 }, "textColor": { "r": 1, "g": 1, "b": 1, "a": 1 } }
#include "engine/math/Color.h"
#include "engine/storage/Json.h"
#include "engine/timeline/ClipBehaviour.h"

#include <memory>
#include <string>

namespace orvo {

// Which ends of a clip move the banner.
enum class PlotPromptState {
    OutIn = 0,  // show at the clip's start, hide at its end
    Out = 1,    // only hide, at the clip's end
    In = 2,     // only show, at the clip's start; the banner stays after the clip
};

// One clip's settings, with a behaviour per clip instance copied from them.
class PlotPromptBehaviour : public engine::ClipBehaviour {
public:
    std::string term;
    float showTime = 0.25f;
    float hideTime = 0.25f;
    engine::Color baseColor{0.0f, 0.0f, 0.0f, 1.0f};
    engine::Color textColor{1.0f, 1.0f, 1.0f, 1.0f};
    bool isHideText = false;
    PlotPromptState plotPromptState = PlotPromptState::OutIn;

    // Clip start, or the director resumed inside the clip: OutIn and In open the panel and show.
    void OnBehaviourPlay(const engine::ClipContext& context, engine::PlayCause cause) override;
    // Clip end, or the director paused or stopped inside the clip: OutIn and Out hide.
    void OnBehaviourPause(const engine::ClipContext& context, engine::PauseCause cause) override;
};

struct PlotPromptClip {
    bool isHideText = false;
    PlotPromptState plotPromptState = PlotPromptState::OutIn;
    float showTime = 0.25f;
    float hideTime = 0.25f;
    engine::Color baseColor{0.0f, 0.0f, 0.0f, 1.0f};
    engine::Color textColor{1.0f, 1.0f, 1.0f, 1.0f};
    std::string term;
    PlotPromptBehaviour template_;  // "template": what each instance starts from

    // Reads a clip's settings; std::invalid_argument naming the bad field.
    static PlotPromptClip FromJson(const engine::json::Json& clip);
    // A behaviour from the template with the seven settings copied in.
    std::unique_ptr<PlotPromptBehaviour> CreatePlayable() const;
};

// The track kind: holds plot-prompt clips and adds nothing.
struct PlotPromptTrack {
    static inline const std::string kKind = "PlotPromptTrack";
};

}  // namespace orvo
