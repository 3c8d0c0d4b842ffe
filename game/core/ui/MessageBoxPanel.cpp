/*
 * Plays toasts from a queue of reusable items. A call on the static delegate reaches ShowMessage,
 * which takes the oldest idle item or copies the template's, moves it under the showing parent and
 * starts it. The item then runs one tween sequence, whose last callback hands it back to the panel
 * through HideItem. An item is therefore either in the queue or playing.
 */
#include "game/core/ui/MessageBoxPanel.h"

#include "engine/device/Device.h"

#include "engine/tween/TweenRunner.h"

namespace orvo {

// ---- MessageBoxItem ------------------------------------------------------------------------------------

void MessageBoxItem::Show(const std::string& term, MessageBoxPanel& panel) {
    if (localize) localize->SetTerm(term);
    auto* rect = object().GetComponent<engine::RectTransform>();
    // A reused item still stands where its last toast ended, and the rise below is relative, so
    // the position must be reset first.
    if (rect != nullptr && panel.startPosition) rect->SetPosition(panel.startPosition->position());
    engine::CanvasGroup* fade = group.Get();
    if (fade != nullptr) fade->SetAlpha(0.0f);

    // Never two sequences driving one item.
    sequence_.Kill();
    engine::TweenRunner& runner = engine::TweenRunner::Main();
    const engine::Handle<engine::HandleTarget> owner(this);
    sequence_ = runner.CreateSequence(owner);
    if (rect != nullptr) {
        // The end value is added to the current y: a toast starting at -100 ends at 200.
        sequence_.Append(runner
                             .To(owner, [rect] { return rect->anchoredPosition().y; },
                                 [rect](float y) { rect->SetAnchoredPosition({rect->anchoredPosition().x, y}); },
                                 kRise, kRiseSeconds)
                             .SetRelative()
                             .SetEase(engine::Ease::OutQuart));
    }
    if (fade != nullptr) {
        const engine::TweenRef fadeIn = runner
                                            .To(owner, [fade] { return fade->alpha(); },
                                                [fade](float alpha) { fade->SetAlpha(alpha); }, 1.0f, kFadeInSeconds)
                                            .SetEase(engine::Ease::InQuart);
        // Joined, the fade runs beside the rise: rise 0 to 0.3 s, fade in 0 to 0.15 s, hold until
        // 1.0 s, fade out until 1.3 s. Without a rectangle there is no rise to join, so the fade
        // comes first.
        if (rect != nullptr) {
            sequence_.Join(fadeIn);
        } else {
            sequence_.Append(fadeIn);
        }
    } else if (rect == nullptr) {
        sequence_.AppendInterval(kRiseSeconds);
    }
    sequence_.AppendInterval(kHoldSeconds);
    if (fade != nullptr) {
        sequence_.Append(runner
                             .To(owner, [fade] { return fade->alpha(); },
                                 [fade](float alpha) { fade->SetAlpha(alpha); }, 0.0f, kFadeOutSeconds)
                             .SetEase(engine::Ease::InQuart));
    } else {
        // Without a group the wait stands in for the fade, so the item goes back to the panel at
        // the same time.
        sequence_.AppendInterval(kFadeOutSeconds);
    }
    // The panel may be destroyed while the toast plays; the handle is then empty and the item is
    // not handed back.
    const engine::Handle<MessageBoxPanel> owningPanel(&panel);
    sequence_.AppendCallback([this, owningPanel] {
        if (MessageBoxPanel* target = owningPanel.Get()) target->HideItem(*this);
    });
    sequence_.SetUpdate(engine::UpdateType::Unscaled);
}

void MessageBoxItem::RemapReferences(const engine::CloneMap& map) {
    localize = map.Remap(localize);
    group = map.Remap(group);
}

// The sequence's callbacks hold plain pointers to this item and its components, so it must not
// outlive them.
void MessageBoxItem::OnDestroyed() { sequence_.Kill(); }

// ---- MessageBoxPanel -----------------------------------------------------------------------------------

void MessageBoxPanel::Init() {
    UIBase::Init();
    if (boxItem) {
        // The template's own item serves as the first toast and is also the source of later
        // copies, even while it is playing.
        if (auto* item = boxItem->GetComponent<MessageBoxItem>()) bosItemPool.emplace_back(item);
    }
    // A second listener would show every message twice.
    if (listening_) return;
    // The listener goes with the panel (OnDestroyed), so a destroyed overlay is never called.
    showListener_ = ShowMessageBox.AddListener([this](const std::string& term) { ShowMessage(term); });
    listening_ = true;
}

void MessageBoxPanel::Show() { UIBase::Show(); }

void MessageBoxPanel::OnUpdate() {
    const engine::Device& device = engine::Device::Instance();
    if (device.GetKeyDown(engine::KeyCode::Q) || device.GetKeyDown(engine::KeyCode::Escape)) {
        ShowMessageBox.Invoke(kKeyTerm);
    }
}

void MessageBoxPanel::Hide() { UIBase::Hide(); }

void MessageBoxPanel::ShowMessage(const std::string& term) {
    MessageBoxItem* item = nullptr;
    // Items destroyed with their pool (a scene change taking part of the overlay) are skipped.
    while (item == nullptr && !bosItemPool.empty()) {
        item = bosItemPool.front().Get();
        bosItemPool.pop_front();
    }
    if (item != nullptr) {
        // Done before Show, which sets a world position that a later change of parent would
        // disturb.
        if (showPool) item->object().SetParent(showPool.Get(), false);
    } else {
        if (!boxItem) return;
        // A copy enters the queue only when its toast ends. Three calls within 1.3 s on one item
        // make two copies, leaving three idle items afterwards.
        engine::Object& copy = engine::Object::Instantiate(*boxItem, showPool.Get(), true);
        item = copy.GetComponent<MessageBoxItem>();
        if (item == nullptr) return;
    }
    item->Show(term, *this);
}

void MessageBoxPanel::HideItem(MessageBoxItem& item) {
    bosItemPool.emplace_back(&item);
    if (hidePool) item.object().SetParent(hidePool.Get(), false);
}

void MessageBoxPanel::RemapReferences(const engine::CloneMap& map) {
    UIBase::RemapReferences(map);
    boxItem = map.Remap(boxItem);
    hidePool = map.Remap(hidePool);
    showPool = map.Remap(showPool);
    startPosition = map.Remap(startPosition);
}

void MessageBoxPanel::OnDestroyed() {
    // The delegate is static and outlives the panel, so the listener, which captures this panel,
    // is removed here.
    if (listening_) {
        ShowMessageBox.RemoveListener(showListener_);
        listening_ = false;
    }
    UIBase::OnDestroyed();
}

}  // namespace orvo
