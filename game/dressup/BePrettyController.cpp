/*
 * Plays one makeover cut-scene at a time and decides what follows it. A card calls its play
 * method, PlayMakeover sets playing_ and starts the director, and the end signal bound in
 * OnBeforeFirstFrame leads to TimelineEnd, which returns to the idle loop and opens the next
 * panel. The choice rests on the player's flaw flags, which the cards clear before they start the
 * cut-scene.
 */
#include "game/dressup/BePrettyController.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/timeline/SignalReceiver.h"
#include "game/core/data/DataManager.h"
#include "game/core/ui/UIManager.h"
#include "game/core/ui/UIMessage.h"
#include "game/dressup/MainMenuController.h"
#include "game/story/AllTimelineController.h"
#include "game/story/SceneController.h"

namespace orvo {

void BePrettyController::RemapReferences(const engine::CloneMap& map) {
    idleTimeline = map.Remap(idleTimeline);
    teethTimeline = map.Remap(teethTimeline);
    acneTimeline = map.Remap(acneTimeline);
    glassesTimeline = map.Remap(glassesTimeline);
    mainMenu = map.Remap(mainMenu);
}

void BePrettyController::OnBeforeFirstFrame() {
    // Signal methods are not copied with a template: this instance binds its own end signal.
    const engine::Handle<BePrettyController> self(this);
    for (const engine::Handle<engine::PlayableDirector>* timeline : {&teethTimeline, &acneTimeline, &glassesTimeline}) {
        engine::PlayableDirector* director = timeline->Get();
        if (director == nullptr) continue;
        engine::SignalReceiver* receiver = director->object().GetComponent<engine::SignalReceiver>();
        // A receiver already on the timeline's object is reused; otherwise one is added, so the
        // signal has somewhere to arrive.
        if (receiver == nullptr) receiver = &director->object().AddComponent<engine::SignalReceiver>();
        receiver->Bind(kEndSignal, [self](const engine::SignalArgument&) {
            if (self) self->TimelineEnd();
        });
    }
}

void BePrettyController::Init(MainMenuController& hub) {
    if (auto* timelines = object().GetComponent<AllTimelineController>()) {
        timelines->Init();
        timelines->limitPlayingTimeline = false;
    }
    sceneController = SceneController::I();
    mainMenu = hub;
    if (const SceneController* scene = sceneController.Get()) scene->BindCameraBrain(object());
}

void BePrettyController::Play() {
    if (engine::PlayableDirector* idle = idleTimeline.Get()) idle->Play();
    UIManager::Open(PanelName::BePrettyCardPanel);
}

// A start while playing_ is set is dropped, so two cut-scenes never overlap.
void BePrettyController::PlayMakeover(const engine::Handle<engine::PlayableDirector>& timeline) {
    if (playing_) return;
    engine::PlayableDirector* director = timeline.Get();
    if (director == nullptr) {
        // Without its cut-scene the makeover ends at once, so the cards (or the hub) come back.
        engine::Log::Error("BePrettyController: a makeover timeline is missing");
        // TimelineEnd returns at once unless playing_ is set, so it is set here even though
        // nothing plays.
        playing_ = true;
        TimelineEnd();
        return;
    }
    // Set before Play, so that an end signal raised during that call would still be accepted.
    playing_ = true;
    director->Play();
}

void BePrettyController::TimelineEnd() {
    if (!playing_) return;
    // Cleared before any panel opens, so a repeated signal is ignored and the reopened cards can
    // start the next makeover.
    playing_ = false;
    if (engine::PlayableDirector* idle = idleTimeline.Get()) idle->Play();
    const MakeupSculptData& look = DataManager::_playerData.makeupSculpt;
    // After the teeth makeover with acne still set, the cards come back; after the last flaw, the
    // hub opens instead.
    if (look.isTeeth || look.isAcne || look.isGlasses) {
        UIManager::Open(PanelName::BePrettyCardPanel);
        UIMessage::Invoke(UIMessageName::RefreshFacialDecor);
    } else {
        UIManager::Open(PanelName::MainMenuPanel);
    }
}

}  // namespace orvo
