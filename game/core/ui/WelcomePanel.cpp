/*
 * Runs the terms popup as two tween sequences kept in sequence_, one that brings it in and one
 * that takes it out. Show locks both buttons through isClick and its last callback unlocks them;
 * accepting locks them again until a later Show has played. The way out ends by asking UIManager
 * to close the panel. Callbacks that touch the panel hold a handle and check it first, since they
 * run later than the call that made them.
 */
#include "game/core/ui/WelcomePanel.h"

#include "engine/device/Device.h"
#include "engine/tween/TweenRunner.h"
#include "game/core/LinkSettings.h"
#include "game/core/data/DataManager.h"
#include "game/core/ui/UIManager.h"

namespace orvo {
namespace {

engine::Tween ScaleTo(engine::RectTransform* popup, float scale, float seconds, engine::Ease ease) {
    engine::TweenRunner& runner = engine::TweenRunner::Main();
    // A missing popup still gives a tween of the same length, so the steps that follow it in a
    // sequence keep their times.
    if (popup == nullptr) return runner.To({}, [] { return 0.0f; }, [](float) {}, 0.0f, seconds);
    return runner
        .To(engine::Handle<engine::HandleTarget>(popup), [popup] { return popup->localScale(); },
            [popup](const engine::Vec3& value) { popup->SetLocalScale(value); }, engine::Vec3{scale, scale, scale}, seconds)
        .SetEase(ease);
}

engine::Tween FadeTo(engine::CanvasGroup* group, float alpha, float seconds, engine::Ease ease) {
    engine::TweenRunner& runner = engine::TweenRunner::Main();
    if (group == nullptr) return runner.To({}, [] { return 0.0f; }, [](float) {}, 0.0f, seconds);
    return runner
        .To(engine::Handle<engine::HandleTarget>(group), [group] { return group->alpha(); },
            [group](float value) { group->SetAlpha(value); }, alpha, seconds)
        .SetEase(ease);
}

}  // namespace

void WelcomePanel::Init() {
    UIBase::Init();
    const engine::Handle<WelcomePanel> self(this);
    if (okButton) okButton->onClick.AddListener([self] {
        if (WelcomePanel* panel = self.Get()) panel->OKButton();
    });
    if (termsButton) termsButton->onClick.AddListener([self] {
        if (WelcomePanel* panel = self.Get()) panel->OpenURL();
    });
}

void WelcomePanel::Show() {
    UIBase::Show();
    // A sequence left from an earlier show or accept could go on writing scale and alpha, so it is
    // stopped before the start values are set.
    sequence_.Kill();
    isClick = true;
    if (popup) popup->SetLocalScale({0.0f, 0.0f, 0.0f});
    if (group) group->SetAlpha(0.0f);
    const engine::Handle<WelcomePanel> self(this);
    sequence_ = engine::TweenRunner::Main().CreateSequence(engine::Handle<engine::HandleTarget>(this));
    sequence_.AppendInterval(0.7f);
    sequence_.Append(ScaleTo(popup.Get(), 1.0f, 0.3f, engine::Ease::OutQuad));
    // Join starts the fade together with the scale: fade from 0.7 to 0.9 s, scale from 0.7 to 1.0
    // s, so the callback below unlocks the buttons at 1.0 s.
    sequence_.Join(FadeTo(group.Get(), 1.0f, 0.2f, engine::Ease::InQuad));
    sequence_.AppendCallback([self] {
        if (WelcomePanel* panel = self.Get()) panel->isClick = false;
    });
    // Both hooks may be unset; an unset query counts as no rectangle showing, and Hide then brings
    // none back.
    isShowMRec = ads.isShowMRec && ads.isShowMRec();
    if (ads.showBanner) ads.showBanner("Banner");
}

void WelcomePanel::Hide() {
    UIBase::Hide();
    if (isShowMRec && ads.showMRec) ads.showMRec("MRec");
}

void WelcomePanel::OpenURL() {
    if (isClick) return;
    const std::string& link = LinkSettings::Current().termsOfUseURL;
    if (!link.empty()) engine::Device::Instance().OpenUrl(link);
}

void WelcomePanel::OKButton() {
    if (isClick) return;
    isClick = true;
    sequence_.Kill();
    sequence_ = engine::TweenRunner::Main().CreateSequence(engine::Handle<engine::HandleTarget>(this));
    // Times count from the tap: the box shrinks from 0 to 0.3 s, the fade runs from 0.3 to 0.5 s,
    // and the close comes as the fade ends.
    sequence_.Insert(0.0f, ScaleTo(popup.Get(), 0.0f, 0.3f, engine::Ease::InQuad));
    sequence_.Insert(0.3f, FadeTo(group.Get(), 0.0f, 0.2f, engine::Ease::OutQuad));
    sequence_.InsertCallback(0.5f, [] { UIManager::Close(PanelName::WelcomePanel); });
    DataManager::_gameData.isOpenTermsOfService = true;
    DataManager::ToJsonAndSave(DataManager::_gameData);
}

void WelcomePanel::OnDestroyed() { sequence_.Kill(); }

void WelcomePanel::RemapReferences(const engine::CloneMap& map) {
    group = map.Remap(group);
    popup = map.Remap(popup);
    okButton = map.Remap(okButton);
    termsButton = map.Remap(termsButton);
}

}  // namespace orvo
