/*
 * Holds the custom track kinds in one process-wide map that Register checks and fills and Find
 * reads. A pointer from Find stays valid while other kinds come and go, but not after its own kind
 * is unregistered.
 */
#include "engine/timeline/TrackTypeRegistry.h"

#include <map>
#include <stdexcept>
#include <utility>

namespace engine {
namespace {

// Built on first use, so it is ready however early a kind is registered. std::less<> allows lookup
// by string_view without making a string.
std::map<std::string, CustomTrackType, std::less<>>& Types() {
    static std::map<std::string, CustomTrackType, std::less<>> types;
    return types;
}

bool IsBuiltIn(std::string_view kind) {
    for (TrackKind builtIn : {TrackKind::Activation, TrackKind::Animation, TrackKind::Audio, TrackKind::Signal,
                              TrackKind::Conversation, TrackKind::Camera}) {
        if (TrackKindName(builtIn) == kind) return true;
    }
    return false;
}

}  // namespace

void TrackTypeRegistry::Register(const std::string& kind, CustomTrackType type) {
    if (kind.empty()) throw std::invalid_argument("a custom track kind needs a name");
    if (IsBuiltIn(kind)) throw std::invalid_argument("'" + kind + "' is a built-in track kind");
    if (!type.createBehaviour) throw std::invalid_argument("custom track kind '" + kind + "' makes no behaviour");
    // Replacing assigns into the existing entry, so pointers already handed out see the new type.
    Types().insert_or_assign(kind, std::move(type));
}

void TrackTypeRegistry::Unregister(std::string_view kind) {
    auto& types = Types();
    if (auto it = types.find(kind); it != types.end()) types.erase(it);
}

const CustomTrackType* TrackTypeRegistry::Find(std::string_view kind) {
    const auto& types = Types();
    const auto it = types.find(kind);
    return it == types.end() ? nullptr : &it->second;
}

}  // namespace engine
