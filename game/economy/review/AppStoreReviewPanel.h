#pragma once
// The rating prompt: a one-time dialog that asks the player to rate the game on a row of stars.
//
// Three pages: the star row (ScoringPanel), then either the top-rating page (FullMarksPanel: review, or
// not now) when the highest star was chosen, or the low-rating page (LowScorePanel: okay) for any lower
// rating. Only the review button leaves the game, to the store link AppStoreURL. Any closing button
// ends the dialog for good: the preference "AppStoreReview" is set to 1 when the close fade ends, and
// Show does nothing from then on, also after a restart. The rating itself is neither stored nor sent.
//
// While it is up the game is paused under PauseCaller::AppStoreReview, from Show until the close fade
// has ended; all its animations run on unscaled time for that reason. Like every modal popup it ignores
// its buttons while it animates: nothing on it takes a tap during its fade-in, and from the first closing
// tap on (so taps faster than the fades cannot restart the close, nor open the store link twice). A
// request to show it while it is up changes nothing.
//
// Lifecycle: hidden (alpha 0, taking no touches) -> star page -> top- or low-rating page -> closing ->
// done. Before its first frame the dialog registers with AppStoreReviewManager and initialises its pages.
// Main thread only.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/CanvasGroup.h"

#include <string>
#include <string_view>

namespace orvo::AppStoreReview {

class ScoringPanel;
class FullMarksPanel;
class LowScorePanel;

class AppStoreReviewPanel : public engine::Cloneable<AppStoreReviewPanel, engine::Behaviour> {
public:
    // The preference that holds 1 once the dialog has closed.
    static constexpr std::string_view kPrefKey = "AppStoreReview";
    static constexpr float kShowFadeSeconds = 0.35f;
    static constexpr float kCloseFadeSeconds = 0.25f;
    static constexpr float kCloseDelaySeconds = 0.1f;
    static constexpr float kFirstPageDelaySeconds = 0.1f;

    // ---- set by the template ----------------------------------------------------------------------
    std::string _AppStoreURL;  // the game's store page
    engine::Handle<engine::CanvasGroup> canvasGroup;
    engine::Handle<ScoringPanel> scoringPanel;
    engine::Handle<FullMarksPanel> fullMarksPanel;
    engine::Handle<LowScorePanel> lowScorePanel;

    const std::string& AppStoreURL() const { return _AppStoreURL; }

    // ---- the dialog -------------------------------------------------------------------------------
    // Opens on the star page and pauses the game, unless the dialog has closed before.
    void Show();
    // Fades out; at the end it stops taking touches, stores the preference and resumes the game.
    void Close();
    // The top-rating / low-rating page, at once.
    void FullMarks();
    void LowScore();
    // The dialog has closed on this installation (the preference reads 1).
    static bool IsDone();
    // Shown, or closing: from Show until the end of the close fade.
    bool IsUp() const { return up_; }
    bool IsClosing() const { return closing_; }
    // Up, past its fade-in and not closing: its pages may take taps.
    bool AcceptsTaps() const { return up_ && !closing_ && !fadingIn_; }

    // ---- engine hooks -----------------------------------------------------------------------------
    void OnBeforeFirstFrame() override;
    void OnDestroyed() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void FadeTo(float alpha, float seconds, float delay);

    engine::Tween fade_;
    bool up_ = false;
    bool fadingIn_ = false;
    bool closing_ = false;
};

}  // namespace orvo::AppStoreReview
