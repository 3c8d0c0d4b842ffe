/*
 * Builds one scene and one player by hand. The player embeds the scene and is mostly filled
 * through its own methods, so its lists hold what those calls leave behind. The storage tests
 * compare these exact values after a save and a load, so a number or name changed here has to be
 * changed there too.
 */
#pragma once
// Records with something in every list, for the storage tests.
#include "game/core/data/PlayerData.h"

#include <string>

namespace orvo::testing {

inline SceneData SampleEpisode(const std::string& episode, int number) {
    SceneData scene;
    scene.plotBranch = PlotBranch::B;
    scene.episode = episode;
    scene.episodeNumber = number;
    scene.dependPrefabs = {"Tessaron/ScenePrefabs/Sky Box.prefab"};
    scene.timelinePrefabs = {episode + "_A", episode + "_B"};
    scene.isStartClothChanging = true;
    ClothChangingRequirement req;
    req.displayText = "穿上红裙";
    req.isHaircutColor = true;
    req.haircutColor.itemDatas.push_back({2, kDefaultHairColor, Color{0.1f, 0.2f, 0.3f, 1.0f}});
    req.isLipstick = true;
    req.lipstick.itemDatas.push_back({1, Color{200.0f / 255.0f, 30.0f / 255.0f, 60.0f / 255.0f, 1.0f}});
    // The assignment takes a copy, so req has to be complete before this line.
    scene.requirement = req;
    return scene;
}

inline PlayerData PopulatedPlayer() {
    PlayerData p;
    p.starCount = 12;
    p.cashCount = 340;
    p.gemCount = 5;
    p.dramaName = "Velkane";
    p.adToGemCount = 3;
    p.isUnlockCloset = true;
    p.ClothChangingGuide = 2;

    DramaSchedule& t = p.CreateSceneData(SampleEpisode("Ep01", 1), "Tessaron", "");
    // Moves the drama on from Ep01 to Ep02; the reload test then expects playDramas to hold Ep01
    // alone.
    t.Modify("Ep02_B", SampleEpisode("Ep02", 2));
    // The same name is added twice on purpose: the tests expect one favorability entry, not two.
    t.PlusFavorability("林木");
    t.PlusFavorability("林木");
    t.AddUnliockDrama("Ep02/Ep02_B");
    t.dramaLevel = 2;
    // Finish with t before this call: it adds a second entry to dramaSchedule, and a reference
    // into a growing list may not stay valid.
    DramaSchedule& v = p.CreateSceneData(std::nullopt, "Velkane", "");
    v.isRepeat = true;

    MakeupSculptData& m = p.makeupSculpt;
    m.AddUnlockSuit("suit1", "mat_red");
    m.SelectSuit("suit1", "mat_red");
    m.AddUnlocHaircutName("hair_010");
    Color brown{99.0f / 255.0f, 69.0f / 255.0f, 11.0f / 255.0f, 1.0f};
    Color blond{250.0f / 255.0f, 220.0f / 255.0f, 130.0f / 255.0f, 1.0f};
    m.AddUnlocHaircutColor(blond, brown);
    m.AddUnlockMakeupColor(Color{0.1f, 0.15f, 0.2f, 1.0f}, Color{0.7f, 0.3f, 0.9f, 0.5f}, Color{1.0f, 0.0f, 0.0f, 1.0f});
    m.makeupValue = 1.0f;
    m.AddUnlockEyeName("Eye_Blue");
    m.SelectEyeName("Eye_Blue");
    m.AddUnlockLipstickColor(Color{200.0f / 255.0f, 30.0f / 255.0f, 60.0f / 255.0f, 1.0f});
    m.isAcne = false;

    p.SetDecoratHouse(RoomType::bedroom, "bed", "bed_02");
    p.SetDecoratHouse(RoomType::bedroom, "lamp", "lamp_01");
    p.GetDecoratHouse(RoomType::kitchen).isUnlock = true;

    KeepCatData& cat = p.keepCatData;
    cat.isAdoptCat = true;
    cat.hat = "hat_03";
    cat.bowl = "bowl_01";
    cat.rewardLevel1 = 3;
    cat.rewardEXP1 = 12.5f;
    // A float with no short exact decimal, so digits lost in the stored text would show.
    cat.feedEXP = 33.333332f;
    cat.moodEXP = 0.1f;
    return p;
}

}  // namespace orvo::testing
