/*
 * Tracks a renderer's material slots and which of them hold private copies. slots_ and own_ run in
 * parallel, so a change to one needs the matching change to the other. Access through material()
 * or materials() turns shared slots into copies by way of MakeOwn, while the setters store
 * pointers without copying a material and settle the ownership marks.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Object.h"

#include <stdexcept>
#include <utility>

namespace engine {

// The copy points at the same materials, so its marks start at 0: a later material() call then
// copies first instead of writing into the source's own copy.
Renderer::Renderer(const Renderer& other)
    : Component(other), enabled_(other.enabled_), slots_(other.slots_), own_(other.slots_.size(), 0) {}

bool Renderer::isShown() const { return enabled_ && object().activeInHierarchy(); }

void Renderer::SetSharedMaterials(const std::vector<std::shared_ptr<Material>>& materials) {
    Replace(materials, false);
}

const std::shared_ptr<Material>& Renderer::sharedMaterial() const {
    static const std::shared_ptr<Material> none;
    return slots_.empty() ? none : slots_.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (slots_.empty()) {
        slots_.push_back(std::move(material));
        own_.push_back(0);
        return;
    }
    slots_.front() = std::move(material);
    own_.front() = 0;
}

Material& Renderer::material() {
    if (slots_.empty()) {
        slots_.push_back(std::make_shared<Material>());
        // A fresh material has no other user, so it is marked own and MakeOwn below returns
        // without copying it again.
        own_.push_back(1);
    }
    MakeOwn(0);
    return *slots_.front();
}

const std::vector<std::shared_ptr<Material>>& Renderer::materials() {
    for (std::size_t slot = 0; slot < slots_.size(); ++slot) MakeOwn(slot);
    return slots_;
}

void Renderer::SetMaterials(const std::vector<std::shared_ptr<Material>>& materials) { Replace(materials, true); }

void Renderer::SetMaterial(std::size_t slot, std::shared_ptr<Material> material) {
    if (slot >= slots_.size()) throw std::out_of_range("Renderer::SetMaterial: no slot " + std::to_string(slot));
    if (slots_[slot] == material) return;
    char own = 0;
    // Searches before the slot is overwritten, so a copy owned elsewhere stays owned here: with
    // own material A in slot 0, putting A in slot 1 marks both.
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (own_[i] != 0 && slots_[i] == material) own = 1;
    }
    slots_[slot] = std::move(material);
    own_[slot] = own;
}

bool Renderer::IsOwnMaterial(std::size_t slot) const { return slot < own_.size() && own_[slot] != 0; }

void Renderer::MakeOwn(std::size_t slot) {
    if (own_[slot] != 0) return;
    const std::shared_ptr<Material>& shared = slots_[slot];
    slots_[slot] = shared != nullptr ? std::make_shared<Material>(*shared) : std::make_shared<Material>();
    own_[slot] = 1;
}

void Renderer::Replace(const std::vector<std::shared_ptr<Material>>& materials, bool keepOwnership) {
    // The new marks need a separate vector because own_ must still describe the old slots_ while
    // the two lists are compared.
    ownSpare_.assign(materials.size(), 0);
    if (keepOwnership) {
        for (std::size_t i = 0; i < materials.size(); ++i) {
            for (std::size_t j = 0; j < slots_.size(); ++j) {
                if (own_[j] != 0 && materials[i] != nullptr && slots_[j] == materials[i]) ownSpare_[i] = 1;
            }
        }
    }
    slots_ = materials;
    own_.swap(ownSpare_);
}

}  // namespace engine
