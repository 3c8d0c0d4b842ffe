#pragma once
// The plot-prompt banner: a full-width strip with one localised line (a time or place caption) that the
// plot-prompt timeline track fades in and out. The panel is preloaded hidden at start-up; the track
// reaches it only through the two static delegates, which an initialised panel listens to.
#include "game/core/ui/UIBase.h"

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

#include <string>

namespace orvo {

class PlotPromptPanel : public engine::Cloneable<PlotPromptPanel, UIBase> {
public:
    // ---- the delegates the timeline track invokes ---------------------------------------------------
    // (term, showTime, baseColor, textColor): fade the banner in showing the term's text.
    static inline engine::UIEvent<const std::string&, float, engine::Color, engine::Color> ShowPlotPrompt;
    // (hideTime): fade the banner out, then close the panel.
    static inline engine::UIEvent<float> HidePlotPrompt;

    // ---- set by the template / found at Init ------------------------------------------------------
    engine::Handle<engine::CanvasGroup> canvasGroup;  // the panel's fade group, looked up at Init
    engine::Handle<engine::Image> basePanel;          // the banner background
    engine::Handle<engine::Text> poltText;            // the caption

    // ---- the panel cycle --------------------------------------------------------------------------
    // Takes the fade group and listens to the two delegates.
    void Init() override;
    void Show() override;
    void Hide() override;

    // ---- the banner -------------------------------------------------------------------------------
    // Transparent at once, then the text (hidden for an empty term) and colours, then a fade to opaque
    // over `showTime` seconds of game time. Stops a running fade, so a pending close never happens.
    void ShowPlotPromptTerm(const std::string& term, float showTime, engine::Color baseColor,
                            engine::Color textColor);
    // Fades to transparent over `hideTime` seconds of game time and closes the panel at the end.
    void HidePlotPromptTerm(float hideTime);
    bool IsFading() const { return fade_.IsActive(); }

    void RemapReferences(const engine::CloneMap& map) override;
    void OnDestroyed() override;

private:
    void FadeTo(float alpha, float seconds, bool closeWhenDone);

    engine::Tween fade_;
    engine::ListenerId showListener_ = 0;
    engine::ListenerId hideListener_ = 0;
    bool listening_ = false;
    std::string shownText_;  // the banner's text, reused
};

}  // namespace orvo
