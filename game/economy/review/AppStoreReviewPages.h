#pragma once
// The three pages of the rating prompt and the star items of its star row (see AppStoreReviewPanel.h).
//
// A page is bound to the dialog by Init(dialog): it is deactivated, given a canvas group and wired
// (the star page numbers its stars, the other two bind their buttons). Pages scale and fade in and out
// on unscaled time. Like every modal popup, a page ignores its buttons and stars while it animates (its
// canvas group is not interactable until its entrance ends), so taps faster than the animations cannot
// restart them or run a button twice.
//
// Rating: a press on a star lights stars 0 to that star; while the primary pointer is held, moving over
// the stars follows the finger. On the release, with a star lit, the star page hides and the top-rating
// page follows when the highest star is lit, the low-rating page otherwise. A release with no star lit
// changes nothing. The primary pointer is polled each frame; a press and release that both fall between
// two frames (a quick tap) are caught through the pointer events of the page and its stars, so a tap
// counts exactly like a longer press.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"

#include <functional>
#include <vector>

namespace orvo::AppStoreReview {

class AppStoreReviewPanel;
class ScoringStarItem;

// ---- the base of the pages -----------------------------------------------------------------------------
class ScoringUIBase : public engine::Behaviour {
public:
    static constexpr float kFadeSeconds = 0.25f;
    static constexpr float kScaleSeconds = 0.35f;
    static constexpr float kHideFadeLag = 0.1f;  // the fade-out starts this long after the shrink

    engine::Handle<engine::CanvasGroup> canvasGroup;  // added at Init
    engine::Handle<AppStoreReviewPanel> appStoreRatingPanel;

    // Binds the page to the dialog: stores it, deactivates the page, adds the canvas group, then Init().
    void Init(AppStoreReviewPanel& dialog);
    // The page's own wiring.
    virtual void Init() = 0;
    // Activates the page; from transparent and scale 0 it fades in over 0.25 s and grows over 0.35 s,
    // both after `waitTime`.
    virtual void Show(float waitTime);
    // Shrinks over 0.35 s after `waitTime` and fades out over 0.25 s after `waitTime` + 0.1 s; when the
    // fade ends the page is deactivated and `callback` runs (when given).
    void Hide(std::function<void()> callback, float waitTime);
    // The page's entrance or exit is running.
    bool IsAnimating() const { return animating_; }
    // The page takes taps: shown, settled, and its dialog neither animating nor closing.
    bool AcceptsTaps() const;

    void RemapReferences(const engine::CloneMap& map) override;

private:
    void SetInteractable(bool value);
    bool animating_ = false;
};

// ---- the star row --------------------------------------------------------------------------------------
class ScoringPanel : public engine::Cloneable<ScoringPanel, ScoringUIBase>,
                     public engine::PointerDownHandler,
                     public engine::PointerUpHandler {
public:
    static constexpr float kHideDelaySeconds = 0.05f;

    // ---- set by the template ----------------------------------------------------------------------
    std::vector<engine::Handle<ScoringStarItem>> ScoringStarItems;  // lowest star first

    // ---- state ------------------------------------------------------------------------------------
    bool isSelectStar = false;  // a press is in progress
    bool isClick = false;       // the page accepts a rating
    int selectStarIndex = -1;   // the highest lit star; -1 for none

    using ScoringUIBase::Init;
    // Numbers the stars (their list position) and points them at this page.
    void Init() override;
    // The base Show, then ready for a rating: no press, accepting, every star unlit.
    void Show(float waitTime) override;
    // Lights stars 0 to `rating` (-1: none); nothing when `rating` is the current one.
    void UpdateStars(int rating);

    // ---- the primary pointer ----------------------------------------------------------------------
    // A press or release seen as an event (on this page or one of its stars), for the next frame's poll.
    void NotePress() { pressSeen_ = true; }
    void NoteRelease() { releaseSeen_ = true; }
    void OnPointerDown(const engine::PointerEventData& event) override;
    void OnPointerUp(const engine::PointerEventData& event) override;

    void OnUpdate() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    bool pressSeen_ = false;
    bool releaseSeen_ = false;
    bool wasDown_ = false;  // the primary pointer was down at the last poll
};

// ---- the top-rating page -------------------------------------------------------------------------------
class FullMarksPanel : public engine::Cloneable<FullMarksPanel, ScoringUIBase> {
public:
    engine::Handle<engine::Button> notNowButton;
    engine::Handle<engine::Button> reviewButton;

    using ScoringUIBase::Init;
    void Init() override;
    // Closes the dialog.
    void NotNowButton();
    // Opens the store link, then closes the dialog.
    void ReviewButton();

    void RemapReferences(const engine::CloneMap& map) override;
};

// ---- the low-rating page -------------------------------------------------------------------------------
class LowScorePanel : public engine::Cloneable<LowScorePanel, ScoringUIBase> {
public:
    engine::Handle<engine::Button> okayButton;

    using ScoringUIBase::Init;
    void Init() override;
    // Closes the dialog.
    void OkayButton();

    void RemapReferences(const engine::CloneMap& map) override;
};

// ---- one star ------------------------------------------------------------------------------------------
class ScoringStarItem : public engine::Cloneable<ScoringStarItem, engine::Behaviour>,
                        public engine::PointerEnterHandler,
                        public engine::PointerMoveHandler,
                        public engine::PointerDownHandler,
                        public engine::PointerUpHandler {
public:
    static constexpr engine::Color kLit{248.0f / 255.0f, 208.0f / 255.0f, 116.0f / 255.0f, 1.0f};
    static constexpr engine::Color kUnlit{0.5f, 0.5f, 0.5f, 1.0f};

    engine::Handle<ScoringPanel> scoringPanel;  // set by the page's Init
    int index = 0;                              // position in the row, from 0
    engine::Handle<engine::Image> _image;       // the image on the item's first child

    // Paints the star unlit.
    void Show();
    // Paints the star lit (true) or unlit (false).
    void SetStarColor(bool lit);
    bool IsLit() const;

    // A press lights up to this star; entering or moving over it does so only while a press is held.
    void OnPointerDown(const engine::PointerEventData& event) override;
    void OnPointerUp(const engine::PointerEventData& event) override;
    void OnPointerEnter(const engine::PointerEventData& event) override;
    void OnPointerMove(const engine::PointerEventData& event) override;

    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::Image* Image();
};

}  // namespace orvo::AppStoreReview
