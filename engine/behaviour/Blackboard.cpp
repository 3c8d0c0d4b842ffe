/*
 * Keeps variables as a variant plus a declared type, and checks the two against each other on each
 * write. The three type switches at the top must stay in step, since SetValue relies on HoldsType
 * and the constructor on DefaultValue. Access by name goes through Find, a linear search, and then
 * through the Variable, where a getter, if set, takes the place of the stored value. Variables
 * live in a deque that is only appended to or overwritten in place, which keeps pointers handed
 * out by Find and Add valid.
 */
#include "engine/behaviour/Blackboard.h"

#include "engine/core/Log.h"

#include <utility>

namespace engine {

std::string_view VariableTypeName(VariableType type) {
    switch (type) {
        case VariableType::Bool: return "bool";
        case VariableType::Int: return "int";
        case VariableType::Float: return "float";
        case VariableType::Enum: return "enum";
        case VariableType::Vector3: return "vector3";
        case VariableType::Transform: return "transform";
        case VariableType::Callback: return "callback";
        case VariableType::FloatCallback: return "floatCallback";
    }
    return "?";
}

VariableValue DefaultValue(VariableType type) {
    switch (type) {
        case VariableType::Bool: return false;
        case VariableType::Int:
        // Int and Enum share the int alternative, so the literal's type matters here: 0 selects
        // int, while 0.0f below selects float.
        case VariableType::Enum: return 0;
        case VariableType::Float: return 0.0f;
        case VariableType::Vector3: return Vec3{};
        case VariableType::Transform: return Handle<Transform>{};
        case VariableType::Callback: return GraphCallback{};
        case VariableType::FloatCallback: return GraphFloatCallback{};
    }
    return false;
}

// Tells alternatives apart, not declared types: an int 2 passes for both Int and Enum, and nothing
// here checks that 2 is a member of the enum.
bool HoldsType(const VariableValue& value, VariableType type) {
    switch (type) {
        case VariableType::Bool: return std::holds_alternative<bool>(value);
        case VariableType::Int:
        case VariableType::Enum: return std::holds_alternative<int>(value);
        case VariableType::Float: return std::holds_alternative<float>(value);
        case VariableType::Vector3: return std::holds_alternative<Vec3>(value);
        case VariableType::Transform: return std::holds_alternative<Handle<Transform>>(value);
        case VariableType::Callback: return std::holds_alternative<GraphCallback>(value);
        case VariableType::FloatCallback: return std::holds_alternative<GraphFloatCallback>(value);
    }
    return false;
}

Variable::Variable(std::string name, VariableType type, std::string enumType)
    : name_(std::move(name)), type_(type), enumType_(std::move(enumType)), value_(DefaultValue(type)) {}

bool Variable::SetValue(const VariableValue& value) {
    if (!HoldsType(value, type_)) {
        Log::Error("blackboard variable '" + name_ + "' is a " + std::string(VariableTypeName(type_)) +
                   ": a value of another type is refused");
        return false;
    }
    // The getter alone decides whether the variable is bound. A bound write leaves value_
    // untouched, so after Unbind reads return what was stored before Bind. With no setter the
    // write is dropped, yet the result is still true because the type matched.
    if (getter_) {
        if (setter_) setter_(value);
    } else {
        value_ = value;
    }
    return true;
}

bool Variable::GetBool() const {
    // Value() returns by value, so the local must outlive the pointer taken from it. The null test
    // covers variables of another type and getters that return another alternative.
    const VariableValue value = Value();
    const bool* held = std::get_if<bool>(&value);
    return held != nullptr && *held;
}

int Variable::GetInt() const {
    const VariableValue value = Value();
    const int* held = std::get_if<int>(&value);
    return held == nullptr ? 0 : *held;
}

float Variable::GetFloat() const {
    const VariableValue value = Value();
    const float* held = std::get_if<float>(&value);
    return held == nullptr ? 0.0f : *held;
}

void Variable::Bind(Getter get, Setter set) {
    getter_ = std::move(get);
    setter_ = std::move(set);
}

void Variable::Unbind() {
    getter_ = nullptr;
    setter_ = nullptr;
}

Blackboard::Blackboard(const Blackboard& other) : Cloneable(other) {
    for (const Variable& variable : other.variables_) {
        Variable& copy = variables_.emplace_back(variable.name(), variable.type(), variable.enumType());
        // Value() reads a bound variable through its getter once, and the result becomes plain
        // stored data in the copy. SetValue checks the type again, so a getter result of the wrong
        // type leaves the copy at its default.
        copy.SetValue(variable.Value());
    }
}

Variable& Blackboard::Add(std::string name, VariableType type, std::string enumType) {
    for (Variable& variable : variables_) {
        if (variable.name() != name) continue;
        // An existing match is returned as it is, keeping its value and binding. For enums the
        // enum type must match too.
        if (variable.type() == type && variable.enumType() == enumType) return variable;
        Log::Warning("blackboard variable '" + name + "' changes its type to " +
                     std::string(VariableTypeName(type)));
        // Assigning over the element keeps its address, so held pointers now see the new type with
        // its default value and no binding. The warning comes first because name is moved from
        // here.
        variable = Variable(std::move(name), type, std::move(enumType));
        return variable;
    }
    return variables_.emplace_back(std::move(name), type, std::move(enumType));
}

Variable* Blackboard::Find(std::string_view name) {
    for (Variable& variable : variables_) {
        if (variable.name() == name) return &variable;
    }
    return nullptr;
}

const Variable* Blackboard::Find(std::string_view name) const {
    for (const Variable& variable : variables_) {
        if (variable.name() == name) return &variable;
    }
    return nullptr;
}

bool Blackboard::SetVariableValue(std::string_view name, const VariableValue& value) {
    Variable* variable = Find(name);
    if (variable == nullptr) {
        Log::Error("blackboard has no variable '" + std::string(name) + "'");
        return false;
    }
    return variable->SetValue(value);
}

bool Blackboard::GetBool(std::string_view name) const {
    const Variable* variable = Find(name);
    return variable != nullptr && variable->GetBool();
}

}  // namespace engine
