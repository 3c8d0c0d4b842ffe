/*
 * Keeps a table from message name to a shared list of handlers. Registering or removing a handler
 * builds a replacement list and stores it in the table, while sending takes a reference to the
 * current list and walks that one. A name stays in the table only while it has at least one
 * handler, so a name that is present always has a count above zero.
 */
#include "game/core/ui/UIMessage.h"

#include <stdexcept>
#include <utility>

namespace orvo {

UIMessage::Handler::Handler(const void* owner, const void* method, Callback callback)
    : owner_(owner), method_(method), callback_(std::move(callback)) {
    if (owner_ == nullptr) throw std::invalid_argument("UIMessage handler without a receiver or key");
    if (!callback_) throw std::invalid_argument("UIMessage handler without a callable");
}

UIMessage::Handler UIMessage::Handler::Keyed(const void* key, Callback callback) {
    return Handler(key, nullptr, std::move(callback));
}

void UIMessage::Add(UIMessageName name, Handler handler) {
    auto entry = eventTable.find(name);
    auto grown = entry != eventTable.end() ? std::make_shared<std::vector<Handler>>(*entry->second)
                                           : std::make_shared<std::vector<Handler>>();
    grown->push_back(std::move(handler));
    eventTable[name] = std::move(grown);
}

void UIMessage::Remove(UIMessageName name, const Handler& handler) {
    auto entry = eventTable.find(name);
    if (entry == eventTable.end()) return;
    const std::vector<Handler>& current = *entry->second;
    for (auto it = current.rbegin(); it != current.rend(); ++it) {
        if (!(*it == handler)) continue;
        if (current.size() == 1) {
            eventTable.erase(entry);
            return;
        }
        auto shrunk = std::make_shared<std::vector<Handler>>();
        shrunk->reserve(current.size() - 1);
        // A reverse iterator's base() points one past its element, hence the extra step. With
        // three handlers and a match on the last, it.base() is begin() + 3 and next(it).base() is
        // begin() + 2, the match itself.
        const auto removed = std::next(it).base();
        for (auto keep = current.begin(); keep != current.end(); ++keep) {
            if (keep != removed) shrunk->push_back(*keep);
        }
        // The assignment may free the old list, which current and the iterators refer to, so
        // nothing may read them after this.
        entry->second = std::move(shrunk);
        return;
    }
}

void UIMessage::Remove(UIMessageName name) { eventTable.erase(name); }

void UIMessage::Invoke(UIMessageName name, const IUiMessageData* data) {
    auto entry = eventTable.find(name);
    if (entry == eventTable.end()) return;
    // Holding the list keeps it alive and unchanged while handlers add and remove.
    const HandlerList snapshot = entry->second;
    for (const Handler& handler : *snapshot) handler(data);
}

std::size_t UIMessage::HandlerCount(UIMessageName name) {
    auto entry = eventTable.find(name);
    return entry == eventTable.end() ? 0 : entry->second->size();
}

bool UIMessage::Contains(UIMessageName name) { return eventTable.contains(name); }

void UIMessage::Reset() { eventTable.clear(); }

}  // namespace orvo
