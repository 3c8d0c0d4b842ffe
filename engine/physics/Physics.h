#pragma once
// Physics: rays against the colliders of the 3-D scene (a finger stroking the cat).
//
// Colliders are sphere or box primitives on objects with a Transform; they sit on one of 32 layers, and
// a raycast takes a mask of the layers it may hit. A collider counts while its object is active in the
// hierarchy. Spheres scale with the largest axis of their transform's world scale; boxes are turned and
// scaled with theirs. Layers are named once (Layers::Name) and looked up by name.
//
// A screen point becomes a ray through a camera (Camera::ScreenPointToRay, Camera.h). Raycasts allocate
// nothing. Main thread only.
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace engine {

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length
};

class Collider;

struct RaycastHit {
    Vec3 point;
    float distance = 0;
    Collider* collider = nullptr;
};

// A set of layers: bit n is layer n.
struct LayerMask {
    std::uint32_t bits = 0xFFFFFFFFu;
    bool Contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer & 1u) != 0; }
    static LayerMask Of(int layer) { return LayerMask{layer >= 0 && layer < 32 ? 1u << layer : 0u}; }
};

class Layers {
public:
    // Gives a layer a name (layers 0..31); the name "Default" is layer 0 from the start.
    static void Name(int layer, std::string name);
    // The layer of that name, or -1.
    static int NameToLayer(std::string_view name);
    // The mask of the named layer (empty when the name is unknown).
    static LayerMask GetMask(std::string_view name);
};

class Collider : public Component {
public:
    int layer = 0;

    // The distance along `ray` to the first point of this collider (the ray's origin inside counts as
    // a hit at 0), or false.
    virtual bool Intersect(const Ray& ray, float& distance) const = 0;

    void OnCreated() override;
    void OnDestroyed() override;
};

class SphereCollider : public Cloneable<SphereCollider, Collider> {
public:
    Vec3 center{};      // local
    float radius = 0.5f;
    bool Intersect(const Ray& ray, float& distance) const override;
};

class BoxCollider : public Cloneable<BoxCollider, Collider> {
public:
    Vec3 center{};      // local
    Vec3 size{1.0f, 1.0f, 1.0f};
    bool Intersect(const Ray& ray, float& distance) const override;
};

class Physics {
public:
    // The nearest hit along `ray` within `maxDistance` among the live colliders on `mask`'s layers.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = std::numeric_limits<float>::infinity(),
                        LayerMask mask = {});
};

}  // namespace engine
