#pragma once
// The toast overlay: short localised messages that rise from a start point and fade, on real time so
// that they also show while the game is paused. The start-up opens it once the boot bar is done and it
// stays open for the run.
//
// Callers reach it only through the static delegate, which an initialised overlay listens to:
//     MessageBoxPanel::ShowMessageBox.Invoke("Not enough gems");
// (an overlay not initialised yet has no listener, so the toast is simply not shown). Each call starts
// its own toast at once: toasts asked for close together rise on top of each other. Toast items are
// pooled; the pool only grows when more toasts show at once than items exist. Main thread only.
#include "game/core/ui/UIBase.h"

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvent.h"

#include <deque>
#include <string>

namespace orvo {

class MessageBoxPanel;

// One toast: its label and the group that fades it.
class MessageBoxItem : public engine::Cloneable<MessageBoxItem, engine::Behaviour> {
public:
    // How a toast moves: up by kRise in kRiseSeconds (out-quart) while it fades in over kFadeInSeconds
    // (in-quart), holds kHoldSeconds, fades out over kFadeOutSeconds (in-quart); 1.3 s in all.
    static constexpr float kRise = 300.0f;
    static constexpr float kRiseSeconds = 0.3f;
    static constexpr float kFadeInSeconds = 0.15f;
    static constexpr float kHoldSeconds = 0.7f;
    static constexpr float kFadeOutSeconds = 0.3f;

    MessageBoxItem() = default;
    // A copy (a new item for the pool) takes the references, not the toast the original is playing.
    MessageBoxItem(const MessageBoxItem& other) : Cloneable(other), localize(other.localize), group(other.group) {}

    // ---- set by the template ------------------------------------------------------------------------
    engine::Handle<engine::LocalizedText> localize;
    engine::Handle<engine::CanvasGroup> group;

    // Shows `term` at `panel`'s start position, plays the toast and hands the item back to the panel.
    void Show(const std::string& term, MessageBoxPanel& panel);
    bool IsShowing() const { return sequence_.IsActive(); }

    void RemapReferences(const engine::CloneMap& map) override;
    void OnDestroyed() override;

private:
    engine::Sequence sequence_;
};

class MessageBoxPanel : public engine::Cloneable<MessageBoxPanel, UIBase> {
public:
    // The entry point for every caller: shows a toast with the term's text.
    static inline engine::UIEvent<const std::string&> ShowMessageBox;

    // ---- set by the template ------------------------------------------------------------------------
    engine::Handle<engine::Object> boxItem;                 // the toast item (carries a MessageBoxItem)
    engine::Handle<engine::Object> hidePool;                // idle items wait here
    engine::Handle<engine::Object> showPool;                // showing items live here
    engine::Handle<engine::RectTransform> startPosition;    // where each toast starts

    // ---- state --------------------------------------------------------------------------------------
    std::deque<engine::Handle<MessageBoxItem>> bosItemPool;  // idle items, oldest first

    // ---- the panel cycle ----------------------------------------------------------------------------
    // Pools the template's item and listens to ShowMessageBox.
    void Init() override;
    void Show() override;
    void Hide() override;

    // ---- toasts -------------------------------------------------------------------------------------
    // The first idle item (moved under showPool), or a new copy of boxItem there; then shows `term`.
    void ShowMessage(const std::string& term);
    // The term a hardware key (Q, or the back key) shows: leaving the game is not offered before the
    // terms are accepted.
    static constexpr const char* kKeyTerm = "Before playing this game, you have to accept our Terms of Service.";
    // Back to the idle queue, under hidePool.
    void HideItem(MessageBoxItem& item);

    // Each frame while it is active: Q of a hardware keyboard, or the back key, shows kKeyTerm.
    void OnUpdate() override;
    void RemapReferences(const engine::CloneMap& map) override;
    void OnDestroyed() override;

private:
    engine::ListenerId showListener_ = 0;
    bool listening_ = false;
};

}  // namespace orvo
