/*
 * Formats milestone events as colon-separated texts and sends each at once through the analytics
 * SDK. Nothing is stored between calls.
 */
#include "game/core/GameAnalyticsTool.h"

#include <fmt/format.h>

#include <cstdint>
#include <string>

namespace orvo {

namespace {
// At least two digits, the sign in front of them: 7 -> "07", -7 -> "-07", 123 -> "123".
std::string TwoDigits(int id) {
    // Widened first because negating the smallest int would overflow.
    const auto value = static_cast<std::int64_t>(id);
    // The width in a format counts the sign, so -7 with {:02} would give "-7"; formatting 7 after
    // a literal minus gives "-07".
    if (value < 0) return fmt::format("-{:02}", -value);
    return fmt::format("{:02}", value);
}
}  // namespace

std::string GA_TutorialTypeName(GA_TutorialType type) {
    // No default case, so compilers can warn when a new enumerator has no name here.
    switch (type) {
        case GA_TutorialType::ClothChange: return "ClothChange";
        case GA_TutorialType::Deco: return "Deco";
        case GA_TutorialType::KeepCat: return "KeepCat";
        case GA_TutorialType::GameCompleted: return "GameCompleted";
        case GA_TutorialType::Pretty: return "Pretty";
    }
    // Reached only by a value outside the enumerators, such as 9, which gives "9".
    return std::to_string(static_cast<int>(type));
}

void GameAnalyticsTool::AchievementEvents(std::string_view key, std::string_view value) {
    engine::ProductAnalytics::Instance().DesignEvent(fmt::format("Achievement:{}:{}", key, value));
}

void GameAnalyticsTool::TutorialEvents(GA_TutorialType tutorialType, int id, engine::ProgressionStatus status) {
    engine::ProductAnalytics::Instance().DesignEvent(fmt::format("Tutorial:{}:{}:{}", GA_TutorialTypeName(tutorialType),
                                                               TwoDigits(id), engine::ProgressionStatusName(status)));
}

}  // namespace orvo
