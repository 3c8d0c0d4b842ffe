#pragma once
// KeepCat_Cat: the cat of the main-scene hub, on the cat's object. It owns what of the cat lives in 3-D:
// the adoption cut-scenes, the cat's virtual cameras, the furniture (bowl, nest, shelf) and dress
// (choker, glasses, hat) objects, the stroke's camera switch, the feeding sequences, the leaving, and
// the blackboard of the cat's behaviour graph.
//
// The cat room never touches the scene itself: it invokes the delegate fields below, which Play wires
// to this component's methods once per instance (each field holds its target once however often the
// player comes back). A delegate field is invoked by its holder only when it has a target.
//
// Entry: Init once, then Play at each visit (the hub calls both). Visits: the first plays the adoption
// cut-scene; after a refusal each visit plays the once-more cut-scene; after acceptance the room opens.
//
// Item ids are item sprite names. Bowl, nest, shelf and hat objects are named like the id; a choker
// object is "choker" + the id's integer, a glasses object "glass" + it ("01" and "1" both give choker1),
// and an id that is not an integer selects the object "nil".
#include "engine/behaviour/Blackboard.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/dialogue/DialogueDatabase.h"
#include "engine/render/Transform.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/ui/UIEvent.h"
#include "game/home/cat/CatState.h"
#include "game/home/cat/KeepCatNodeCanvasData.h"
#include "game/home/cat/KeepCatType.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orvo {
class SceneController;
}

namespace orvo::KeepCat {

// A field that callers invoke and the cat adds its methods to; invoked only when it has a target.
template <class... Args>
using Delegate = engine::UIEvent<Args...>;
using Completion = std::function<void()>;

// What the cat needs of the hub, filled where the game is put together.
struct KeepCatHooks {
    // Back from the cat to the hub (the hub's EndPet).
    static inline std::function<void()> EndPet;
    // Opens the cat room (KeepCatPanel); default: through the panel manager. The room is always closed
    // through the panel manager.
    static inline std::function<void()> OpenRoom;
    static void Reset() {
        EndPet = nullptr;
        OpenRoom = nullptr;
    }
};

class KeepCat_Cat : public engine::Cloneable<KeepCat_Cat, engine::Behaviour> {
public:
    static constexpr float kQuitDelay = 2.5f;       // seconds of game time before the hub returns
    static constexpr int kActivePriority = 500;
    static constexpr int kIdlePriority = 10;
    static constexpr float kBlend = 1.0f;           // seconds
    static constexpr float kPlayBlend = 0.5f;
    static constexpr float kPlayBlendDelay = 0.1f;
    static inline const std::string kHandInteraction = "icon_hand";

    // A copy keeps the scene-set fields (remapped into the copied tree); its delegates start empty.

    // ---- scene-set -----------------------------------------------------------------------------
    std::shared_ptr<const engine::DialogueDatabase> dialogueDatabase;
    engine::Handle<engine::Blackboard> fsmBlackboard;
    engine::Handle<KeepCatNodeCanvasData> keepCatNodeCanvasData;
    engine::Handle<SceneController> sceneController;  // found at Init
    std::vector<engine::Handle<engine::VirtualCamera>> cameraArray;  // rebuilt at Play
    engine::Handle<engine::PlayableDirector> adoptTimeline;
    engine::Handle<engine::PlayableDirector> onceMoreTimeline;
    engine::Handle<engine::PlayableDirector> yesTimeline;
    engine::Handle<engine::PlayableDirector> noTimeline;
    std::vector<engine::Handle<engine::Object>> catFeedingObject;  // the five food templates
    Delegate<const std::string&, Completion> CatFeedingCallback;
    Completion feedingEndCallback;  // completion of the running feeding; the graph invokes it
    Delegate<float> setFeedTimelineLength;
    bool isFeedPlay = false;
    float feedTimeLengrt = 0.0f;
    Delegate<const std::string&, Completion> CatInteractCallback;
    Completion interactEndCallback;
    bool isInteract = false;
    engine::Handle<engine::VirtualCamera> catStrokeCamera;
    Completion catStrokeCallback;
    Delegate<> catInteractEndCallback;  // the graph invokes it after stroking
    engine::Handle<engine::VirtualCamera> originCamera;
    std::vector<engine::Handle<engine::Object>> chokerObject;
    std::vector<engine::Handle<engine::Object>> glassesObject;
    std::vector<engine::Handle<engine::Object>> hatObject;
    engine::Handle<engine::VirtualCamera> catClothesCamera;
    bool isInitChange = false;
    Delegate<> OriginCameraCallback;
    Delegate<KeepCatType> KeepCatTypeCameraCallback;
    Delegate<const std::string&> CatChokerCallback;
    Delegate<const std::string&> CatGlassesCallback;
    Delegate<const std::string&> CatHatCallback;
    std::vector<engine::Handle<engine::Object>> catBowlObject;
    std::vector<engine::Handle<engine::Object>> catNestObject;
    std::vector<engine::Handle<engine::Object>> catShelfObject;
    engine::Handle<engine::VirtualCamera> catBowlCamera;
    engine::Handle<engine::VirtualCamera> catNestCamera;
    Delegate<const std::string&> CatBowlCallback;
    Delegate<const std::string&> CatNestCallback;
    Delegate<const std::string&, bool> CatShelfCallback;
    engine::Handle<engine::Transform> catPosition;
    engine::Handle<engine::Transform> enterPosition;
    Completion catEnterCallback;  // set by CatEnter; the graph invokes it once the cat is in

    // ---- entry points (the hub) ----------------------------------------------------------------
    void Init();
    void Play();

    // ---- timeline-signal targets ---------------------------------------------------------------
    void PlaybackEndedYes();
    void PlaybackEndedNo();
    void PlaybackEndedAdopt() {}
    void PlaybackEndedOnceMore() {}
    // catClothesCamera with a 1 s blend.
    void SetCamera();

    // ---- the room panel, directly --------------------------------------------------------------
    void CatEnter(Completion callback);
    void ShowCatBowl(bool isEat);
    void HideCatBowl();
    void Quit();

    // ---- reached through the delegate fields ---------------------------------------------------
    void OriginCamera();
    void KeepCatTypeCamera(KeepCatType keepCatType);
    void CatBowl(const std::string& value);
    void CatNest(const std::string& value);
    void CatShelf(const std::string& value, bool isCamera);
    void CatChoker(const std::string& value);
    void CatGlasses(const std::string& value);
    void CatHat(const std::string& value);
    void CatInteract(const std::string& value, Completion callback);
    void CatInteractEndCallback();

    // ---- feeding ----------------------------------------------------------------------------------
    void CatFeeding(const std::string& value, Completion callback);
    void SetFeedTimelineLength(float lenget);
    // The feeding point: child 0's child 0 of the bowl object named like the saved bowl; nullptr when
    // no bowl object matches.
    engine::Object* GetGatFeedingPosition() const;
    // A copy of `feedObject` at the world position of `pts` (the feeding point when null), no rotation,
    // no parent; with `isRotate` its local Euler angles are three random values in 0..180.
    engine::Object* CreateFoodObject(const engine::Object& feedObject, bool isRotate, engine::Object* pts = nullptr);
    engine::Routine CreateFoodObjects(std::vector<engine::Handle<engine::Object>>& objTool,
                                      const engine::Object& feedObject, int count);
    engine::Routine EatFood(std::vector<engine::Handle<engine::Object>>& foods, int count, int feedCount,
                            int moodCount, int expCount);
    // `maxValue` split into `count` parts of ceil(maxValue / count), the last ones cut to what is left.
    static std::vector<int> GetBubbleCounts(int count, int maxValue);
    // Sends the EXP part j when `i` is piece j x (count / parts).
    static void GetClosestIndex(int i, int count, const std::vector<int>& nums);
    static std::vector<engine::Handle<engine::Object>> GetChilds(const engine::Object& item);
    // Food ids and their routines.
    static inline const std::string kFishbone = "fishbone";
    static inline const std::string kCatFood1 = "catfood1";
    static inline const std::string kCatFood2 = "catfood2";
    static inline const std::string kSalami = "Salami";
    static inline const std::string kSalmon = "salmon";

    // ---- cameras -------------------------------------------------------------------------------
    // `camera` gets 500, every other camera of cameraArray 10, with an ease-in-out blend of `time`
    // seconds (0: a cut); a camera not in the list is appended.
    void SetCamera(engine::VirtualCamera* camera, float time);

    // ---- reading (the stage line, tests) ----------------------------------------------------------
    CatState catState() const;
    // The name of the active object of a list, or empty.
    static std::string ActiveName(const std::vector<engine::Handle<engine::Object>>& objects);
    // The choker and glasses object name for an id: "choker" + integer, else "nil".
    static std::string NumberedName(const std::string& prefix, const std::string& value);

    // ---- engine hooks ----------------------------------------------------------------------------
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void InitCamera();
    void InitChange();
    void InitTimeline();
    void EpisodePlay();
    void StopAdoption();
    void SetBlend(float time);
    void SetCatState(CatState state);
    static void ShowOnly(const std::vector<engine::Handle<engine::Object>>& objects, const std::string& name);
    static void EndPet();
    engine::Routine DelayedBlend();
    engine::Routine QuitLater();
    engine::Routine Fishbone();
    engine::Routine NormalCatFood(int templateIndex, int moodCount, int expCount);
    engine::Routine Salami();
    engine::Routine Salmon();
    engine::Routine DestroyLater(engine::Handle<engine::Object> target, float seconds);
    const engine::Object* FoodTemplate(std::size_t index) const;
    engine::CameraBrain* Brain() const;
};

}  // namespace orvo::KeepCat
