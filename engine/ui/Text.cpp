/*
 * Strips markup from label text in one pass from left to right. StripRichTags hands what lies
 * between a '<' and the next '>' to IsMarkup; a yes skips the whole tag, a no copies the '<' as
 * plain text and moves on by one character. Each tag is judged alone, so opening and closing tags
 * need not match.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace engine {
namespace {

// Entries must be lower case: IsKnownTag lowers only the name taken from the text.
constexpr std::array<std::string_view, 33> kTags = {
    "b",      "i",        "u",         "s",         "color",       "size",        "material", "quad",  "alpha",
    "mark",   "sup",      "sub",       "font",      "align",       "sprite",      "link",     "nobr",  "lowercase",
    "uppercase", "smallcaps", "indent", "line-height", "line-indent", "voffset",   "cspace",   "mspace", "margin",
    "pos",    "width",    "rotate",    "style",     "gradient",    "br"};

// The cast matters because isalpha is undefined for negative char values, which UTF-8 bytes can
// be.
bool IsNameChar(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0 || c == '-'; }

bool IsKnownTag(std::string_view name) {
    return std::any_of(kTags.begin(), kTags.end(), [name](std::string_view tag) {
        return tag.size() == name.size() && std::equal(tag.begin(), tag.end(), name.begin(), [](char a, char b) {
                   return a == std::tolower(static_cast<unsigned char>(b));
               });
    });
}

// The tag between '<' and '>': true when it is markup; `lineBreak` when it stands for a new line.
bool IsMarkup(std::string_view inside, bool& lineBreak) {
    lineBreak = false;
    const bool closing = !inside.empty() && inside.front() == '/';
    if (closing) inside.remove_prefix(1);
    if (!closing && inside.size() > 1 && inside.front() == '#') {  // <#RRGGBB>: a colour shorthand
        return std::all_of(inside.begin() + 1, inside.end(),
                           [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
    }
    std::size_t end = 0;
    while (end < inside.size() && IsNameChar(inside[end])) ++end;
    const std::string_view name = inside.substr(0, end);
    if (name.empty() || !IsKnownTag(name)) return false;
    const std::string_view rest = inside.substr(end);
    // A closing tag may hold nothing after its name: "/b" passes, "/b " stays visible.
    if (closing && !rest.empty()) return false;
    // "size=40" passes, while "b1" fails because the name ends at 'b' and the rest starts with
    // '1'.
    if (!rest.empty() && rest.front() != '=' && rest.front() != ' ') return false;
    lineBreak = !closing && name.size() == 2 && std::tolower(static_cast<unsigned char>(name[0])) == 'b' &&
                std::tolower(static_cast<unsigned char>(name[1])) == 'r';
    return true;
}

}  // namespace

std::string Text::StripRichTags(std::string_view text) {
    std::string visible;
    visible.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const std::size_t close = text.find('>', i + 1);
            bool lineBreak = false;
            // In "1 < 2 <b>" the first '<' pairs with the final '>' but has no name after it, so
            // it is kept and the real tag is still found later.
            if (close != std::string_view::npos && IsMarkup(text.substr(i + 1, close - i - 1), lineBreak)) {
                if (lineBreak) visible.push_back('\n');
                i = close + 1;
                continue;
            }
        }
        visible.push_back(text[i]);
        ++i;
    }
    return visible;
}

std::string Text::VisibleText() const { return richText ? StripRichTags(text_) : text_; }

}  // namespace engine
