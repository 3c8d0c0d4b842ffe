#include "engine/render/Texture.h"

#include <map>
#include <mutex>
#include <set>

namespace engine::detail {

const std::string* InternName(int kind, std::string_view name) {
    // Content may be read off the main thread (downloads, loaders), so the table is locked. Nodes of a
    // std::set never move, so the addresses handed out stay valid.
    static std::mutex mutex;
    static std::map<int, std::set<std::string, std::less<>>> names;
    std::lock_guard lock(mutex);
    auto& ofKind = names[kind];
    auto it = ofKind.find(name);
    if (it == ofKind.end()) it = ofKind.emplace(name).first;
    return &*it;
}

}  // namespace engine::detail
