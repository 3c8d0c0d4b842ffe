/*
 * Runs the closet's 3-D stage: its cameras and backgrounds, the idle and show-off timelines, and
 * the turning of the heroine by touch. Init must come first; it publishes the delegates through
 * which the panel side reaches the stage, and binds the timeline signals. A show-off starts in
 * PlayTimeline, which parks a callback and silences the idle timeline, and ends when a signal
 * reaches PlayEnd, which resumes the idle and runs the callback. The close message shuts the panel
 * and hands over to the main menu. Destruction undoes the registrations and, for a requirement
 * visit, reports completion and opens the loading screen.
 */
#include "game/dressup/ClothChangingScene.h"

#include "engine/camera/CameraBrain.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/sdk/ProductAnalytics.h"
#include "engine/timeline/SignalReceiver.h"
#include "game/core/GameSettingsHooks.h"
#include "game/core/ManagementTool.h"
#include "game/core/data/DataManager.h"
#include "game/core/ui/UIManager.h"
#include "game/dressup/ClothChangingController.h"
#include "game/dressup/MainMenuController.h"
#include "game/story/AllTimelineController.h"
#include "game/story/EpisodeController.h"
#include "game/story/SceneController.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace orvo {
namespace {

constexpr const char* kProgressionItem = "ClothChanging";
// The camera with the highest priority wins, so a view is chosen by lifting one camera to 500
// while the others rest at 1.
constexpr int kLivePriority = 500;
constexpr int kRestingPriority = 1;
// Under this many degrees from its start the heroine is put exactly back.
constexpr float kSnapDegrees = 0.1f;

// An empty handle is skipped, so a template that lacks a camera needs no special case in the
// callers.
void SetPriority(const engine::Handle<engine::VirtualCamera>& camera, int priority) {
    if (engine::VirtualCamera* c = camera.Get()) c->SetPriority(priority);
}

void SetShown(const engine::Handle<engine::Object>& object, bool shown) {
    if (engine::Object* o = object.Get()) o->SetActive(shown);
}

}  // namespace

// Copies only what the template sets: references and the two speeds. Run-time state such as the
// initialised and listening flags is left out, so a clone has to run its own Init. The copied
// handles still point at the source's objects until RemapReferences redirects them.
ClothChangingScene::ClothChangingScene(const ClothChangingScene& other)
    : Cloneable(other),
      outfitCamera(other.outfitCamera),
      haircutCamera(other.haircutCamera),
      makeupCamera(other.makeupCamera),
      outfitBG(other.outfitBG),
      haircutBG(other.haircutBG),
      idleTimeline(other.idleTimeline),
      outfitTimeline(other.outfitTimeline),
      haircutTimeline(other.haircutTimeline),
      haircutColorTimeline(other.haircutColorTimeline),
      makeupTimeline(other.makeupTimeline),
      lipstickTimeline(other.lipstickTimeline),
      contactLensesTimeline(other.contactLensesTimeline),
      roleTransform(other.roleTransform),
      changingController(other.changingController),
      rotationSpeed(other.rotationSpeed),
      resetSpeed(other.resetSpeed) {}

// ---- start ----------------------------------------------------------------------------------------------

void ClothChangingScene::Init() {
    // A repeated call must stop here, or the message handlers would be registered a second time.
    if (initialised_) return;
    initialised_ = true;
    // The delegates capture a handle instead of the bare pointer: once the stage is gone, Get
    // yields null and a late call does nothing.
    const engine::Handle<ClothChangingScene> self(this);
    playTimeline = [self](SelectPanelItem item, std::function<void(bool)> callback) {
        if (ClothChangingScene* stage = self.Get()) stage->PlayTimeline(item, std::move(callback));
    };
    setCamera = [self](SelectPanelItem item) {
        if (ClothChangingScene* stage = self.Get()) stage->SetCamera(item);
    };
    boundStageId_ = instanceId();
    // Taken once, before any touch can turn the heroine, because it is the pose the spring-back
    // returns to.
    if (const engine::Transform* role = roleTransform.Get()) originalRotation = role->rotation();

    if (const DramaSchedule* record = DataManager::_playerData.GetDramaSchedul()) {
        dramaName_GA = record->dramaName;
        // Pads to at least three digits: level 7 becomes "007", while 1234 stays "1234".
        level_GA = fmt::format("{:03}", record->dramaLevel);
        // A drama without a first episode yet has no episode name to report.
        if (record->sceneData) epName = record->sceneData->episode;
    }

    UIMessage::Add(UIMessageName::ClothChangingClose, UIMessage::Handler::Of<&ClothChangingScene::ClothChangingClose>(this));
    UIMessage::Add(UIMessageName::RefreshOutfit, UIMessage::Handler::Of<&ClothChangingScene::RefreshOutfitEvent>(this));
    // Tells OnDestroyed that there are handlers to remove; a stage destroyed before Init skips
    // that step.
    listening_ = true;

    if (auto* timelines = object().GetComponent<AllTimelineController>()) {
        timelines->Init();
        timelines->limitPlayingTimeline = false;
    }
    // Has to be set before BindCameraBrain below, which reads this handle and does nothing while
    // it is empty.
    sceneController = engine::Handle<SceneController>(SceneController::I());
    mainMenu = engine::Object::FindFirstOfType<MainMenuController>(true);
    BindSignals();
    BindCameraBrain();

    // OnDestroyed tests the same flag again before it sends Complete, so the flag must keep its
    // value during the visit for Start and Complete to pair up.
    if (DataManager::_dontSaveData.isRequirement) {
        engine::ProductAnalytics::Instance().ProgressionEvent(engine::ProgressionStatus::Start, dramaName_GA, level_GA,
                                                              kProgressionItem);
        EpisodeController::ProgressionDesignEvent(engine::ProgressionStatus::Start, dramaName_GA, epName, kProgressionItem);
    }
}

void ClothChangingScene::BindSignals() {
    // The show-off timelines signal their own objects; each carries a receiver that reaches this stage.
    const engine::Handle<ClothChangingScene> self(this);
    const auto bindOn = [&self](engine::Object& target) {
        auto* receiver = target.GetComponent<engine::SignalReceiver>();
        // An existing receiver is reused, so bindings are added to it instead of to a second
        // component on the same object.
        if (receiver == nullptr) receiver = &target.AddComponent<engine::SignalReceiver>();
        const auto bind = [&](const char* name, void (ClothChangingScene::*method)()) {
            receiver->Bind(name, [self, method](const engine::SignalArgument&) {
                if (ClothChangingScene* stage = self.Get()) (stage->*method)();
            });
        };
        // These strings must match the signal names the timelines emit, letter for letter,
        // including the spelling "RhangingControllerRestore".
        bind("PlayEnd", &ClothChangingScene::PlayEnd);
        bind("RhangingControllerRestore", &ClothChangingScene::RhangingControllerRestore);
        bind("EnterTimelinePlayEnd", &ClothChangingScene::EnterTimelinePlayEnd);
        bind("PlayDialogue", &ClothChangingScene::PlayDialogue);
        bind("IdleTimelinePlayEnd", &ClothChangingScene::IdleTimelinePlayEnd);
    };
    bindOn(object());
    for (const DirectorHandle* director : {&idleTimeline, &outfitTimeline, &haircutTimeline, &haircutColorTimeline,
                                           &makeupTimeline, &lipstickTimeline, &contactLensesTimeline}) {
        if (engine::PlayableDirector* d = director->Get()) bindOn(d->object());
    }
}

void ClothChangingScene::BindCameraBrain() {
    if (const SceneController* scene = sceneController.Get()) scene->BindCameraBrain(object());
}

// ---- the closet's views ------------------------------------------------------------------------------

void ClothChangingScene::Play() {
    UIManager::Open(PanelName::ClothChangingPanel);
    if (const SceneController* scene = sceneController.Get()) {
        if (engine::CameraBrain* brain = scene->cinemachineBlend.Get()) {
            // The blend takes 0.4 seconds, equal to the category panels' kSlideSeconds, so a
            // camera move lasts as long as a slide.
            brain->defaultBlend = {engine::CameraBlendStyle::EaseInOut, 0.4f};
        }
    }
    if (engine::PlayableDirector* idle = idleTimeline.Get()) {
        // Activation comes before Play because PlayTimeline switches this object off when it stops
        // the idle.
        idle->object().SetActive(true);
        idle->Play();
    }
}

// Only Outfit, Haircut and Makeup have a camera. HaircutColor, Lipstick or ContactLenses passed
// here leaves all three at rest, so a caller that wants a close view must pass one of the first
// three. The background has just two states: the outfit's, or the haircut's for everything else.
void ClothChangingScene::SetCamera(SelectPanelItem item) {
    SetPriority(outfitCamera, item == SelectPanelItem::Outfit ? kLivePriority : kRestingPriority);
    SetPriority(haircutCamera, item == SelectPanelItem::Haircut ? kLivePriority : kRestingPriority);
    SetPriority(makeupCamera, item == SelectPanelItem::Makeup ? kLivePriority : kRestingPriority);
    SetShown(outfitBG, item == SelectPanelItem::Outfit);
    SetShown(haircutBG, item != SelectPanelItem::Outfit);
    // Changing the view also drops a preview that was not kept, since Restore brings back the
    // recorded look.
    if (ClothChangingController* look = changingController.Get()) look->Restore();
}

// With all three at 1, a camera outside the closet with a higher priority takes over. The
// backgrounds are left as they are.
void ClothChangingScene::RestCameras() {
    SetPriority(outfitCamera, kRestingPriority);
    SetPriority(haircutCamera, kRestingPriority);
    SetPriority(makeupCamera, kRestingPriority);
}

engine::PlayableDirector* ClothChangingScene::ShowOffTimeline(SelectPanelItem item) const {
    switch (item) {
        case SelectPanelItem::Outfit: return outfitTimeline.Get();
        case SelectPanelItem::Haircut: return haircutTimeline.Get();
        case SelectPanelItem::HaircutColor: return haircutColorTimeline.Get();
        case SelectPanelItem::Makeup: return makeupTimeline.Get();
        case SelectPanelItem::Lipstick: return lipstickTimeline.Get();
        case SelectPanelItem::ContactLenses: return contactLensesTimeline.Get();
    }
    // Reached only by a value outside the enum; a category whose handle is empty also yields null,
    // so callers must test the result.
    return nullptr;
}

void ClothChangingScene::PlayTimeline(SelectPanelItem item, std::function<void(bool)> callback) {
    // Stored before the timeline starts, so it is in place whenever the end signal arrives. There
    // is one slot: a second call before PlayEnd replaces the first callback, which then never
    // runs.
    playEndCallback = std::move(callback);
    if (engine::PlayableDirector* idle = idleTimeline.Get()) {
        idle->Stop();
        idle->object().SetActive(false);
    }
    // The outfit keeps its preview on show; any other category first shows the look from before the
    // unlock, and a signal of its timeline then shows the new item.
    if (item != SelectPanelItem::Outfit) {
        if (ClothChangingController* look = changingController.Get()) look->Restore();
    }
    if (engine::PlayableDirector* showOff = ShowOffTimeline(item)) {
        showOff->Play();
    } else {
        engine::Log::Error(fmt::format("ClothChangingScene: no show-off timeline for category {}", static_cast<int>(item)));
    }
}

void ClothChangingScene::PlayEnd() {
    // The idle resumes before the callback runs. If the callback starts another show-off,
    // PlayTimeline stops the idle again; in the reverse order both would be left playing.
    if (engine::PlayableDirector* idle = idleTimeline.Get()) {
        idle->object().SetActive(true);
        idle->Play();
    }
    // Taken out first: the continuation may start another show-off, which stores its own.
    std::function<void(bool)> callback = std::move(playEndCallback);
    playEndCallback = nullptr;
    if (callback) callback(true);
}

void ClothChangingScene::RhangingControllerRestore() {
    // The same call as in PlayTimeline but with another outcome: by the time this signal arrives
    // the unlocked item is on record, so restoring the look puts it on.
    if (ClothChangingController* look = changingController.Get()) look->Restore();
}

void ClothChangingScene::EnterTimelinePlayEnd() { UIManager::Open(PanelName::ClothChangingPanel); }

void ClothChangingScene::ClothChangingClose(const IUiMessageData*) {
    // The panel closes first because its Hide stores what was chosen and unlocked; only then does
    // the menu carry on.
    UIManager::Close(PanelName::ClothChangingPanel);
    if (MainMenuController* menu = mainMenu.Get()) menu->EndCloth();
}

engine::VirtualCamera* ClothChangingScene::LiveCamera() const {
    engine::VirtualCamera* live = engine::VirtualCamera::Highest();
    for (const auto* camera : {&outfitCamera, &haircutCamera, &makeupCamera}) {
        // The null test matters: with no camera at all, live is null and would equal an empty
        // handle.
        if (camera->Get() == live && live != nullptr) return live;
    }
    return nullptr;
}

// ---- the turntable ------------------------------------------------------------------------------------

float ClothChangingScene::SpringBackAngle(const engine::Quaternion& a, const engine::Quaternion& b) {
    // A quaternion and its negative describe the same rotation, hence the absolute value. Rounding
    // can push the dot product just over 1, where acos would give NaN, hence the cap.
    const float d = std::min(std::fabs(engine::Quaternion::Dot(a, b)), 1.0f);
    // This cutoff corresponds to about 0.16 degrees, so the smallest non-zero result is already
    // above kSnapDegrees and it is the returned 0 that triggers the snap.
    if (d > 0.999999f) return 0.0f;
    // Half the angle comes from acos, so it is doubled and turned into degrees: a dot product of
    // 0.7071 gives 2 * 0.7854 * 57.29578, about 90.
    return 2.0f * std::acos(d) * 57.29578f;
}

void ClothChangingScene::Turntable(float deltaSeconds) {
    engine::Transform* role = roleTransform.Get();
    if (role == nullptr) return;
    engine::Input& input = engine::Input::Main();
    if (input.touchCount() > 0) {
        const engine::Touch& touch = input.GetTouch(0);
        switch (touch.phase) {
            case engine::TouchPhase::Began:
                // Only where the touch begins counts: a drag begun on the stage goes on turning
                // the heroine when the finger passes over the UI, and one begun on the UI never
                // turns her.
                if (!ManagementTool::IsPointerOverUI()) isDragging = true;
                break;
            case engine::TouchPhase::Moved:
                if (isDragging) {
                    // The minus sign turns her against the sign of the movement: at a speed of
                    // 0.5, 10 units to the right give -5 about the world's vertical axis.
                    role->Rotate(engine::Vec3{0.0f, 1.0f, 0.0f}, rotationSpeed * -touch.deltaPosition.x,
                                 engine::Space::World);
                }
                break;
            case engine::TouchPhase::Ended:
            case engine::TouchPhase::Canceled:
                // Without this test, lifting a finger from a button would start a spring-back too.
                if (isDragging) {
                    isDragging = false;
                    shouldRotateBack = true;
                }
                break;
            case engine::TouchPhase::Stationary: break;
        }
    }
    if (shouldRotateBack) {
        // Slerp clamps its fraction, so a long frame lands on the start instead of swinging past it.
        const engine::Quaternion next = engine::Quaternion::Slerp(role->rotation(), originalRotation, resetSpeed * deltaSeconds);
        role->SetRotation(next);
        // Each frame covers a share of the angle that is left, so the motion slows down and would
        // not arrive by itself. With a speed of 5 and frames of 0.02 seconds the share is 0.1: 90
        // degrees become 81, then 72.9. The snap ends it and clears the flag.
        if (SpringBackAngle(next, originalRotation) < kSnapDegrees) {
            role->SetRotation(originalRotation);
            shouldRotateBack = false;
        }
    }
}

void ClothChangingScene::OnUpdate() { Turntable(engine::Time::Main().deltaTime()); }

// ---- going ------------------------------------------------------------------------------------------

void ClothChangingScene::OnDestroyed() {
    if (listening_) {
        // Removal goes by an equal handler, so method and object must be the same pair that Init
        // added.
        UIMessage::Remove(UIMessageName::ClothChangingClose,
                          UIMessage::Handler::Of<&ClothChangingScene::ClothChangingClose>(this));
        UIMessage::Remove(UIMessageName::RefreshOutfit, UIMessage::Handler::Of<&ClothChangingScene::RefreshOutfitEvent>(this));
        listening_ = false;
    }
    // Only the delegates that still reach this stage are cleared; a newer stage keeps its own.
    if (initialised_ && boundStageId_ == instanceId()) {
        setCamera = nullptr;
        playTimeline = nullptr;
        boundStageId_ = 0;
    }
    // Tied to destruction, not to the exit button, so completion is reported whichever way an
    // initialised stage goes.
    if (initialised_ && DataManager::_dontSaveData.isRequirement) {
        engine::ProductAnalytics::Instance().ProgressionEvent(engine::ProgressionStatus::Complete, dramaName_GA, level_GA,
                                                              kProgressionItem);
        EpisodeController::ProgressionDesignEvent(engine::ProgressionStatus::Complete, dramaName_GA, epName,
                                                  kProgressionItem);
        // After the closet's exit the loading screen is open already; this open only logs.
        if (GameSettingsHooks::useEpisodeLoadingStyle) GameSettingsHooks::useEpisodeLoadingStyle();
        UIManager::Open(PanelName::LoadingPanel);
    }
}

// Covers each handle the copy constructor takes over, so a new template handle belongs in both
// places, and a new timeline also in BindSignals. The scene controller and main menu are not
// remapped because Init looks them up itself.
void ClothChangingScene::RemapReferences(const engine::CloneMap& map) {
    outfitCamera = map.Remap(outfitCamera);
    haircutCamera = map.Remap(haircutCamera);
    makeupCamera = map.Remap(makeupCamera);
    outfitBG = map.Remap(outfitBG);
    haircutBG = map.Remap(haircutBG);
    idleTimeline = map.Remap(idleTimeline);
    outfitTimeline = map.Remap(outfitTimeline);
    haircutTimeline = map.Remap(haircutTimeline);
    haircutColorTimeline = map.Remap(haircutColorTimeline);
    makeupTimeline = map.Remap(makeupTimeline);
    lipstickTimeline = map.Remap(lipstickTimeline);
    contactLensesTimeline = map.Remap(contactLensesTimeline);
    roleTransform = map.Remap(roleTransform);
    changingController = map.Remap(changingController);
}

}  // namespace orvo
