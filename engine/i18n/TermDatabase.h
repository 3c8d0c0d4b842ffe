#pragma once
// The game's localised texts: the languages it ships and, for each term, its text per language.
//
// A terms file is JSON:
//     {"languages": [{"name": "English", "code": "en"}, {"name": "French", "code": "fr", "enabled": true}],
//      "terms": {"LoveTalk1": {"English": "...", "French": "..."}}}
// The first language listed is the default: it is the language a fresh localiser starts in and the
// fallback for a term that has no text in the current language. A term may lack some languages (it then
// shows the default text); everything else that is malformed is a ContentError naming the file.
#include "engine/assets/ContentError.h"
#include "engine/assets/Resources.h"
#include "engine/storage/Json.h"

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Language {
    std::string name;     // the name the game selects it by ("English", "French")
    std::string code;     // its ISO 639-1 code ("en", "fr")
    bool enabled = true;  // a disabled language is listed but cannot become the current one
};

class TermDatabase {
public:
    // The index of the default language in Languages().
    static constexpr std::size_t kDefaultLanguage = 0;

    // No languages and no terms: every lookup misses.
    TermDatabase() = default;

    // ---- Loading (ContentError naming the file for any fault)
    static TermDatabase FromResource(const json::Json& root, const ResourceFile& file);
    static TermDatabase FromJson(const json::Json& root, const std::string& fileName);
    // Parses and loads a whole file's text (the fuzz target and tests feed texts directly).
    static TermDatabase FromText(const std::string& text, const std::string& fileName);

    // ---- Languages, in file order
    const std::vector<Language>& Languages() const { return languages_; }
    std::optional<std::size_t> FindLanguage(std::string_view name) const;

    // ---- Terms
    std::size_t TermCount() const { return terms_.size(); }
    // Every term key, in sorted order.
    std::vector<std::string_view> TermKeys() const;
    bool HasTerm(std::string_view term) const;
    // The term's own text in one language (no fallback); empty when the term or that text is absent.
    std::string_view Text(std::string_view term, std::size_t language) const;

private:
    struct Translation {
        std::size_t language;
        std::string text;
    };
    // Only the texts a file gives are stored, so memory follows the file's size whatever it claims.
    using Translations = std::vector<Translation>;

    static std::string_view TextIn(const Translations& texts, std::size_t language);
    void ReadLanguages(const json::Json& root, const std::string& fileName);
    void ReadTerms(const json::Json& root, const std::string& fileName);
    Translations ReadTerm(const std::string& term, const json::Json& texts, const std::string& fileName) const;

    std::vector<Language> languages_;
    std::map<std::string, std::size_t, std::less<>> languageByName_;
    std::map<std::string, Translations, std::less<>> terms_;
};

}  // namespace engine
