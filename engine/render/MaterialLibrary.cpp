/*
 * Keeps one shared material per non-empty name in a map held by a system of the current Runtime,
 * so callers asking for the same name receive the same instance.
 */
#include "engine/render/MaterialLibrary.h"

#include "engine/core/Runtime.h"

#include <utility>

namespace engine {

MaterialLibrary& MaterialLibrary::Main() {
    Runtime& runtime = Runtime::Current();
    if (auto* existing = runtime.FindSystem<MaterialLibrary>()) return *existing;
    return runtime.AddSystem<MaterialLibrary>(FrameStage::LateFrame);
}

std::shared_ptr<Material> MaterialLibrary::Register(std::shared_ptr<Material> material) {
    if (material == nullptr || material->name().empty()) return nullptr;
    auto [it, added] = materials_.try_emplace(material->name(), material);
    return it->second;
}

std::shared_ptr<Material> MaterialLibrary::GetOrCreate(std::string_view name, std::string_view shader) {
    // An existing material is returned as it is, whatever shader was asked for.
    if (auto existing = Find(name)) return existing;
    auto material = std::make_shared<Material>(std::string(shader), std::string(name));
    // Register refuses empty names, so an unnamed material stays outside the map and is new on
    // each call.
    return name.empty() ? material : Register(std::move(material));
}

std::shared_ptr<Material> MaterialLibrary::Find(std::string_view name) const {
    auto it = materials_.find(name);
    return it != materials_.end() ? it->second : nullptr;
}

}  // namespace engine
