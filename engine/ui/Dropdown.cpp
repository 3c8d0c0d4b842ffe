/*
 * Keeps an option list, a selected index and the caption in step. Changes to the options or the
 * index end in RefreshShownValue, and listeners run after it, so they see the new caption.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

namespace engine {

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) options_.push_back({text, {}});
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& options) {
    options_.insert(options_.end(), options.begin(), options.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options_.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::Set(int value, bool notify) {
    // With no options the upper bound below would be -1, under the lower one, which std::clamp
    // does not allow.
    if (options_.empty()) return;
    const int clamped = std::clamp(value, 0, static_cast<int>(options_.size()) - 1);
    // The comparison uses the clamped index: with three options and 2 selected, asking for 7
    // notifies nobody.
    if (clamped == value_) return;
    value_ = clamped;
    RefreshShownValue();
    if (notify) onValueChanged.Invoke(value_);
}

void Dropdown::RefreshShownValue() {
    const OptionData* shown = options_.empty() ? nullptr : &options_[static_cast<std::size_t>(value_)];
    if (Text* caption = captionText.Get()) caption->SetText(shown != nullptr ? shown->text : std::string());
    if (Image* image = captionImage.Get()) image->sprite = shown != nullptr ? shown->image : std::string();
}

void Dropdown::RemapReferences(const CloneMap& map) {
    captionText = map.Remap(captionText);
    captionImage = map.Remap(captionImage);
}

}  // namespace engine
