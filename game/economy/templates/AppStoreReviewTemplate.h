#pragma once
// The rating prompt's scene object (built-in template "UI/AppStoreReview"): its own screen-overlay
// canvas above every layer of the panel manager, dimmed all over and taking every touch while the dialog
// is up, and the three pages. Each star is also a button (named "Star1" to "Star5"), so the terminal
// offers the stars as taps. Page texts and button labels are localisation terms:
// "RateUsTitle" (star page), "RateUsFullMarks" with "NotNow" and "Review", "RateUsLowScore" with "Okay".
// Five stars.
//
// The store link is the dialog's setting _AppStoreURL, set here to kAppStoreURL.
#include "engine/core/Object.h"

#include <string>

namespace orvo {

namespace AppStoreReview {
class AppStoreReviewPanel;
}

inline const std::string kAppStoreReviewPath = "UI/AppStoreReview";
inline const std::string kAppStoreURL = "https://example.org/orvo/store";
inline constexpr int kAppStoreReviewStarCount = 5;
inline constexpr int kAppStoreReviewSortingOrder = 50;

engine::Object& BuildAppStoreReviewTemplate();

// The kept object of the rating prompt, made once per run (start-up): the existing dialog when there is
// one, else a new instance of kAppStoreReviewPath (registered here with BuildAppStoreReviewTemplate
// when nothing is registered under that path) kept across scene loads. It registers with
// AppStoreReviewManager before its first frame. Nullptr only when the template cannot be instantiated.
AppStoreReview::AppStoreReviewPanel* CreateAppStoreReviewObject();

}  // namespace orvo
