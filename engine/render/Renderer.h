#pragma once
// Renderer: what draws an object's shape, with its switch and its material slots.
//
// Nothing is drawn here; a renderer records what would be (its on/off switch and materials) so that game
// code, tests and the terminal can read it back.
//
// On and off: `enabled` is the renderer's own switch; isShown() is what a camera would see: the switch
// on and the object active in the hierarchy.
//
// Materials: a renderer has ordered material slots. Slots hold shared materials (std::shared_ptr): the
// same Material may sit in many renderers (a template's copies, a catalogue's variant material), and a
// property written to it changes every renderer that uses it. To change one renderer alone, ask it for
// an instance of its own:
//   sharedMaterial(s)   the slots as they are; writing through them changes every user.
//   material()          slot 0 as this renderer's own copy, made on first access (later calls return the
//                       same copy). A renderer without slots gets one with a fresh material.
//   materials()         every slot as this renderer's own copy (copies made where needed).
//   SetMaterials(list)  replaces the slots. A material that was already this renderer's own copy stays
//                       its own; any other one is shared (so "read materials(), replace element 0, write
//                       back" keeps the other copies and puts a shared material in slot 0).
// A copy keeps the name, shader and properties of its source. A copy of the renderer (Object::
// Instantiate) shares its source's materials, own copies included, and owns none of them until asked.
//
// No call allocates once the slots and copies exist (writing the same number of slots reuses them), except
// that materials() and material() copy every slot that holds a shared material at the time: to swap the
// material of one slot on a hot path (a variant worn again), use SetMaterial(slot, material), which
// copies nothing.
#include "engine/core/Component.h"
#include "engine/ui/Material.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class Renderer : public Component {
public:
    Renderer() = default;
    Renderer(const Renderer& other);

    // ---- on and off ----------------------------------------------------------------------------
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    // Switched on and its object active in the hierarchy.
    bool isShown() const;

    // ---- shared materials ----------------------------------------------------------------------
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return slots_; }
    void SetSharedMaterials(const std::vector<std::shared_ptr<Material>>& materials);
    // Slot 0, or nullptr without slots.
    const std::shared_ptr<Material>& sharedMaterial() const;
    // Puts `material` in slot 0 (adding the slot when there is none), shared.
    void SetSharedMaterial(std::shared_ptr<Material> material);
    std::size_t materialCount() const { return slots_.size(); }

    // ---- this renderer's own materials ---------------------------------------------------------
    Material& material();
    const std::vector<std::shared_ptr<Material>>& materials();
    void SetMaterials(const std::vector<std::shared_ptr<Material>>& materials);
    // Puts `material` in `slot` (std::out_of_range past the last slot); own only if it already was.
    void SetMaterial(std::size_t slot, std::shared_ptr<Material> material);
    // Whether `slot` holds this renderer's own copy (false past the last slot).
    bool IsOwnMaterial(std::size_t slot) const;

private:
    // Makes slot `slot` this renderer's own copy when it is not yet.
    void MakeOwn(std::size_t slot);
    // The slots become `materials`; a slot is own when its material was own in some slot before.
    void Replace(const std::vector<std::shared_ptr<Material>>& materials, bool keepOwnership);

    bool enabled_ = true;
    std::vector<std::shared_ptr<Material>> slots_;
    std::vector<char> own_;       // per slot: 1 when the slot holds this renderer's own copy
    std::vector<char> ownSpare_;  // scratch of Replace, kept to reuse its memory
};

}  // namespace engine
