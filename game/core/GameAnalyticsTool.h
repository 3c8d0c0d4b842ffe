#pragma once
// Design-event texts of the achievement and tutorial milestones.
//
//     AchievementEvents("BuyMoney", "03")                   -> Achievement:BuyMoney:03
//     TutorialEvents(GA_TutorialType::Deco, 2, Start)       -> Tutorial:Deco:02:Start
// Each call sends one design event through the product-analytics SDK. Callers format their own values
// (two-digit counts, "02Episode"); the tutorial id is written here with at least two digits.
// Main thread only.
#include "engine/sdk/ProductAnalytics.h"

#include <string>
#include <string_view>

namespace orvo {

// Sent by member name.
enum class GA_TutorialType : int { ClothChange, Deco, KeepCat, GameCompleted, Pretty };

// "ClothChange" for GA_TutorialType::ClothChange; an out-of-range value gives its decimal text.
std::string GA_TutorialTypeName(GA_TutorialType type);

class GameAnalyticsTool {
public:
    // "Achievement:" + key + ":" + value.
    static void AchievementEvents(std::string_view key, std::string_view value);
    // "Tutorial:" + type name + ":" + id with at least two digits (0 -> 00, 7 -> 07, 123 -> 123) + ":" +
    // the status name. The game sends Start and Complete.
    static void TutorialEvents(GA_TutorialType tutorialType, int id, engine::ProgressionStatus status);
};

}  // namespace orvo
