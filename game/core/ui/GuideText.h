#pragma once
// The hint lines of the tutorial mask. Each member's name is also its localisation term, so the names
// are spelt as the terms are.
#include <string_view>

namespace orvo {

enum class GuideText : int {
    CatFeedGuide = 0,
    CatMoodGuide = 1,
    SelectOutfit = 2,
    GetMoreStars = 3,
    TapAny = 4,
};

// The member's name: the term of its hint ("CatFeedGuide"). Empty for a value that names no member.
constexpr std::string_view GuideTextTerm(GuideText text) {
    switch (text) {
        case GuideText::CatFeedGuide: return "CatFeedGuide";
        case GuideText::CatMoodGuide: return "CatMoodGuide";
        case GuideText::SelectOutfit: return "SelectOutfit";
        case GuideText::GetMoreStars: return "GetMoreStars";
        case GuideText::TapAny: return "TapAny";
    }
    return {};
}

}  // namespace orvo
