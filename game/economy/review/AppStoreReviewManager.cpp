/*
 * Forwards a request for the rating prompt to the dialog registered at that moment, if any.
 */
#include "game/economy/review/AppStoreReviewManager.h"

#include "game/economy/review/AppStoreReviewPanel.h"

namespace orvo::AppStoreReview {

void AppStoreReviewManager::PullingReview() {
    if (AppStoreReviewPanel* panel = appStoreReviewPanel.Get()) panel->Show();
}

}  // namespace orvo::AppStoreReview
