#pragma once
// The bundled cat scene, instantiated in a scene with a camera brain, the saved records fresh, the hub
// hooks and the HUD's bubble entry recorded. The panel manager is real; the cat room is a counting panel
// that OpenRoomPanel opens, so that what the cat closes shows in its counts.
#include "tests/game/core/ui/PanelFixture.h"

#include "engine/assets/Resources.h"
#include "engine/behaviour/BehaviourGraph.h"
#include "engine/camera/CameraBrain.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "game/core/data/DataManager.h"
#include "game/home/cat/KeepCat_Cat.h"
#include "game/home/cat/RewardItemType.h"
#include "game/home/cat/graph/CatGraphTasks.h"
#include "game/home/templates/KeepCatTemplate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvo::testing {

struct Bubble {
    double time;
    KeepCat::RewardItemType type;
    int amount;
    bool operator==(const Bubble&) const = default;
};

class CatSceneTest : public PanelTest {
protected:
    CatSceneTest() {
        engine::Resources::SetRoot(ORVO_SOURCE_DIR "/content");
        DataManager::_playerData = PlayerData{};
        KeepCat::KeepCatHooks::EndPet = [this] { ++endPets; };
        KeepCat::KeepCatHooks::OpenRoom = [this] { ++roomOpens; };
        RegisterPanel(PanelName::KeepCatPanel, 0, 0);
        KeepCat::RewardBubbles::SetBubbleItem = [this](KeepCat::RewardItemType type, int amount) {
            bubbles.push_back(Bubble{runtime.time().time(), type, amount});
        };
        brain = &engine::Object::Create("Camera Brain").AddComponent<engine::CameraBrain>();
        engine::Object& made = engine::Object::Instantiate(BuildKeepCatTemplate());
        cat = made.GetComponent<KeepCat::KeepCat_Cat>();
        engine::Input::Main().forwardToEventSystem = false;
    }
    ~CatSceneTest() override {
        KeepCat::KeepCatHooks::EndPet = nullptr;
        KeepCat::KeepCatHooks::OpenRoom = nullptr;
        KeepCat::RewardBubbles::SetBubbleItem = nullptr;
    }

    void Frames(int count, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) runtime.Tick(dt);
    }
    void Seconds(double seconds, float dt = 1.0f / 60.0f) {
        const double until = runtime.time().time() + seconds;
        while (runtime.time().time() < until - 1e-9) runtime.Tick(dt);
    }
    engine::VirtualCamera* Live() const { return engine::VirtualCamera::Highest(); }
    std::string LiveName() const { return Live() == nullptr ? "(none)" : Live()->object().name(); }
    std::string GraphState() const {
        auto* owner = cat->object().GetComponent<engine::GraphOwner>();
        return owner != nullptr && owner->machine() ? owner->machine()->currentStateName() : "(not started)";
    }
    // The cat room open through the panel manager, as the hub's visit leaves it.
    void OpenRoomPanel() {
        UIManager::Init();
        UIManager::Open(PanelName::KeepCatPanel);
        Frames(2);
        ASSERT_TRUE(UIManager::PanelIsOpen(PanelName::KeepCatPanel));
    }
    int RoomCloses() { return Counts(PanelName::KeepCatPanel).hide; }
    KeepCatData& Saved() { return DataManager::_playerData.keepCatData; }
    // A cat that has been adopted, furnished and has come in, as the room leaves it.
    void EnteredCat() {
        Saved().isAdoptCat = true;
        Saved().isOnceMore = true;
        Saved().bowl = "bowl1";
        Saved().catNest = "nest1";
        Saved().shelf = "shelf1";
        cat->Init();
        cat->Play();
        int entered = 0;
        cat->CatEnter([&entered] { ++entered; });
        Seconds(3);
        ASSERT_EQ(entered, 1) << "the graph brings the cat in; state " << GraphState();
        ASSERT_EQ(GraphState(), "Idle");
        bubbles.clear();
    }

    engine::CameraBrain* brain = nullptr;
    KeepCat::KeepCat_Cat* cat = nullptr;
    int endPets = 0;
    int roomOpens = 0;
    std::vector<Bubble> bubbles;
};

}  // namespace orvo::testing
