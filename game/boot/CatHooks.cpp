/*
 * Joins the hub and the cat scene through static callbacks, so neither calls the other directly.
 * StartCat reuses a cat that already exists or loads one asynchronously, and both routes end in
 * PlayCat, which points EndPet at the current scene and hub. OpenRoom falls back on that same
 * EndPet, so it depends on PlayCat having run.
 */
#include "game/boot/CatHooks.h"

#include "engine/assets/AssetCatalogue.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/core/boot/LoadAssetManager.h"
#include "game/core/ui/PanelName.h"
#include "game/core/ui/UIManager.h"
#include "game/dressup/MainMenuController.h"
#include "game/home/cat/KeepCat_Cat.h"
#include "game/home/cat/RewardItemType.h"
#include "game/home/templates/KeepCatTemplate.h"

#include <memory>

namespace orvo {

namespace {

void PlayCat(KeepCat::KeepCat_Cat& cat, engine::Handle<MainMenuController> hub) {
    engine::Handle<engine::Object> scene = &cat.object();
    // The static hook can outlive both objects, so it holds handles and checks each one when
    // called.
    KeepCat::KeepCatHooks::EndPet = [scene, hub] {
        if (engine::Object* object = scene.Get()) object->SetActive(false);
        if (MainMenuController* controller = hub.Get()) controller->EndPet();
    };
    // An earlier EndPet leaves the object inactive, so it is switched on before Play.
    cat.object().SetActive(true);
    cat.Play();
}

void StartCat(MainMenuController& hub) {
    engine::Handle<MainMenuController> hubHandle = &hub;
    if (auto* cat = engine::Object::FindFirstOfType<KeepCat::KeepCat_Cat>(true)) {
        PlayCat(*cat, hubHandle);
        return;
    }
    const std::string key = LoadAssetManager::TimelinePath(LoadAssetManager::kHomeFolder, "KeepCat");
    std::shared_ptr<engine::AssetOperation> load = engine::AssetCatalogue::Current().InstantiateAsync(key);
    // A shared pointer captured here would make the operation own itself through its own callback.
    std::weak_ptr<engine::AssetOperation> weak = load;
    load->OnCompleted([weak, hubHandle] {
        std::shared_ptr<engine::AssetOperation> done = weak.lock();
        engine::Object* made = done ? done->result().Get() : nullptr;
        auto* cat = made == nullptr ? nullptr : made->GetComponent<KeepCat::KeepCat_Cat>();
        // An expired operation, an empty result and an object without the component all arrive
        // here as null.
        if (cat == nullptr) {
            engine::Log::Error("The cat scene could not be made; back to the hub");
            // PlayCat has not run for this load, so the hub is called directly instead of through
            // the EndPet hook.
            if (MainMenuController* controller = hubHandle.Get()) controller->EndPet();
            return;
        }
        cat->Init();
        PlayCat(*cat, hubHandle);
    });
}

}  // namespace

void CatHooks::Install(engine::AssetCatalogue& catalogue) {
    RegisterKeepCatTemplate(catalogue);
    MainMenuController::startCat = StartCat;
    // A build without the cat room sends the player back to the hub instead of leaving the cat's view
    // with nothing to tap.
    KeepCat::KeepCatHooks::OpenRoom = [] {
        const std::string key(PanelNameText(PanelName::KeepCatPanel));
        if (engine::AssetCatalogue::Exists() && engine::AssetCatalogue::Current().Has(key)) {
            UIManager::Open(PanelName::KeepCatPanel);
            return;
        }
        engine::Log::Info("The cat room is not part of this build; back to the hub");
        // EndPet is empty until a first PlayCat; then only the log line results.
        if (KeepCat::KeepCatHooks::EndPet) KeepCat::KeepCatHooks::EndPet();
    };
}

void CatHooks::Reset() {
    KeepCat::KeepCatHooks::Reset();
    KeepCat::RewardBubbles::SetBubbleItem = nullptr;
}

}  // namespace orvo
