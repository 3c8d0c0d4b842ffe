/*
 * Turns task nodes of a graph file into configured tasks. The registry maps a type name to a
 * factory, and Create stamps that name on the new task. The task's ReadParams then pulls its
 * members through a ParamReader, which turns each into a constant or a checked variable name and
 * throws on a fault. Resolve must follow before a variable parameter yields its variable's value,
 * because reading stores the name alone. The reader also records each key asked for, so Unread can
 * report members that no task wanted.
 */
#include "engine/behaviour/TaskRegistry.h"

#include "engine/assets/ContentError.h"

#include <algorithm>
#include <utility>

namespace engine {

// ---- built-in tasks ----------------------------------------------------------------------------------

namespace {

// SetVariableTask's Summary needs an overload for its value type, so registering it with another
// type means adding one here.
std::string ValueText(bool value) { return value ? "true" : "false"; }
std::string ValueText(int value) { return std::to_string(value); }

// SetBool and SetInt: writes a value (a constant or another variable) to a variable.
template <class T>
class SetVariableTask : public ActionTask {
public:
    void ReadParams(ParamReader& reader) override {
        reader.Read("variable", variable_, true);
        // Read also accepts a constant, so "variable": true would get past it; a target to write
        // to has to be a variable, hence this second check.
        if (!variable_.isVariable()) reader.Fail("\"variable\" must name a variable");
        reader.Read("value", value_, true);
    }
    void Resolve(Blackboard& board) override {
        variable_.Resolve(board);
        value_.Resolve(board);
    }
    std::string Summary() const override { return variable_.Text("") + " = " + value_.Text(ValueText(value_.Value())); }

protected:
    // Ends inside Execute, so the status is already Success when Execute returns and OnUpdate is
    // not reached.
    void OnExecute() override {
        variable_.Write(value_.Value());
        EndAction(true);
    }

private:
    Param<T> variable_;
    Param<T> value_;
};

class WaitTask : public ActionTask {
public:
    void ReadParams(ParamReader& reader) override { reader.Read("seconds", seconds_, true); }
    void Resolve(Blackboard& board) override { seconds_.Resolve(board); }
    std::string Summary() const override { return "Wait " + seconds_.Text(std::to_string(seconds_.Value())) + " sec."; }

protected:
    void OnExecute() override {
        // A zero or negative wait ends at once instead of lasting until the first update.
        if (seconds_.Value() <= 0) EndAction(true);
    }
    void OnUpdate() override {
        // The duration is read again on each update, so changing its variable alters a wait in
        // progress. With 1 second and updates of 0.4, elapsed runs 0.4, 0.8, 1.2 and the task ends
        // on the third.
        if (elapsed() >= seconds_.Value()) EndAction(true);
    }

private:
    Param<float> seconds_;
};

class CheckBoolTask : public ConditionTask {
public:
    void ReadParams(ParamReader& reader) override {
        reader.Read("variable", variable_, true);
        reader.Read("value", value_, true);
    }
    void Resolve(Blackboard& board) override {
        variable_.Resolve(board);
        value_.Resolve(board);
    }
    std::string Summary() const override {
        return variable_.Text("") + " == " + value_.Text(ValueText(value_.Value()));
    }

protected:
    // Both sides are read at each check, and an unresolved parameter counts as false. The graph's
    // "not" is applied afterwards, in ConditionTask::Check.
    bool OnCheck() override { return variable_.Value() == value_.Value(); }

private:
    Param<bool> variable_;
    Param<bool> value_;
};

}  // namespace

// ---- registry ----------------------------------------------------------------------------------------

TaskRegistry& TaskRegistry::Shared() {
    // The lambda runs once, on the first call, so the built-in tasks are present before any caller
    // can add its own.
    static TaskRegistry registry = [] {
        TaskRegistry made;
        made.Register<SetVariableTask<bool>>("SetBool");
        made.Register<SetVariableTask<int>>("SetInt");
        made.Register<WaitTask>("Wait");
        made.Register<CheckBoolTask>("CheckBool");
        return made;
    }();
    return registry;
}

void TaskRegistry::Add(std::string name, bool condition, Factory make) {
    // Registering a name again replaces the earlier entry; the same holds for enums and bindings
    // below.
    tasks_[std::move(name)] = Entry{condition, std::move(make)};
}

void TaskRegistry::RegisterEnum(std::string name, std::vector<std::string> members) {
    // The order of members is their meaning: EnumValue returns the position, so the list has to
    // follow the numbering of the C++ enum it stands for.
    enums_[std::move(name)] = std::move(members);
}

void TaskRegistry::RegisterBinding(std::string name, BindingType binding) {
    bindings_[std::move(name)] = std::move(binding);
}

bool TaskRegistry::Has(std::string_view name) const { return tasks_.find(name) != tasks_.end(); }

bool TaskRegistry::IsCondition(std::string_view name) const {
    const auto found = tasks_.find(name);
    // False means either an action or an unknown name; Has tells the two apart.
    return found != tasks_.end() && found->second.condition;
}

std::unique_ptr<Task> TaskRegistry::Create(std::string_view name) const {
    const auto found = tasks_.find(name);
    if (found == tasks_.end()) return nullptr;
    std::unique_ptr<Task> task = found->second.make();
    // The factory knows nothing of names, so the type name is set here, from the registered key.
    // Summary falls back on it.
    task->typeName_ = found->first;
    return task;
}

const std::vector<std::string>* TaskRegistry::EnumMembers(std::string_view enumType) const {
    const auto found = enums_.find(enumType);
    return found == enums_.end() ? nullptr : &found->second;
}

std::optional<int> TaskRegistry::EnumValue(std::string_view enumType, std::string_view member) const {
    const std::vector<std::string>* members = EnumMembers(enumType);
    if (members == nullptr) return std::nullopt;
    const auto at = std::find(members->begin(), members->end(), member);
    if (at == members->end()) return std::nullopt;
    // With members Idle, Walk, Run, the text "Run" gives 2. An unknown enum type and an unknown
    // member both give nullopt.
    return static_cast<int>(at - members->begin());
}

const BindingType* TaskRegistry::Binding(std::string_view name) const {
    const auto found = bindings_.find(name);
    return found == bindings_.end() ? nullptr : &found->second;
}

// ---- reader ------------------------------------------------------------------------------------------

ParamReader::ParamReader(const json::Json& node, const Declarations& variables, const TaskRegistry& registry,
                         std::string file, std::string where)
    : node_(node), variables_(variables), registry_(registry), file_(std::move(file)), where_(std::move(where)) {}

// Leaves by exception, which lets the callers below end on a Fail without returning a value.
void ParamReader::Fail(const std::string& what) const { throw ContentError(file_, where_ + ": " + what); }

std::vector<std::string> ParamReader::Unread() const {
    std::vector<std::string> unread;
    for (const auto& [key, value] : node_.items()) {
        // These two keys belong to the node itself rather than to the task's parameters, so they
        // are not reported as unread.
        if (key == "task" || key == "not") continue;
        if (std::find(read_.begin(), read_.end(), key) == read_.end()) unread.push_back(key);
    }
    return unread;
}

const json::Json* ParamReader::Member(std::string_view key, bool required) {
    // Recorded before the lookup, so a key counts as read even if its value is then refused. Each
    // reading method goes through here, which is what keeps Unread accurate.
    read_.emplace_back(key);
    const auto found = node_.find(key);
    if (found == node_.end()) {
        if (required) Fail("the parameter \"" + std::string(key) + "\" is missing");
        return nullptr;
    }
    // Points into the node, which the reader holds by reference, so the JSON must outlive the
    // reader.
    return &*found;
}

std::string ParamReader::VariableRef(std::string_view key, const json::Json& value, VariableType type,
                                     std::string_view enumType) {
    // An empty result means "not a reference" and lets the caller try a constant: "$speed" gives
    // "speed", while "speed" or 3 gives an empty string. A reference that is undeclared or of the
    // wrong type throws instead.
    if (!value.is_string()) return {};
    const std::string& text = value.get_ref<const std::string&>();
    if (text.empty() || text.front() != '$') return {};
    const std::string name = text.substr(1);
    const auto found = variables_.find(name);
    if (found == variables_.end()) {
        Fail("\"" + std::string(key) + "\" names the variable '" + name + "', which the graph does not declare");
    }
    // For types other than Enum the caller passes no enum type, so the declaration's must be empty
    // as well. For enums both parts must agree, which keeps variables of two enum types apart
    // although both hold ints.
    if (found->second.type != type || found->second.enumType != enumType) {
        const std::string wanted = type == VariableType::Enum ? std::string(enumType) : std::string(VariableTypeName(type));
        Fail("\"" + std::string(key) + "\" needs a " + wanted + " variable; '" + name + "' is not one");
    }
    return name;
}

// Tries a reference first, then a constant, then fails. For a bool, "$done" becomes a variable,
// true becomes a constant, and "yes" matches neither and throws with the text in otherwise.
template <class T, class Constant>
void ParamReader::ReadParam(std::string_view key, Param<T>& param, bool required, VariableType type,
                            Constant constant, std::string_view otherwise) {
    const json::Json* value = Member(key, required);
    // Reached with null just for an optional member; the parameter keeps what it had, which is
    // absent for a fresh one.
    if (value == nullptr) return;
    if (std::string name = VariableRef(key, *value, type); !name.empty()) {
        param = Param<T>::Of(std::move(name));
    } else if (std::optional<T> fixed = constant(*value)) {
        param = Param<T>::Constant(std::move(*fixed));
    } else {
        Fail("\"" + std::string(key) + "\" " + std::string(otherwise));
    }
}

namespace {
// For the kinds that are bound, never written in the file: no text is a constant of them.
template <class T>
std::optional<T> NoConstant(const json::Json&) {
    // Having no constant sends whatever is not a variable reference to the Fail in ReadParam.
    return std::nullopt;
}
}  // namespace

void ParamReader::Read(std::string_view key, Param<bool>& param, bool required) {
    ReadParam(key, param, required, VariableType::Bool,
              [](const json::Json& value) -> std::optional<bool> {
                  if (!value.is_boolean()) return std::nullopt;
                  return value.get<bool>();
              },
              "must be true, false or a bool variable");
}

void ParamReader::Read(std::string_view key, Param<int>& param, bool required) {
    ReadParam(key, param, required, VariableType::Int,
              [](const json::Json& value) -> std::optional<int> {
                  // The integer test must come first, as the range is compared on the value read
                  // as long long. 3000000000 is refused here instead of being narrowed to a wrong
                  // int.
                  if (!value.is_number_integer() || value.get<long long>() < -2147483648LL ||
                      value.get<long long>() > 2147483647LL) {
                      return std::nullopt;
                  }
                  return value.get<int>();
              },
              "must be a whole number or an int variable");
}

void ParamReader::Read(std::string_view key, Param<float>& param, bool required) {
    ReadParam(key, param, required, VariableType::Float,
              [](const json::Json& value) -> std::optional<float> {
                  // Accepts whole numbers too, so 2 in the file reads as 2.0f.
                  if (!value.is_number()) return std::nullopt;
                  return value.get<float>();
              },
              "must be a number or a float variable");
}

void ParamReader::Read(std::string_view key, Param<Vec3>& param, bool required) {
    ReadParam(key, param, required, VariableType::Vector3,
              [](const json::Json& value) -> std::optional<Vec3> {
                  // The array and size tests guard the indexing that follows them, so their order
                  // matters.
                  if (!value.is_array() || value.size() != 3 || !value[0].is_number() || !value[1].is_number() ||
                      !value[2].is_number()) {
                      return std::nullopt;
                  }
                  return Vec3{value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
              },
              "must be three numbers or a vector3 variable");
}

void ParamReader::Read(std::string_view key, Param<Handle<Transform>>& param, bool required) {
    ReadParam(key, param, required, VariableType::Transform, NoConstant<Handle<Transform>>,
              "must name a transform variable");
}

void ParamReader::Read(std::string_view key, Param<GraphCallback>& param, bool required) {
    ReadParam(key, param, required, VariableType::Callback, NoConstant<GraphCallback>,
              "must name a callback variable");
}

void ParamReader::Read(std::string_view key, Param<GraphFloatCallback>& param, bool required) {
    ReadParam(key, param, required, VariableType::FloatCallback, NoConstant<GraphFloatCallback>,
              "must name a floatCallback variable");
}

// On true, exactly one output counts: a non-empty variable is the name to bind to, otherwise value
// holds the member's integer. ReadEnum decides by testing variable for empty.
bool ParamReader::ReadEnumValue(std::string_view key, std::string_view enumType, bool required, int& value,
                                std::string& variable) {
    const json::Json* member = Member(key, required);
    if (member == nullptr) return false;
    variable = VariableRef(key, *member, VariableType::Enum, enumType);
    if (!variable.empty()) return true;
    // Constants are accepted by member name, so a bare integer in the file falls through to the
    // Fail below.
    if (member->is_string()) {
        if (const std::optional<int> found = registry_.EnumValue(enumType, member->get_ref<const std::string&>())) {
            value = *found;
            return true;
        }
    }
    Fail("\"" + std::string(key) + "\" must be a member of " + std::string(enumType) + " or such a variable");
}

// The text is taken as it stands: a leading "$" has no special meaning here. When an optional
// member is missing, out keeps its previous content, so a caller can preset a default.
bool ParamReader::Text(std::string_view key, std::string& out, bool required) {
    const json::Json* value = Member(key, required);
    if (value == nullptr) return false;
    if (!value->is_string()) Fail("\"" + std::string(key) + "\" must be a text");
    out = value->get<std::string>();
    return true;
}

}  // namespace engine
