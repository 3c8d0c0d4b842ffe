/*
 * Takes the player from the hub into the house and decides, for each request, whether a cut-scene
 * plays before the caller's continuation. Play opens the furnishing panel; requests then arrive at
 * PlayDecoRoomTimeline, where the room records and the player's flags pick the cut-scene and
 * playing_ marks it as under way. The end signal returns through the receivers bound in Init to
 * TimelinePlayEnd, which runs the stored actions and takes up a waiting request. Quit leads back
 * to the hub.
 */
#include "game/home/DecoRoomController.h"

#include "engine/camera/CameraBrain.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/timeline/SignalReceiver.h"
#include "engine/tween/TweenRunner.h"
#include "game/core/boot/SetDialogueDatabase.h"
#include "game/core/data/DataManager.h"
#include "game/core/ui/UIManager.h"
#include "game/dressup/MainMenuController.h"
#include "game/home/OpenHouseDoor.h"
#include "game/story/AllTimelineController.h"
#include "game/story/SceneController.h"

namespace orvo {

void DecoRoomController::Init() {
    if (initialised_) return;
    // Play calls Init on every entry; without this flag each entry would bind the signal handlers
    // to the same receivers again.
    initialised_ = true;
    if (auto* timelines = object().GetComponent<AllTimelineController>()) {
        timelines->Init();
        timelines->limitPlayingTimeline = false;
    }
    sceneController = engine::Object::FindFirstOfType<SceneController>();
    mainMenu = engine::Object::FindFirstOfType<MainMenuController>();
    if (SceneController* scene = sceneController.Get()) scene->BindCameraBrain(object());

    // The cut-scenes' signals reach this controller and the doors through the directors' receivers.
    const engine::Handle<DecoRoomController> self(this);
    std::vector<engine::SignalReceiver*> receivers;
    object().GetComponentsInChildren(receivers, true);
    std::vector<OpenHouseDoor*> doors;
    object().GetComponentsInChildren(doors, true);
    for (engine::SignalReceiver* receiver : receivers) {
        receiver->Bind(kEndSignal, [self](const engine::SignalArgument& argument) {
            if (self) self->TimelinePlayEnd(argument.text);
        });
        // Every receiver gets the full list of doors, so an open signal from any cut-scene opens
        // them all. The list is fixed here: a door added later is not in it.
        std::vector<engine::Handle<OpenHouseDoor>> handles(doors.begin(), doors.end());
        receiver->Bind(kOpenDoorSignal, [handles](const engine::SignalArgument&) {
            for (const auto& door : handles) {
                if (OpenHouseDoor* open = door.Get()) open->OpenDoor();
            }
        });
    }
}

void DecoRoomController::Play() {
    Init();
    SetDialogueDatabase::Set(dialogueDatabase);
    if (!DataManager::_playerData.isDecoratStart) {
        FirstEntry();
    } else {
        UIManager::Open(PanelName::DecoRoomPanel);
    }
    // A second entry within the delay replaces the pending blend change instead of adding another.
    blendDelay_.Kill();
    const engine::Handle<DecoRoomController> self(this);
    blendDelay_ = engine::TweenRunner::Main().CreateSequence(engine::Handle<engine::HandleTarget>(this));
    blendDelay_.AppendInterval(kBlendDelaySeconds).AppendCallback([self] {
        if (!self) return;
        if (SceneController* scene = self->sceneController.Get()) {
            if (engine::CameraBrain* brain = scene->cinemachineBlend.Get()) {
                brain->defaultBlend = {engine::CameraBlendStyle::Linear, kBlendSeconds};
            }
        }
    });
}

void DecoRoomController::FirstEntry() { UIManager::Open(PanelName::DecoRoomPanel); }

// Compares two counts: 3 external slots with 2 values in the record give false, 3 with 3 give
// true. A room with no external slots gives true (0 == 0), a room the house lacks gives false.
bool DecoRoomController::ExternalSlotsFurnished(RoomType type) const {
    const DecoratHouseRoom* room = GetDecoratHouseRoom(type);
    if (room == nullptr) return false;
    const DecoratHouseData& record = DataManager::_playerData.GetDecoratHouse(type);
    int external = 0;
    int furnished = 0;
    for (const auto& handle : room->roomItems) {
        const IDecoratHouseRoomItem* item = handle.Get();
        if (item == nullptr || !item->isExternal) continue;
        ++external;
        if (record.GetDecoValue(item->GetDecoKey())) ++furnished;
    }
    return external == furnished;
}

void DecoRoomController::Start(engine::PlayableDirector* director) {
    if (director == nullptr) {
        // A room without its cut-scene in the template: go on as if it had ended, rather than strand
        // the panel with every layer hidden.
        engine::Log::Error("DecoRoomController: a cut-scene of room " + std::string(RoomTypeName(roomType)) +
                           " is missing");
        // TimelinePlayEnd ignores a call while playing_ is down. The continuation thus runs inside
        // Start, before the caller's own save.
        playing_ = true;
        TimelinePlayEnd({});
        return;
    }
    playing_ = true;
    director->Play();
}

// Tests external, internal and house-complete in that order and starts one cut-scene at most. A
// request with isInternal set can start only the internal one. hideReward runs just before the
// internal cut-scene and show only at a cut-scene's end, so a request answered at once runs
// neither.
void DecoRoomController::PlayDecoRoomTimeline(RoomType type, std::function<void()> continuation, bool isInternal,
                                              std::function<void()> hideReward, std::function<void()> show) {
    if (playing_) {
        // Queued before any member is written, because callback and showReward still belong to the
        // cut-scene under way.
        waiting_.push_back({type, std::move(continuation), isInternal, std::move(hideReward), std::move(show)});
        return;
    }
    roomType = type;
    callback = std::move(continuation);
    showReward = std::move(show);
    PlayerData& player = DataManager::_playerData;
    DecoratHouseData& record = player.GetDecoratHouse(type);
    const DecoRoomTimeline* timeline = GetDecoRoomTimeline(type);
    const auto director = [timeline](std::size_t i) -> engine::PlayableDirector* {
        return timeline != nullptr && i < timeline->playableDirectors.size() ? timeline->playableDirectors[i].Get()
                                                                              : nullptr;
    };
    const auto atOnce = [this] {
        if (callback) callback();
    };

    if (!record.isExternal) {
        if (isInternal) return atOnce();
        // Set before Start: with a missing director the continuation runs inside Start, and a new
        // request from it would otherwise find this cut-scene still due.
        record.isExternal = true;
        Start(director(0));
        DataManager::SaveData();
        return;
    }
    if (!record.isInternal) {
        // With one director the room is marked without a look at its slots. This request ends
        // here, so the house-complete test is reached by a later one at the earliest.
        if (timeline != nullptr && timeline->playableDirectors.size() == 1) {
            record.isInternal = true;  // saved at the next checkpoint
            return atOnce();
        }
        if (!ExternalSlotsFurnished(type)) return atOnce();
        if (hideReward) hideReward();
        record.isInternal = true;
        Start(director(1));
        DataManager::SaveData();
        return;
    }
    if (isInternal) return atOnce();
    const DecoratHousePrefab* house = decoratHouse.Get();
    if (house != nullptr && house->IsHouseComplete() && !player.isDecoratEnd) {
        player.isDecoratEnd = true;  // saved at the next checkpoint
        Start(decoEnd.Get());
        return;
    }
    atOnce();
}

void DecoRoomController::TimelinePlayEnd(const std::string& /*value*/) {
    // Only the end of a cut-scene this controller started runs the continuation: a stray end signal must
    // not open a layer a second time.
    if (!playing_) return;
    // Lowered before the actions run, so a request made by the continuation is answered now rather
    // than queued.
    playing_ = false;
    if (callback) callback();
    if (showReward) showReward();
    // The continuation may have started another cut-scene; the queue then waits for that one's
    // end.
    if (!playing_ && !waiting_.empty()) {
        Request next = std::move(waiting_.front());
        waiting_.pop_front();
        PlayDecoRoomTimeline(next.type, std::move(next.continuation), next.isInternal, std::move(next.hideReward),
                             std::move(next.show));
    }
}

// The result points into scenePrefabs, so it is valid only while that vector is unchanged.
const DecoRoomTimeline* DecoRoomController::GetDecoRoomTimeline(RoomType type) const {
    for (const DecoRoomTimeline& timeline : scenePrefabs) {
        if (timeline.roomType == type) return &timeline;
    }
    return nullptr;
}

DecoratHouseRoom* DecoRoomController::GetDecoratHouseRoom(RoomType type) const {
    const DecoratHousePrefab* house = decoratHouse.Get();
    return house != nullptr ? house->GetDecoratHouseRoom(type) : nullptr;
}

void DecoRoomController::Quit() {
    if (DecoratHousePrefab* house = decoratHouse.Get()) house->LookCamera();
    UIManager::Close(PanelName::DecoRoomPanel);
    if (MainMenuController* hub = mainMenu.Get()) hub->EndCallback();
}

// The directors sit inside a vector of structs and need their own loop, or a clone would keep the
// template's handles.
void DecoRoomController::RemapReferences(const engine::CloneMap& map) {
    decoratHouse = map.Remap(decoratHouse);
    firstEntry = map.Remap(firstEntry);
    decoEnd = map.Remap(decoEnd);
    for (DecoRoomTimeline& timeline : scenePrefabs) {
        for (auto& director : timeline.playableDirectors) director = map.Remap(director);
    }
    sceneController = map.Remap(sceneController);
    mainMenu = map.Remap(mainMenu);
}

}  // namespace orvo
