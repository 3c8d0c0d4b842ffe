/*
 * Turns a JSON graph into a checked asset, builds state machines from it and runs them for an
 * object. Parse records variables first, then state names, then tasks and transitions, because
 * each step looks up what the earlier ones stored. The asset keeps the JSON of its tasks, and
 * Instantiate builds new task objects from it, so several owners can share one asset without
 * sharing running state. GraphOwner declares and binds the variables before it starts the machine,
 * since starting already runs actions that may use them. After that, each update ticks the
 * machine.
 */
#include "engine/behaviour/BehaviourGraph.h"

#include "engine/assets/ContentError.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

#include <utility>

namespace engine {

// ---- loading -----------------------------------------------------------------------------------------

namespace {

[[noreturn]] void Fail(const std::string& file, const std::string& what) { throw ContentError(file, what); }

// A missing key counts as an empty list, but a key that is present with another type, null
// included, is a fault. The result refers either into owner or to the static empty array, so it
// stays valid as long as owner does.
const json::Json& Array(const json::Json& owner, const char* key, const std::string& file, const std::string& where) {
    static const json::Json kEmpty = json::Json::array();
    const auto found = owner.find(key);
    if (found == owner.end()) return kEmpty;
    if (!found->is_array()) Fail(file, where + ": \"" + key + "\" must be a list");
    return *found;
}

// Missing, not a string and empty all give the same fault. Once this has returned, callers may
// index the same key on the const JSON, which they do when they quote a bad name in a message.
std::string TextMember(const json::Json& owner, const char* key, const std::string& file, const std::string& where) {
    const auto found = owner.find(key);
    if (found == owner.end() || !found->is_string() || found->get_ref<const std::string&>().empty()) {
        Fail(file, where + ": \"" + key + "\" must be a text that is not empty");
    }
    return found->get<std::string>();
}

// The built-in names are tried first, so a registered enum called "int" could not be reached from
// a graph file. enumType is filled only for enums and cleared for the rest, which lets later
// checks compare type and enumType together.
bool TypeByName(const std::string& name, const TaskRegistry& registry, VariableType& type, std::string& enumType) {
    static const std::pair<const char*, VariableType> kTypes[] = {
        {"bool", VariableType::Bool},         {"int", VariableType::Int},
        {"float", VariableType::Float},       {"vector3", VariableType::Vector3},
        {"transform", VariableType::Transform}, {"callback", VariableType::Callback},
        {"floatCallback", VariableType::FloatCallback}};
    for (const auto& [text, value] : kTypes) {
        if (name == text) {
            type = value;
            enumType.clear();
            return true;
        }
    }
    if (registry.EnumMembers(name) != nullptr) {
        type = VariableType::Enum;
        enumType = name;
        return true;
    }
    return false;
}

// Without a "value" member the type's default is used. Otherwise the JSON must fit the declared
// type: a case that does not match breaks out of the switch to the common fault at the end. A
// float variable also accepts a whole number such as 2, whereas a bool does not accept 0 or 1.
VariableValue InitialValue(const json::Json& spec, const GraphAsset::VariableSpec& variable,
                           const TaskRegistry& registry, const std::string& file, const std::string& where) {
    const auto found = spec.find("value");
    if (found == spec.end()) return DefaultValue(variable.type);
    const json::Json& value = *found;
    switch (variable.type) {
        case VariableType::Bool:
            if (value.is_boolean()) return value.get<bool>();
            break;
        case VariableType::Int:
            if (value.is_number_integer() && value.get<long long>() >= -2147483648LL &&
                value.get<long long>() <= 2147483647LL) {
                return value.get<int>();
            }
            break;
        case VariableType::Float:
            if (value.is_number()) return value.get<float>();
            break;
        case VariableType::Enum:
            if (value.is_string()) {
                if (auto member = registry.EnumValue(variable.enumType, value.get_ref<const std::string&>())) return *member;
            }
            break;
        case VariableType::Vector3:
            if (value.is_array() && value.size() == 3 && value[0].is_number() && value[1].is_number() &&
                value[2].is_number()) {
                return Vec3{value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
            }
            break;
        // Transforms and callbacks have no JSON form, so even a null "value" is refused for them.
        default:
            Fail(file, where + ": a " + std::string(VariableTypeName(variable.type)) + " variable takes no value");
    }
    Fail(file, where + ": the value does not fit the type");
}

}  // namespace

// Builds the asset in passes and returns it only when all of them succeed; a fault throws and
// drops the partial asset.
std::shared_ptr<const GraphAsset> GraphAsset::Parse(const json::Json& graph, const std::string& file,
                                                    const TaskRegistry& registry) {
    if (!graph.is_object()) Fail(file, "a behaviour graph must be a JSON object");
    auto asset = std::make_shared<GraphAsset>();
    asset->file_ = file;
    // Only the address is kept, so the registry must outlive the asset, which uses it again in
    // Instantiate and when variables are bound.
    asset->registry_ = &registry;

    for (const json::Json& spec : Array(graph, "variables", file, "the graph")) {
        if (!spec.is_object()) Fail(file, "variables: each entry must be an object");
        const std::string name = TextMember(spec, "name", file, "a variable");
        const std::string where = "variable '" + name + "'";
        if (asset->declarations_.contains(name)) Fail(file, where + ": declared twice");
        VariableSpec variable;
        variable.name = name;
        if (!TypeByName(TextMember(spec, "type", file, where), registry, variable.type, variable.enumType)) {
            Fail(file, where + ": the type \"" + spec["type"].get<std::string>() + "\" is not known");
        }
        variable.initial = InitialValue(spec, variable, registry, file, where);
        if (spec.contains("bind")) {
            variable.binding = TextMember(spec, "bind", file, where);
            const BindingType* binding = registry.Binding(variable.binding);
            if (binding == nullptr) Fail(file, where + ": the binding \"" + variable.binding + "\" is not known");
            // Both parts must match: two enum variables share VariableType::Enum and differ only
            // in enumType.
            if (binding->type != variable.type || binding->enumType != variable.enumType) {
                Fail(file, where + ": the binding \"" + variable.binding + "\" is of another type");
            }
        }
        // Build hands these declarations to the ParamReader, so they must be complete before the
        // first task is built below.
        asset->declarations_[name] = ParamReader::VariableDecl{variable.type, variable.enumType};
        asset->variables_.push_back(std::move(variable));
    }

    const json::Json& states = Array(graph, "states", file, "the graph");
    if (states.empty()) Fail(file, "the graph has no states");
    // All names are collected before any transition is read, so a state can lead to one that
    // stands later in the file. Each entry is pushed in file order, which keeps states_[i] and
    // states[i] the same state in the next pass.
    for (const json::Json& state : states) {
        if (!state.is_object()) Fail(file, "states: each entry must be an object");
        StateSpec spec;
        spec.name = TextMember(state, "name", file, "a state");
        for (const StateSpec& other : asset->states_) {
            if (other.name == spec.name) Fail(file, "state '" + spec.name + "': declared twice");
        }
        asset->states_.push_back(std::move(spec));
    }
    auto indexOf = [&](const std::string& name) -> std::optional<std::size_t> {
        for (std::size_t i = 0; i < asset->states_.size(); ++i) {
            if (asset->states_[i].name == name) return i;
        }
        return std::nullopt;
    };

    for (std::size_t s = 0; s < states.size(); ++s) {
        // The reference stays valid through the loop because states_ no longer grows.
        StateSpec& spec = asset->states_[s];
        const std::string where = "state '" + spec.name + "'";
        const json::Json& actions = Array(states[s], "actions", file, where);
        for (std::size_t a = 0; a < actions.size(); ++a) {
            // Positions in messages count from 1: the second action of state 'Feed' has a == 1 and
            // is reported as "state 'Feed', action 2". The task name is appended below once it is
            // known to be a string.
            TaskSpec task{actions[a], where + ", action " + std::to_string(a + 1)};
            if (!task.node.is_object()) Fail(file, task.where + ": must be an object");
            if (auto name = task.node.find("task"); name != task.node.end() && name->is_string()) {
                task.where += " (" + name->get<std::string>() + ")";
            }
            // This task is built only to check it and is then discarded; the spec is what the
            // asset keeps. The cast check that follows is what allows Instantiate to use a
            // static_cast on the same node later.
            std::unique_ptr<Task> built = asset->Build(task);
            if (dynamic_cast<ActionTask*>(built.get()) == nullptr) Fail(file, task.where + ": is not an action");
            spec.actions.push_back(std::move(task));
        }
        const json::Json& transitions = Array(states[s], "transitions", file, where);
        for (std::size_t t = 0; t < transitions.size(); ++t) {
            const json::Json& node = transitions[t];
            const std::string at = where + ", transition " + std::to_string(t + 1);
            if (!node.is_object()) Fail(file, at + ": must be an object");
            TransitionSpec transition;
            const std::optional<std::size_t> target = indexOf(TextMember(node, "to", file, at));
            // The target is stored as an index, so the running machine needs no name lookup or
            // missing-state check.
            if (!target) Fail(file, at + ": the state \"" + node["to"].get<std::string>() + "\" does not exist");
            transition.to = *target;
            if (auto onFinish = node.find("onFinish"); onFinish != node.end()) {
                if (!onFinish->is_boolean()) Fail(file, at + ": \"onFinish\" must be true or false");
                transition.onFinish = onFinish->get<bool>();
            }
            const json::Json& conditions = Array(node, "conditions", file, at);
            for (std::size_t c = 0; c < conditions.size(); ++c) {
                TaskSpec task{conditions[c], at + ", condition " + std::to_string(c + 1)};
                if (!task.node.is_object()) Fail(file, task.where + ": must be an object");
                if (auto name = task.node.find("task"); name != task.node.end() && name->is_string()) {
                    task.where += " (" + name->get<std::string>() + ")";
                }
                std::unique_ptr<Task> built = asset->Build(task);
                if (dynamic_cast<ConditionTask*>(built.get()) == nullptr) Fail(file, task.where + ": is not a condition");
                transition.conditions.push_back(std::move(task));
            }
            spec.transitions.push_back(std::move(transition));
        }
    }

    const std::string start = TextMember(graph, "start", file, "the graph");
    const std::optional<std::size_t> startIndex = indexOf(start);
    if (!startIndex) Fail(file, "the start state \"" + start + "\" does not exist");
    asset->start_ = *startIndex;
    return asset;
}

std::shared_ptr<const GraphAsset> GraphAsset::ParseText(const std::string& text, const std::string& file,
                                                        const TaskRegistry& registry) {
    return Parse(Resources::ParseText(text, file), file, registry);
}

std::shared_ptr<const GraphAsset> GraphAsset::Load(const std::string& resourcePath) {
    ResourceFile file(Resources::Root(), Resources::FileOf(resourcePath));
    return Parse(file.ReadJson(file.Name()), file.Name());
}

// Creates one task from its JSON node and lets it read its parameters. Parse calls it to check the
// node and Instantiate calls it to get a task to run, so both go through the same rules.
std::unique_ptr<Task> GraphAsset::Build(const TaskSpec& spec) const {
    const auto name = spec.node.find("task");
    if (name == spec.node.end() || !name->is_string()) Fail(file_, spec.where + ": \"task\" must name a task");
    std::unique_ptr<Task> task = registry_->Create(name->get_ref<const std::string&>());
    if (!task) Fail(file_, spec.where + ": the task \"" + name->get<std::string>() + "\" is not known");
    // "not" is handled here for all conditions, so a condition's own ReadParams does not have to.
    // On an action it is a fault, even when it is false.
    if (auto inverted = spec.node.find("not"); inverted != spec.node.end()) {
        auto* condition = dynamic_cast<ConditionTask*>(task.get());
        if (condition == nullptr || !inverted->is_boolean()) {
            Fail(file_, spec.where + ": \"not\" is for conditions and must be true or false");
        }
        condition->inverted = inverted->get<bool>();
    }
    ParamReader reader(spec.node, declarations_, *registry_, file_, spec.where);
    task->ReadParams(reader);
    // Must come after ReadParams, which is what marks members as read. A misspelt optional
    // parameter is therefore reported at load instead of being ignored; with several unread
    // members, only the first is named.
    if (const std::vector<std::string> unread = reader.Unread(); !unread.empty()) {
        reader.Fail("the member \"" + unread.front() + "\" is not a parameter of this task");
    }
    return task;
}

void GraphAsset::Declare(Blackboard& blackboard) const {
    for (const VariableSpec& spec : variables_) {
        const Variable* existing = blackboard.Find(spec.name);
        // Has to be worked out before Add, because afterwards the variable exists in either case.
        // If a scene has already set the bool isPlay to true and the graph declares it as a bool
        // with initial false, fresh is false and true stays. If the name exists with another type,
        // the initial value is used.
        const bool fresh = existing == nullptr || existing->type() != spec.type || existing->enumType() != spec.enumType;
        Variable& variable = blackboard.Add(spec.name, spec.type, spec.enumType);
        if (fresh && !variable.isBound()) variable.SetValue(spec.initial);
    }
}

// Copies the structure state by state in the same order, so the stored transition indices and
// start_ stay valid for the new machine.
std::unique_ptr<StateMachine> GraphAsset::Instantiate() const {
    std::vector<StateMachine::State> states;
    states.reserve(states_.size());
    for (const StateSpec& spec : states_) {
        StateMachine::State state;
        state.name = spec.name;
        for (const TaskSpec& action : spec.actions) {
            // Parse has already shown with a dynamic_cast that this node builds an ActionTask.
            // release gives up ownership, and the new unique_ptr takes it over.
            state.actions.emplace_back(static_cast<ActionTask*>(Build(action).release()));
        }
        for (const TransitionSpec& transitionSpec : spec.transitions) {
            StateMachine::Transition transition;
            transition.to = transitionSpec.to;
            transition.onFinish = transitionSpec.onFinish;
            for (const TaskSpec& condition : transitionSpec.conditions) {
                transition.conditions.emplace_back(static_cast<ConditionTask*>(Build(condition).release()));
            }
            state.transitions.push_back(std::move(transition));
        }
        states.push_back(std::move(state));
    }
    return std::make_unique<StateMachine>(std::move(states), start_);
}

// ---- running -----------------------------------------------------------------------------------------

StateMachine::StateMachine(std::vector<State> states, std::size_t start) : states_(std::move(states)), start_(start) {}

// Attaches and resolves the tasks of all states, not just the first, because Enter does no such
// work when a transition is taken later.
void StateMachine::Start(Object* agent, Blackboard& blackboard) {
    for (State& state : states_) {
        for (auto& action : state.actions) {
            action->Attach(agent, &blackboard);
            action->Resolve(blackboard);
        }
        for (Transition& transition : state.transitions) {
            for (auto& condition : transition.conditions) {
                condition->Attach(agent, &blackboard);
                condition->Resolve(blackboard);
            }
        }
    }
    // Must be set before Enter: StartActions loops only while running_ is true, and would
    // otherwise mark the start state finished without running anything.
    running_ = true;
    Enter(start_);
}

void StateMachine::Stop() {
    if (!running_) return;
    // Cleared before the interrupt, so code that the interrupt reaches sees a stopped machine and
    // a nested Stop returns at once.
    running_ = false;
    if (ActionTask* action = RunningAction()) action->Interrupt();
}

const std::string& StateMachine::currentStateName() const { return states_.at(current_).name; }

// Depends on current_, action_ and finished_, so it must be asked before Enter resets them.
ActionTask* StateMachine::RunningAction() {
    if (states_.empty() || finished_) return nullptr;
    State& state = states_[current_];
    if (action_ >= state.actions.size()) return nullptr;
    ActionTask* action = state.actions[action_].get();
    return action->isRunning() ? action : nullptr;
}

void StateMachine::Enter(std::size_t index) {
    current_ = index;
    action_ = 0;
    finished_ = false;
    StartActions();
}

// Runs actions from action_ onwards until one stays running. With three actions of which the first
// two succeed at once, action_ goes from 0 to 2 in a single call and the third is left running
// with finished_ false. A failure ends the loop and the later actions do not run. A state without
// actions is finished immediately.
void StateMachine::StartActions() {
    State& state = states_[current_];
    // running_ is tested on each round because an action may stop the machine while it executes.
    while (running_ && action_ < state.actions.size()) {
        ActionTask& action = *state.actions[action_];
        action.Execute();
        if (action.isRunning()) return;
        if (action.status() == TaskStatus::Failure) break;
        ++action_;
    }
    finished_ = true;
}

void StateMachine::Tick(float deltaSeconds) {
    if (!running_) return;
    if (!finished_) {
        State& state = states_[current_];
        // The index is in range here: while the machine runs and finished_ is false, StartActions
        // has left action_ on an action that it started.
        ActionTask& action = *state.actions[action_];
        action.Update(deltaSeconds);
        // Update may have led to Stop, and then neither the next action nor a transition may
        // start.
        if (!running_) return;
        if (!action.isRunning()) {
            if (action.status() == TaskStatus::Failure) {
                finished_ = true;
            } else {
                ++action_;
                StartActions();
            }
        }
    }
    // Checked again because StartActions can run further actions, and one of those may have
    // stopped the machine.
    if (!running_) return;
    // File order is priority: when two transitions are due in the same tick, the earlier one wins.
    // A state that has finished with nothing due stays current, and its conditions are tried again
    // on each tick.
    for (Transition& transition : states_[current_].transitions) {
        if (transition.onFinish && !finished_) continue;
        // Stays true when there are no conditions, so such a transition fires on the first check,
        // or as soon as the state finishes if onFinish is set. Checking stops at the first
        // condition that does not hold, so later ones are not called in that tick.
        bool due = true;
        for (auto& condition : transition.conditions) {
            if (!condition->Check()) {
                due = false;
                break;
            }
        }
        if (!due) continue;
        // A transition without onFinish can leave in the middle of an action, which has to be
        // interrupted while action_ still points at it.
        if (ActionTask* running = RunningAction()) running->Interrupt();
        Enter(transition.to);
        // The new state's own transitions wait for the next tick, so two states that lead to each
        // other without conditions cannot loop forever within one call.
        return;
    }
}

// ---- owner -------------------------------------------------------------------------------------------

void GraphOwner::StartGraph() {
    // Cleared even when there is no graph, so a graph assigned later starts only after the
    // component is enabled again.
    startPending_ = false;
    if (!graph) return;
    Blackboard* board = blackboard.Get();
    if (board == nullptr) board = object().GetComponent<Blackboard>();
    if (board == nullptr) {
        board = &object().AddComponent<Blackboard>();
    }
    // Stored so that a later start uses the same blackboard and the variable values it holds.
    blackboard = board;
    graph->Declare(*board);
    for (const GraphAsset::VariableSpec& spec : graph->variables()) {
        // Find can be dereferenced because Declare has just added each of these variables.
        Variable& variable = *board->Find(spec.name);
        if (!spec.binding.empty()) {
            const BindingType* binding = graph->registry().Binding(spec.binding);
            // A binding can fail on a particular object even though its name and type were checked
            // at load. That is only logged, and the graph still starts.
            if (binding == nullptr || !binding->bind(object(), variable)) {
                Log::Error(graph->file() + ": variable '" + spec.name + "' could not be bound to \"" + spec.binding +
                           "\" on the object '" + object().name() + "'");
            }
        }
    }
    // Each start replaces the previous machine, so task state does not carry over from an earlier
    // run; only the blackboard does.
    machine_ = graph->Instantiate();
    machine_->Start(&object(), *board);
}

void GraphOwner::OnDisabled() {
    // Cancels a start that was still waiting, for an owner disabled before its first update. The
    // stopped machine is kept, so machine() still returns it until the next start.
    startPending_ = false;
    if (machine_) machine_->Stop();
}

void GraphOwner::OnUpdate() {
    if (startPending_) {
        StartGraph();
        // The starting frame is not ticked as well: the first actions have just been executed, and
        // they get their first Update in the next frame.
        return;
    }
    if (machine_) machine_->Tick(Time::Main().deltaTime());
}

}  // namespace engine
