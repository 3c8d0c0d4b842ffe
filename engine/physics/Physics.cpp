/*
 * Casts rays against sphere and box colliders and keeps the layer names used to build masks.
 * Colliders enter a shared list when created and leave it when destroyed; Raycast walks that list,
 * filters by state and layer, and asks each remaining collider for its own distance. Distances are
 * in world units along a unit direction, which is what makes hits on differently scaled colliders
 * comparable.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Object.h"
#include "engine/render/Transform.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace engine {

namespace {

std::array<std::string, 32>& LayerNames() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> made;
        made[0] = "Default";
        return made;
    }();
    return names;
}

// The live colliders, in creation order.
std::vector<Collider*>& LiveColliders() {
    static std::vector<Collider*> colliders;
    return colliders;
}

float MaxAbs(Vec3 v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

}  // namespace

// A layer outside 0..31 is ignored. Names are not checked for duplicates; the lookup returns the
// lowest layer that matches.
void Layers::Name(int layer, std::string name) {
    if (layer >= 0 && layer < 32) LayerNames()[layer] = std::move(name);
}

int Layers::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so without this an empty name would match the first of
    // them.
    if (name.empty()) return -1;
    const auto& names = LayerNames();
    for (int i = 0; i < 32; ++i) {
        if (names[i] == name) return i;
    }
    return -1;
}

LayerMask Layers::GetMask(std::string_view name) {
    const int layer = NameToLayer(name);
    // The zero is explicit because a default LayerMask has every bit set: an unknown name must
    // match nothing. Layer 3 gives bits 8.
    return layer < 0 ? LayerMask{0} : LayerMask::Of(layer);
}

void Collider::OnCreated() { LiveColliders().push_back(this); }

// The list holds plain pointers and owns nothing, so a collider has to leave it before its memory
// goes.
void Collider::OnDestroyed() { std::erase(LiveColliders(), this); }

bool SphereCollider::Intersect(const Ray& ray, float& distance) const {
    const Transform* transform = object().GetComponent<Transform>();
    const Vec3 centre = transform == nullptr ? center : transform->TransformPoint(center);
    const float r = radius * (transform == nullptr ? 1.0f : MaxAbs(transform->lossyScale()));
    const Vec3 toCentre = centre - ray.origin;
    // Distance along the ray to the point nearest the centre; this needs a unit direction. For a
    // centre 2 ahead and radius 0.5, along is 2, squared is 0, half is 0.5 and the hit is at 1.5.
    const float along = Dot(toCentre, ray.direction);
    const float squared = Dot(toCentre, toCentre) - along * along;
    const float rr = r * r;
    if (squared > rr) return false;
    const float half = std::sqrt(rr - squared);
    float t = along - half;
    // The entry point lies behind the origin: if the exit is still ahead, the origin is inside and
    // the hit is at 0, otherwise the whole sphere is behind.
    if (t < 0) t = along + half >= 0 ? 0.0f : -1.0f;
    if (t < 0) return false;
    distance = t;
    return true;
}

bool BoxCollider::Intersect(const Ray& ray, float& distance) const {
    // The ray in the box's own space, where the box is axis-aligned around `center`.
    const Transform* transform = object().GetComponent<Transform>();
    Vec3 origin = ray.origin;
    Vec3 direction = ray.direction;
    if (transform != nullptr) {
        if (!transform->InverseTransformPoint(ray.origin, origin)) return false;
        Vec3 tip;
        if (!transform->InverseTransformPoint(ray.origin + ray.direction, tip)) return false;
        // Left unnormalized on purpose. With a scale of 2 and the origin 5 from the centre, the
        // local origin is 2.5 away and the direction 0.5 long, so a unit box is entered at (2.5 -
        // 0.5) / 0.5 = 4, the world distance.
        direction = tip - origin;  // one world unit along the ray, in local units
    }
    const float o[3] = {origin.x - center.x, origin.y - center.y, origin.z - center.z};
    const float d[3] = {direction.x, direction.y, direction.z};
    const float h[3] = {size.x * 0.5f, size.y * 0.5f, size.z * 0.5f};
    // Starting at 0 makes an origin inside the box a hit at 0 and rejects a box behind the ray,
    // whose far ends up negative.
    float near = 0.0f;
    float far = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        // Parallel to this pair of faces: the ray misses unless it already runs between them, and
        // dividing is avoided.
        if (std::fabs(d[axis]) < 1e-12f) {
            if (o[axis] < -h[axis] || o[axis] > h[axis]) return false;
            continue;
        }
        float t1 = (-h[axis] - o[axis]) / d[axis];
        float t2 = (h[axis] - o[axis]) / d[axis];
        if (t1 > t2) std::swap(t1, t2);
        near = std::max(near, t1);
        far = std::min(far, t2);
        // The ray is inside the box only where the spans of all three axes overlap.
        if (near > far) return false;
    }
    distance = near;  // in world units: `direction` spans one world unit
    return true;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask) {
    bool found = false;
    for (Collider* collider : LiveColliders()) {
        if (!collider->alive() || !mask.Contains(collider->layer) || !collider->object().activeInHierarchy()) continue;
        float distance = 0;
        if (!collider->Intersect(ray, distance) || distance > maxDistance) continue;
        // On equal distances the collider created first is kept.
        if (found && distance >= hit.distance) continue;
        found = true;
        hit.distance = distance;
        hit.collider = collider;
    }
    // hit is written only when something was found, so a miss leaves the caller's values as they
    // were.
    if (found) hit.point = ray.origin + ray.direction * hit.distance;
    return found;
}

}  // namespace engine
