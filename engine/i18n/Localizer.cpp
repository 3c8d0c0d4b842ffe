/*
 * Looks up texts for a current language and tells listeners when that language or the table
 * changes. A lookup falls from the current language to the default language and then to the term
 * itself or the caller's fallback, and a failing term is logged at most once per table. Listeners
 * live in a shared list that subscriptions refer to weakly, so a Subscription may outlive the
 * Localizer.
 */
#include "engine/i18n/Localizer.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

struct Localizer::ListenerList {
    struct Entry {
        std::uint64_t id;
        std::shared_ptr<Listener> call;  // shared so a notification in progress keeps it alive
    };

    std::vector<Entry> entries;
    std::uint64_t nextId = 1;

    bool Contains(std::uint64_t id) const {
        return std::any_of(entries.begin(), entries.end(), [id](const Entry& e) { return e.id == id; });
    }
    void Remove(std::uint64_t id) {
        entries.erase(std::remove_if(entries.begin(), entries.end(), [id](const Entry& e) { return e.id == id; }),
                      entries.end());
    }
};

// ---- Subscription -----------------------------------------------------------------------------------

Localizer::Subscription::Subscription(std::weak_ptr<ListenerList> list, std::uint64_t id)
    : list_(std::move(list)), id_(id) {}

Localizer::Subscription::Subscription(Subscription&& other) noexcept
    : list_(std::move(other.list_)), id_(other.id_) {
    // Ids start at 1, so 0 matches no entry and the moved-from object's destructor removes
    // nothing.
    other.id_ = 0;
}

Localizer::Subscription& Localizer::Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        // The subscription held until now ends here; otherwise its listener would stay registered
        // with no owner to remove it.
        Remove();
        list_ = std::move(other.list_);
        id_ = other.id_;
        other.id_ = 0;
    }
    return *this;
}

Localizer::Subscription::~Subscription() { Remove(); }

void Localizer::Subscription::Remove() {
    if (auto list = list_.lock()) list->Remove(id_);
    list_.reset();
    id_ = 0;
}

bool Localizer::Subscription::Active() const {
    auto list = list_.lock();
    return list && list->Contains(id_);
}

// ---- Localizer --------------------------------------------------------------------------------------

Localizer::Localizer() : listeners_(std::make_shared<ListenerList>()) {}

Localizer::~Localizer() = default;

Localizer& Localizer::Shared() {
    static Localizer shared;
    return shared;
}

void Localizer::SetTerms(TermDatabase terms) {
    std::optional<std::size_t> next;
    if (current_) {
        // The old index means nothing in the new table, so the language is carried over by name.
        // This has to happen before terms_ is replaced, because Languages() still reads the old
        // table here.
        auto same = terms.FindLanguage(Languages()[*current_].name);
        if (same && terms.Languages()[*same].enabled) next = same;
    }
    // The default is taken without a look at its enabled flag; a table with no languages leaves no
    // current language.
    if (!next && !terms.Languages().empty()) next = TermDatabase::kDefaultLanguage;
    terms_ = std::move(terms);
    current_ = next;
    reported_.clear();
    // Sent even when the language stays the same, since its texts may have changed.
    NotifyLanguageChanged();
}

const std::string& Localizer::CurrentLanguage() const {
    static const std::string none;
    return current_ ? Languages()[*current_].name : none;
}

bool Localizer::HasEnabledLanguage(std::string_view name) const {
    auto index = terms_.FindLanguage(name);
    return index && Languages()[*index].enabled;
}

bool Localizer::SetCurrentLanguage(std::string_view name) {
    auto index = terms_.FindLanguage(name);
    if (!index || !Languages()[*index].enabled) return false;
    if (current_ == index) return true;
    current_ = index;
    NotifyLanguageChanged();
    return true;
}

std::string Localizer::Translate(std::string_view term) const { return std::string(TranslateView(term)); }

// The result views either the table's text or the caller's own characters, so it must not outlive
// whichever it came from; SetTerms replaces the table.
std::string_view Localizer::TranslateView(std::string_view term) const {
    if (!terms_.HasTerm(term)) {
        ReportOnce(term, "Localisation term '" + std::string(term) + "' is missing");
        return term;
    }
    if (current_) {
        std::string_view text = terms_.Text(term, *current_);
        if (text.empty()) text = terms_.Text(term, TermDatabase::kDefaultLanguage);
        if (!text.empty()) return text;
    }
    ReportOnce(term, "Localisation term '" + std::string(term) + "' has no text in " + CurrentLanguage() +
                         " nor in the default language");
    return term;
}

std::string_view Localizer::TranslateOr(std::string_view term, std::string_view fallback) const {
    if (terms_.TermCount() == 0) return fallback;
    const std::string_view text = TranslateView(term);
    // Addresses are compared, not contents, so a translation that happens to read the same as its
    // term still counts as text.
    return text.data() == term.data() ? fallback : text;  // the term itself: it has no text
}

std::string Localizer::Format(std::string_view term, std::string_view fallback,
                              std::initializer_list<std::string_view> args) const {
    std::string out;
    AppendFormat(out, term, fallback, args);
    return out;
}

void Localizer::AppendFormat(std::string& out, std::string_view term, std::string_view fallback,
                             std::initializer_list<std::string_view> args) const {
    AppendFilled(out, TranslateOr(term, fallback), args);
}

Localizer::Subscription Localizer::OnLanguageChanged(Listener listener) {
    const std::uint64_t id = listeners_->nextId++;
    listeners_->entries.push_back({id, std::make_shared<Listener>(std::move(listener))});
    return Subscription(listeners_, id);
}

void Localizer::NotifyLanguageChanged() {
    // A listener may add or remove listeners (a text component destroyed by another's refresh), so walk a
    // copy and skip those removed on the way.
    const std::vector<ListenerList::Entry> snapshot = listeners_->entries;
    for (const auto& entry : snapshot) {
        // Listeners added during the walk are not in the snapshot and wait for the next change.
        if (listeners_->Contains(entry.id) && *entry.call) (*entry.call)();
    }
}

void Localizer::ReportOnce(std::string_view term, const std::string& message) const {
    if (reported_.count(term)) return;
    reported_.emplace(term);
    Log::Warning(message);
}

std::string FixRightToLeft(std::string text) { return text; }

// Replaces {0} to {9} with the matching argument. With "{0} of {1}" and the arguments 3 and 5, the
// first brace is at 0 and gives "3", the second at 7 gives " of " and "5", and i ends at 10, the
// text's length. Inserted arguments aren't scanned again.
void AppendFilled(std::string& out, std::string_view text, std::initializer_list<std::string_view> args) {
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t open = text.find('{', i);
        if (open == std::string_view::npos) break;
        if (open + 2 < text.size() && text[open + 1] >= '0' && text[open + 1] <= '9' && text[open + 2] == '}') {
            const auto n = static_cast<std::size_t>(text[open + 1] - '0');
            if (n < args.size()) {
                out.append(text.substr(i, open - i));
                out.append(args.begin()[n]);
                i = open + 3;
                continue;
            }
        }
        // Not a usable placeholder, such as {7} with two arguments: the text up to and including
        // the brace is copied and the scan goes on behind it, so the placeholder stays as written.
        out.append(text.substr(i, open + 1 - i));
        i = open + 1;
    }
    out.append(text.substr(i));
}

}  // namespace engine
