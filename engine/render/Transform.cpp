/*
 * Computes world placements by composing local values up the parent chain, and turns world values
 * back into local ones against the current parent. worldPose and ParentPose call each other until
 * no ancestor has a Transform, so one read costs the whole chain. World position and scale are
 * written by dividing by the parent's scale, which a zero on one axis makes impossible.
 */
#include "engine/render/Transform.h"

#include "engine/core/Object.h"

namespace engine {
namespace {

Vec3 Scaled(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

// Componentwise a / b; false when a component of b is zero.
bool Divided(Vec3 a, Vec3 b, Vec3& out) {
    if (b.x == 0.0f || b.y == 0.0f || b.z == 0.0f) return false;
    out = {a.x / b.x, a.y / b.y, a.z / b.z};
    return true;
}

// Scales first, then rotates, then moves: with an unrotated parent at (10, 0, 0) and scale 2,
// local (1, 0, 0) lands at (12, 0, 0).
Transform::Pose Compose(const Transform::Pose& parent, Vec3 position, Quaternion rotation, Vec3 scale) {
    return {parent.rotation * Scaled(parent.scale, position) + parent.position, parent.rotation * rotation,
            Scaled(parent.scale, scale)};
}

}  // namespace

Transform::Pose Transform::PoseAtOrAbove(const Object* object) {
    // Starts at the object itself, unlike parentTransform, because the former parent may carry the
    // Transform that counts.
    for (; object != nullptr; object = object->parent()) {
        if (const Transform* transform = object->GetComponent<Transform>()) return transform->worldPose();
    }
    return {};
}

Transform* Transform::parentTransform() const {
    for (Object* ancestor = object().parent(); ancestor != nullptr; ancestor = ancestor->parent()) {
        if (Transform* transform = ancestor->GetComponent<Transform>()) return transform;
    }
    return nullptr;
}

Transform::Pose Transform::ParentPose() const {
    const Transform* parent = parentTransform();
    return parent != nullptr ? parent->worldPose() : Pose{};
}

Transform::Pose Transform::worldPose() const { return Compose(ParentPose(), localPosition_, localRotation_, localScale_); }

void Transform::SetWorldPose(const Pose& pose) {
    const Pose parent = ParentPose();
    const Quaternion inverse = parent.rotation.Inverse();
    localRotation_ = (inverse * pose.rotation).Normalized();
    Vec3 local;
    // Undoes Compose in reverse order: (12 - 10) / 2 = 1. A zero on one axis of the parent's scale
    // keeps the whole old local position, and likewise the scale below.
    if (Divided(inverse * (pose.position - parent.position), parent.scale, local)) localPosition_ = local;
    if (Divided(pose.scale, parent.scale, local)) localScale_ = local;
}

Vec3 Transform::position() const { return worldPose().position; }

void Transform::SetPosition(Vec3 world) {
    Pose pose = worldPose();
    pose.position = world;
    SetWorldPose(pose);
}

Quaternion Transform::rotation() const { return worldPose().rotation; }

void Transform::SetRotation(Quaternion world) {
    const Pose parent = ParentPose();
    // Needs no division, so a zero parent scale does not stop it.
    localRotation_ = (parent.rotation.Inverse() * world.Normalized()).Normalized();
}

Vec3 Transform::lossyScale() const { return worldPose().scale; }

void Transform::Rotate(Vec3 axis, float degrees, Space space) {
    const Quaternion turn = Quaternion::AngleAxis(degrees, axis);
    if (space == Space::Self) {
        // Multiplying on the right turns about the transform's own axes; the world case multiplies
        // on the left.
        localRotation_ = (localRotation_ * turn).Normalized();
    } else {
        SetRotation(turn * rotation());
    }
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    const Pose pose = worldPose();
    return pose.rotation * Scaled(pose.scale, local) + pose.position;
}

bool Transform::InverseTransformPoint(Vec3 world, Vec3& local) const {
    const Pose pose = worldPose();
    return Divided(pose.rotation.Inverse() * (world - pose.position), pose.scale, local);
}

void Transform::OnParentChanged(Object* oldParent, bool keepWorldLayout) {
    if (!keepWorldLayout) return;
    // The placement it had under the old chain, rebuilt under the new one.
    const Pose old = Compose(PoseAtOrAbove(oldParent), localPosition_, localRotation_, localScale_);
    // ParentPose now follows the new parent, which is why the old placement had to be built from
    // oldParent before the local values change.
    SetWorldPose(old);
}

}  // namespace engine
