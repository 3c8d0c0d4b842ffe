/*
 * Turns a clip's JSON into a behaviour that moves the banner. FromJson lays the checked settings
 * over the defaults, CreatePlayable copies them into a new behaviour, and that behaviour raises
 * the panel's static show and hide events at the clip's ends. The behaviour holds no pointer to
 * the panel.
 */
#include "game/story/timeline/PlotPromptTrack.h"

#include "game/core/ui/UIManager.h"
#include "game/story/PlotPromptPanel.h"

#include <stdexcept>

namespace orvo {
namespace {

using engine::json::Json;

// OutIn passes both tests, so one clip can show and hide; Out fails this one and In fails the
// next.
bool Shows(PlotPromptState state) { return state == PlotPromptState::OutIn || state == PlotPromptState::In; }
bool Hides(PlotPromptState state) { return state == PlotPromptState::OutIn || state == PlotPromptState::Out; }

float ReadSeconds(const Json& clip, const char* key, float fallback) {
    if (!clip.contains(key)) return fallback;
    const Json& value = clip[key];
    // The type is tested first so that get runs only on a number. Zero is accepted, and a key that
    // is present but null is refused, not treated as absent.
    if (!value.is_number() || value.get<double>() < 0) {
        throw std::invalid_argument(std::string("\"") + key + "\" must be a number of seconds, not negative");
    }
    return value.get<float>();
}

// `field` is the colour's own key, used only for the message: a text in baseColor's r gives
// "baseColor".r must be a number.
float ReadChannel(const Json& colour, const char* key, float fallback, const char* field) {
    if (!colour.contains(key)) return fallback;
    if (!colour[key].is_number()) {
        throw std::invalid_argument(std::string("\"") + field + "\"." + key + " must be a number");
    }
    return colour[key].get<float>();
}

engine::Color ReadColor(const Json& clip, const char* key, engine::Color fallback) {
    if (!clip.contains(key)) return fallback;
    const Json& colour = clip[key];
    if (!colour.is_object()) throw std::invalid_argument(std::string("\"") + key + "\" must be an object {r, g, b, a}");
    // Channels fall back one by one, so { "a": 0.5 } over the default black gives 0, 0, 0, 0.5.
    return {ReadChannel(colour, "r", fallback.r, key), ReadChannel(colour, "g", fallback.g, key),
            ReadChannel(colour, "b", fallback.b, key), ReadChannel(colour, "a", fallback.a, key)};
}

}  // namespace

void PlotPromptBehaviour::OnBehaviourPlay(const engine::ClipContext&, engine::PlayCause) {
    // An Out clip leaves before Open, so it doesn't bring up a panel only to hide it.
    if (!Shows(plotPromptState)) return;
    UIManager::Open(PanelName::PlotPromptPanel);
    // Clears this behaviour's own copy; the clip it was made from keeps its term. The banner is
    // still shown, with its colours and timing.
    if (isHideText) term.clear();
    PlotPromptPanel::ShowPlotPrompt.Invoke(term, showTime, baseColor, textColor);
}

void PlotPromptBehaviour::OnBehaviourPause(const engine::ClipContext&, engine::PauseCause) {
    if (!Hides(plotPromptState)) return;
    PlotPromptPanel::HidePlotPrompt.Invoke(hideTime);
}

PlotPromptClip PlotPromptClip::FromJson(const Json& clip) {
    PlotPromptClip result;
    if (clip.contains("isHideText")) {
        if (!clip["isHideText"].is_boolean()) throw std::invalid_argument("\"isHideText\" must be true or false");
        result.isHideText = clip["isHideText"].get<bool>();
    }
    if (clip.contains("plotPromptState")) {
        const Json& state = clip["plotPromptState"];
        // The range is checked as long long before the cast to int, so 4294967296 is refused
        // instead of wrapping to 0 and passing as OutIn.
        if (!state.is_number_integer() || state.get<long long>() < 0 || state.get<long long>() > 2) {
            throw std::invalid_argument("\"plotPromptState\" must be 0 (OutIn), 1 (Out) or 2 (In)");
        }
        result.plotPromptState = static_cast<PlotPromptState>(state.get<int>());
    }
    // Each default goes in as the fallback, so an absent key leaves the member as it was.
    result.showTime = ReadSeconds(clip, "showTime", result.showTime);
    result.hideTime = ReadSeconds(clip, "hideTime", result.hideTime);
    result.baseColor = ReadColor(clip, "baseColor", result.baseColor);
    result.textColor = ReadColor(clip, "textColor", result.textColor);
    if (clip.contains("term")) {
        if (!clip["term"].is_string()) throw std::invalid_argument("\"term\" must be a text");
        result.term = clip["term"].get<std::string>();
    }
    return result;
}

std::unique_ptr<PlotPromptBehaviour> PlotPromptClip::CreatePlayable() const {
    // The copy brings whatever the template holds, then the seven settings overwrite theirs, so a
    // value set for one of them on template_ has no effect.
    auto behaviour = std::make_unique<PlotPromptBehaviour>(template_);
    behaviour->term = term;
    behaviour->showTime = showTime;
    behaviour->hideTime = hideTime;
    behaviour->baseColor = baseColor;
    behaviour->textColor = textColor;
    behaviour->isHideText = isHideText;
    behaviour->plotPromptState = plotPromptState;
    return behaviour;
}

}  // namespace orvo
