#pragma once
// Blackboard: the named, typed variables a behaviour graph reads and writes, on the graph's object.
//
// A variable has a name, a type and a value. It may instead be bound to something outside the
// blackboard, usually a field of a scene component: a bound variable reads through its getter and writes
// through its setter every time, so it follows the field live (a callback field reassigned at each use
// is seen by the graph at once). Enum variables name their enum type and hold the member's integer.
//
// Reading and writing bool, int, float, enum and 3-vector variables allocates nothing; callback values
// are std::function and copy like one. Variables keep their address for the blackboard's life, so a
// graph may hold a pointer to one. Main thread only.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector.h"
#include "engine/render/Transform.h"

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

enum class VariableType { Bool, Int, Float, Enum, Vector3, Transform, Callback, FloatCallback };

using GraphCallback = std::function<void()>;
using GraphFloatCallback = std::function<void(float)>;
// Enum values are held in the int alternative.
using VariableValue = std::variant<bool, int, float, Vec3, Handle<Transform>, GraphCallback, GraphFloatCallback>;

// The name the graph files use for a type ("bool", "int", "float", "vector3", "transform", "callback",
// "floatCallback"; an enum is named by its enum type).
std::string_view VariableTypeName(VariableType type);
// The default value of a type (false, 0, 0, zero, empty handle, empty callbacks).
VariableValue DefaultValue(VariableType type);
// The value holds the alternative of `type`.
bool HoldsType(const VariableValue& value, VariableType type);

class Variable {
public:
    using Getter = std::function<VariableValue()>;
    using Setter = std::function<void(const VariableValue&)>;

    Variable(std::string name, VariableType type, std::string enumType = {});

    const std::string& name() const { return name_; }
    VariableType type() const { return type_; }
    // The enum type's name for Enum variables, else empty.
    const std::string& enumType() const { return enumType_; }

    // ---- value ---------------------------------------------------------------------------------
    VariableValue Value() const { return getter_ ? getter_() : value_; }
    // A value of another type is refused (false, logged).
    bool SetValue(const VariableValue& value);
    bool GetBool() const;
    int GetInt() const;  // also an enum's integer
    float GetFloat() const;

    // ---- binding -------------------------------------------------------------------------------
    // From now on reads and writes go through `get` and `set`; an empty setter makes writes do nothing.
    void Bind(Getter get, Setter set);
    void Unbind();
    bool isBound() const { return static_cast<bool>(getter_); }

private:
    std::string name_;
    VariableType type_;
    std::string enumType_;
    VariableValue value_;
    Getter getter_;
    Setter setter_;
};

class Blackboard : public Cloneable<Blackboard, Component> {
public:
    Blackboard() = default;
    // A copy has the same variables with their values; bindings stay with the original.
    Blackboard(const Blackboard& other);

    // ---- variables -----------------------------------------------------------------------------
    // Adds a variable, or returns the one of that name when its type matches (a different type: the
    // old one is replaced, logged).
    Variable& Add(std::string name, VariableType type, std::string enumType = {});
    Variable* Find(std::string_view name);
    const Variable* Find(std::string_view name) const;
    const std::deque<Variable>& variables() const { return variables_; }

    // Sets a variable by name; false (logged) when there is none or the type does not match.
    bool SetVariableValue(std::string_view name, const VariableValue& value);
    // The bool of that name, false when missing or of another type.
    bool GetBool(std::string_view name) const;

private:
    std::deque<Variable> variables_;
};

}  // namespace engine
