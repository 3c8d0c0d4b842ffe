#pragma once
// Dropdown: a list of options with one selected (the developer panel's language and drama pickers).
//
// The value is the selected option's index, kept within the list; onValueChanged runs when it changes.
// The caption text (and image) show the selected option. Headless: there is no pop-up list; code sets
// the value.
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

#include <string>
#include <vector>

namespace engine {

class Dropdown : public Cloneable<Dropdown, Selectable> {
public:
    struct OptionData {
        std::string text;
        std::string image;  // sprite name
    };

    // ---- options -------------------------------------------------------------------------------
    const std::vector<OptionData>& options() const { return options_; }
    // Appends; the value stays.
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& options);
    // Empties the list; the value becomes 0.
    void ClearOptions();

    // ---- value ---------------------------------------------------------------------------------
    int value() const { return value_; }
    // Clamped to the list; ignored while the list is empty.
    void SetValue(int value) { Set(value, true); }
    void SetValueWithoutNotify(int value) { Set(value, false); }
    // Shows the selected option in the caption.
    void RefreshShownValue();

    UIEvent<int> onValueChanged;
    Handle<Text> captionText;
    Handle<Image> captionImage;

    void RemapReferences(const CloneMap& map) override;

private:
    void Set(int value, bool notify);

    std::vector<OptionData> options_;
    int value_ = 0;
};

}  // namespace engine
