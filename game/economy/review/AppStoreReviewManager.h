#pragma once
// The rating prompt's entry point. The prompt is a scene object of its own (not a panel of the panel
// manager): it registers itself here before its first frame, and callers ask for it through
// PullingReview. See AppStoreReviewPanel.h.
#include "engine/core/Handle.h"

namespace orvo::AppStoreReview {

class AppStoreReviewPanel;

class AppStoreReviewManager {
public:
    // The registered dialog; empty until one has started (or after it is destroyed).
    static inline engine::Handle<AppStoreReviewPanel> appStoreReviewPanel;

    // Shows the registered dialog (which shows nothing once it has closed on this installation);
    // nothing when no dialog has registered.
    static void PullingReview();
};

}  // namespace orvo::AppStoreReview
