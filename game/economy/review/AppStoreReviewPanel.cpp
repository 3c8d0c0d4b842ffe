/*
 * Drives the one-time rating dialog as a small state machine over up_, fadingIn_ and closing_.
 * Show fades the dialog in, starts the star page and pauses the game; the star page then calls
 * FullMarks or LowScore, and a button there calls Close. The end of the close fade clears the
 * state, stores the preference and resumes the game, so Close depends on its tween completing.
 * Both fades go through FadeTo, which keeps a single tween in fade_.
 */
#include "game/economy/review/AppStoreReviewPanel.h"

#include "engine/storage/PrefStore.h"
#include "engine/tween/TweenRunner.h"
#include "game/core/GameSettingsTool.h"
#include "game/economy/review/AppStoreReviewManager.h"
#include "game/economy/review/AppStoreReviewPages.h"

namespace orvo::AppStoreReview {

bool AppStoreReviewPanel::IsDone() { return engine::Prefs::Store().GetInt(kPrefKey, 0) == 1; }

void AppStoreReviewPanel::OnBeforeFirstFrame() {
    AppStoreReviewManager::appStoreReviewPanel = this;
    for (ScoringUIBase* page : {static_cast<ScoringUIBase*>(scoringPanel.Get()),
                                static_cast<ScoringUIBase*>(fullMarksPanel.Get()),
                                static_cast<ScoringUIBase*>(lowScorePanel.Get())}) {
        if (page != nullptr) page->Init(*this);
    }
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        group->SetAlpha(0.0f);
        group->blocksRaycasts = false;
        group->interactable = false;
    }
}

void AppStoreReviewPanel::OnDestroyed() {
    fade_.Kill();
    // A newer dialog may have taken the slot, and then destroying this one must leave it
    // registered.
    if (AppStoreReviewManager::appStoreReviewPanel.Get() == this) AppStoreReviewManager::appStoreReviewPanel.Reset();
}

void AppStoreReviewPanel::Show() {
    // up_ stays true through the close fade, so a request during closing is dropped as well.
    if (IsDone() || up_) return;
    up_ = true;
    fadingIn_ = true;
    closing_ = false;
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        group->SetAlpha(0.0f);
        group->blocksRaycasts = true;
        // Not interactable until the fade-in ends.
        group->interactable = false;
    }
    FadeTo(1.0f, kShowFadeSeconds, 0.0f);
    const engine::Handle<AppStoreReviewPanel> self(this);
    fade_.OnComplete([self] {
        AppStoreReviewPanel* dialog = self.Get();
        if (dialog == nullptr) return;
        dialog->fadingIn_ = false;
        if (engine::CanvasGroup* group = dialog->canvasGroup.Get()) group->interactable = true;
    });
    // The page waits 0.1 s and grows for 0.35 s, so it settles at 0.45 s, after the dialog's 0.35
    // s fade-in.
    if (ScoringPanel* page = scoringPanel.Get()) page->Show(kFirstPageDelaySeconds);
    GameSettingsTool::Pause(PauseCaller::AppStoreReview);
}

void AppStoreReviewPanel::Close() {
    // One close per dialog: a second tap must not restart the fade, or fast taps would hold it open.
    if (!up_ || closing_) return;
    closing_ = true;
    fadingIn_ = false;
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        group->SetAlpha(1.0f);
        group->interactable = false;
    }
    FadeTo(0.0f, kCloseFadeSeconds, kCloseDelaySeconds);
    const engine::Handle<AppStoreReviewPanel> self(this);
    fade_.OnComplete([self] {
        if (AppStoreReviewPanel* dialog = self.Get()) {
            if (engine::CanvasGroup* group = dialog->canvasGroup.Get()) {
                group->blocksRaycasts = false;
                group->interactable = false;
            }
            dialog->up_ = false;
            dialog->closing_ = false;
        }
        // The preference and the resume stand outside the handle check, so they do not need the
        // dialog to resolve; Resume names the same caller as the Pause in Show.
        engine::Prefs::Store().SetInt(kPrefKey, 1);
        GameSettingsTool::Resume(PauseCaller::AppStoreReview);
    });
}

void AppStoreReviewPanel::FullMarks() {
    if (FullMarksPanel* page = fullMarksPanel.Get()) page->Show(0.0f);
}

void AppStoreReviewPanel::LowScore() {
    if (LowScorePanel* page = lowScorePanel.Get()) page->Show(0.0f);
}

// The game is paused while the dialog is up, so its fades run on real time.
void AppStoreReviewPanel::FadeTo(float alpha, float seconds, float delay) {
    // The old tween would otherwise keep pulling alpha towards its own target.
    fade_.Kill();
    engine::TweenRunner& runner = engine::TweenRunner::Main();
    engine::CanvasGroup* group = canvasGroup.Get();
    const engine::Handle<engine::HandleTarget> owner(this);
    if (group == nullptr) {
        // With no canvas group this idle tween still completes after the same time, so Close can
        // store the preference and resume the game.
        fade_ = runner.To(owner, [] { return 0.0f; }, [](float) {}, 0.0f, seconds);
    } else {
        fade_ = runner.To(owner, [group] { return group->alpha(); }, [group](float value) { group->SetAlpha(value); },
                          alpha, seconds);
    }
    fade_.SetDelay(delay).SetUpdate(engine::UpdateType::Unscaled);
}

void AppStoreReviewPanel::RemapReferences(const engine::CloneMap& map) {
    canvasGroup = map.Remap(canvasGroup);
    scoringPanel = map.Remap(scoringPanel);
    fullMarksPanel = map.Remap(fullMarksPanel);
    lowScorePanel = map.Remap(lowScorePanel);
}

}  // namespace orvo::AppStoreReview
