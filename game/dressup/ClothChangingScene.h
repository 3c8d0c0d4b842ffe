#pragma once
// ClothChangingScene: the 3-D side of the closet in the main scene.
//
// The heroine stands on a turntable: a finger drag that starts off the UI turns her about the world's
// vertical axis (rotationSpeed degrees per pixel), and on release she springs back to the rotation she
// had at Init (a slerp of resetSpeed x frame time per frame, snapped exactly once within 0.1 degrees).
// Three virtual cameras frame her (full figure, hair, face) over two backgrounds; an idle timeline loops
// while she waits and each closet category has a show-off timeline that plays after an unlock.
//
// The closet panel reaches the stage only through the two static delegates setCamera and playTimeline
// and through the ClothChangingClose message. The delegates hold a weak handle to the stage that bound
// them: a newer stage replaces them, and a stage that goes clears the ones that are still its own, so a
// call after the main scene went away does nothing instead of reaching a destroyed stage.
//
// A visit that serves an episode's dress-up requirement sends the progression Start when the stage
// starts (Init) and the Complete when it is destroyed (the scene reload after the closet's exit).
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Transform.h"
#include "engine/timeline/PlayableDirector.h"
#include "game/core/ui/UIMessage.h"

#include <functional>
#include <string>

namespace orvo {

class SceneController;
class MainMenuController;
class ClothChangingController;

class ClothChangingScene : public engine::Cloneable<ClothChangingScene, engine::Behaviour> {
public:
    // The closet categories, also the stage's views.
    enum class SelectPanelItem : int { Outfit = 0, Haircut = 1, HaircutColor = 2, Makeup = 3, Lipstick = 4, ContactLenses = 5 };

    using DirectorHandle = engine::Handle<engine::PlayableDirector>;

    // ---- set by the template ---------------------------------------------------------------------
    engine::Handle<engine::VirtualCamera> outfitCamera;   // full figure
    engine::Handle<engine::VirtualCamera> haircutCamera;  // hair
    engine::Handle<engine::VirtualCamera> makeupCamera;   // face
    engine::Handle<engine::Object> outfitBG;              // behind the full figure
    engine::Handle<engine::Object> haircutBG;             // behind every other view
    DirectorHandle idleTimeline;
    DirectorHandle outfitTimeline, haircutTimeline, haircutColorTimeline, makeupTimeline, lipstickTimeline,
        contactLensesTimeline;
    engine::Handle<engine::Transform> roleTransform;  // the heroine's root, turned by the finger
    engine::Handle<ClothChangingController> changingController;

    // ---- found or taken by Init --------------------------------------------------------------------
    engine::Handle<SceneController> sceneController;
    engine::Handle<MainMenuController> mainMenu;
    std::string dramaName_GA, level_GA, epName;
    std::function<void(bool)> playEndCallback;  // what a show-off timeline's end runs

    // The panel's ways to the stage; empty until a stage binds them (and again once it is gone).
    static inline std::function<void(SelectPanelItem)> setCamera;
    static inline std::function<void(SelectPanelItem, std::function<void(bool)>)> playTimeline;

    // ---- the turntable ---------------------------------------------------------------------------
    engine::Quaternion originalRotation = engine::Quaternion::Identity();
    float rotationSpeed = 0.4f;  // degrees per pixel
    bool isDragging = false;
    bool shouldRotateBack = false;
    float resetSpeed = 5.0f;  // per second

    // The delegates unbound, as in a fresh process.
    static void ResetStatics() {
        setCamera = nullptr;
        playTimeline = nullptr;
        boundStageId_ = 0;
    }

    ClothChangingScene() = default;
    // A copy starts unbound: no callback, no drag.
    ClothChangingScene(const ClothChangingScene& other);

    // ---- called by the main scene ------------------------------------------------------------------
    // Once per stage, when the main scene starts.
    void Init();
    // Each entry into the closet: opens the closet panel, eases the cameras, plays the idle loop.
    void Play();

    // ---- reached through the delegates -------------------------------------------------------------
    void SetCamera(SelectPanelItem item);
    // Every closet camera back to its resting priority: the closet is left for the hub (whose camera
    // outranks them) and from there for the house or the cat, whose cameras must not sit below them.
    void RestCameras();
    void PlayTimeline(SelectPanelItem item, std::function<void(bool)> callback);

    // ---- timeline signals ---------------------------------------------------------------------------
    void PlayEnd();
    void RhangingControllerRestore();
    void EnterTimelinePlayEnd();
    void PlayDialogue() {}
    void IdleTimelinePlayEnd() {}

    // ---- bus handlers ----------------------------------------------------------------------------
    void ClothChangingClose(const IUiMessageData* message);
    void RefreshOutfitEvent(const IUiMessageData*) {}

    // ---- the turntable, one frame (public for tests and benches) -----------------------------------
    void Turntable(float deltaSeconds);
    // The angle in degrees between two rotations as the spring-back measures it.
    static float SpringBackAngle(const engine::Quaternion& a, const engine::Quaternion& b);

    // The director of a category's show-off timeline (none for an unknown value).
    engine::PlayableDirector* ShowOffTimeline(SelectPanelItem item) const;
    // The virtual camera the closet shows now among its three, or nullptr.
    engine::VirtualCamera* LiveCamera() const;

    // ---- engine hooks -----------------------------------------------------------------------------
    void OnUpdate() override;
    void OnDestroyed() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void BindSignals();
    void BindCameraBrain();

    bool initialised_ = false;
    bool listening_ = false;
    static inline int boundStageId_ = 0;  // the stage the delegates reach
};

}  // namespace orvo
