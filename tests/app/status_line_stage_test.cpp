// The status line's stage part reads what the heroine shows, not what the record says she wears: the
// outfit with its variant, the hair style and the catalogue name of its colours, the makeup set and the
// lipstick by their catalogue names (or a bare face), and the lens; the saved record only when no
// heroine is on the stage.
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
#include "tests/support/AllocationCount.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace orvo::app {
namespace {

using engine::Color;

class StatusLineStage : public ::testing::Test {
protected:
    StatusLineStage() {
        engine::Resources::SetRoot(ORVO_SOURCE_DIR "/content");
        DataManager::_playerData = PlayerData{};
        DataManager::_allConfig.clothChangingData = engine::Resources::Load<ClothChangingData>("Datas/Cloth Changing Data");
        for (const std::string key : {"body1", "hair_005", "hair_010"}) {
            catalogue.RegisterTemplate(key, [key]() -> engine::Object& {
                engine::ResourceFile file(engine::Resources::Root(), "dressup/wearables/" + key + ".json");
                return BuildWearableTemplate(file.ReadJson(file.Name()), file);
            });
        }
        engine::Object::Create("Camera").AddComponent<engine::CameraBrain>();
    }
    ~StatusLineStage() override {
        DataManager::_playerData = PlayerData{};
        DataManager::_allConfig.clothChangingData = ClothChangingData{};
        engine::Resources::SetRoot(savedRoot);
    }

    ClothChangingController& PutHeroineOnStage() {
        engine::Object& rig = BuildHeroineRig(engine::Object::Create("Main Scene"));
        Settle();
        return *rig.GetComponent<ClothChangingController>();
    }
    void Settle() {
        for (int i = 0; i < 5; ++i) runtime.Tick(1.0f / 30.0f);
    }
    const ClothChangingData& Items() const { return DataManager::_allConfig.clothChangingData; }
    RefreshMakeup Face(float layer, std::string_view lens, const MakeupColorData& makeup, Color lipstick) const {
        return RefreshMakeup(layer, engine::Texture::Named(lens), makeup.eyebrowColor, makeup.eyeShadowColor,
                             makeup.blushColor, lipstick);
    }

    const std::filesystem::path savedRoot = engine::Resources::Root();
    engine::Runtime runtime;
    engine::AssetCatalogue catalogue;
};

TEST_F(StatusLineStage, ShowsWhatTheHeroineWearsByItsCatalogueNames) {
    ClothChangingController& heroine = PutHeroineOnStage();
    const HaircutData& hair = Items().haircutData;
    const MakeupData& face = Items().makeupData;
    const MakeupColorData ownColors{};  // colours no catalogue set has
    struct Case {
        const char* what;
        std::function<void()> wear;
        std::string look;
    };
    const Case cases[] = {
        {"a catalogue look",
         [&] {
             heroine.Outfit("suit1", "suit1_red");
             heroine.Haircut("hair_010", hair.hairColors[1].highlightColor, hair.hairColors[1].defaultColor);
             heroine.Makeup(Face(1, "Eye_Green", face.makeupColorDatas[2], face.lipstickColorDatas[2].lipstickColor));
         },
         "look: suit1 suit1_red, hair_010 Honey Blonde, makeup Rosy, lips Ruby, Eye_Green"},
        // A colour pair is ordered: the same two colours the other way round are no catalogue item.
        {"hair colours the other way round, a bare face",
         [&] {
             heroine.Haircut("hair_010", hair.hairColors[1].defaultColor, hair.hairColors[1].highlightColor);
             heroine.Makeup(Face(0, "Eye_Brown", face.makeupColorDatas[0], face.lipstickColorDatas[0].lipstickColor));
         },
         "hair_010 -, bare face, Eye_Brown"},
        {"a lipstick over colours of her own",
         [&] {
             heroine.Haircut("hair_005", hair.hairColors[0].highlightColor, hair.hairColors[0].defaultColor);
             heroine.Makeup(Face(1, "Eye_Blue", ownColors, face.lipstickColorDatas[3].lipstickColor));
         },
         "hair_005 Chestnut, lips Plum, Eye_Blue"},
        {"a makeup set with a lipstick of her own",
         [&] { heroine.Makeup(Face(1, "Eye_Blue", face.makeupColorDatas[1], Color{0.6f, 0.6f, 0.6f, 1})); },
         "hair_005 Chestnut, makeup Smoky, Eye_Blue"},
        // Made up, but in nothing the catalogue names: both are said to be none of its items.
        {"a face of her own",
         [&] { heroine.Makeup(Face(1, "Eye_Blue", ownColors, Color{0.6f, 0.6f, 0.6f, 1})); },
         "hair_005 Chestnut, makeup -, lips -, Eye_Blue"},
    };
    for (const Case& c : cases) {
        c.wear();
        Settle();
        // The record says otherwise: the line follows the heroine.
        DataManager::_playerData.makeupSculpt = MakeupSculptData{};
        DataManager::_playerData.makeupSculpt.SelectSuit("suit2", "");
        StatusLine status;
        status.Update(0, {});
        EXPECT_NE(status.stage().find(c.look), std::string::npos) << c.what << ": " << status.stage();
    }
}

TEST_F(StatusLineStage, WithoutAHeroineTheSavedLookIsShown) {
    MakeupSculptData& look = DataManager::_playerData.makeupSculpt;
    const HairColorData& silver = Items().haircutData.hairColors[4];
    look.SelectSuit("suit6", "suit6_blue");
    look.SelectHaircutName("hair_020");
    look.SelectHaircutColor(silver.highlightColor, silver.defaultColor);
    StatusLine status;
    status.Update(0, {});
    // A new player's face is bare until a makeup set, a lipstick or a lens is chosen.
    EXPECT_NE(status.stage().find("look: suit6 suit6_blue, hair_020 Silver Ash, bare face, Eye_Brown"), std::string::npos)
        << status.stage();

    const MakeupColorData& bold = Items().makeupData.makeupColorDatas[3];
    look.makeupValue = 1;
    look.SelectMakeupColor(bold.eyebrowColor, bold.eyeShadowColor, bold.blushColor);
    look.SelectLipstickColor(Items().makeupData.lipstickColorDatas[1].lipstickColor);
    look.SelectEyeName("Eye_Grey");
    status.Update(0, {});
    EXPECT_NE(status.stage().find("look: suit6 suit6_blue, hair_020 Silver Ash, makeup Bold, lips Coral, Eye_Grey"),
              std::string::npos)
        << status.stage();
}

TEST_F(StatusLineStage, ReadingTheHeroineEveryFrameAllocatesNothing) {
    ClothChangingController& heroine = PutHeroineOnStage();
    const HairColorData& blonde = Items().haircutData.hairColors[1];
    heroine.Haircut("hair_010", blonde.highlightColor, blonde.defaultColor);
    heroine.Makeup(Face(1, "Eye_Green", Items().makeupData.makeupColorDatas[2],
                        Items().makeupData.lipstickColorDatas[2].lipstickColor));
    Settle();
    StatusLine status;
    status.Update(0, {});  // warm: every buffer has grown to size
    const std::string shown = status.stage();

    const long long before = counting::AllocationCount();
    for (int i = 0; i < 10; ++i) status.Update(0, {});
    EXPECT_EQ(counting::AllocationCount() - before, 0);
    EXPECT_EQ(status.stage(), shown);
}

}  // namespace
}  // namespace orvo::app
