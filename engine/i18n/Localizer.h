#pragma once
// The text-localisation service: the loaded terms, the current language and the lookup every shown text
// goes through. Game code passes terms ("LoveTalk3", "Not enough gems"), never finished texts, so that a
// change of language reaches every label: localised text components subscribe to OnLanguageChanged and
// translate their term again when it fires.
//
// Main thread only.
#include "engine/i18n/TermDatabase.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Localizer {
    struct ListenerList;

public:
    using Listener = std::function<void()>;

    // One registered language-changed listener. Removing or destroying it stops the calls; it may outlive
    // its localiser. Move-only.
    class Subscription {
    public:
        Subscription() = default;
        Subscription(Subscription&& other) noexcept;
        Subscription& operator=(Subscription&& other) noexcept;
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;
        ~Subscription();

        void Remove();
        // Still registered with a living localiser.
        bool Active() const;

    private:
        friend class Localizer;
        Subscription(std::weak_ptr<ListenerList> list, std::uint64_t id);

        std::weak_ptr<ListenerList> list_;
        std::uint64_t id_ = 0;
    };

    // No terms and no languages until SetTerms.
    Localizer();
    ~Localizer();
    Localizer(const Localizer&) = delete;
    Localizer& operator=(const Localizer&) = delete;

    // The process-wide localiser that the game's texts use.
    static Localizer& Shared();

    // ---- Terms
    // Replaces terms and languages. The current language stays when the new terms have it enabled, else
    // the default language (the first listed) becomes current. Listeners are told: any text may differ.
    void SetTerms(TermDatabase terms);
    const TermDatabase& Terms() const { return terms_; }

    // ---- Languages
    // Every language of the terms, in file order, with its enabled flag.
    const std::vector<Language>& Languages() const { return terms_.Languages(); }
    // The current language's name; empty while no terms are loaded.
    const std::string& CurrentLanguage() const;
    bool HasEnabledLanguage(std::string_view name) const;
    // Makes the enabled language of that name current, telling the listeners when it differs from the
    // current one. Without an enabled language of that name: false, and the current language stays.
    bool SetCurrentLanguage(std::string_view name);

    // ---- Lookup
    // The term's text in the current language, else in the default language. A term that is not loaded,
    // or has neither text, comes back as the term itself so the gap shows on screen; each such term is
    // logged once (again after new terms are set).
    std::string Translate(std::string_view term) const;
    // The same text without a copy: a view into the loaded terms (or of `term` itself), valid until the
    // terms are set again or `term` goes away.
    std::string_view TranslateView(std::string_view term) const;
    // The term's text, or `fallback` (its built-in English) while no terms are loaded at all: texts that
    // can be needed before the terms are read (the saved records are read first) or by code running
    // without content. A term missing from loaded terms is logged once and also shows `fallback`.
    std::string_view TranslateOr(std::string_view term, std::string_view fallback) const;
    // The term's text (TranslateOr) with its placeholders "{0}", "{1}", ... filled by `args`.
    std::string Format(std::string_view term, std::string_view fallback,
                       std::initializer_list<std::string_view> args) const;
    // The same, appended to `out`: with a reserved buffer it allocates nothing.
    void AppendFormat(std::string& out, std::string_view term, std::string_view fallback,
                      std::initializer_list<std::string_view> args) const;

    // ---- Change notification
    // Called after the current language changes and after SetTerms. Listeners added during a
    // notification wait for the next one; listeners removed during it are not called.
    [[nodiscard]] Subscription OnLanguageChanged(Listener listener);

private:
    void NotifyLanguageChanged();
    void ReportOnce(std::string_view term, const std::string& message) const;

    TermDatabase terms_;
    std::optional<std::size_t> current_;
    std::shared_ptr<ListenerList> listeners_;
    mutable std::set<std::string, std::less<>> reported_;  // terms already logged as missing
};

// Reorders a right-to-left text for display. None of the shipped languages is written right to left, so
// the text comes back unchanged; texts that would need it (the plot prompt's) already pass through here,
// so adding such a language means changing only this function.
std::string FixRightToLeft(std::string text);

// Appends `text` to `out` with each placeholder "{N}" (N a single digit) replaced by args[N]. A translation
// may order its placeholders as its language needs, or leave one out; a placeholder without an argument and
// any other brace are copied as they stand, so a text that drifted from its arguments shows, never fails.
void AppendFilled(std::string& out, std::string_view text, std::initializer_list<std::string_view> args);

}  // namespace engine
