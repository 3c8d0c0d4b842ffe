#pragma once
// Behaviour graphs: state machines of action and condition tasks over a blackboard, loaded from
// content files, and the component that runs one on its object.
//
// A state runs its actions one after the other: each starts when the one before it succeeded; a
// failure, or the last success, finishes the state. Each transition names a target state, conditions
// that must all hold, and whether it waits for the state to finish ("onFinish") or is checked every
// tick. A tick updates the running action, then takes the first transition that is due (one per tick);
// entering a state starts its first actions at once.
//
// Graph file (JSON):
//   { "variables": [ {"name": "isPlay", "type": "bool", "value": false},
//                    {"name": "state", "type": "CatState", "bind": "KeepCatNodeCanvasData.catState"} ],
//     "start": "Idle",
//     "states": [ {"name": "Idle",
//                  "actions": [ {"task": "SetBool", "variable": "$isPlay", "value": false} ],
//                  "transitions": [ {"to": "Enter", "onFinish": false,
//                                    "conditions": [ {"task": "CheckBool", "variable": "$isPlay", "value": true,
//                                                     "not": false} ]} ]} ] }
// Types are bool, int, float, vector3, transform, callback, floatCallback or a registered enum type.
// Everything is checked at load: unknown tasks, enum members, bindings and members, variables of the
// wrong type, missing or duplicate states; a fault is a ContentError naming the file and the node
// ("state 'Feed', action 2 (WaitTimelineEnd): ...").
#include "engine/behaviour/Blackboard.h"
#include "engine/behaviour/Task.h"
#include "engine/behaviour/TaskRegistry.h"
#include "engine/core/Behaviour.h"
#include "engine/storage/Json.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class StateMachine;

class GraphAsset {
public:
    struct VariableSpec {
        std::string name;
        VariableType type;
        std::string enumType;
        VariableValue initial;
        std::string binding;  // empty: not bound
    };

    // Parses and checks a graph file's JSON; ContentError naming `file` on any fault.
    static std::shared_ptr<const GraphAsset> Parse(const json::Json& graph, const std::string& file,
                                                   const TaskRegistry& registry = TaskRegistry::Shared());
    // The same from a text (fuzzing, tests).
    static std::shared_ptr<const GraphAsset> ParseText(const std::string& text, const std::string& file,
                                                       const TaskRegistry& registry = TaskRegistry::Shared());
    // The content file behind a resource path (Resources.h).
    static std::shared_ptr<const GraphAsset> Load(const std::string& resourcePath);

    const std::string& file() const { return file_; }
    const TaskRegistry& registry() const { return *registry_; }
    const std::vector<VariableSpec>& variables() const { return variables_; }
    std::size_t stateCount() const { return states_.size(); }

    // Adds the graph's variables to `blackboard` with their initial values; a variable already there
    // with the same type keeps its value (a scene may set one before the graph first runs).
    void Declare(Blackboard& blackboard) const;
    // A fresh machine with new tasks (started by GraphOwner, or by hand).
    std::unique_ptr<StateMachine> Instantiate() const;

private:
    struct TaskSpec {
        json::Json node;
        std::string where;
    };
    struct TransitionSpec {
        std::size_t to = 0;
        bool onFinish = false;
        std::vector<TaskSpec> conditions;
    };
    struct StateSpec {
        std::string name;
        std::vector<TaskSpec> actions;
        std::vector<TransitionSpec> transitions;
    };
    std::unique_ptr<Task> Build(const TaskSpec& spec) const;

    std::string file_;
    const TaskRegistry* registry_ = nullptr;
    ParamReader::Declarations declarations_;
    std::vector<VariableSpec> variables_;
    std::vector<StateSpec> states_;
    std::size_t start_ = 0;
};

class StateMachine {
public:
    struct Transition {
        std::size_t to = 0;
        bool onFinish = false;
        std::vector<std::unique_ptr<ConditionTask>> conditions;
    };
    struct State {
        std::string name;
        std::vector<std::unique_ptr<ActionTask>> actions;
        std::vector<Transition> transitions;
    };

    StateMachine(std::vector<State> states, std::size_t start);

    // Resolves every task against `blackboard` and enters the start state.
    void Start(Object* agent, Blackboard& blackboard);
    // Interrupts the running action; Tick does nothing until the next Start.
    void Stop();
    void Tick(float deltaSeconds);

    bool isRunning() const { return running_; }
    const std::string& currentStateName() const;
    std::size_t stateCount() const { return states_.size(); }
    // The state's running action, or nullptr.
    ActionTask* RunningAction();
    // The current state's actions are all done (or one failed).
    bool stateFinished() const { return finished_; }

private:
    void Enter(std::size_t index);
    void StartActions();

    std::vector<State> states_;
    std::size_t start_ = 0;
    std::size_t current_ = 0;
    std::size_t action_ = 0;
    bool finished_ = false;
    bool running_ = false;
};

// Runs a graph on its object, on game time, once a frame: started at the first update after it goes
// live (so its bindings find the object's components), stopped when it stops being live.
class GraphOwner : public Cloneable<GraphOwner, Behaviour> {
public:
    GraphOwner() = default;
    GraphOwner(const GraphOwner& other) : Cloneable(other), graph(other.graph), blackboard(other.blackboard) {}

    std::shared_ptr<const GraphAsset> graph;
    // The blackboard it runs on; its own object's when empty.
    Handle<Blackboard> blackboard;

    StateMachine* machine() const { return machine_.get(); }

    void OnEnabled() override { startPending_ = true; }
    void OnDisabled() override;
    void OnUpdate() override;
    void RemapReferences(const CloneMap& map) override { blackboard = map.Remap(blackboard); }

private:
    void StartGraph();
    std::unique_ptr<StateMachine> machine_;
    bool startPending_ = false;
};

}  // namespace engine
