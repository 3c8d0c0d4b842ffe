/*
 * Holds the current link and passes each activated one to the registered listeners in the order
 * they were added.
 */
#include "engine/sdk/DeepLink.h"

#include <algorithm>

namespace engine {

DeepLink& DeepLink::Instance() {
    static DeepLink links;
    return links;
}

// nextId_ keeps counting, so an id handed out before a Reset cannot match, and remove, a listener
// added after it.
void DeepLink::Reset() {
    launchUrl_.clear();
    listeners_.clear();
}

void DeepLink::Activate(std::string_view url) {
    launchUrl_ = url;
    // Listeners get this copy rather than launchUrl_, which changes if one of them activates
    // another link.
    const std::string link(url);
    // A listener may add or remove listeners: hear the ones present now, skipping any removed meanwhile.
    const std::vector<Entry> present = listeners_;
    for (const Entry& entry : present) {
        const bool stillThere = std::any_of(listeners_.begin(), listeners_.end(),
                                            [&](const Entry& e) { return e.id == entry.id; });
        if (stillThere && entry.call) entry.call(link);
    }
}

DeepLink::ListenerId DeepLink::AddActivatedListener(Listener listener) {
    const ListenerId id = nextId_++;
    listeners_.push_back(Entry{id, std::move(listener)});
    return id;
}

void DeepLink::RemoveActivatedListener(ListenerId id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
}

}  // namespace engine
