#pragma once
// MaterialLibrary: the shared material assets of the running game, by name.
//
// Templates and catalogues refer to materials by name (an outfit variant names the material that goes
// in its mesh's first slot). The library holds one shared Material per name, so every renderer given
// "suit1_red" shares that one asset (Renderer.h: shared materials). A name registered twice keeps the
// first material: content is read once and the renderers already given it must not be left behind.
//
// The library of the current Runtime is MaterialLibrary::Main() (made on first use, owned by the Runtime
// and gone with it, so tests never see another test's materials). Main thread only.
#include "engine/core/FrameSystem.h"
#include "engine/ui/Material.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class MaterialLibrary : public FrameSystem {
public:
    static MaterialLibrary& Main();

    // Adds `material` under its name() and returns the library's material of that name (the earlier
    // one when the name was registered already). A material without a name is refused: nullptr.
    std::shared_ptr<Material> Register(std::shared_ptr<Material> material);
    // The material named `name`, made with `shader` when there is none yet.
    std::shared_ptr<Material> GetOrCreate(std::string_view name, std::string_view shader = {});
    // The material named `name`, or nullptr.
    std::shared_ptr<Material> Find(std::string_view name) const;
    std::size_t size() const { return materials_.size(); }

    void RunFrame(const Time& /*time*/) override {}

private:
    std::map<std::string, std::shared_ptr<Material>, std::less<>> materials_;
};

}  // namespace engine
