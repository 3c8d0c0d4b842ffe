/*
 * Runs the 3-D side of the cat: adoption cut-scenes, cameras, visible furniture and dress,
 * stroking and feeding. Init binds the cut-scene signals, and Play then rebuilds the camera list,
 * applies the saved look and picks a cut-scene or the room from two saved flags. Requests arrive
 * through delegate fields wired to the methods here, and camera changes go through SetCamera,
 * which ranks cameras by priority. Feeding is a chain of routines: one lays food out, then EatFood
 * waits for SetFeedTimelineLength before it removes pieces and sends rewards. Completions are
 * stored in fields so that whoever ends an action can call them later.
 */
#include "game/home/cat/KeepCat_Cat.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/timeline/SignalReceiver.h"
#include "engine/tween/TweenRunner.h"
#include "game/core/boot/SetDialogueDatabase.h"
#include "game/core/data/DataManager.h"
#include "game/core/ui/UIManager.h"
#include "game/home/cat/RewardItemType.h"
#include "game/story/SceneController.h"

#include <charconv>
#include <cmath>

namespace orvo::KeepCat {

namespace {

// Returns a reference into the shared player data, so a write through it, such as the adoption
// flags, changes the player's state directly.
KeepCatData& CatData() { return DataManager::_playerData.keepCatData; }

// Adds a Transform when the object has none, which lets callers dereference the result without a
// check.
engine::Transform* TransformOf(engine::Object& object) {
    if (auto* transform = object.GetComponent<engine::Transform>()) return transform;
    return &object.AddComponent<engine::Transform>();
}

// Returns the first live object with the name and skips expired handles. An empty name is not
// treated specially, so callers test for it themselves.
engine::Object* Named(const std::vector<engine::Handle<engine::Object>>& objects, const std::string& name) {
    for (const auto& handle : objects) {
        if (engine::Object* object = handle.Get(); object != nullptr && object->name() == name) return object;
    }
    return nullptr;
}

}  // namespace

// ---- entry points --------------------------------------------------------------------------------------

void KeepCat_Cat::Init() {
    SetDialogueDatabase::Set(dialogueDatabase);
    // Prefers the controller's own instance and searches the scene when there is none. The result
    // may still be null, so later uses check the handle.
    if (SceneController* found = SceneController::I()) {
        sceneController = found;
    } else {
        sceneController = engine::Object::FindFirstOfType<SceneController>(true);
    }
    // Adoption directors whose camera tracks the template left unbound drive the scene's brain.
    if (SceneController* controller = sceneController.Get()) controller->BindCameraBrain(object());
    // The cut-scenes' end signals reach this cat.
    engine::Handle<KeepCat_Cat> self = this;
    for (const auto* director : {&adoptTimeline, &onceMoreTimeline, &yesTimeline, &noTimeline}) {
        engine::PlayableDirector* playing = director->Get();
        if (playing == nullptr) continue;
        engine::Object& holder = playing->object();
        engine::SignalReceiver* receiver = holder.GetComponent<engine::SignalReceiver>();
        // An existing receiver on the director's object is reused. All five signals are bound for
        // each of the four directors, so it does not matter which timeline raises which signal.
        if (receiver == nullptr) receiver = &holder.AddComponent<engine::SignalReceiver>();
        receiver->Bind("PlaybackEndedYes", [self](const engine::SignalArgument&) {
            if (self) self->PlaybackEndedYes();
        });
        receiver->Bind("PlaybackEndedNo", [self](const engine::SignalArgument&) {
            if (self) self->PlaybackEndedNo();
        });
        receiver->Bind("PlaybackEndedAdopt", [self](const engine::SignalArgument&) {
            if (self) self->PlaybackEndedAdopt();
        });
        receiver->Bind("PlaybackEndedOnceMore", [self](const engine::SignalArgument&) {
            if (self) self->PlaybackEndedOnceMore();
        });
        receiver->Bind("SetCamera", [self](const engine::SignalArgument&) {
            if (self) self->SetCamera();
        });
    }
}

void KeepCat_Cat::Play() {
    // The house and every episode make their own database the only one loaded when they start, and the
    // cat scene is initialised once per main scene: without this the adoption's conversations would be
    // missing after a visit to the house, and its cut-scene would end with nothing to answer.
    SetDialogueDatabase::Set(dialogueDatabase);
    // The camera list has to be rebuilt first: InitChange can reach SetCamera through CatShelf,
    // and SetCamera reads and extends that list. EpisodePlay comes last because it resets the
    // blend that those calls may have changed.
    InitCamera();
    InitChange();
    InitTimeline();
    EpisodePlay();
}

void KeepCat_Cat::InitCamera() {
    // A zero blend makes the priority changes below take effect as a cut. Cameras outside the
    // cat's children are not collected here; SetCamera appends them on first use.
    SetBlend(0.0f);
    cameraArray.clear();
    std::vector<engine::VirtualCamera*> cameras;
    object().GetComponentsInChildren(cameras);
    for (engine::VirtualCamera* camera : cameras) {
        camera->SetPriority(kIdlePriority);
        cameraArray.emplace_back(camera);
    }
}

void KeepCat_Cat::InitChange() {
    // Play runs at each visit, so without this flag every return would add the listeners again and
    // one request would run its method several times.
    if (!isInitChange) {
        OriginCameraCallback.AddListener([this] { OriginCamera(); });
        catInteractEndCallback.AddListener([this] { CatInteractEndCallback(); });
        KeepCatTypeCameraCallback.AddListener([this](KeepCatType type) { KeepCatTypeCamera(type); });
        CatBowlCallback.AddListener([this](const std::string& value) { CatBowl(value); });
        CatNestCallback.AddListener([this](const std::string& value) { CatNest(value); });
        CatShelfCallback.AddListener([this](const std::string& value, bool isCamera) { CatShelf(value, isCamera); });
        CatChokerCallback.AddListener([this](const std::string& value) { CatChoker(value); });
        CatGlassesCallback.AddListener([this](const std::string& value) { CatGlasses(value); });
        CatHatCallback.AddListener([this](const std::string& value) { CatHat(value); });
        CatFeedingCallback.AddListener([this](const std::string& value, Completion done) { CatFeeding(value, std::move(done)); });
        CatInteractCallback.AddListener([this](const std::string& value, Completion done) { CatInteract(value, std::move(done)); });
        setFeedTimelineLength.AddListener([this](float length) { SetFeedTimelineLength(length); });
        isInitChange = true;
    }
    // The saved look is reapplied at each visit, outside the flag. Passing false for the shelf
    // keeps the view on the clothes camera instead of the shelf's own.
    const KeepCatData& saved = CatData();
    CatBowl(saved.bowl);
    CatNest(saved.catNest);
    CatShelf(saved.shelf, false);
    CatChoker(saved.chocker);
    CatGlasses(saved.glasses);
    CatHat(saved.hat);
}

void KeepCat_Cat::InitTimeline() {
    // Two flags choose the branch. With isAdoptCat false the adoption plays; with it true and
    // isOnceMore false the once-more scene plays; with both true the room opens. isAdoptCat is set
    // before playback starts, so the first cut-scene is not repeated even if it is left before its
    // end.
    KeepCatData& saved = CatData();
    if (!saved.isAdoptCat) {
        saved.isAdoptCat = true;
        if (engine::PlayableDirector* director = adoptTimeline.Get()) director->Play();
    } else if (!saved.isOnceMore) {
        if (engine::PlayableDirector* director = onceMoreTimeline.Get()) director->Play();
    } else if (KeepCatHooks::OpenRoom) {
        KeepCatHooks::OpenRoom();
    } else {
        UIManager::Open(PanelName::KeepCatPanel);
    }
}

void KeepCat_Cat::EpisodePlay() {
    // InitChange may have set a one-second blend through CatShelf, so the blend is zeroed again to
    // let the visit open on the clothes camera with a cut.
    SetBlend(0.0f);
    if (engine::VirtualCamera* camera = catClothesCamera.Get()) camera->SetPriority(kActivePriority);
    StartRoutine(DelayedBlend());
}

engine::Routine KeepCat_Cat::DelayedBlend() {
    // The short wait leaves the opening switch its zero blend. Restoring the blend at once would
    // turn the cut into a half-second move.
    co_await engine::WaitSeconds{kPlayBlendDelay};
    SetBlend(kPlayBlend);
}

// ---- adoption ------------------------------------------------------------------------------------------

void KeepCat_Cat::StopAdoption() {
    // The end signals do not say which director was playing, so all four are stopped.
    for (auto* director : {&adoptTimeline, &onceMoreTimeline, &yesTimeline, &noTimeline}) {
        if (engine::PlayableDirector* playing = director->Get()) playing->Stop();
    }
}

void KeepCat_Cat::PlaybackEndedYes() {
    // Setting isOnceMore is what makes later visits skip the cut-scenes and go straight to the
    // room. It is the only place here that sets the flag.
    SetCamera(originCamera.Get(), kBlend);
    CatData().isOnceMore = true;
    StopAdoption();
    if (KeepCatHooks::OpenRoom) {
        KeepCatHooks::OpenRoom();
    } else {
        UIManager::Open(PanelName::KeepCatPanel);
    }
}

void KeepCat_Cat::PlaybackEndedNo() {
    // isOnceMore is left as it was, so after a refusal the next visit plays the once-more scene.
    StopAdoption();
    EndPet();
}

void KeepCat_Cat::EndPet() {
    if (KeepCatHooks::EndPet) {
        KeepCatHooks::EndPet();
    } else {
        engine::Log::Warning("KeepCat_Cat: no hub to return to (EndPet is not connected)");
    }
}

// ---- cameras -------------------------------------------------------------------------------------------

engine::CameraBrain* KeepCat_Cat::Brain() const {
    // Uses the brain named by the scene controller, and otherwise the first one found in the
    // scene. It is looked up at each call, so a brain that appears or is replaced later is still
    // picked up.
    if (SceneController* controller = sceneController.Get(); controller != nullptr && controller->cinemachineBlend) {
        return controller->cinemachineBlend.Get();
    }
    return engine::Object::FindFirstOfType<engine::CameraBrain>();
}

// Changes the default blend of the whole brain, so the value stays in force for later switches
// until something sets it again.
void KeepCat_Cat::SetBlend(float time) {
    if (engine::CameraBrain* brain = Brain()) {
        brain->defaultBlend = engine::CameraBlendDefinition{engine::CameraBlendStyle::EaseInOut, time};
    }
}

void KeepCat_Cat::SetCamera() { SetCamera(catClothesCamera.Get(), kBlend); }

void KeepCat_Cat::SetCamera(engine::VirtualCamera* camera, float time) {
    // The blend is set before the priorities because the priority change is what triggers the
    // switch, which should use the new time.
    SetBlend(time);
    bool listed = false;
    // Expired handles are skipped. Passing a null camera matches no entry, so every listed camera
    // drops to idle priority.
    for (const auto& handle : cameraArray) {
        engine::VirtualCamera* each = handle.Get();
        if (each == nullptr) continue;
        if (each == camera) listed = true;
        each->SetPriority(each == camera ? kActivePriority : kIdlePriority);
    }
    // A camera from outside the list is appended so that the next switch finds it and lowers it
    // again. Otherwise it would stay at 500 and compete with the new one.
    if (!listed && camera != nullptr) {
        cameraArray.emplace_back(camera);
        camera->SetPriority(kActivePriority);
    }
}

void KeepCat_Cat::OriginCamera() {
    // Returns to the clothes camera, not to originCamera. The check avoids calling SetCamera with
    // null, which would lower every listed camera.
    if (catClothesCamera) SetCamera(catClothesCamera.Get(), kBlend);
}

void KeepCat_Cat::KeepCatTypeCamera(KeepCatType keepCatType) {
    // Dress, feeding and interaction share the clothes camera. The bowl is the one view reached by
    // a cut. The shelf does nothing here because CatShelf chooses its own camera from the selected
    // item.
    switch (keepCatType) {
        case KeepCatType::Feeding:
        case KeepCatType::Interaction:
        case KeepCatType::Choker:
        case KeepCatType::Glasses:
        case KeepCatType::Hat: SetCamera(catClothesCamera.Get(), kBlend); break;
        case KeepCatType::Bowl: SetCamera(catBowlCamera.Get(), 0.0f); break;
        case KeepCatType::CatNest: SetCamera(catNestCamera.Get(), kBlend); break;
        case KeepCatType::Shelf: break;
    }
}

// ---- the room's operations -----------------------------------------------------------------------------

void KeepCat_Cat::CatEnter(Completion callback) {
    // The completion is stored before isPlay is raised, so it is already in place when the
    // behaviour graph reacts to the variable.
    catEnterCallback = std::move(callback);
    SetCamera(catClothesCamera.Get(), kBlend);
    if (engine::Blackboard* board = fsmBlackboard.Get()) board->SetVariableValue("isPlay", true);
}

void KeepCat_Cat::ShowCatBowl(bool isEat) {
    // The first bowl stands for the whole list: its parent is the one switched on, which relies on
    // the bowls sharing a parent. An empty list or an expired first handle ends the call.
    if (catBowlObject.empty() || !catBowlObject.front()) return;
    if (engine::Object* parent = catBowlObject.front()->parent()) parent->SetActive(true);
    for (const auto& handle : catBowlObject) {
        engine::Object* bowl = handle.Get();
        if (bowl == nullptr || bowl->childCount() == 0) continue;
        engine::Object& food = bowl->child(0);
        // Child 0 of a bowl is its food. When eating, the food moves to the world position of the
        // child named "Eat", and a bowl without such a child leaves its food in place. Otherwise
        // the food returns to the bowl's local origin.
        if (isEat) {
            for (engine::Object* child : bowl->children()) {
                if (child->name() != "Eat") continue;
                TransformOf(food)->SetPosition(TransformOf(*child)->position());
                break;
            }
        } else {
            TransformOf(food)->SetLocalPosition(engine::Vec3{});
        }
    }
}

// Switches off the shared parent and leaves the bowls' own active flags alone, so ShowCatBowl
// brings back the same selected bowl.
void KeepCat_Cat::HideCatBowl() {
    if (catBowlObject.empty() || !catBowlObject.front()) return;
    if (engine::Object* parent = catBowlObject.front()->parent()) parent->SetActive(false);
}

void KeepCat_Cat::Quit() { StartRoutine(QuitLater()); }

engine::Routine KeepCat_Cat::QuitLater() {
    // The wait leaves time before the scene changes. The panel is closed before EndPet hands
    // control back to the hub.
    co_await engine::WaitSeconds{kQuitDelay};
    UIManager::Close(PanelName::KeepCatPanel);
    EndPet();
}

// ---- look ----------------------------------------------------------------------------------------------

void KeepCat_Cat::ShowOnly(const std::vector<engine::Handle<engine::Object>>& objects, const std::string& name) {
    // An empty name hides the whole list, and so does a name that matches nothing. If several
    // objects share the name, they are all shown.
    for (const auto& handle : objects) {
        if (engine::Object* object = handle.Get()) object->SetActive(!name.empty() && object->name() == name);
    }
}

// The whole text must be one integer that fits an int. With the prefix "choker", "+07" parses as 7
// and gives "choker7", while "12a", an empty text or an overflowing number gives "nil".
std::string KeepCat_Cat::NumberedName(const std::string& prefix, const std::string& value) {
    int number = 0;
    const char* first = value.data();
    const char* last = value.data() + value.size();
    // std::from_chars does not accept a leading plus sign, so it is skipped by hand.
    if (first != last && *first == '+') ++first;
    const auto [end, error] = std::from_chars(first, last, number);
    if (first == last || error != std::errc{} || end != last) return "nil";
    return prefix + std::to_string(number);
}

std::string KeepCat_Cat::ActiveName(const std::vector<engine::Handle<engine::Object>>& objects) {
    for (const auto& handle : objects) {
        // activeSelf looks at the object's own flag, so a bowl whose parent was switched off by
        // HideCatBowl is still reported.
        if (engine::Object* object = handle.Get(); object != nullptr && object->activeSelf()) return object->name();
    }
    return {};
}

// These setters change only what is visible and do not write the saved ids. Feeding looks up the
// saved bowl, not the one shown here.
void KeepCat_Cat::CatBowl(const std::string& value) { ShowOnly(catBowlObject, value); }
void KeepCat_Cat::CatNest(const std::string& value) { ShowOnly(catNestObject, value); }
void KeepCat_Cat::CatHat(const std::string& value) { ShowOnly(hatObject, value); }

void KeepCat_Cat::CatShelf(const std::string& value, bool isCamera) {
    ShowOnly(catShelfObject, value);
    // An empty or unknown id hides every shelf but leaves the camera as it is. With isCamera set,
    // the view comes from the VirtualCamera on the shelf's child 0; a shelf without children uses
    // the clothes camera.
    engine::Object* shelf = value.empty() ? nullptr : Named(catShelfObject, value);
    if (shelf == nullptr) return;
    engine::VirtualCamera* camera = catClothesCamera.Get();
    if (isCamera && shelf->childCount() > 0) camera = shelf->child(0).GetComponent<engine::VirtualCamera>();
    SetCamera(camera, kBlend);
}

// An empty id is passed on as empty, which hides every choker. Sending it through NumberedName
// would give "nil" and could show an object of that name.
void KeepCat_Cat::CatChoker(const std::string& value) {
    ShowOnly(chokerObject, value.empty() ? std::string() : NumberedName("choker", value));
}

// Follows the same rule as the choker: "02" shows "glass2", and an empty id hides all glasses.
void KeepCat_Cat::CatGlasses(const std::string& value) {
    ShowOnly(glassesObject, value.empty() ? std::string() : NumberedName("glass", value));
}

// ---- stroking ------------------------------------------------------------------------------------------

void KeepCat_Cat::SetCatState(CatState state) {
    // The state lives in the graph's data component, not in this class, so without that component
    // the change is dropped and catState reads Idle.
    if (KeepCatNodeCanvasData* data = keepCatNodeCanvasData.Get()) data->catState = state;
}

CatState KeepCat_Cat::catState() const {
    const KeepCatNodeCanvasData* data = keepCatNodeCanvasData.Get();
    return data == nullptr ? CatState::Idle : data->catState;
}

void KeepCat_Cat::CatInteract(const std::string& value, Completion callback) {
    // Stored before the id is tested, because for anything but the hand CatInteractEndCallback
    // takes it from the field and completes the request at once. For the hand it stays stored
    // until catInteractEndCallback is invoked.
    interactEndCallback = std::move(callback);
    if (value != kHandInteraction) {
        CatInteractEndCallback();
        return;
    }
    isInteract = true;
    SetCamera(catStrokeCamera.Get(), kBlend);
    SetCatState(CatState::Stroke);
}

void KeepCat_Cat::CatInteractEndCallback() {
    isInteract = false;
    // The completion is moved out and the field cleared before the call. A second end therefore
    // completes nothing, and a new completion stored during the call is not wiped. The explicit
    // null is needed because a moved-from std::function has an unspecified value.
    Completion ended = std::move(interactEndCallback);
    interactEndCallback = nullptr;
    catStrokeCallback = nullptr;
    if (ended) ended();
    SetCamera(catClothesCamera.Get(), kBlend);
}

// ---- feeding -------------------------------------------------------------------------------------------

const engine::Object* KeepCat_Cat::FoodTemplate(std::size_t index) const {
    // Returns null both for an index past the list and for an expired template, so one check
    // covers both cases.
    return index < catFeedingObject.size() ? catFeedingObject[index].Get() : nullptr;
}

void KeepCat_Cat::CatFeeding(const std::string& value, Completion callback) {
    // Copied, not moved, because the same completion is called directly below when no feeding can
    // start.
    feedingEndCallback = callback;
    // Clears a value left from an earlier feeding. EatFood waits for this flag, and a stale true
    // would let it run with the old timeline length.
    isFeedPlay = false;
    static const std::string* const kFoods[] = {&kFishbone, &kCatFood1, &kCatFood2, &kSalami, &kSalmon};
    std::size_t food = std::size(kFoods);
    // The position in kFoods is also the index in catFeedingObject and the case number in the
    // switch, so the three orders must stay in step. "Salami" gives 3, which selects template 3
    // and the Salami routine. The comparison is case-sensitive, and an unknown id leaves the value
    // at 5.
    for (std::size_t i = 0; i < std::size(kFoods); ++i) {
        if (*kFoods[i] == value) food = i;
    }
    // A known food needs its template and a bowl to lay it in; without them the feeding completes at
    // once, as an unknown food does, instead of laying food nowhere.
    const bool known = food < std::size(kFoods);
    if (known && (FoodTemplate(food) == nullptr || GetGatFeedingPosition() == nullptr)) {
        engine::Log::Warning("KeepCat_Cat: no bowl or food template for \"" + value + "\"; the feeding ends at once");
    }
    if (known && FoodTemplate(food) != nullptr && GetGatFeedingPosition() != nullptr) {
        switch (food) {
            case 0: StartRoutine(Fishbone()); break;
            case 1: StartRoutine(NormalCatFood(1, 10, 6)); break;
            case 2: StartRoutine(NormalCatFood(2, 30, 9)); break;
            case 3: StartRoutine(Salami()); break;
            default: StartRoutine(Salmon()); break;
        }
    } else if (callback) {
        callback();
    }
    isFeedPlay = false;
    SetCatState(CatState::Feed);
}

void KeepCat_Cat::SetFeedTimelineLength(float lenget) {
    // Raising the flag releases the wait loop in EatFood, which then derives its pause per piece
    // from the length stored here.
    isFeedPlay = true;
    feedTimeLengrt = lenget;
}

engine::Object* KeepCat_Cat::GetGatFeedingPosition() const {
    engine::Object* bowl = Named(catBowlObject, CatData().bowl);
    // Goes by the saved bowl id. Besides a missing match, an empty id or a bowl lacking either
    // level of children also gives null, which CatFeeding checks before it starts a routine.
    if (bowl == nullptr || CatData().bowl.empty() || bowl->childCount() == 0) return nullptr;
    engine::Object& food = bowl->child(0);
    if (food.childCount() == 0) return nullptr;
    return &food.child(0);
}

engine::Object* KeepCat_Cat::CreateFoodObject(const engine::Object& feedObject, bool isRotate, engine::Object* pts) {
    if (pts == nullptr) pts = GetGatFeedingPosition();
    // Without a given point and without a feeding point, the copy lands at the world origin.
    const engine::Vec3 at = pts == nullptr ? engine::Vec3{} : TransformOf(*pts)->position();
    engine::Object& copy = engine::Object::Instantiate(feedObject);
    engine::Transform* transform = TransformOf(copy);
    transform->SetPosition(at);
    // Resets any rotation carried over from the template before the optional random angles are
    // applied.
    transform->SetRotation(engine::Quaternion::Identity());
    if (isRotate) {
        engine::Random& random = engine::Random::Main();
        const float x = random.Range(0.0f, 180.0f);
        const float y = random.Range(0.0f, 180.0f);
        const float z = random.Range(0.0f, 180.0f);
        transform->SetLocalEulerAngles(engine::Vec3{x, y, z});
    }
    return &copy;
}

engine::Routine KeepCat_Cat::CreateFoodObjects(std::vector<engine::Handle<engine::Object>>& objTool,
                                               const engine::Object& feedObject, int count) {
    engine::Object* point = GetGatFeedingPosition();
    // The pause follows every third piece, so food drops in threes. With 30 pieces it is 1.5 / 30
    // = 0.05 s and occurs 10 times, about half a second in total. The list is filled by reference,
    // so the caller must keep it alive until this routine ends.
    const float pause = count > 0 ? 1.5f / static_cast<float>(count) : 0.0f;
    for (int i = 0; i < count; ++i) {
        objTool.emplace_back(CreateFoodObject(feedObject, true, point));
        if ((i + 1) % 3 == 0) co_await engine::WaitSeconds{pause};
    }
}

// A count of zero or less gives an empty list and avoids the division. For 10 in 3 parts the share
// is ceil(3.33) = 4, giving 4, 4 and 2.
std::vector<int> KeepCat_Cat::GetBubbleCounts(int count, int maxValue) {
    std::vector<int> parts(count > 0 ? static_cast<std::size_t>(count) : 0, 0);
    if (parts.empty()) return parts;
    const int share = static_cast<int>(std::ceil(static_cast<double>(maxValue) / count));
    int remaining = maxValue;
    for (int& part : parts) {
        if (remaining - share >= 0) {
            part = share;
            remaining -= share;
        } else {
            // Once the rest is smaller than a share, this part takes what is left, and the rest
            // then goes negative. The clamp turns later parts into 0: 6 in 5 parts gives 2, 2, 2,
            // 0, 0.
            part = std::max(remaining, 0);
            remaining = std::max(remaining, 0) - share;
        }
    }
    return parts;
}

void KeepCat_Cat::GetClosestIndex(int i, int count, const std::vector<int>& nums) {
    if (nums.empty()) return;
    // Integer division spaces the parts over the pieces. With 30 pieces and 3 parts the step is
    // 10, so parts go out at pieces 0, 10 and 20. The empty check above prevents a division by
    // zero.
    const int step = count / static_cast<int>(nums.size());
    for (std::size_t j = 0; j < nums.size(); ++j) {
        if (i == static_cast<int>(j) * step) {
            RewardBubbles::Send(RewardItemType::EXP, nums[j]);
            return;
        }
    }
}

std::vector<engine::Handle<engine::Object>> KeepCat_Cat::GetChilds(const engine::Object& item) {
    // Collects direct children only. Handles are stored so that a piece destroyed in the meantime
    // reads as null.
    std::vector<engine::Handle<engine::Object>> children;
    for (engine::Object* child : item.children()) children.emplace_back(child);
    return children;
}

engine::Routine KeepCat_Cat::EatFood(std::vector<engine::Handle<engine::Object>>& foods, int count, int feedCount,
                                     int moodCount, int expCount) {
    // Raising isFeed tells the behaviour graph to start. The loop then checks once per frame until
    // SetFeedTimelineLength reports the length, and clearing the flag keeps that report from
    // serving a later feeding.
    if (engine::Blackboard* board = fsmBlackboard.Get()) board->SetVariableValue("isFeed", true);
    while (!isFeedPlay) co_await engine::NextFrame{};
    isFeedPlay = false;
    const int pieces = static_cast<int>(foods.size());
    // One second is the lead-in awaited below, and two seconds remain after the last piece. A
    // length of 9 with 30 pieces gives 6 / 30 = 0.2 s each. An empty list skips the division.
    const float pieceTime = pieces > 0 ? (feedTimeLengrt - 1.0f - 2.0f) / static_cast<float>(pieces) : 0.0f;
    const std::vector<int> parts = GetBubbleCounts(count, expCount);
    co_await engine::WaitSeconds{1.0f};
    RewardBubbles::Send(RewardItemType::Mood, moodCount);
    RewardBubbles::Send(RewardItemType::Feed, feedCount);
    for (int i = 0; i < pieces; ++i) {
        // A piece that is already gone is skipped, but its turn still counts, so the EXP parts and
        // the timing do not shift.
        if (engine::Object* piece = foods[static_cast<std::size_t>(i)].Get()) engine::Object::Destroy(*piece);
        GetClosestIndex(i, pieces, parts);
        co_await engine::WaitSeconds{pieceTime};
    }
    foods.clear();
}

engine::Routine KeepCat_Cat::DestroyLater(engine::Handle<engine::Object> target, float seconds) {
    co_await engine::WaitSeconds{seconds};
    // The handle is checked after the wait because the object may have been destroyed meanwhile.
    if (engine::Object* object = target.Get()) engine::Object::Destroy(*object);
}

engine::Routine KeepCat_Cat::Fishbone() {
    // Dereferences the template without a check, relying on CatFeeding having verified it. The
    // same holds for the other food routines.
    engine::Handle<engine::Object> copy = CreateFoodObject(*FoodTemplate(0), false);
    std::vector<engine::Handle<engine::Object>> pieces;
    // The edible pieces are the children of the copy's child 0. What remains of the copy is
    // removed half a second after the last one.
    if (copy && copy->childCount() > 0) pieces = GetChilds(copy->child(0));
    co_await EatFood(pieces, 3, 10, 1, 3);
    StartRoutine(DestroyLater(copy, 0.5f));
}

engine::Routine KeepCat_Cat::NormalCatFood(int templateIndex, int moodCount, int expCount) {
    std::vector<engine::Handle<engine::Object>> pieces;
    // The 30 pieces are separate objects, so EatFood removes everything that was laid and no
    // container is left over. For catfood1 the 6 EXP go out as 2 each at pieces 0, 10 and 20.
    co_await CreateFoodObjects(pieces, *FoodTemplate(static_cast<std::size_t>(templateIndex)), 30);
    co_await EatFood(pieces, 3, 30, moodCount, expCount);
}

engine::Routine KeepCat_Cat::Salami() {
    engine::Object* point = GetGatFeedingPosition();
    engine::Object& copy = engine::Object::Instantiate(*FoodTemplate(3));
    engine::Transform* copyTransform = TransformOf(copy);
    copyTransform->SetPosition(point == nullptr ? engine::Vec3{} : TransformOf(*point)->position());
    copyTransform->SetRotation(engine::Quaternion::Identity());
    engine::TweenRunner& tweens = engine::TweenRunner::Main();
    // Stays empty when the copy has no children, which is why the shrinking step further down
    // tests it.
    engine::Handle<engine::Transform> body;
    if (copy.childCount() > 0) {
        body = TransformOf(copy.child(0));
        body->SetLocalScale(engine::Vec3{});
        tweens.To(body, [body] { return body->localScale(); }, [body](const engine::Vec3& v) { body->SetLocalScale(v); },
                  engine::Vec3{0.65f, 0.65f, 0.65f}, 0.25f);
    }
    engine::Handle<engine::Transform> whole = copyTransform;
    // The resting height is read before the tween starts, so the endless bobbing runs between it
    // and a point 0.015 higher.
    const float height = copyTransform->position().y;
    tweens.To(whole, [whole] { return whole->position().y; },
              [whole](float y) {
                  engine::Vec3 at = whole->position();
                  at.y = y;
                  whole->SetPosition(at);
              },
              height + 0.015f, 0.5f)
        .SetEase(engine::Ease::InOutQuad)
        .SetLoops(-1, engine::LoopType::Yoyo);
    // The routine suspends several times, so from here the copy is reached through a handle that
    // can be tested after each wait.
    engine::Handle<engine::Object> copyHandle = copy;
    // Longer than the 0.25 s growth of the body, so slicing begins at full size.
    co_await engine::WaitSeconds{0.35f};

    std::vector<engine::Handle<engine::Object>> pieces;
    engine::Object* slice = nullptr;
    if (copyHandle && copyHandle->childCount() > 1 && copyHandle->child(1).childCount() > 0) {
        slice = &copyHandle->child(1).child(0);
    }
    // Up to six slices are cut, one every 0.35 s, about 2.1 s in total. If the copy has no slice
    // to duplicate, the loop does not run.
    for (int i = 0; i < 6 && slice != nullptr; ++i) {
        const engine::Transform* from = TransformOf(*slice);
        engine::Object& made = engine::Object::Instantiate(*slice);
        engine::Transform* madeTransform = TransformOf(made);
        // Places the new slice where its source appears in the world while keeping its own local
        // scale.
        madeTransform->SetWorldPose(engine::Transform::Pose{from->position(), from->rotation(), madeTransform->localScale()});
        // Inserted at the front because EatFood works from index 0, so the slice cut last is eaten
        // first.
        pieces.insert(pieces.begin(), engine::Handle<engine::Object>(made));
        engine::Random& random = engine::Random::Main();
        const engine::Vec3 angles{static_cast<float>(random.Range(0, 360)), static_cast<float>(random.Range(0, 360)),
                                  static_cast<float>(random.Range(0, 360))};
        engine::Handle<engine::Transform> turned = madeTransform;
        tweens.Rotate(turned, [turned] { return turned->eulerAngles(); },
                      [turned](const engine::Vec3& e) { turned->SetEulerAngles(e); }, angles, 0.15f);
        co_await engine::WaitSeconds{0.35f};
        // The copy may have vanished during the wait, so it is tested and the source slice looked
        // up again before the next turn.
        if (!copyHandle) break;
        slice = copyHandle->childCount() > 1 && copyHandle->child(1).childCount() > 0 ? &copyHandle->child(1).child(0) : nullptr;
    }
    // The shrink takes 0.25 s and the copy is destroyed after 0.5 s, so it finishes first. The
    // slices are separate objects and stay for EatFood; with six of them the 12 EXP go out as 4
    // each at slices 0, 2 and 4.
    if (body) {
        tweens.To(body, [body] { return body->localScale(); }, [body](const engine::Vec3& v) { body->SetLocalScale(v); },
                  engine::Vec3{}, 0.25f);
    }
    StartRoutine(DestroyLater(copyHandle, 0.5f));
    co_await EatFood(pieces, 3, 45, 45, 12);
}

engine::Routine KeepCat_Cat::Salmon() {
    engine::Handle<engine::Object> copy = CreateFoodObject(*FoodTemplate(4), false);
    // Here the pieces are the copy's direct children, one level higher than for the fishbone. The
    // emptied copy is destroyed as soon as eating ends, and the 18 EXP are split into three parts
    // of 6.
    std::vector<engine::Handle<engine::Object>> pieces = GetChilds(*copy);
    co_await EatFood(pieces, 3, 90, 90, 18);
    if (copy) engine::Object::Destroy(*copy);
}

// ---- copying -------------------------------------------------------------------------------------------

void KeepCat_Cat::RemapReferences(const engine::CloneMap& map) {
    // After cloning, these handles still refer to the source cat's tree, and the map redirects
    // them to the copied counterparts. Without this the copy would drive the source's cameras,
    // directors and objects. A new handle field that points into the tree needs a line here;
    // sceneController has none and is looked up by Init.
    fsmBlackboard = map.Remap(fsmBlackboard);
    keepCatNodeCanvasData = map.Remap(keepCatNodeCanvasData);
    for (auto* director : {&adoptTimeline, &onceMoreTimeline, &yesTimeline, &noTimeline}) *director = map.Remap(*director);
    for (auto* camera : {&catStrokeCamera, &originCamera, &catClothesCamera, &catBowlCamera, &catNestCamera}) {
        *camera = map.Remap(*camera);
    }
    for (auto& camera : cameraArray) camera = map.Remap(camera);
    for (auto* list : {&chokerObject, &glassesObject, &hatObject, &catBowlObject, &catNestObject, &catShelfObject}) {
        for (auto& object : *list) object = map.Remap(object);
    }
    catPosition = map.Remap(catPosition);
    enterPosition = map.Remap(enterPosition);
}

}  // namespace orvo::KeepCat
