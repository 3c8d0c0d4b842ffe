/*
 * Keeps the process-wide table behind weak handles: a target takes a slot on construction, and
 * Resolve finds it again only while the slot's generation still matches. Releasing a slot bumps
 * its generation before the slot goes back on the free list, which is what separates an old handle
 * from the next occupant.
 */
#include "engine/core/Handle.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
    HandleTarget* target = nullptr;
    std::uint32_t generation = 1;
};

// Slot 0 stays unused so that a default handle (slot 0, generation 0) can never resolve.
struct HandleTable {
    std::vector<Slot> slots{Slot{}};
    std::vector<std::uint32_t> freeSlots;
    std::size_t live = 0;
    int nextInstanceId = 1;
};

HandleTable& Table() {
    static HandleTable table;
    return table;
}

}  // namespace

HandleTarget::HandleTarget() { Register(); }

HandleTarget::HandleTarget(const HandleTarget&) { Register(); }

HandleTarget::~HandleTarget() { ReleaseHandle(); }

void HandleTarget::Register() {
    HandleTable& table = Table();
    instanceId_ = table.nextInstanceId++;
    if (table.freeSlots.empty()) {
        slot_ = static_cast<std::uint32_t>(table.slots.size());
        table.slots.push_back(Slot{});
    } else {
        slot_ = table.freeSlots.back();
        table.freeSlots.pop_back();
    }
    Slot& slot = table.slots[slot_];
    slot.target = this;
    generation_ = slot.generation;
    ++table.live;
}

void HandleTarget::ReleaseHandle() {
    // A generation of 0 marks a target that has already left, so the destructor after an explicit
    // release does nothing.
    if (generation_ == 0) return;
    HandleTable& table = Table();
    Slot& slot = table.slots[slot_];
    slot.target = nullptr;
    ++slot.generation;
    // Generation 0 is reserved for empty handles, so the counter wraps from 4294967295 to 1.
    if (slot.generation == 0) slot.generation = 1;
    table.freeSlots.push_back(slot_);
    generation_ = 0;
    --table.live;
}

HandleTarget* HandleTarget::Resolve(std::uint32_t slot, std::uint32_t generation) {
    const HandleTable& table = Table();
    if (generation == 0 || slot >= table.slots.size()) return nullptr;
    const Slot& entry = table.slots[slot];
    return entry.generation == generation ? entry.target : nullptr;
}

std::size_t HandleTarget::LiveCount() { return Table().live; }

int HandleTarget::CreatedCount() { return Table().nextInstanceId - 1; }

}  // namespace engine
