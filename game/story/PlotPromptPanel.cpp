/*
 * Runs the caption banner that two static delegates drive. Init finds the fade group and
 * subscribes. Both handlers end in FadeTo, which holds the one current tween and, for a hide,
 * closes the panel through the UI manager when the fade is done.
 */
#include "game/story/PlotPromptPanel.h"

#include "engine/core/Object.h"
#include "engine/i18n/Localizer.h"
#include "engine/tween/TweenRunner.h"
#include "game/core/ui/UIManager.h"

namespace orvo {

void PlotPromptPanel::Init() {
    UIBase::Init();
    canvasGroup = object().GetComponent<engine::CanvasGroup>();
    // A repeated Init must not subscribe again: the new ids would overwrite the old ones, and
    // OnDestroyed could then no longer remove the first pair.
    if (listening_) return;
    // The listeners go with the panel (OnDestroyed), so a destroyed banner is never called.
    showListener_ = ShowPlotPrompt.AddListener(
        [this](const std::string& term, float showTime, engine::Color baseColor, engine::Color textColor) {
            ShowPlotPromptTerm(term, showTime, baseColor, textColor);
        });
    hideListener_ = HidePlotPrompt.AddListener([this](float hideTime) { HidePlotPromptTerm(hideTime); });
    listening_ = true;
}

void PlotPromptPanel::Show() { UIBase::Show(); }

void PlotPromptPanel::Hide() { UIBase::Hide(); }

void PlotPromptPanel::ShowPlotPromptTerm(const std::string& term, float showTime, engine::Color baseColor,
                                         engine::Color textColor) {
    if (canvasGroup) canvasGroup->SetAlpha(0.0f);
    if (poltText) {
        engine::Object& textObject = poltText->object();
        if (term.empty()) {
            textObject.SetActive(false);
        } else {
            textObject.SetActive(true);
            // Through buffers of our own, so that a banner shown again allocates nothing.
            shownText_.assign(engine::Localizer::Shared().TranslateView(term));
            shownText_ = engine::FixRightToLeft(std::move(shownText_));
            poltText->AssignText(shownText_);
        }
        poltText->SetColor(textColor);
    }
    if (basePanel) basePanel->SetColor(baseColor);
    FadeTo(1.0f, showTime, false);
}

void PlotPromptPanel::HidePlotPromptTerm(float hideTime) { FadeTo(0.0f, hideTime, true); }

void PlotPromptPanel::FadeTo(float alpha, float seconds, bool closeWhenDone) {
    // Two tweens writing the same alpha would work against each other, so the old one goes first.
    fade_.Kill();
    engine::CanvasGroup* group = canvasGroup.Get();
    if (group == nullptr) {
        // With no group there is no tween whose completion could close the panel, so a hide closes
        // it at once.
        if (closeWhenDone) UIManager::Close(PanelName::PlotPromptPanel);
        return;
    }
    engine::Handle<engine::HandleTarget> owner(group);
    fade_ = engine::TweenRunner::Main()
                .To(owner, [group] { return group->alpha(); }, [group](float value) { group->SetAlpha(value); },
                    alpha, seconds)
                .SetUpdate(engine::UpdateType::GameTime);
    // Closes by panel name and captures nothing, so the callback holds no pointer to this panel.
    if (closeWhenDone) fade_.OnComplete([] { UIManager::Close(PanelName::PlotPromptPanel); });
}

void PlotPromptPanel::RemapReferences(const engine::CloneMap& map) {
    UIBase::RemapReferences(map);
    canvasGroup = map.Remap(canvasGroup);
    basePanel = map.Remap(basePanel);
    poltText = map.Remap(poltText);
}

void PlotPromptPanel::OnDestroyed() {
    fade_.Kill();
    // The delegates are static and outlive the panel, while their listeners hold a raw this. A
    // panel that was never initialised has no ids to give back.
    if (listening_) {
        ShowPlotPrompt.RemoveListener(showListener_);
        HidePlotPrompt.RemoveListener(hideListener_);
        listening_ = false;
    }
    UIBase::OnDestroyed();
}

}  // namespace orvo
