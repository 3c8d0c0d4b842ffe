/*
 * Steps the furnishing tutorial along a number kept in the player's data. Show neither checks nor
 * changes that number; Complete does both.
 */
#include "game/home/DecoGuide.h"

#include "game/core/GameAnalyticsTool.h"
#include "game/core/data/DataManager.h"
#include "game/core/ui/GuideMask.h"

namespace orvo::DecoGuide {

bool At(int step) { return DataManager::_playerData.DecoGuide == step; }

void Show(int step, engine::RectTransform* target) {
    if (target != nullptr) {
        if (GuideMask* mask = GuideMask::Instance()) mask->CreateCircleMaskoffset(*target, 0.0f, nullptr);
    }
    GameAnalyticsTool::TutorialEvents(GA_TutorialType::Deco, step, engine::ProgressionStatus::Start);
}

void Complete(int step) {
    // Makes a repeated call harmless: Complete(3) stores 4, so a second Complete(3) stops here and
    // sends no second event.
    if (!At(step)) return;
    if (step != 4 && step != 6) {
        if (GuideMask* mask = GuideMask::Instance()) mask->CloseGuideMask();
    }
    GameAnalyticsTool::TutorialEvents(GA_TutorialType::Deco, step, engine::ProgressionStatus::Complete);
    DataManager::_playerData.DecoGuide = step + 1;
}

}  // namespace orvo::DecoGuide
