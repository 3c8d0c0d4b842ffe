#pragma once
// Transform: the placement of a 3-D scene object (a character's root, a bone, a camera rig).
//
// A transform holds a local position, rotation and scale relative to its parent transform: the nearest
// ancestor object that carries a Transform (objects without one in between add nothing). A transform
// with no such ancestor is placed in world space. World values are computed from the chain on each read;
// nothing is cached, so moving a parent moves its children at once.
//
//   world position = parent rotation * (parent scale ⊙ local position) + parent position
//   world rotation = parent rotation * local rotation
//   world scale    = parent scale ⊙ local scale            (componentwise; no shear is modelled)
//
// Reparenting (Object::SetParent) keeps the world placement by default, or the local values with
// keepWorldLayout false; Object::Instantiate under a parent keeps the local values unless asked to keep
// the world placement. UI objects use RectTransform instead (RectTransform.h); the two do not mix.
//
// Rotations are Quaternions (Quaternion.h); Euler angles are in degrees. No operation allocates.
#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

// The axes of a Rotate call: the transform's own (Self) or the world's (World).
enum class Space { Self, World };

class Transform : public Cloneable<Transform, Component> {
public:
    // ---- local placement (relative to the parent transform) ------------------------------------
    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 position) { localPosition_ = position; }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion rotation) { localRotation_ = rotation.Normalized(); }
    Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 degrees) { localRotation_ = Quaternion::Euler(degrees); }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 scale) { localScale_ = scale; }

    // ---- world placement -----------------------------------------------------------------------
    Vec3 position() const;
    void SetPosition(Vec3 world);
    Quaternion rotation() const;
    void SetRotation(Quaternion world);
    Vec3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    // The world scale (the product of the chain's local scales).
    Vec3 lossyScale() const;

    // ---- moving --------------------------------------------------------------------------------
    // Turns by `degrees` about `axis`: the transform's own axis (Self) or the world's (World).
    void Rotate(Vec3 axis, float degrees, Space space = Space::Self);
    // A local point as a world point, and back (false when a zero scale makes it impossible).
    Vec3 TransformPoint(Vec3 local) const;
    bool InverseTransformPoint(Vec3 world, Vec3& local) const;

    // ---- hierarchy -----------------------------------------------------------------------------
    // The nearest ancestor's Transform, or nullptr.
    Transform* parentTransform() const;

    // ---- hooks ---------------------------------------------------------------------------------
    void OnParentChanged(Object* oldParent, bool keepWorldLayout) override;

    // A world placement: what a parent contributes to its children.
    struct Pose {
        Vec3 position{};
        Quaternion rotation = Quaternion::Identity();
        Vec3 scale{1.0f, 1.0f, 1.0f};
    };
    Pose worldPose() const;
    // Sets the local values so that the world placement becomes `pose`.
    void SetWorldPose(const Pose& pose);

private:
    // The world placement of the transforms above `object`'s own (the nearest Transform at `object` or
    // above it); identity when there is none.
    static Pose PoseAtOrAbove(const Object* object);
    Pose ParentPose() const;

    Vec3 localPosition_{};
    Quaternion localRotation_ = Quaternion::Identity();
    Vec3 localScale_{1.0f, 1.0f, 1.0f};
};

}  // namespace engine
