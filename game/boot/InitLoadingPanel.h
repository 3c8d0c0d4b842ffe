#pragma once
// The boot bar: the progress bar with rotating tips that covers the start-up until the first screen
// is ready. Not a panel of the panel manager: the game manager puts it on layer 4 of the UI root.
//
// The bar moves in fixed steps of game time toward the target that the start-up sets through
// LoadingCallback::loadingProgress, at that call's speed, and creeps on past it at 0.05 % per second
// when asked to. It never moves back: a lower target only switches it to the creep speed. It stops at
// 100 and finishes once the new screen has also reported ready (LoadingCallback::LoadingEpisodeEnd):
// the screen's start operation runs, the banner shows, the no-network screen and the toast overlay
// open, the quality level is set and the bar's object is destroyed.
//
// Every 4 s of game time the tip label shows the next of the terms "LoveTalk1" .. "LoveTalk10",
// starting on the first frame at the one after a random start.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

#include <string>

namespace orvo {

class InitLoadingPanel : public engine::Cloneable<InitLoadingPanel, engine::Behaviour> {
public:
    // ---- set by the template ----------------------------------------------------------------------
    engine::Handle<engine::Slider> loadingSlider;  // 0 to 100
    engine::Handle<engine::Text> loadingText;      // the value as "37%"
    engine::Handle<engine::LocalizedText> localize;  // the tip label's term, shown in the current language

    // ---- state ------------------------------------------------------------------------------------
    bool isLoadingEpisodeEnd = false;  // the new screen has reported ready
    float sliderSpeed = 0;             // percent per second toward the target
    float minSpeed = 0;                // creep speed once the target is reached: kCreepSpeed or 0
    bool isLoading = true;             // the bar is running
    float toValue = 0;                 // the target percentage
    float cd = kTipInterval;           // seconds since the last tip: the first tip shows at once
    int loveTalkIndex = 1;             // number of the last tip shown

    static constexpr float kCreepSpeed = 0.05f;
    static constexpr float kTipInterval = 4.0f;
    static constexpr int kTipCount = 10;

    // ---- operations -------------------------------------------------------------------------------
    // Label "0%", the label follows the slider, listens to LoadingEpisodeEnd, becomes the
    // loadingProgress entry, slider to 0, a random tip start from 1 to 10.
    void Init();
    void LoadingProgress(float toValue, float speed, bool isMinSpeed);
    void LoadingEpisodeEnd();
    // Dismisses the bar at once (a start outside the start scene): no banner, no quality change.
    void Hide();

    // The label text of a bar value: the nearest whole number followed by "%".
    static std::string Label(float value);
    // The tip that follows tip `index`: 1 after 10.
    static int NextTip(int index) { return index >= kTipCount ? 1 : index + 1; }

    // ---- engine hooks -----------------------------------------------------------------------------
    void OnFixedUpdate() override;
    void OnUpdate() override;
    void OnDestroyed() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void Finish();
    // Leaves LoadingEpisodeEnd and empties loadingProgress.
    void RemoveHandlers();
    void ShowTip();

    engine::ListenerId episodeEndListener_ = 0;  // 0 while not listening
};

}  // namespace orvo
