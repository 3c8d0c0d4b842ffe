#include "game/economy/sdk/GuidTool.h"

#include "engine/storage/PrefStore.h"

#include <fmt/format.h>

#include <cstdint>
#include <random>

namespace orvo {

std::string GuidTool::GetGuid() {
    engine::PrefStore& store = engine::Prefs::Store();
    std::string id = store.GetString(kUserIdKey, "");
    if (!id.empty()) return id;
    id = NewGuid();
    // A failed write is logged by the store; the id still serves this run.
    store.SetString(kUserIdKey, id);
    return id;
}

std::string GuidTool::NewGuid() {
    std::random_device device;
    std::uniform_int_distribution<std::uint32_t> word;
    std::uint32_t w[4];
    for (std::uint32_t& x : w) x = word(device);
    // Version 4 (random) with the standard variant bits, so other services accept it as a GUID.
    w[1] = (w[1] & 0xFFFF0FFFu) | 0x00004000u;
    w[2] = (w[2] & 0x3FFFFFFFu) | 0x80000000u;
    return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:04x}{:08x}", w[0], w[1] >> 16, w[1] & 0xFFFFu, w[2] >> 16,
                       w[2] & 0xFFFFu, w[3]);
}

}  // namespace orvo
