/*
 * Runs the timed commands of one line and supplies the stock commands. Play parses the text and
 * starts what is due at time 0; each Advance then updates the running commands and starts those
 * whose time has come. parsed_ and scheduled_ run in parallel by index, while pending_ and
 * running_ count the commands not yet started and still running. A command may stop or replace the
 * line from inside its own call, so Stop bumps generation_, and code that has called a command
 * compares it before touching that state again.
 */
#include "engine/dialogue/Sequencer.h"

#include "engine/core/Log.h"
#include "engine/timeline/PlayableDirector.h"

#include <charconv>
#include <cmath>
#include <utility>

namespace engine {
namespace {

// ---- stock commands -----------------------------------------------------------------------------------

bool ExpectArguments(const SequencerCommandContext& context, std::size_t least, std::size_t most) {
    const std::size_t count = context.arguments().size();
    if (count >= least && count <= most) return true;
    // With bounds 1 and 2 and three arguments this reads "expects 1 to 2 argument(s), got 3";
    // equal bounds print one number.
    context.LogError("expects " + std::to_string(least) + (least == most ? "" : " to " + std::to_string(most)) +
                     " argument(s), got " + std::to_string(count));
    return false;
}

// The director on the active object named by argument 0, or nullptr (logged).
PlayableDirector* FindDirector(const SequencerCommandContext& context) {
    if (!ExpectArguments(context, 1, 1)) return nullptr;
    const std::string_view name = context.Argument(0);
    Object* object = Object::Find(name);
    PlayableDirector* director = object == nullptr ? nullptr : object->GetComponent<PlayableDirector>();
    if (director == nullptr) context.LogError("no active object named \"" + std::string(name) + "\" with a director");
    return director;
}

// The first object of that name in the scene, inactive ones included.
Object* FindAnyObject(std::string_view name) {
    Object* found = nullptr;
    Object::VisitSceneObjects([&](Object& object) {
        // An object being destroyed is passed over, so a live one of the same name can still be
        // found.
        if (object.name() == name && !object.isDestroying()) found = &object;
        return found == nullptr;
    });
    return found;
}

void SetActiveCommand(const SequencerCommandContext& context) {
    if (!ExpectArguments(context, 1, 2)) return;
    bool active = true;
    if (context.arguments().size() == 2) {
        const std::string_view value = context.Argument(1);
        // Only these spellings count. Anything else, "TRUE" included, is logged and leaves the
        // object as it was.
        if (value == "false" || value == "False") {
            active = false;
        } else if (value != "true" && value != "True") {
            context.LogError("the second argument must be true or false, not \"" + std::string(value) + "\"");
            return;
        }
    }
    // Object::Find would miss inactive objects, and those are the ones SetActive(name) has to
    // switch on.
    Object* object = FindAnyObject(context.Argument(0));
    if (object == nullptr) {
        context.LogError("no object named \"" + std::string(context.Argument(0)) + "\"");
        return;
    }
    object->SetActive(active);
}

// Counts game time down and reports true once it is over. Delay(2) with frames of 0.75 s leaves
// 1.25, 0.5 and then -0.25, so it ends on the third update.
class DelayCommand final : public SequencerCommand {
public:
    bool Start(const SequencerCommandContext& context) override {
        // True means finished: a delay with bad arguments is logged and holds nothing up.
        if (!ExpectArguments(context, 1, 1)) return true;
        const std::string_view text = context.Argument(0);
        float seconds = 0;
        const auto result = std::from_chars(text.data(), text.data() + text.size(), seconds);
        // from_chars stops at the first character it cannot use, so the end pointer is what
        // refuses "2s". It also accepts "inf" and "nan", hence the isfinite test.
        if (result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(seconds) ||
            seconds < 0) {
            context.LogError("the delay must be a number of seconds, not \"" + std::string(text) + "\"");
            return true;
        }
        left_ = seconds;
        return left_ <= 0;
    }
    bool Update(float gameDeltaSeconds) override {
        left_ -= gameDeltaSeconds;
        return left_ <= 0;
    }

private:
    float left_ = 0;
};

void RegisterStockCommands(SequencerCommandRegistry& commands) {
    commands.RegisterAction("PlayDirector", [](const SequencerCommandContext& context) {
        if (PlayableDirector* director = FindDirector(context)) director->Play();
    });
    commands.RegisterAction("PauseDirector", [](const SequencerCommandContext& context) {
        if (PlayableDirector* director = FindDirector(context)) director->Pause();
    });
    commands.RegisterAction("ResumeDirector", [](const SequencerCommandContext& context) {
        if (PlayableDirector* director = FindDirector(context)) director->Resume();
    });
    commands.RegisterAction("SetActive", SetActiveCommand);
    commands.RegisterLasting("Delay", [] { return std::make_unique<DelayCommand>(); });
    commands.RegisterAction("Continue", [](const SequencerCommandContext& context) {
        if (ExpectArguments(context, 0, 0)) context.RequestContinue();
    });
}

}  // namespace

// ---- context ------------------------------------------------------------------------------------------

std::string_view SequencerCommandContext::Argument(std::size_t index) const {
    // A missing argument reads the same as an empty one; a command that must tell them apart
    // checks the argument count.
    return index < command_->arguments.size() ? std::string_view(command_->arguments[index]) : std::string_view();
}
// Speaker, listener and place are read from the sequencer at the time of the call, so once a
// command has started another line they are that line's.
Handle<Object> SequencerCommandContext::speaker() const { return sequencer_->speaker_; }
Handle<Object> SequencerCommandContext::listener() const { return sequencer_->listener_; }
std::string_view SequencerCommandContext::where() const { return sequencer_->where_; }

void SequencerCommandContext::LogError(std::string_view what) const {
    Log::Error("Sequencer: " + command_->name + "(...) in " + sequencer_->where_ + ": " + std::string(what));
}

// Only sets a flag for the owner to collect with TakeContinueRequest. In "Continue();
// SetActive(Door)" both commands are due at once, and the second still runs.
void SequencerCommandContext::RequestContinue() const { sequencer_->continueRequested_ = true; }

// ---- registry -----------------------------------------------------------------------------------------

void SequencerCommandRegistry::RegisterAction(std::string name, Action action) {
    // Registering a name again replaces its entry, stock commands included. Just one of the two
    // members is filled, and StartCommand chooses by that.
    entries_.insert_or_assign(std::move(name), Entry{std::move(action), {}});
}

void SequencerCommandRegistry::RegisterLasting(std::string name, Factory factory) {
    entries_.insert_or_assign(std::move(name), Entry{{}, std::move(factory)});
}

void SequencerCommandRegistry::Unregister(std::string_view name) {
    if (auto it = entries_.find(name); it != entries_.end()) entries_.erase(it);
}

bool SequencerCommandRegistry::Contains(std::string_view name) const { return Find(name) != nullptr; }

// The pointer leads into the registry itself, so it must not be kept past an Unregister of that
// name.
const SequencerCommandRegistry::Entry* SequencerCommandRegistry::Find(std::string_view name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second;
}

// ---- sequencer ----------------------------------------------------------------------------------------

Sequencer::Sequencer() { RegisterStockCommands(commands_); }

// Running commands still get their Stop call, while the members they may reach are alive.
Sequencer::~Sequencer() { Stop(); }

bool Sequencer::Play(std::string_view text, std::string where, Handle<Object> speaker, Handle<Object> listener) {
    Stop();
    where_ = std::move(where);
    speaker_ = speaker;
    listener_ = listener;
    elapsed_ = 0;
    // Drops a request the previous line left uncollected, which would otherwise continue the new
    // line at once.
    continueRequested_ = false;
    if (!SequenceParser::Parse(text, parsed_, parseError_)) {
        Log::Error("Sequencer: the sequence of " + where_ + " does not parse (" + parseError_ + "): " + std::string(text));
        return false;
    }
    scheduled_.resize(parsed_.size());
    // Text without commands leaves this at 0: Play returns true, yet IsPlaying is false straight
    // away.
    pending_ = parsed_.size();
    StartDue();
    return true;
}

void Sequencer::Advance(float gameDeltaSeconds) {
    if (!IsPlaying()) return;
    // Stop changes generation_, so a different value after a call means the slots and counts now
    // belong to another line or to none.
    const unsigned generation = generation_;
    elapsed_ += gameDeltaSeconds;
    // Lasting commands started earlier take this frame's time; those starting now begin from here.
    for (std::size_t i = 0; i < scheduled_.size() && running_ > 0; ++i) {
        if (!scheduled_[i].running) continue;
        // Held here while it runs, so that a command ending the line does not destroy itself mid-call.
        std::unique_ptr<SequencerCommand> command = std::move(scheduled_[i].running);
        const bool done = command->Update(gameDeltaSeconds);
        if (generation != generation_) return;  // the command ended the line
        if (done) {
            --running_;
        } else {
            scheduled_[i].running = std::move(command);
        }
    }
    // Starting comes after the updates, so a new command is not charged for this frame. With 0.5 s
    // frames, Delay(2)@1 starts at 1.0 and ends at 3.0.
    StartDue();
}

void Sequencer::StartDue() {
    const unsigned generation = generation_;
    // Commands due in the same pass start in written order, not by time: if one frame passes both
    // times, "A()@2; B()@1" starts A first.
    for (std::size_t i = 0; i < parsed_.size() && pending_ > 0; ++i) {
        if (scheduled_[i].started || parsed_[i].time > elapsed_) continue;
        StartCommand(i);
        if (generation != generation_) return;
    }
}

void Sequencer::StartCommand(std::size_t index) {
    // Marked and counted before the command runs, because the command may replace the line, and a
    // later decrement would then hit the new line's count.
    scheduled_[index].started = true;
    --pending_;
    // A copy: the command may end the line, or show the next one, which replaces parsed_.
    const SequenceCommand command = parsed_[index];
    // The context and the command copy last only for this call, so a lasting command must copy
    // what it needs in Start.
    const SequencerCommandContext context(*this, command);
    const SequencerCommandRegistry::Entry* entry = commands_.Find(command.name);
    if (entry == nullptr) {
        // An unknown command counts as started and finished, so the rest of the sequence goes on.
        context.LogError("unknown command");
        return;
    }
    if (entry->action) {
        entry->action(context);
        return;
    }
    std::unique_ptr<SequencerCommand> lasting = entry->factory ? entry->factory() : nullptr;
    if (!lasting) return;
    const unsigned generation = generation_;
    const bool done = lasting->Start(context);
    // Start ended the line, so the slot at this index is gone or another line's; the command is
    // destroyed here without a Stop call.
    if (generation != generation_) return;
    if (!done) {
        scheduled_[index].running = std::move(lasting);
        ++running_;
    }
}

void Sequencer::Stop() {
    ++generation_;
    // Move the running commands out first: a command's Stop may start another line.
    std::vector<Scheduled> ending;
    // Swapped only when something runs; otherwise the clear below keeps the vector's capacity for
    // the next line.
    if (running_ > 0) ending.swap(scheduled_);
    parsed_.clear();
    scheduled_.clear();
    pending_ = 0;
    running_ = 0;
    // The members are already reset and are not touched after this point, so a line started by one
    // of these calls survives.
    for (Scheduled& slot : ending) {
        // Slots are empty for commands that never started, were not lasting or have finished, and
        // for one that Advance holds during its Update.
        if (slot.running) slot.running->Stop();
    }
}

bool Sequencer::IsPlaying() const { return pending_ > 0 || running_ > 0; }

// Reading clears the flag, so one request continues one line at most.
bool Sequencer::TakeContinueRequest() { return std::exchange(continueRequested_, false); }

}  // namespace engine
