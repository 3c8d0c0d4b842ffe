/*
 * Runs the pages of the rating prompt, from their entrance and exit tweens to the reading of a
 * star rating. Star events light the row and note presses and releases, and the star page's
 * per-frame update turns these notes and the polled pointer into one decision. That decision hides
 * the star page, whose exit callback asks the dialog for the next page; a button there closes the
 * dialog and hides its own page. A page must be bound by Init and then shown before it reacts.
 */
#include "game/economy/review/AppStoreReviewPages.h"

#include "engine/core/Object.h"
#include "engine/device/Device.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/review/AppStoreReviewPanel.h"

#include <utility>

namespace orvo::AppStoreReview {
namespace {

constexpr int kPrimaryPointer = 0;

}  // namespace

// ---- the base of the pages -----------------------------------------------------------------------------

void ScoringUIBase::Init(AppStoreReviewPanel& dialog) {
    appStoreRatingPanel = dialog;
    object().SetActive(false);
    canvasGroup = object().AddComponent<engine::CanvasGroup>();
    Init();
}

// Joins the page's own state with the dialog's, so a settled page still refuses taps while the
// dialog fades; with no dialog resolved, the page's state alone decides.
bool ScoringUIBase::AcceptsTaps() const {
    if (animating_ || !object().activeInHierarchy()) return false;
    const AppStoreReviewPanel* dialog = appStoreRatingPanel.Get();
    return dialog == nullptr || dialog->AcceptsTaps();
}

void ScoringUIBase::SetInteractable(bool value) {
    if (engine::CanvasGroup* group = canvasGroup.Get()) group->interactable = value;
}

// Each page's tweens are owned by the page, and a new Show or Hide replaces the running ones. The page
// takes no taps from the start of either until the end of its entrance (the scale, the longer of the two).
void ScoringUIBase::Show(float waitTime) {
    engine::TweenRunner& runner = engine::TweenRunner::Main();
    const engine::Handle<engine::HandleTarget> owner(this);
    // Old tweens must go first, or a running exit would keep writing alpha and scale against the
    // entrance and could deactivate the page at its end.
    runner.Kill(owner);
    object().SetActive(true);
    animating_ = true;
    SetInteractable(false);
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        group->SetAlpha(0.0f);
        runner.To(owner, [group] { return group->alpha(); }, [group](float value) { group->SetAlpha(value); }, 1.0f,
                  kFadeSeconds)
            .SetDelay(waitTime)
            .SetUpdate(engine::UpdateType::Unscaled);
    }
    const engine::Handle<ScoringUIBase> self(this);
    // Runs at the end of the scale: with a waitTime of 0.1 the fade ends at 0.35 s and the scale
    // at 0.45 s. The handle is resolved then, because the page may be gone.
    auto settled = [self] {
        if (ScoringUIBase* page = self.Get()) {
            page->animating_ = false;
            page->SetInteractable(true);
        }
    };
    if (auto* rect = object().GetComponent<engine::RectTransform>()) {
        rect->SetLocalScale({0.0f, 0.0f, 0.0f});
        runner.To(owner, [rect] { return rect->localScale(); },
                  [rect](const engine::Vec3& value) { rect->SetLocalScale(value); }, engine::Vec3{1.0f, 1.0f, 1.0f},
                  kScaleSeconds)
            .SetDelay(waitTime)
            .SetUpdate(engine::UpdateType::Unscaled)
            .OnComplete(settled);
    } else {
        // Without a RectTransform, a tween from 0 to 0 merely keeps the time, so that settled
        // still runs and the page does not stay locked.
        runner.To(owner, [] { return 0.0f; }, [](float) {}, 0.0f, kScaleSeconds)
            .SetDelay(waitTime)
            .SetUpdate(engine::UpdateType::Unscaled)
            .OnComplete(settled);
    }
}

void ScoringUIBase::Hide(std::function<void()> callback, float waitTime) {
    engine::TweenRunner& runner = engine::TweenRunner::Main();
    const engine::Handle<engine::HandleTarget> owner(this);
    runner.Kill(owner);
    // A page on its way out takes no more taps; it is deactivated at the end.
    animating_ = true;
    SetInteractable(false);
    if (auto* rect = object().GetComponent<engine::RectTransform>()) {
        rect->SetLocalScale({1.0f, 1.0f, 1.0f});
        runner.To(owner, [rect] { return rect->localScale(); },
                  [rect](const engine::Vec3& value) { rect->SetLocalScale(value); }, engine::Vec3{0.0f, 0.0f, 0.0f},
                  kScaleSeconds)
            .SetDelay(waitTime)
            .SetUpdate(engine::UpdateType::Unscaled);
    }
    // Deactivation hangs on the fade, so a page without a canvas group gets an idle tween instead.
    // With waitTime 0.05 the fade runs from 0.15 s to 0.40 s and ends together with the shrink.
    engine::CanvasGroup* group = canvasGroup.Get();
    engine::Tween fade =
        group != nullptr
            ? runner.To(owner, [group] { return group->alpha(); }, [group](float value) { group->SetAlpha(value); },
                        0.0f, kFadeSeconds)
            : runner.To(owner, [] { return 0.0f; }, [](float) {}, 0.0f, kFadeSeconds);
    const engine::Handle<ScoringUIBase> self(this);
    fade.SetDelay(waitTime + kHideFadeLag)
        .SetUpdate(engine::UpdateType::Unscaled)
        .OnComplete([self, callback = std::move(callback)] {
            if (ScoringUIBase* page = self.Get()) {
                page->animating_ = false;
                page->object().SetActive(false);
            }
            if (callback) callback();
        });
}

void ScoringUIBase::RemapReferences(const engine::CloneMap& map) {
    canvasGroup = map.Remap(canvasGroup);
    appStoreRatingPanel = map.Remap(appStoreRatingPanel);
}

// ---- the star row --------------------------------------------------------------------------------------

void ScoringPanel::Init() {
    // An empty handle still uses up its number, so index equals the list position that UpdateStars
    // compares with.
    for (std::size_t i = 0; i < ScoringStarItems.size(); ++i) {
        if (ScoringStarItem* star = ScoringStarItems[i].Get()) {
            star->index = static_cast<int>(i);
            star->scoringPanel = this;
        }
    }
}

void ScoringPanel::Show(float waitTime) {
    ScoringUIBase::Show(waitTime);
    isSelectStar = false;
    isClick = true;
    pressSeen_ = releaseSeen_ = false;
    // A finger still down from whatever opened the dialog is not a press on it.
    wasDown_ = engine::EventSystem::Main().FirstPointerDown() == kPrimaryPointer;
    // On a first showing selectStarIndex is already -1 and UpdateStars(-1) returns at once, so the
    // stars are painted here; after an earlier rating, that later call resets the index.
    for (const auto& handle : ScoringStarItems) {
        if (ScoringStarItem* star = handle.Get()) star->Show();
    }
    UpdateStars(-1);
}

void ScoringPanel::UpdateStars(int rating) {
    if (rating == selectStarIndex) return;
    selectStarIndex = rating;
    for (std::size_t i = 0; i < ScoringStarItems.size(); ++i) {
        if (ScoringStarItem* star = ScoringStarItems[i].Get()) star->SetStarColor(rating >= static_cast<int>(i));
    }
}

void ScoringPanel::OnPointerDown(const engine::PointerEventData& event) {
    if (event.pointerId == kPrimaryPointer) NotePress();
}

void ScoringPanel::OnPointerUp(const engine::PointerEventData& event) {
    if (event.pointerId == kPrimaryPointer) NoteRelease();
}

// Combines the noted events with the change since the last poll. In a quick tap both polls read
// up, yet pressSeen_ and releaseSeen_ are set, so press and release are handled in one call.
void ScoringPanel::OnUpdate() {
    const bool down = engine::EventSystem::Main().FirstPointerDown() == kPrimaryPointer;
    const bool pressed = pressSeen_ || (down && !wasDown_);
    const bool released = releaseSeen_ || (!down && wasDown_);
    wasDown_ = down;
    // Cleared before the early return, so a tap during the entrance cannot count as a rating once
    // the page settles.
    pressSeen_ = releaseSeen_ = false;
    // A rating is taken only once the page has settled: a tap during its entrance is ignored.
    if (!isClick || !AcceptsTaps()) {
        // A finger held since the entrance makes no new press edge, so sliding it over the stars
        // lights nothing until it is lifted and pressed again.
        isSelectStar = false;
        return;
    }
    if (pressed) isSelectStar = true;
    // A release counts wherever it happens: sliding off the row leaves the last star lit, and that
    // is the rating taken.
    if (!released) return;
    isSelectStar = false;
    if (selectStarIndex == -1) return;
    isClick = false;
    // Only the highest star counts as full marks.
    const bool fullMarks = selectStarIndex >= static_cast<int>(ScoringStarItems.size()) - 1;
    const engine::Handle<AppStoreReviewPanel> dialog = appStoreRatingPanel;
    // With five stars, index 4 leads to the top page and index 3 to the low one. The exit callback
    // asks for it, so it starts about 0.4 s later, when this page is gone.
    Hide(
        [dialog, fullMarks] {
            AppStoreReviewPanel* panel = dialog.Get();
            if (panel == nullptr) return;
            if (fullMarks) {
                panel->FullMarks();
            } else {
                panel->LowScore();
            }
        },
        kHideDelaySeconds);
}

void ScoringPanel::RemapReferences(const engine::CloneMap& map) {
    ScoringUIBase::RemapReferences(map);
    for (auto& star : ScoringStarItems) star = map.Remap(star);
}

// ---- the top-rating page -------------------------------------------------------------------------------

void FullMarksPanel::Init() {
    if (notNowButton) notNowButton->onClick.AddListener([this] { NotNowButton(); });
    if (reviewButton) reviewButton->onClick.AddListener([this] { ReviewButton(); });
}

void FullMarksPanel::NotNowButton() {
    if (!AcceptsTaps()) return;
    // The dialog's close fade waits 0.1 s and lasts 0.25 s, the same as the page's own fade, so
    // both vanish together.
    if (AppStoreReviewPanel* dialog = appStoreRatingPanel.Get()) dialog->Close();
    Hide(nullptr, 0.0f);
}

void FullMarksPanel::ReviewButton() {
    // Once per dialog: the page stops taking taps as it hides, so a second tap opens no second link.
    if (!AcceptsTaps()) return;
    if (AppStoreReviewPanel* dialog = appStoreRatingPanel.Get()) {
        engine::Device::Instance().OpenUrl(dialog->AppStoreURL());
        dialog->Close();
    }
    Hide(nullptr, 0.0f);
}

void FullMarksPanel::RemapReferences(const engine::CloneMap& map) {
    ScoringUIBase::RemapReferences(map);
    notNowButton = map.Remap(notNowButton);
    reviewButton = map.Remap(reviewButton);
}

// ---- the low-rating page -------------------------------------------------------------------------------

void LowScorePanel::Init() {
    if (okayButton) okayButton->onClick.AddListener([this] { OkayButton(); });
}

void LowScorePanel::OkayButton() {
    if (!AcceptsTaps()) return;
    if (AppStoreReviewPanel* dialog = appStoreRatingPanel.Get()) dialog->Close();
    Hide(nullptr, 0.0f);
}

void LowScorePanel::RemapReferences(const engine::CloneMap& map) {
    ScoringUIBase::RemapReferences(map);
    okayButton = map.Remap(okayButton);
}

// ---- one star ------------------------------------------------------------------------------------------

engine::Image* ScoringStarItem::Image() {
    if (!_image && object().childCount() > 0) _image = object().child(0).GetComponent<engine::Image>();
    return _image.Get();
}

void ScoringStarItem::Show() { SetStarColor(false); }

void ScoringStarItem::SetStarColor(bool lit) {
    if (engine::Image* image = Image()) image->SetColor(lit ? kLit : kUnlit);
}

bool ScoringStarItem::IsLit() const {
    const engine::Image* image = _image.Get();
    return image != nullptr && image->color() == kLit;
}

void ScoringStarItem::OnPointerDown(const engine::PointerEventData& event) {
    ScoringPanel* panel = scoringPanel.Get();
    if (panel == nullptr || !panel->AcceptsTaps()) return;
    // Lit during the event itself, so a quick tap already has its rating when the next poll
    // handles the release.
    panel->UpdateStars(index);
    if (event.pointerId == kPrimaryPointer) panel->NotePress();
}

// Passed on without a tap check, since OnUpdate drops a release that arrives while the page is not
// ready.
void ScoringStarItem::OnPointerUp(const engine::PointerEventData& event) {
    if (ScoringPanel* panel = scoringPanel.Get(); panel != nullptr && event.pointerId == kPrimaryPointer) {
        panel->NoteRelease();
    }
}

void ScoringStarItem::OnPointerEnter(const engine::PointerEventData& /*event*/) {
    ScoringPanel* panel = scoringPanel.Get();
    if (panel != nullptr && panel->isSelectStar && panel->AcceptsTaps()) panel->UpdateStars(index);
}

// Covers a pointer already inside the star, for which no new enter event comes; isSelectStar is
// set in OnUpdate, so following starts after the poll that saw the press.
void ScoringStarItem::OnPointerMove(const engine::PointerEventData& /*event*/) {
    ScoringPanel* panel = scoringPanel.Get();
    if (panel != nullptr && panel->isSelectStar && panel->AcceptsTaps()) panel->UpdateStars(index);
}

void ScoringStarItem::RemapReferences(const engine::CloneMap& map) {
    scoringPanel = map.Remap(scoringPanel);
    _image = map.Remap(_image);
}

}  // namespace orvo::AppStoreReview
