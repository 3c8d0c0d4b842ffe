#pragma once
// The controller of the house view: it starts the furnishing panel, plays the rooms' cut-scenes and
// returns to the hub.
//
// Cut-scenes, each played once and remembered in the room records: a room's external cut-scene once the
// room is the newest unlocked one, its internal cut-scene when every external slot of the room is
// furnished (a room with one director only marks it), and the house-complete cut-scene once. A request
// names its continuation; a request answered by a cut-scene runs it at the cut-scene's end signal
// (TimelinePlayEnd), any other at once. A request that arrives while a cut-scene plays waits for its
// end, so no continuation is lost and no cut-scene is cut short by a second request.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/dialogue/DialogueDatabase.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenRunner.h"
#include "game/home/DecoratHousePrefab.h"
#include "game/home/RoomType.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orvo {

class MainMenuController;
class SceneController;

// The cut-scenes of one room: [0] external, [1] internal (absent for a one-director room).
struct DecoRoomTimeline {
    RoomType roomType = RoomType::infrastructure;
    std::vector<engine::Handle<engine::PlayableDirector>> playableDirectors;
};

class DecoRoomController : public engine::Cloneable<DecoRoomController, engine::Behaviour> {
public:
    static constexpr float kBlendDelaySeconds = 0.1f;
    static constexpr float kBlendSeconds = 0.5f;
    // The end signal of every cut-scene.
    static constexpr const char* kEndSignal = "TimelinePlayEnd";
    static constexpr const char* kOpenDoorSignal = "OpenDoor";

    // ---- set by the template ------------------------------------------------------------------------
    std::shared_ptr<const engine::DialogueDatabase> dialogueDatabase;
    engine::Handle<DecoratHousePrefab> decoratHouse;
    engine::Handle<engine::PlayableDirector> firstEntry;  // no code plays it
    engine::Handle<engine::PlayableDirector> decoEnd;     // the house-complete cut-scene
    std::vector<DecoRoomTimeline> scenePrefabs;

    // ---- found by Init ------------------------------------------------------------------------------
    engine::Handle<SceneController> sceneController;
    engine::Handle<MainMenuController> mainMenu;

    // ---- the last cut-scene request -----------------------------------------------------------------
    RoomType roomType = RoomType::infrastructure;
    std::function<void()> callback;
    std::function<void()> showReward;

    // Once, before the first Play: pause handling of the cut-scenes, the scene's brain and hub, the end
    // signals.
    void Init();
    // Each entry from the hub: the house's lines, the furnishing panel, then 0.5 s linear blends.
    void Play();
    void FirstEntry();
    void PlayDecoRoomTimeline(RoomType type, std::function<void()> continuation, bool isInternal,
                              std::function<void()> hideReward, std::function<void()> show);
    // The end signal of a cut-scene: the continuation, then the show action.
    void TimelinePlayEnd(const std::string& value);
    const DecoRoomTimeline* GetDecoRoomTimeline(RoomType type) const;
    DecoratHouseRoom* GetDecoratHouseRoom(RoomType type) const;
    // Back to the hub: look cameras down, the panel closed, the hub's end callback.
    void Quit();

    // A cut-scene started by a request has not reached its end signal yet.
    bool IsPlayingCutScene() const { return playing_; }
    bool IsInitialised() const { return initialised_; }
    // Every external slot of the room has a value in its record.
    bool ExternalSlotsFurnished(RoomType type) const;

    void RemapReferences(const engine::CloneMap& map) override;

private:
    struct Request {
        RoomType type;
        std::function<void()> continuation;
        bool isInternal;
        std::function<void()> hideReward;
        std::function<void()> show;
    };
    void Start(engine::PlayableDirector* director);

    bool initialised_ = false;
    bool playing_ = false;
    std::deque<Request> waiting_;
    engine::Sequence blendDelay_;
};

}  // namespace orvo
