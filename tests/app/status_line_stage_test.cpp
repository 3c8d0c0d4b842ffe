// The status line's stage part reads what the heroine shows, not what the record says she wears.
#include "app/StatusLine.h"

#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/Resources.h"
#include "engine/camera/CameraBrain.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "game/core/data/DataManager.h"
#include "game/dressup/ClothChangingController.h"
#include "game/dressup/templates/HeroineRigTemplate.h"
#include "game/dressup/templates/WearableTemplates.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace orvo::app {
namespace {

TEST(StatusLineStage, ShowsTheOutfitHairAndLensTheHeroineWears) {
    const std::filesystem::path savedRoot = engine::Resources::Root();
    engine::Resources::SetRoot(ORVO_SOURCE_DIR "/content");
    {
        engine::Runtime runtime;
        engine::AssetCatalogue catalogue;
        DataManager::_playerData = PlayerData{};
        DataManager::_allConfig.clothChangingData =
            engine::Resources::Load<ClothChangingData>("Datas/Cloth Changing Data");
        for (const std::string key : {"body1", "hair_005", "hair_010"}) {
            catalogue.RegisterTemplate(key, [key]() -> engine::Object& {
                engine::ResourceFile file(engine::Resources::Root(), "dressup/wearables/" + key + ".json");
                return BuildWearableTemplate(file.ReadJson(file.Name()), file);
            });
        }
        engine::Object::Create("Camera").AddComponent<engine::CameraBrain>();
        engine::Object& rig = BuildHeroineRig(engine::Object::Create("Main Scene"));
        auto& heroine = *rig.GetComponent<ClothChangingController>();
        for (int i = 0; i < 5; ++i) runtime.Tick(1.0f / 30.0f);
        heroine.Outfit("suit1", "suit1_red");
        heroine.Haircut("hair_010", {1, 0, 0, 1}, {0, 0, 1, 1});
        for (int i = 0; i < 5; ++i) runtime.Tick(1.0f / 30.0f);
        // The record says otherwise: the line follows the heroine.
        DataManager::_playerData.makeupSculpt.SelectSuit("suit2", "");

        StatusLine status;
        status.Update(0, {});
        EXPECT_NE(status.stage().find("look: suit1 suit1_red, hair_010, Eye_Brown"), std::string::npos)
            << status.stage();
        DataManager::_playerData = PlayerData{};
        DataManager::_allConfig.clothChangingData = ClothChangingData{};
    }
    engine::Resources::SetRoot(savedRoot);
}

}  // namespace
}  // namespace orvo::app
