#pragma once
// Tasks of a behaviour graph: actions that run over frames and conditions that answer at once.
//
// An ActionTask starts when its state is entered (OnExecute), is updated every frame while it runs
// (OnUpdate) and ends when it calls EndAction(success); OnStop runs when it ends or is interrupted (its
// state is left while it runs). A ConditionTask answers Check() each time a transition is evaluated.
// Parameters (Param<T>) are absent, a constant, or a blackboard variable, resolved when the graph
// starts. Each task has a summary text, as the graph editor shows it.
#include "engine/behaviour/Blackboard.h"
#include "engine/core/Object.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

namespace engine {

enum class TaskStatus { Idle, Running, Success, Failure };

// A task parameter: absent, a constant, or a variable named in the graph file ("$name").
template <class T>
class Param {
public:
    Param() = default;
    static Param Constant(T value) {
        Param param;
        param.kind_ = Kind::Constant;
        param.constant_ = std::move(value);
        return param;
    }
    static Param Of(std::string variableName) {
        Param param;
        param.kind_ = Kind::Variable;
        param.variableName_ = std::move(variableName);
        return param;
    }

    bool isAbsent() const { return kind_ == Kind::Absent; }
    bool isVariable() const { return kind_ == Kind::Variable; }
    const std::string& variableName() const { return variableName_; }
    // The variable once resolved (nullptr for constants and before the graph starts).
    Variable* variable() const { return variable_; }
    void Resolve(Blackboard& blackboard) {
        if (kind_ == Kind::Variable) variable_ = blackboard.Find(variableName_);
    }

    // The value now: the constant, the variable's value, or T{} when absent or unresolved.
    T Value() const {
        if (kind_ == Kind::Constant) return constant_;
        if (variable_ == nullptr) return T{};
        return FromValue(variable_->Value());
    }
    // Writes a variable parameter; false for constants, absent or unresolved ones.
    bool Write(const T& value) {
        if (variable_ == nullptr) return false;
        return variable_->SetValue(ToValue(value));
    }

    // The editor's text: "$name" for a variable, `constantText` for a constant, "none" when absent.
    std::string Text(std::string_view constantText) const {
        if (kind_ == Kind::Variable) return "$" + variableName_;
        if (kind_ == Kind::Constant) return std::string(constantText);
        return "none";
    }

private:
    enum class Kind { Absent, Constant, Variable };
    static T FromValue(const VariableValue& value) {
        if constexpr (std::is_enum_v<T>) {
            const int* held = std::get_if<int>(&value);
            return held == nullptr ? T{} : static_cast<T>(*held);
        } else {
            const T* held = std::get_if<T>(&value);
            return held == nullptr ? T{} : *held;
        }
    }
    static VariableValue ToValue(const T& value) {
        if constexpr (std::is_enum_v<T>) {
            return static_cast<int>(value);
        } else {
            return value;
        }
    }

    Kind kind_ = Kind::Absent;
    T constant_{};
    std::string variableName_;
    Variable* variable_ = nullptr;
};

class ParamReader;

class Task {
public:
    virtual ~Task() = default;

    // The registered name of its type ("SetCatState").
    const std::string& typeName() const { return typeName_; }
    // The editor's summary; the type name unless the task says more.
    virtual std::string Summary() const { return typeName_; }

    // ---- set up by the graph --------------------------------------------------------------------
    // Reads the parameters from the graph file; faults go to the reader, which names file and node.
    virtual void ReadParams(ParamReader& reader) = 0;
    // Points the variable parameters at `blackboard`'s variables (at graph start).
    virtual void Resolve(Blackboard& blackboard) = 0;
    void Attach(Object* agentObject, Blackboard* board) {
        agent_ = agentObject;
        blackboard_ = board;
    }

protected:
    Object* agent() const { return agent_; }
    Blackboard* blackboard() const { return blackboard_; }

private:
    friend class TaskRegistry;
    std::string typeName_;
    Object* agent_ = nullptr;
    Blackboard* blackboard_ = nullptr;
};

class ActionTask : public Task {
public:
    TaskStatus status() const { return status_; }
    bool isRunning() const { return status_ == TaskStatus::Running; }
    // Seconds of game time since it started.
    float elapsed() const { return elapsed_; }

    // ---- driven by the state machine --------------------------------------------------------------
    void Execute();
    void Update(float deltaSeconds);
    // Interrupts a running task (OnStop), leaving it Idle.
    void Interrupt();

protected:
    virtual void OnExecute() {}
    virtual void OnUpdate() {}
    virtual void OnStop() {}
    // Ends the task; a call when it is not running does nothing.
    void EndAction(bool success);
    // This frame's game seconds, during OnUpdate.
    float deltaTime() const { return delta_; }

private:
    TaskStatus status_ = TaskStatus::Idle;
    float elapsed_ = 0;
    float delta_ = 0;
};

class ConditionTask : public Task {
public:
    // The answer now, inverted when the graph says "not".
    bool Check() { return OnCheck() != inverted; }
    bool inverted = false;

protected:
    virtual bool OnCheck() = 0;
};

}  // namespace engine
