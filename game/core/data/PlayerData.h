#pragma once
// The saved player record, stored under "PlayerData". Only the wallet changes the three counts.
#include "game/core/data/DecoratHouseData.h"
#include "game/core/data/IData.h"
#include "game/core/data/KeepCatData.h"
#include "game/core/data/MakeupSculptData.h"
#include "game/economy/PendingLuckSpin.h"
#include "game/story/completed/PendingEpisodeReward.h"
#include "game/story/DramaSchedule.h"

#include <optional>
#include <string>
#include <vector>

namespace orvo {

struct PlayerData : IData {
    int starCount = 0;
    int cashCount = 0;
    int gemCount = 0;
    std::string dramaName = "Tessaron";
    std::vector<DramaSchedule> dramaSchedule;
    int buyGemToCashCount = 0;
    int buyGemToCashCountX3 = 0;
    int adToGemCount = 10;
    int adToGemAllCount = 0;
    int luckSpinAdCount = 8;
    int luckSpinAdAllCount = 0;
    int adToStarCount = 5;
    int cashToStarCount = 1;
    MakeupSculptData makeupSculpt;
    bool isUnlockCloset = false;
    bool isNeedGems = false;
    int needGemsCount = 3;
    std::vector<DecoratHouseData> decoratHouseDatas;
    bool isDecoratStart = false;
    bool isDecoratEnd = false;
    bool isUnlockDeco = false;
    bool isUnlockCat = false;
    KeepCatData keepCatData;
    bool isDecoRoomRewardGuide = false;
    bool isKeepCatRewardGuide = false;
    bool isKeepCatFeedGuide = false;
    bool isKeepCatMoodGuide = false;
    bool isDialogueGuide = false;
    bool isGameCompletedGuide = false;
    int ClothChangingGuide = 0;
    int DecoGuide = 0;
    int KeepCatGuide = 0;
    int bePrettyGuide = 0;
    bool isUnlockStar = false;
    bool isUnlockStory = false;
    int showShopTypeCount = 0;
    bool isEpisodesPanel = false;
    bool isFirstStartUp = true;
    bool isGiftGem = false;
    bool UnlockCrossPromote = false;
    // The end-of-episode reward not yet paid (none: nothing owed). See PendingEpisodeReward.h.
    std::optional<PendingEpisodeReward> pendingEpisodeReward;
    // The lucky-spin reward drawn but not yet credited (none: nothing owed). See PendingLuckSpin.h.
    std::optional<PendingLuckSpin> pendingLuckSpin;

    // The progress record of the current drama / of a given drama; none when it was never played.
    // Pointers stay valid until dramaSchedule grows.
    DramaSchedule* GetDramaSchedul();
    DramaSchedule* GetDramaSchedul(const std::string& name);
    const DramaSchedule* GetDramaSchedul() const;
    const DramaSchedule* GetDramaSchedul(const std::string& name) const;
    // The current drama's repeat flag; reads false and ignores writes while that drama has no record.
    bool IsRepeat() const;
    void SetIsRepeat(bool value);
    // Modifies the drama's record, or appends a new one; returns it.
    DramaSchedule& CreateSceneData(const std::optional<SceneData>& sceneData, const std::string& drama,
                                   const std::string& timelineName);
    // The room's record, appended when missing; never none.
    DecoratHouseData& GetDecoratHouse(RoomType roomType);
    void SetDecoratHouse(RoomType roomType, const std::string& decoKey, const std::string& decoValue);

    template <class V>
    void Visit(V& v) {
        v("starCount", starCount);
        v("cashCount", cashCount);
        v("gemCount", gemCount);
        v("dramaName", dramaName);
        v("dramaSchedule", dramaSchedule);
        v("buyGemToCashCount", buyGemToCashCount);
        v("buyGemToCashCountX3", buyGemToCashCountX3);
        v("adToGemCount", adToGemCount);
        v("adToGemAllCount", adToGemAllCount);
        v("luckSpinAdCount", luckSpinAdCount);
        v("luckSpinAdAllCount", luckSpinAdAllCount);
        v("adToStarCount", adToStarCount);
        v("cashToStarCount", cashToStarCount);
        v("makeupSculpt", makeupSculpt);
        v("isUnlockCloset", isUnlockCloset);
        v("isNeedGems", isNeedGems);
        v("needGemsCount", needGemsCount);
        v("decoratHouseDatas", decoratHouseDatas);
        v("isDecoratStart", isDecoratStart);
        v("isDecoratEnd", isDecoratEnd);
        v("isUnlockDeco", isUnlockDeco);
        v("isUnlockCat", isUnlockCat);
        v("keepCatData", keepCatData);
        v("isDecoRoomRewardGuide", isDecoRoomRewardGuide);
        v("isKeepCatRewardGuide", isKeepCatRewardGuide);
        v("isKeepCatFeedGuide", isKeepCatFeedGuide);
        v("isKeepCatMoodGuide", isKeepCatMoodGuide);
        v("isDialogueGuide", isDialogueGuide);
        v("isGameCompletedGuide", isGameCompletedGuide);
        v("ClothChangingGuide", ClothChangingGuide);
        v("DecoGuide", DecoGuide);
        v("KeepCatGuide", KeepCatGuide);
        v("bePrettyGuide", bePrettyGuide);
        v("isUnlockStar", isUnlockStar);
        v("isUnlockStory", isUnlockStory);
        v("showShopTypeCount", showShopTypeCount);
        v("isEpisodesPanel", isEpisodesPanel);
        v("isFirstStartUp", isFirstStartUp);
        v("isGiftGem", isGiftGem);
        v("UnlockCrossPromote", UnlockCrossPromote);
        v("pendingEpisodeReward", pendingEpisodeReward);
        v("pendingLuckSpin", pendingLuckSpin);
    }
};

}  // namespace orvo
