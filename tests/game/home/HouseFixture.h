#pragma once
// The bundled house live in a scene, the furnishing panel registered with the wallet bar, records in
// memory, and helpers that tap through the layers on a ticked clock.
#include "../core/ui/PanelFixture.h"

#include "engine/assets/Resources.h"
#include "engine/render/MeshRenderer.h"
#include "engine/sdk/ProductAnalytics.h"
#include "engine/storage/PrefStore.h"
#include "game/core/GameSettingsTool.h"
#include "game/core/data/DataManager.h"
#include "game/core/ui/UIMessage.h"
#include "game/economy/CurrencyPanel.h"
#include "game/economy/templates/EconomyTemplates.h"
#include "game/home/DecoLayer_1.h"
#include "game/home/DecoLayer_2.h"
#include "game/home/DecoLayer_3.h"
#include "game/home/DecoRoomController.h"
#include "game/home/DecoRoomPanel.h"
#include "game/home/DecoratHousePrefab.h"
#include "game/home/templates/HomeTemplates.h"
#include "game/home/templates/HouseTemplate.h"

#include <string>

namespace orvo::testing {

class HouseTest : public PanelTest {
protected:
    HouseTest() {
        savedRoot_ = engine::Resources::Root();
        engine::Resources::SetRoot(ORVO_SOURCE_DIR "/content");
        engine::Prefs::Install(engine::PrefStore::OpenInMemory());
        engine::ProductAnalytics::Instance().Reset();
        DataManager::Reset();
        GameSettingsTool::Reset();
        CurrencyPanel::ResetDelegates();
        UIMessage::Reset();
        RegisterEconomyTemplates(catalogue);
        RegisterHomeTemplates(catalogue);
        DataManager::_adData.isNoRewardedAd = true;  // a video pays at once
        DataManager::_adData.isNoInterstitialAd = true;
        UIManager::Init();
        UIManager::Open(PanelName::CurrencyPanel);
        Frames(1);
    }
    ~HouseTest() override {
        CurrencyPanel::ResetDelegates();
        UIMessage::Reset();
        GameSettingsTool::Reset();
        DataManager::Reset();
        engine::Prefs::Reset();
        engine::Resources::SetRoot(savedRoot_);
    }

    // The house in the scene, built from the bundled file; its rooms read the records now.
    void BuildHouse() {
        scene = &engine::Object::Create("Main Scene");
        orvo::BuildHouse(*scene);
        controller = engine::Object::FindFirstOfType<DecoRoomController>();
        house = controller->decoratHouse.Get();
    }
    // From the hub into the house, until the panel is there.
    void Enter() {
        if (house == nullptr) BuildHouse();
        controller->Init();
        controller->Play();
        Frames(2);
        panel = dynamic_cast<DecoRoomPanel*>(UIManager::GetPanel(PanelName::DecoRoomPanel));
        ASSERT_NE(panel, nullptr);
    }
    // Enough for a change of layer (0.45 s out, 0.55 s in) to end; longer for a cut-scene.
    void Settle(float seconds = 1.2f) { Frames(static_cast<int>(seconds / 0.02f) + 1); }

    DecoLayer_1& Rooms() { return *panel->decoLayer_1; }
    DecoLayer_2& Slots() { return *panel->decoLayer_2; }
    DecoLayer_3& Variants() { return *panel->decoLayer_3; }

    DecoLayer_1_Item* RoomEntry(RoomType type) {
        for (const auto& item : Rooms().items) {
            if (item && item->roomType == type) return item.Get();
        }
        return nullptr;
    }
    DecoLayer_2_Item* SlotEntry(const std::string& key) {
        for (const auto& item : Slots().items) {
            if (item && item->decoKey == key) return item.Get();
        }
        return nullptr;
    }
    DecoLayer_3_Item* VariantEntry(const std::string& id) {
        for (const auto& item : Variants().items) {
            if (item && item->data != nullptr && item->data->sprite == id) return item.Get();
        }
        return nullptr;
    }
    static void Tap(engine::Component* component) {
        ASSERT_NE(component, nullptr);
        auto* button = component->object().GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr);
        button->Click();
    }

    // Picks `variant` in the variant list of the slot `key` of `room`, from the room list or that room's
    // slot list: a preview, nothing paid.
    void Pick(RoomType room, const std::string& key, const std::string& variant) {
        if (!Slots().isOpen() || Slots().roomType != room) {
            Tap(RoomEntry(room));
            Settle();
        }
        Tap(SlotEntry(key));
        Settle();
        Tap(VariantEntry(variant));
    }
    // Buys `variant` for the slot `key` of `room` as Pick reaches it, and settles back on the slot list.
    void Buy(RoomType room, const std::string& key, const std::string& variant) {
        Pick(room, key, variant);
        Variants().StarButton();
        Settle(3.2f);  // a cut-scene may be due
    }

    IDecoratHouseRoomItem* Slot(RoomType room, const std::string& key) {
        return house->GetDecoratHouseRoom(room)->FindItem(key);
    }
    static DecoratHouseData& Record(RoomType room) { return DataManager::_playerData.GetDecoratHouse(room); }
    static std::string SavedPlayer() { return engine::Prefs::Store().GetString("PlayerData", "<none>"); }
    // What a game killed now would start with.
    static PlayerData Reloaded() { return DataManager::FromJson<PlayerData>(); }

    std::filesystem::path savedRoot_;
    engine::Object* scene = nullptr;
    DecoRoomController* controller = nullptr;
    DecoratHousePrefab* house = nullptr;
    DecoRoomPanel* panel = nullptr;
};

}  // namespace orvo::testing
