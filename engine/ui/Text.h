#pragma once
// Text: a label. With richText on, the text may carry markup tags (<color=#22D3EC>12</color>, <b>, <size=40>)
// that style what is between them; the tags stay in text() and VisibleText() is what a reader sees.
#include "engine/ui/Graphic.h"

#include <string>
#include <string_view>
#include <utility>

namespace engine {

class Text : public Cloneable<Text, Graphic> {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    // Copies `text` into the label's own buffer, which keeps its capacity: a label shown again and again
    // stops allocating once it has held its longest text.
    void AssignText(std::string_view text) { text_.assign(text.data(), text.size()); }
    bool richText = true;

    // The text without its markup tags when richText is on (a <br> becomes a line break); as it is
    // otherwise. Only known tags are removed: any other "<...>" shows literally, as it would on screen.
    std::string VisibleText() const;
    static std::string StripRichTags(std::string_view text);

private:
    std::string text_;
};

}  // namespace engine
