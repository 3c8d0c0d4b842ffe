#pragma once
// Run-only state: never stored, every start of the app begins with a fresh one.
#include "game/core/data/IData.h"
#include "game/dressup/ClothChangingRequirement.h"

#include <optional>

namespace orvo {

// Where the next loading screen goes.
enum class LoadingScene : int { Story = 0, MainMenu = 1 };

// The section the shop opens at.
enum class ShopPosition : int { Top = 0, Daoly = 1, Gems = 2, Stars = 3, LuckSpin = 4, RVGem = 5 };

struct NotSaveData : IData {
    bool isRequirement = false;  // the coming episode starts in the closet with a requirement
    std::optional<ClothChangingRequirement> requirement;
    bool isLocalLoad = false;  // not used
    LoadingScene loadingScene = LoadingScene::Story;
    bool isEndSceneNode = false;
    ShopPosition shopPosition = ShopPosition::Top;
    bool isTutorialStop = true;
    bool interValue = false;
    bool payChoiceValue = false;
    bool epUnlock = false;
    bool isGameRestart = true;
    bool interAfterRV = false;
    bool rvChoice = true;
    int crossPromoteLevel = 15;
};

}  // namespace orvo
