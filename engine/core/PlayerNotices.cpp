/*
 * Keeps one process-wide list of notices, searched by key, and a version number that rises only
 * when the list really changes.
 */
#include "engine/core/PlayerNotices.h"

#include <algorithm>

namespace engine::PlayerNotices {
namespace {

struct State {
    std::vector<PlayerNotice> notices;
    std::uint64_t version = 0;
};

// Built on first use, so a call during static initialisation still finds it ready.
State& state() {
    static State s;
    return s;
}

auto Find(std::string_view key) {
    auto& list = state().notices;
    return std::find_if(list.begin(), list.end(), [key](const PlayerNotice& n) { return n.key == key; });
}

}  // namespace

void Post(std::string_view key, std::string text, NoticeLevel level) {
    auto it = Find(key);
    if (it != state().notices.end()) {
        // Repeating the same notice leaves the version alone, sparing a redraw.
        if (it->text == text && it->level == level) return;
        it->text = std::move(text);
        it->level = level;
    } else {
        state().notices.push_back(PlayerNotice{std::string(key), std::move(text), level});
    }
    ++state().version;
}

void Clear(std::string_view key) {
    auto it = Find(key);
    if (it == state().notices.end()) return;
    state().notices.erase(it);
    ++state().version;
}

const std::vector<PlayerNotice>& Current() { return state().notices; }

std::uint64_t Version() { return state().version; }

void Reset() {
    // The version is not reset with the list, so a screen that remembers an older number still
    // sees the change.
    if (state().notices.empty()) return;
    state().notices.clear();
    ++state().version;
}

}  // namespace engine::PlayerNotices
