#pragma once
// UIEvent: the ordered listener list behind a button's onClick, a slider's onValueChanged and the like.
//
// Invoke calls the listeners in the order they were added, over the list as it stood when Invoke began:
// a listener may add or remove listeners (a mask's click handler rebinding its own button) and the change
// applies from the next Invoke. Listeners are not copied with their component: a template's copy starts
// with none, so code binds them on the copy (a lambda bound on the template would reach the template).
// Steady invokes do not allocate: the listeners are shared and the snapshot buffer keeps its capacity.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

using ListenerId = std::uint64_t;

template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    UIEvent() = default;
    UIEvent(const UIEvent&) {}
    UIEvent& operator=(const UIEvent&) { return *this; }

    // ---- listeners -----------------------------------------------------------------------------
    ListenerId AddListener(Listener listener) {
        const ListenerId id = nextId_++;
        entries_.push_back({id, std::make_shared<Listener>(std::move(listener))});
        return id;
    }
    void RemoveListener(ListenerId id) {
        std::erase_if(entries_, [id](const Entry& entry) { return entry.id == id; });
    }
    void RemoveAllListeners() { entries_.clear(); }
    std::size_t listenerCount() const { return entries_.size(); }

    // ---- invoking ------------------------------------------------------------------------------
    void Invoke(Args... args) {
        if (entries_.empty()) return;
        // A listener that invokes this same event again gets a snapshot of its own.
        std::vector<std::shared_ptr<Listener>> nested;
        std::vector<std::shared_ptr<Listener>>& snapshot = invoking_ ? nested : snapshot_;
        snapshot.clear();
        for (const Entry& entry : entries_) snapshot.push_back(entry.listener);
        const bool outer = !invoking_;
        invoking_ = true;
        for (const auto& listener : snapshot) {
            if (*listener) (*listener)(args...);
        }
        if (outer) {
            invoking_ = false;
            snapshot.clear();
        }
    }

private:
    struct Entry {
        ListenerId id;
        std::shared_ptr<Listener> listener;
    };
    std::vector<Entry> entries_;
    std::vector<std::shared_ptr<Listener>> snapshot_;
    ListenerId nextId_ = 1;
    bool invoking_ = false;
};

}  // namespace engine
