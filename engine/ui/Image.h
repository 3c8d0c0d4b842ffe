#pragma once
// Image: a sprite drawn in its rectangle with a colour and, optionally, a material of its own.
#include "engine/ui/Graphic.h"
#include "engine/render/Texture.h"
#include "engine/ui/Material.h"

#include <memory>
#include <string>
#include <utility>

namespace engine {

class Image : public Cloneable<Image, Graphic> {
public:
    // The sprite's name ("" = none: a plain colour rectangle).
    std::string sprite;
    // The same sprite as a named handle (Texture.h): one picture is one handle, compared by identity.
    Sprite spriteHandle() const { return Sprite::Named(sprite); }
    void SetSprite(Sprite picture) { sprite = picture.name(); }

    // The material, shared with every copy of this image (nullptr: the default UI material).
    const std::shared_ptr<Material>& material() const { return material_; }
    void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

private:
    std::shared_ptr<Material> material_;
};

}  // namespace engine
