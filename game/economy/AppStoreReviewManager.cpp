/*
 * Shows the review panel that `appStoreReviewPanel` refers to, and does nothing when there is
 * none.
 */
#include "game/economy/AppStoreReviewManager.h"

#include "game/economy/AppStoreReviewPanel.h"

namespace orvo::AppStoreReview {

void AppStoreReviewManager::PullingReview() {
    if (AppStoreReviewPanel* panel = appStoreReviewPanel.Get()) panel->Show();
}

}  // namespace orvo::AppStoreReview
