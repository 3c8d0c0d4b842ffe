#pragma once
// TaskRegistry: the task types, enum types and variable bindings that behaviour-graph files may name.
//
// A graph file (BehaviourGraph.h) names its tasks by type name, its enum variables by enum type and
// its bound variables by binding name; all three must be registered before the file is loaded, so that
// a fault is found at load time and named with file and node. Shared() holds the built-in tasks:
//   actions     SetBool (variable, value), SetInt (variable, value), Wait (seconds)
//   conditions  CheckBool (variable, value)
// and is where the game adds its own.
#include "engine/behaviour/Blackboard.h"
#include "engine/behaviour/Task.h"
#include "engine/storage/Json.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class TaskRegistry;

// A binding makes a variable follow something of the graph's object (a component's field). It returns
// false when the object lacks what it binds to.
struct BindingType {
    VariableType type;
    std::string enumType;
    std::function<bool(Object& agent, Variable& variable)> bind;
};

// Reads one task node of a graph file. Faults throw ContentError naming the file and the node.
class ParamReader {
public:
    struct VariableDecl {
        VariableType type;
        std::string enumType;
    };
    using Declarations = std::map<std::string, VariableDecl, std::less<>>;

    ParamReader(const json::Json& node, const Declarations& variables, const TaskRegistry& registry,
                std::string file, std::string where);

    // Each reads the member `key`: a "$name" text names a variable of the parameter's type, anything
    // else is a constant. A missing member leaves the parameter absent (a fault when `required`).
    void Read(std::string_view key, Param<bool>& param, bool required = false);
    void Read(std::string_view key, Param<int>& param, bool required = false);
    void Read(std::string_view key, Param<float>& param, bool required = false);
    void Read(std::string_view key, Param<Vec3>& param, bool required = false);
    // Variables only: transforms and callbacks are bound, never written in the file.
    void Read(std::string_view key, Param<Handle<Transform>>& param, bool required = false);
    void Read(std::string_view key, Param<GraphCallback>& param, bool required = false);
    void Read(std::string_view key, Param<GraphFloatCallback>& param, bool required = false);
    // An enum of the registered enum type `enumType`: a member name, or a variable of that enum type.
    template <class E>
    void ReadEnum(std::string_view key, std::string_view enumType, Param<E>& param, bool required = false) {
        int value = 0;
        std::string variable;
        if (ReadEnumValue(key, enumType, required, value, variable)) {
            param = variable.empty() ? Param<E>::Constant(static_cast<E>(value)) : Param<E>::Of(variable);
        }
    }
    // A plain text member (an object path, a layer name); false when missing and not required.
    bool Text(std::string_view key, std::string& out, bool required = false);

    // Throws for this node.
    [[noreturn]] void Fail(const std::string& what) const;
    // Members the task did not read (the graph checks that none is left).
    std::vector<std::string> Unread() const;

private:
    const json::Json* Member(std::string_view key, bool required);
    // A "$name" text: the variable's name, checked against the declarations; else empty.
    std::string VariableRef(std::string_view key, const json::Json& value, VariableType type,
                            std::string_view enumType = {});
    bool ReadEnumValue(std::string_view key, std::string_view enumType, bool required, int& value,
                       std::string& variable);
    // The member `key`: a variable of `type`, else the constant that `constant` makes of it (none when
    // it is not one), else a fault "`key` <otherwise>".
    template <class T, class Constant>
    void ReadParam(std::string_view key, Param<T>& param, bool required, VariableType type, Constant constant,
                   std::string_view otherwise);

    const json::Json& node_;
    const Declarations& variables_;
    const TaskRegistry& registry_;
    std::string file_;
    std::string where_;
    std::vector<std::string> read_;
};

class TaskRegistry {
public:
    using Factory = std::function<std::unique_ptr<Task>()>;

    // The registry with the built-in tasks (graph files are loaded against it).
    static TaskRegistry& Shared();

    template <class T>
    void Register(std::string name) {
        const bool condition = std::is_base_of_v<ConditionTask, T>;
        Add(std::move(name), condition, [] { return std::unique_ptr<Task>(std::make_unique<T>()); });
    }
    void RegisterEnum(std::string name, std::vector<std::string> members);
    void RegisterBinding(std::string name, BindingType binding);

    // ---- reading -------------------------------------------------------------------------------
    bool Has(std::string_view name) const;
    bool IsCondition(std::string_view name) const;
    // A new task of that type with its type name set; nullptr when unknown.
    std::unique_ptr<Task> Create(std::string_view name) const;
    const std::vector<std::string>* EnumMembers(std::string_view enumType) const;
    std::optional<int> EnumValue(std::string_view enumType, std::string_view member) const;
    const BindingType* Binding(std::string_view name) const;

private:
    struct Entry {
        bool condition;
        Factory make;
    };
    void Add(std::string name, bool condition, Factory make);

    std::map<std::string, Entry, std::less<>> tasks_;
    std::map<std::string, std::vector<std::string>, std::less<>> enums_;
    std::map<std::string, BindingType, std::less<>> bindings_;
};

}  // namespace engine
