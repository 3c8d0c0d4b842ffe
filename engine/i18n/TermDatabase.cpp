/*
 * Turns a parsed JSON document into tables of languages and translated texts, then answers lookups
 * on them. The loading entry points meet in FromJson, which fills a fresh local database, so a
 * fault throws before the caller receives anything half-filled. Languages are read before terms
 * because each text is stored under an index looked up in the language table. Lookups give an
 * empty result on a miss and leave any fallback to the caller.
 */
#include "engine/i18n/TermDatabase.h"

namespace engine {
namespace {

[[noreturn]] void Fail(const std::string& fileName, const std::string& what) { throw ContentError(fileName, what); }

// The name is passed empty while it is still unread: index 1 gives "languages[1]" at first and
// "languages[1] ('French')" once the name is known.
std::string LanguageLabel(std::size_t index, const std::string& name) {
    std::string label = "languages[" + std::to_string(index) + "]";
    if (!name.empty()) label += " ('" + name + "')";
    return label;
}

// A member that must be a non-empty string.
std::string ReadName(const json::Json& object, const char* member, const std::string& where,
                     const std::string& fileName) {
    auto it = object.find(member);
    // The type test must come before get_ref, which on a value that is not a string would throw
    // the JSON library's own error instead of one naming the file.
    if (it == object.end() || !it->is_string() || it->get_ref<const std::string&>().empty())
        Fail(fileName, where + ": needs a non-empty \"" + member + "\"");
    return it->get<std::string>();
}

}  // namespace

TermDatabase TermDatabase::FromResource(const json::Json& root, const ResourceFile& file) {
    return FromJson(root, file.Name());
}

TermDatabase TermDatabase::FromJson(const json::Json& root, const std::string& fileName) {
    if (!root.is_object()) Fail(fileName, "expected an object with \"languages\" and \"terms\"");
    TermDatabase db;
    db.ReadLanguages(root, fileName);
    db.ReadTerms(root, fileName);
    return db;
}

TermDatabase TermDatabase::FromText(const std::string& text, const std::string& fileName) {
    // ParseText reports every fault of the text itself (syntax, numbers out of range) as a ContentError.
    return FromJson(Resources::ParseText(text, fileName), fileName);
}

void TermDatabase::ReadLanguages(const json::Json& root, const std::string& fileName) {
    auto list = root.find("languages");
    if (list == root.end() || !list->is_array()) Fail(fileName, "needs a \"languages\" array");
    if (list->empty()) Fail(fileName, "\"languages\" lists no language; the first one is the default");

    std::map<std::string, std::string> codes;  // code -> the language that uses it
    for (std::size_t i = 0; i < list->size(); ++i) {
        const json::Json& entry = (*list)[i];
        if (!entry.is_object()) Fail(fileName, LanguageLabel(i, "") + ": expected an object");
        Language language;
        language.name = ReadName(entry, "name", LanguageLabel(i, ""), fileName);
        const std::string label = LanguageLabel(i, language.name);
        language.code = ReadName(entry, "code", label, fileName);
        if (auto enabled = entry.find("enabled"); enabled != entry.end()) {
            if (!enabled->is_boolean()) Fail(fileName, label + ": \"enabled\" must be true or false");
            language.enabled = enabled->get<bool>();
        }
        // Terms pick their texts' languages by name, and a code stands for one language, so both are unique.
        if (languageByName_.count(language.name)) Fail(fileName, label + ": the language is listed twice");
        if (auto used = codes.find(language.code); used != codes.end())
            Fail(fileName, label + ": code '" + language.code + "' is already used by '" + used->second + "'");
        // Both maps copy the name before the move below takes it away. The list's size before the
        // push is the index this language is about to get, 0 for the first.
        codes.emplace(language.code, language.name);
        languageByName_.emplace(language.name, languages_.size());
        languages_.push_back(std::move(language));
    }
}

void TermDatabase::ReadTerms(const json::Json& root, const std::string& fileName) {
    auto terms = root.find("terms");
    if (terms == root.end() || !terms->is_object()) Fail(fileName, "needs a \"terms\" object");
    for (const auto& [term, texts] : terms->items()) {
        if (term.empty()) Fail(fileName, "terms: a term has an empty key");
        // A term without any usable text is still stored, with an empty list: HasTerm then answers
        // true while Text gives an empty view.
        terms_[term] = ReadTerm(term, texts, fileName);
    }
}

TermDatabase::Translations TermDatabase::ReadTerm(const std::string& term, const json::Json& texts,
                                                  const std::string& fileName) const {
    const std::string where = "term '" + term + "'";
    if (!texts.is_object()) Fail(fileName, where + ": expected an object of texts by language name");
    Translations result;
    for (const auto& [languageName, text] : texts.items()) {
        // A misspelt language name would silently leave that language on the fallback text.
        auto language = FindLanguage(languageName);
        if (!language) Fail(fileName, where + ": unknown language '" + languageName + "'");
        if (!text.is_string()) Fail(fileName, where + ": the " + languageName + " text is not a string");
        // An empty text counts as untranslated, so the lookup falls back to the default language.
        if (text.get_ref<const std::string&>().empty()) continue;
        // With English at 0 and French at 1, {"English": "Hi", "French": ""} leaves the single
        // entry {0, "Hi"}.
        result.push_back({*language, text.get<std::string>()});
    }
    return result;
}

// Disabled languages are found too, so a caller that selects a language must check the enabled
// flag itself.
std::optional<std::size_t> TermDatabase::FindLanguage(std::string_view name) const {
    auto it = languageByName_.find(name);
    if (it == languageByName_.end()) return std::nullopt;
    return it->second;
}

// The views point at the map's own keys and must not outlive the database's terms.
std::vector<std::string_view> TermDatabase::TermKeys() const {
    std::vector<std::string_view> keys;
    keys.reserve(terms_.size());
    for (const auto& entry : terms_) keys.emplace_back(entry.first);
    return keys;
}

bool TermDatabase::HasTerm(std::string_view term) const { return terms_.find(term) != terms_.end(); }

// An unknown term and a missing translation look the same here; HasTerm tells them apart. A found
// text is a view into the stored string.
std::string_view TermDatabase::Text(std::string_view term, std::size_t language) const {
    auto it = terms_.find(term);
    if (it == terms_.end()) return {};
    return TextIn(it->second, language);
}

// The position in the list is not the language index, since untranslated languages are skipped, so
// the entries have to be searched.
std::string_view TermDatabase::TextIn(const Translations& texts, std::size_t language) {
    for (const Translation& t : texts) {
        if (t.language == language) return t.text;
    }
    return {};
}

}  // namespace engine
